// The exported TQC functions: handle checks, the one result table, the functions that need no
// handle, and the engine's start and end.
#include "engineapi/TQCApi.h"

#include "engine/core/api/ZUApiHandles.h"
#include "engine/core/api/ZUResultTable.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "engineshared/process/ZUProcessSwitches.h"
#include "foundation/bundles/ZUBundleUtils.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/files/system/ZESystemFolders.h"
#include "hosting/gui/ZUOGLConfig.h"
#include "hosting/managers/ZCManagersInitializer.h"

#include <CoreFoundation/CFRunLoop.h>

#include <climits>
#include <cmath>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{

// While it exists, the foundation's managers are initialised (TQCInit makes it, TQCRelease ends it).
ZCManagersInitializer* managerInitializer = nullptr;
// The module reference the managers were initialised with.
ZTNativeDLLRefType g_ModuleRef = nullptr;

const uint64_t kEngineManagerFlags = 0x1F02;

// Results of engine and rack calls pass through here before they reach a client, so clients see
// API codes instead of internal errors. Codes that this layer picks itself are returned directly.
int MapResult(ZTErr err)
{
    return MapEngineResult(err);
}

// The functions below take a null result as a bad handle and answer TQ_ERR_BAD_PARAM without
// calling the engine.
ZCTrelliqCore* Engine(void* handle)
{
    return EngineFromHandle(handle);
}

// The same lookup for a rack handle. TQCHandleRackKeyEvent uses both lookups to tell the two kinds
// apart.
ZCTrelliqRack* Rack(void* handle)
{
    return RackFromHandle(handle);
}

// At most size - 1 characters and a NUL.
void CopyOut(char* out, size_t size, const char* text)
{
    // A size of 0 has to stop here, as size - 1 would wrap round to the largest size_t.
    if (out == nullptr || size == 0)
        return;
    // strnlen looks at no more than size - 1 bytes, so the NUL below stays inside the buffer. With
    // size 4, "abcdef" becomes "abc".
    const size_t n = strnlen(text, size - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
}

// Fires the timers of this thread's run loop that are due now, a bounded number of times: a timer
// whose callout takes longer than its interval is due again at once and must not hold the caller
// here. The milliseconds until the next timer go to msToNext (when given).
void RunDueTimers(int* msToNext)
{
    const int kMostFirings = 256;
    // A time of 0 makes each call one pass that does not wait, and true makes it return after one
    // handled source. The loop goes on only while a pass reports a handled source; a timeout or an
    // empty run loop ends it. Sources of the default mode are served here as well as timers.
    for (int fired = 0; fired < kMostFirings; ++fired)
        if (CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true) != kCFRunLoopRunHandledSource)
            break;
    if (msToNext == nullptr)
        return;
    // Asked after the passes above, so that the date reflects timers that have just fired and been
    // rescheduled.
    const CFAbsoluteTime next = CFRunLoopGetNextTimerFireDate(CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
    // No timer is waiting. The -1 keeps this apart from 0, which means that one is due already.
    if (next == 0)
    {
        *msToNext = -1;
        return;
    }
    // Rounded up, so a caller that sleeps this long does not wake just before the timer is due:
    // 2.3 ms gives 3. An overdue timer gives 0, and a far-off date is held at INT_MAX, because
    // converting a larger double to int is undefined.
    const double ms = std::ceil((next - CFAbsoluteTimeGetCurrent()) * 1000.0);
    *msToNext = ms <= 0 ? 0 : ms >= double(INT_MAX) ? INT_MAX : int(ms);
}

} // namespace

