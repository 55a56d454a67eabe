// The exported plug-in rescan and the imports from other session files: handle checks, then one engine
// operation each, its result through the one table (the snapshot-import question unmapped).
#include "engineapi/TQCApi.h"

#include "engine/core/api/ZUApiHandles.h"
#include "engine/core/snapshots/ZCSnapshotManager.h"

namespace
{
// Lets a client rescan plug-ins, take presets from another session file, or open such a file and
// copy snapshots out of it. The snapshot path runs over several calls: TQCLoadSessionForImport
// hands out an opaque import session, the query and import functions take it back together with
// the engine handle, and TQCReleaseSnapshotManagerForImport ends its use. Import turns that
// pointer back into a ZCSnapshotManager without any check, so a caller must pass only what the
// load call gave it.
ZCSnapshotManager* Import(void* handle)
{
    return static_cast<ZCSnapshotManager*>(handle);
}
} // namespace

extern "C"
{

    int TQCRescanPlugins(void* handle)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.RescanPlugins(); });
    }

    int TQCImportPresetsFromSession(void* handle, const char* path)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.ImportPresetsFromSession(path); });
    }

    int TQCLoadSessionForImport(void* handle, void** importSession, const char* path)
    {
        if (importSession == nullptr)
            return TQ_ERR_BAD_PARAM;
        return OnEngine(handle,
                        [&](ZCTrelliqCore& e)
                        {
                            // A typed local is needed because the engine fills in a
                            // ZCSnapshotManager pointer while the caller's slot is a void pointer.
                            // It is copied out whatever err is, so after a failed load the caller
                            // reads null unless the engine set the pointer.
                            ZCSnapshotManager* import = nullptr;
                            const int err = e.LoadSessionForImport(&import, path);
                            *importSession = import;
                            return err;
                        });
    }

    int TQCReleaseSnapshotManagerForImport(void* handle, void* importSession)
    {
        // A null import session is not stopped here; it stays null through the cast and goes on to
        // the engine.
        return OnEngine(handle, [&](ZCTrelliqCore& e)
                        { return e.ReleaseSnapshotManagerForImport(Import(importSession)); });
    }

    int TQCCanImportSnapshotFromSession(void* handle, void* importSession)
    {
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        if (engine == nullptr || importSession == nullptr)
            return TQ_ERR_BAD_PARAM;
        // Returns the engine's own answer without the result table, so callers must not read it as
        // an ordinary mapped code. TQ_ERR_BAD_PARAM is the one value added here, for a bad handle
        // or a null import session.
        return engine->CanImportSnapshotFromSession(Import(importSession));
    }

    int TQCGetSnapshotInfoForImport(void* handle, void* importSession, int number, ZCTQ_SNAPSHOT_INFO* out)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e)
                        { return e.GetSnapshotInfoForImport(Import(importSession), number, out); });
    }

    int TQCImportSnapshot(void* handle, void* importSession, const char* name, int target)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e)
                        { return e.ImportSnapshot(Import(importSession), name, target); });
    }

} // extern "C"
