// The exported session functions: load, save, clear and the session-file test, each one engine
// operation with its result through the one table.
#include "engineapi/TQCApi.h"

#include "engine/core/api/ZUApiHandles.h"
#include "engine/core/api/ZUResultTable.h"

// Loads, saves, clears and tests session files on the engine behind the handle. Load and save
// handle a null path themselves and send the rest through OnEngine; the file test answers yes or
// no instead of an error code.
extern "C"
{

    int TQCLoadSession(void* handle, const char* path, bool recovery, bool skipSnapshotState, bool option3,
                       bool option4, bool option5, bool option6)
    {
        // A null path has its own result: 1 with a good handle, TQ_ERR_BAD_PARAM with a bad one,
        // so the handle error wins when both are wrong. The engine is not asked to load anything
        // in either case.
        if (path == nullptr)
            return EngineFromHandle(handle) != nullptr ? 1 : TQ_ERR_BAD_PARAM;
        return OnEngine(
            handle, [&](ZCTrelliqCore& e)
            { return e.LoadSession(path, recovery, skipSnapshotState, option3, option4, option5, option6); });
    }

    int TQCSaveSession(void* handle, const char* path, bool markClean, ZCTQ_SESSION_FILE_FORMAT format,
                       bool keepRecovery1, bool keepRecovery2)
    {
        if (path == nullptr)
            return EngineFromHandle(handle) != nullptr ? 1 : TQ_ERR_BAD_PARAM;
        return OnEngine(handle,
                        [&](ZCTrelliqCore& e) {
                            // The engine takes the format as a plain int, hence the explicit
                            // conversion from the public enum.
                            return e.SaveSession(path, markClean, int(format), keepRecovery1, keepRecovery2);
                        });
    }

    int TQCClearSession(void* handle, bool flag)
    {
        return OnEngine(handle, [&](ZCTrelliqCore& e) { return e.ClearSession(flag); });
    }

    int TQCIsValidSessionFile(void* handle, const char* path, int* versionA, int* versionB)
    {
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        // Here 0 means no, not success. A bad handle, a null path and a file the engine rejects
        // look alike, and in the first two cases the version outputs are not written.
        if (engine == nullptr || path == nullptr)
            return 0;
        return engine->IsValidSessionFile(path, versionA, versionB) ? 1 : 0;
    }

} // extern "C"