// C linkage gives these functions unmangled names, which plain C clients need in order to link.
extern "C"
{

    // Starts the managers once, then builds an engine and returns it through engine. When
    // construction throws, *engine is set to null; on TQ_ERR_BAD_PARAM it is left untouched.
    // prefsRead, moduleRef and versionText are passed on without a check here.
    int TQCInit(void** engine, void* moduleRef, char* applicationPath, bool* prefsRead,
                TQCNotificationFunction callback, void* context, char* versionText, bool crashed)
    {
        NoSiesta();
        // One initialiser for the process: a call that failed before keeps the one it made.
        if (managerInitializer == nullptr)
        {
            // Kept in a global because the initialiser is given its address, which must outlive
            // this call. A later call does not replace it while the initialiser exists.
            g_ModuleRef = moduleRef;
            // Set before the initialiser is built, so that the functions are already in place
            // while the managers start.
            ZCManagersInitializer::SetOpenGLConfigFunctions(&zxOGL::Config::Init, &zxOGL::Config::Dispose);
            managerInitializer = new ZCManagersInitializer(&g_ModuleRef, kEngineManagerFlags, "TrelliqCore");
        }
        // Checked after the managers are up, so even a refused call leaves them initialised until
        // TQCRelease.
        if (engine == nullptr || applicationPath == nullptr || callback == nullptr || context == nullptr)
            return TQ_ERR_BAD_PARAM;
        try
        {
            *engine = new ZCTrelliqCore(moduleRef, applicationPath, prefsRead, callback, context, versionText,
                                        crashed);
            return TQ_ERR_NONE;
        }
        catch (int code)
        {
            // A ZTErr comes back as it is; a positive code is one of the engine's own failures.
            *engine = nullptr;
            // A thrown -5 is returned as -5 and a thrown 7 as TQ_ERR_FAILURE. A thrown 0 becomes a
            // failure too, so an exception cannot look like success.
            return code < 0 ? code : TQ_ERR_FAILURE;
        }
        catch (...)
        {
            *engine = nullptr;
            return TQ_ERR_FAILURE;
        }
    }

    // Ends the engine and then the managers it was built on. The managers go even when the handle
    // is bad, so a client can clean up after a failed TQCInit and will get TQ_ERR_BAD_PARAM for
    // it. For the same reason, no other engine may still be in use. The handle is dangling
    // afterwards.
    int TQCRelease(void* handle)
    {
        int result = TQ_ERR_BAD_PARAM;
        if (ZCTrelliqCore* engine = Engine(handle))
        {
            delete engine;
            result = TQ_ERR_NONE;
        }
        delete managerInitializer;
        // Null again, so that the next TQCInit makes new managers and TQCLogString knows that they
        // are gone.
        managerInitializer = nullptr;
        return result;
    }

    // Only the engine handle is checked here; rack goes to the engine as it came.
    int TQCDoIdle(void* handle, void* rack, bool devicesOnly)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->DoIdle(rack, devicesOnly)) : TQ_ERR_BAD_PARAM;
    }

    int TQCLogString(void* handle, int level, const char* text, const char* sourceFile, int line)
    {
        // Before TQCInit and after TQCRelease a log call succeeds and does nothing. The test comes
        // before the handle lookup, so a stale handle is not looked at during shutdown.
        if (managerInitializer == nullptr)
            return TQ_ERR_NONE;
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->LogString(level, text, sourceFile, line))
                                 : TQ_ERR_BAD_PARAM;
    }

    // The handle is only checked, not used: the timers are those of the calling thread's run loop.
    // Call this on the thread that the timers were added to. msToNext may be null.
    int TQCRunTimers(void* handle, int* msToNext)
    {
        if (Engine(handle) == nullptr)
            return TQ_ERR_BAD_PARAM;
        RunDueTimers(msToNext);
        return TQ_ERR_NONE;
    }

    // Needs no handle because the engine method is static. The same holds for
    // TQCGetApplicationVersion.
    int TQCGetRecoveryType(int* out)
    {
        return MapResult(ZCTrelliqCore::GetRecoveryType(out));
    }

    int TQCGetApplicationVersion(const char* applicationPath, char* out)
    {
        return MapResult(ZCTrelliqCore::GetApplicationVersion(applicationPath, out));
    }

    // Returns 0 when the folder exists and 1 when it does not, in line with the result codes. Used
    // as a truth value it would read backwards.
    int TQCZefraCacheExists(void)
    {
        return FM::ZCStPath(eUserDomain, eZefraCacheFolder).IsExist() ? 0 : 1;
    }

    // Succeeds whether or not the folder exists, unlike TQCGetPathOfZefraPreference. The buffer
    // must have TQC_PATH_SIZE bytes; a null one is ignored.
    int TQCGetPathOfZefraAppData(char* out)
    {
        const FM::ZCStPath folder(eUserDomain, eZefraAppDataFolder);
        CopyOut(out, TQC_PATH_SIZE, folder.GetPathString().c_str());
        return TQ_ERR_NONE;
    }

    // A missing folder is a failure and leaves the buffer untouched.
    int TQCGetPathOfZefraPreference(char* out)
    {
        const FM::ZCStPath folder(eUserDomain, eZefraPreferencesFolder);
        if (!folder.IsExist())
            return TQ_ERR_FAILURE;
        CopyOut(out, TQC_PATH_SIZE, folder.GetPathString().c_str());
        return TQ_ERR_NONE;
    }

    // A folder that is already there counts as success. The path is then fetched through the
    // getter, which checks again that the folder exists.
    int TQCMakePathOfZefraPreference(char* out)
    {
        const FM::ZCStPath folder(eUserDomain, eZefraPreferencesFolder);
        if (!folder.IsExist() && FM::CreateFolder(folder) != eNoErr)
            return TQ_ERR_FAILURE;
        return TQCGetPathOfZefraPreference(out);
    }

    int TQCGetPathToCurrentApplication(char* out)
    {
        FM::ZCStPath path;
        // Both tests are needed for the result: a call that reports no error but leaves an invalid
        // path still counts as a failure.
        if (Utils::GetPathToCurrentApplication(path) != eNoErr || !path.IsValid())
            return TQ_ERR_FAILURE;
        CopyOut(out, TQC_PATH_SIZE, path.GetPathString().c_str());
        return TQ_ERR_NONE;
    }

    int TQCGetApplicationPrefs(void* handle, ZCTQ_APPLICATION_PREFERENCES* out)
    {
        ZCTrelliqCore* engine = Engine(handle);
        if (engine == nullptr || out == nullptr)
            return TQ_ERR_BAD_PARAM;
        return MapResult(engine->GetApplicationPrefs(out));
    }

    int TQCSetApplicationPrefs(void* handle, ZCTQ_APPLICATION_PREFERENCES* prefs, bool evenInShowMode)
    {
        ZCTrelliqCore* engine = Engine(handle);
        if (engine == nullptr || prefs == nullptr)
            return TQ_ERR_BAD_PARAM;
        return MapResult(engine->SetApplicationPrefs(prefs, evenInShowMode));
    }

    int TQCSetOperationMode(void* handle, int mode)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->SetOperationMode(mode)) : TQ_ERR_BAD_PARAM;
    }

    // out is not checked here but handed to the engine, while TQCGetApplicationPrefs refuses a
    // null one itself.
    int TQCGetOperationMode(void* handle, int* out)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->GetOperationMode(out)) : TQ_ERR_BAD_PARAM;
    }

    int TQCSetPhysicalMemoryThreshold(void* handle, long threshold)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->SetPhysicalMemoryThreshold(threshold))
                                 : TQ_ERR_BAD_PARAM;
    }

    int TQCGetZPAPIInfos(void* handle, ZCTQ_ZPAPI_INFO* entries, int* count)
    {
        ZCTrelliqCore* engine = Engine(handle);
        if (engine == nullptr || entries == nullptr)
            return TQ_ERR_BAD_PARAM;
        return MapResult(engine->GetZPAPIInfos(entries, count));
    }

    int TQCSetZPAPIInfos(void* handle, ZCTQ_ZPAPI_INFO* entries, int count)
    {
        ZCTrelliqCore* engine = Engine(handle);
        if (engine == nullptr || entries == nullptr)
            return TQ_ERR_BAD_PARAM;
        // The last argument is fixed at true and is not offered to the client.
        return MapResult(engine->SetZPAPIInfos(entries, count, true));
    }

    int TQCCreateNewSession(void* handle, bool openExisting, bool addPreferenceItems)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->CreateNewSession(openExisting, addPreferenceItems))
                                 : TQ_ERR_BAD_PARAM;
    }

    int TQCGetUntitledSessionFilePath(void* handle, char* out, int size)
    {
        ZCTrelliqCore* engine = Engine(handle);
        if (engine == nullptr || out == nullptr)
            return TQ_ERR_BAD_PARAM;
        // Holds up to 511 characters, which with the NUL is TQC_PATH_SIZE. The client's buffer may
        // be smaller, and the path is then cut to fit.
        ZCFixedString<511> path;
        engine->GetUntitledSessionFilePath(path);
        // A size of 0 or less writes nothing and still succeeds. Without the test, -1 would turn
        // into a huge size_t in the cast and the copy would have no useful limit.
        if (size > 0)
            CopyOut(out, static_cast<size_t>(size), path.c_str());
        return TQ_ERR_NONE;
    }

    int TQCGetRecoveryFile(void* handle, char* out, int size)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->GetRecoveryFile(out, size)) : TQ_ERR_BAD_PARAM;
    }

    int TQCIsSessionDirty(void* handle, bool* out)
    {
        ZCTrelliqCore* engine = Engine(handle);
        if (engine == nullptr || out == nullptr)
            return TQ_ERR_BAD_PARAM;
        *out = engine->IsSessionDirty();
        // The engine answers with a plain bool, so there is no error to map.
        return TQ_ERR_NONE;
    }

    int TQCSetSessionDirty(void* handle, bool dirty)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->SetSessionDirty(dirty)) : TQ_ERR_BAD_PARAM;
    }

    int TQCBeginBatchDBOperation(void* handle)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->BeginBatchDBOperation()) : TQ_ERR_BAD_PARAM;
    }

    int TQCCommitBatchDBOperation(void* handle)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->CommitBatchDBOperation()) : TQ_ERR_BAD_PARAM;
    }

    int TQCSetSnapshotDirty(void* handle, bool dirty, bool notificationData)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->SetSnapshotDirty(dirty, notificationData))
                                 : TQ_ERR_BAD_PARAM;
    }

    int TQCGetGroupInfo(void* handle, int group, ZCTQ_GROUP_INFO* out)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->GetGroupInfo(group, out)) : TQ_ERR_BAD_PARAM;
    }

    int TQCSetAndValidateRemoteControlParams(void* handle, ZCTQ_REMOTECONTROL_PREFERENCES* prefs,
                                             ZCTQ_RC_FAILED_PARAMS* midiProblems,
                                             ZCTQ_RC_FAILED_PARAMS* keyboardProblems)
    {
        ZCTrelliqCore* engine = Engine(handle);
        // keyboardProblems is left out of this test and reaches the engine even when null;
        // midiProblems is required.
        if (engine == nullptr || prefs == nullptr || midiProblems == nullptr)
            return TQ_ERR_BAD_PARAM;
        return MapResult(engine->SetAndValidateRemoteControlParams(prefs, midiProblems, keyboardProblems));
    }

    int TQCGetRemoteControlPortsInfo(void* handle, const ZCTQ_REMOTECONTROL_PROTOCOL* protocol,
                                     ZCTQ_REMOTECONTROL_PORTS_INFO* out)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->GetRemoteControlPortsInfo(protocol, out))
                                 : TQ_ERR_BAD_PARAM;
    }

    int TQCRemoteCommandAborted(void* handle, int commandId)
    {
        ZCTrelliqCore* engine = Engine(handle);
        return engine != nullptr ? MapResult(engine->RemoteCommandAborted(commandId)) : TQ_ERR_BAD_PARAM;
    }

    // Despite its name it takes a rack handle or an engine handle. The rack is tried first, and an
    // engine handle sends the key to the engine's own keyboard handling. A handle that is neither
    // gives TQ_ERR_BAD_PARAM.
    int TQCHandleRackKeyEvent(void* handle, ZCTQ_KEYEVENT event)
    {
        if (handle == nullptr)
            return TQ_ERR_BAD_PARAM;
        if (ZCTrelliqRack* rack = Rack(handle))
            return MapResult(rack->HandleRackKeyEvent(event));
        if (ZCTrelliqCore* engine = Engine(handle))
            return MapResult(engine->HandleKeyboardEvent(event));
        return TQ_ERR_BAD_PARAM;
    }

} // extern "C"

int TQCIsRunningOnHarlenConsole(bool* out)
{
    // A null pointer is not an error here: the function succeeds without looking for the file.
    if (out == nullptr)
        return TQ_ERR_NONE;
    *out = false;
    // The answer rests on whether one file exists. *out is already false at this point, so a
    // missing file is an ordinary "no" with a success code.
    FM::ZCStPath path(eSystemDomain, eSystemFolder);
    path.Append("\\Drivers\\Harlen.sys");
    if (path.IsExist())
        *out = true;
    return TQ_ERR_NONE;
}
