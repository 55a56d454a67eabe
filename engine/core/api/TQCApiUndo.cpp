// The exported TQC functions of undo and redo, the rack and plug-in clipboard and propagation.
#include "engineapi/TQCApi.h"

#include "engine/core/api/ZUApiHandles.h"
#include "engine/core/api/ZUResultTable.h"

using namespace zxZefraV9_7;

namespace
{

// Exposes undo and redo, the clipboard for racks, plug-ins and snapshots, and the propagation of
// racks and plug-ins. Functions get the engine through UndoEngine, answer TQ_ERR_BAD_PARAM if
// there is none and otherwise map the result of one engine call. An undoable command spans several
// calls: TQCBeginUndoableCommand opens it, and either TQCEndUndoableCommand or
// TQCAbortUndoableCommand closes it. The clipboard lives behind the engine, so copy and paste must
// use the same engine handle. TQCPropagateRack is the exception that needs a rack handle alone.
ZCTrelliqCore* UndoEngine(void* handle)
{
    return EngineFromHandle(handle);
}

} // namespace

extern "C"
{

    int TQCBeginUndoableCommand(void* handle, const char* undoName)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        // The conditional evaluates only one branch, so the engine is not touched when it is null;
        // the functions below rely on the same form.
        return engine == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(engine->BeginUndoableCommand(undoName));
    }

    int TQCEndUndoableCommand(void* handle)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        // Shares EndUndoableCommand with TQCAbortUndoableCommand: true here closes the command
        // normally, false there abandons it. The flag is the whole difference between the two.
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
        // One call fills both names and both flags. The name buffers come without a length, so the
        // caller must make them large enough for what the engine writes.
        return engine == nullptr ? TQ_ERR_BAD_PARAM
                                 : MapEngineResult(engine->GetUndoInfo(undoName, redoName, canUndo, canRedo));
    }

    // The odd spelling is part of the exported symbol and has to stay for clients that already
    // bind to it.
    int TQCGetClibroadContentType(void* handle, ZCClipboardType* out)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        return engine == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(engine->GetClipboardContentType(out));
    }

    int TQCCopyRacksToClipboard(void* handle, int count, int* rackIndexes)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        // Takes count before the array, the reverse of TQCClearMultipleSnapshots and the
        // buffer-cleaning batches. The last two engine parameters are fixed here, to null and
        // false, and are not open to clients.
        return engine == nullptr
                   ? TQ_ERR_BAD_PARAM
                   : MapEngineResult(engine->CopyRacksToClipboard(count, rackIndexes, nullptr, false));
    }

    int TQCPasteRacksFromClipboard(void* handle)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        // No target can be given: the engine's pointer parameter is filled with null, and the
        // caller learns only the mapped result, not which racks were made.
        return engine == nullptr ? TQ_ERR_BAD_PARAM
                                 : MapEngineResult(engine->PasteRacksFromClipboard(nullptr));
    }

    int TQCDuplicateRacks(void* handle, int count, int* rackIndexes)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        return engine == nullptr ? TQ_ERR_BAD_PARAM
                                 : MapEngineResult(engine->DuplicateRacks(count, rackIndexes));
    }

    int TQCCopyPlugsToClipboard(void* handle, int rackIndex)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        // Copies from a single rack, named by index, while pasting below accepts a list; one
        // copied chain can so go to several racks in one call.
        return engine == nullptr ? TQ_ERR_BAD_PARAM
                                 : MapEngineResult(engine->CopyPlugsToClipboard(rackIndex, nullptr));
    }

    int TQCPastePlugsFromClipboard(void* handle, int count, int* rackIndexes)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        return engine == nullptr
                   ? TQ_ERR_BAD_PARAM
                   : MapEngineResult(engine->PastePlugsFromClipboard(count, rackIndexes, nullptr));
    }

    int TQCDuplicatePlugs(void* handle, int rackIndex)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        return engine == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(engine->DuplicatePlugs(rackIndex));
    }

    int TQCCopySnapshotsToClipboard(void* handle, int count, int* numbers)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        // numbers are snapshot numbers, not rack indexes, although count and array come in the
        // same order as for racks.
        return engine == nullptr ? TQ_ERR_BAD_PARAM
                                 : MapEngineResult(engine->CopySnapshotsToClipboard(count, numbers));
    }

    int TQCPasteSnapshotsFromClipboard(void* handle)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        return engine == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(engine->PasteSnapshotsFromClipboard());
    }

    int TQCRackCmdPropagatePlugin(void* handle, void* rackHandle, int pluginIndex, bool flag)
    {
        ZCTrelliqCore* engine = UndoEngine(handle);
        ZCTrelliqRack* rack = RackFromHandle(rackHandle);
        // Both handles must resolve before the engine is called, since it receives the rack as a
        // typed pointer and not as an index.
        if (engine == nullptr || rack == nullptr)
            return TQ_ERR_BAD_PARAM;
        // The closing null and 0 fill engine parameters that this function does not offer to
        // clients.
        return MapEngineResult(engine->OnRackCmdPropagatePlugin(rack, pluginIndex, flag, nullptr, 0));
    }

    int TQCPropagateRack(void* rackHandle, bool* flags)
    {
        ZCTrelliqRack* rack = RackFromHandle(rackHandle);
        // Calls the rack directly without an engine handle. flags is a bare pointer with no count,
        // so its required length is set by the rack method and the caller must meet it.
        return rack == nullptr ? TQ_ERR_BAD_PARAM : MapEngineResult(rack->PropagateRack(flags));
    }

} // extern "C"
