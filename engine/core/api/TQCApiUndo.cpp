// The exported TQC functions of undo and redo, the rack and plug-in clipboard and propagation.
#include "engine/api/TQCApi.h"

#include "engine/core/api/ZUResultTable.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/rack/ZCTrelliqRack.h"

using namespace zxZefraV9_7;

namespace
{

ZCTrelliqCore* UndoEngine(void* handle)
{
    ZCTrelliqCore* engine = static_cast<ZCTrelliqCore*>(handle);
    return engine != nullptr && engine->GetTag() == ZCTrelliqCore::kTag ? engine : nullptr;
}

} // namespace

extern "C" {

int TQCBeginUndoableCommand(void* handle, const char* undoName)
{
    ZCTrelliqCore* engine = UndoEngine(handle);
    return engine == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(engine->BeginUndoableCommand(undoName));
}

int TQCEndUndoableCommand(void* handle)
{
    ZCTrelliqCore* engine = UndoEngine(handle);
    return engine == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(engine->EndUndoableCommand(true));
}

int TQCAbortUndoableCommand(void* handle)
{
    ZCTrelliqCore* engine = UndoEngine(handle);
    return engine == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(engine->EndUndoableCommand(false));
}

int TQCPerformUndo(void* handle)
{
    ZCTrelliqCore* engine = UndoEngine(handle);
    return engine == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(engine->PerformUndo());
}

int TQCPerformRedo(void* handle)
{
    ZCTrelliqCore* engine = UndoEngine(handle);
    return engine == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(engine->PerformRedo());
}

int TQCGetUndoInfo(void* handle, char* undoName, char* redoName, bool* canUndo, bool* canRedo)
{
    ZCTrelliqCore* engine = UndoEngine(handle);
    return engine == nullptr ? TQ_ERR_BAD_PARAM
                             : MapEngineResult(engine->GetUndoInfo(undoName, redoName, canUndo, canRedo));
}

int TQCGetClibroadContentType(void* handle, ZCClipboardType* out)
{
    ZCTrelliqCore* engine = UndoEngine(handle);
    return engine == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(engine->GetClipboardContentType(out));
}

} // extern "C"
