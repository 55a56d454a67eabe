// The engine object's life: start-up, the idle pass, shut-down, logging and the engine-wide flags.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/core/ZCWorkingFileSwap.h"

#include "audio/devices/ZCTQAudioDevice.h"
#include "audio/devices/ZCTQAudioDeviceManager.h"
#include "audio/errands/ZCErrandManager.h"
#include "engine/core/audio/ZUEngineDeviceManager.h"
#include "engine/core/clipboard/ZCClipboard.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/snapshots/ZCSnapshotManager.h"
#include "engine/core/remote/ZUEngineRemoteControls.h"
#include "engine/core/undo/ZCBatchUndoCmd.h"
#include "engine/core/undo/ZCUndoManager.h"
#include "foundation/bundles/ZUBundleUtils.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "hosting/gui/ZCPluginGraphica.h"
#include "hosting/objects/CZefraPluginInfo.h"
#include "pluginapi/ZPPluginAPIConstants.h"
#include "remote/keyboard/ZCKeyboardRemoteControlInterface.h"
#include "remote/midicontrol/ZCMIDIRemoteControlInterface.h"
#include "remote/watcher/ZCFileChangeNotificationManager.h"
#include "session/schema/SessionSchemas.h"

#include <cstring>

using namespace zxZefraV9_7;

FM::ZCStPath g_recoveryFilePath;
const int g_ChainerRefreshRate = -1;

namespace
{
const char* const kCoreSource = "engine/core/core/ZCTrelliqCore";
const uint32_t kSchemaResourceType = 0x53514C52; // 'SQLR'

// The text of an 'SQLR' resource, or false (logged) when it cannot be had. An empty resource counts
// as missing. With cutLastByte the resource's last byte is taken as its end (it ends with a line
// feed that the script does not need); otherwise the text ends at the first NUL within the size.
bool ReadSchemaResource(ZTResContainerType container, short id, bool cutLastByte, std::string& text,
                        ZTResourceType& held, bool& gotResource)
{
    // Both outputs are set before anything can fail: the caller releases held whenever it is
    // non-null, even after a false result, and picks its log text by gotResource.
    gotResource = false;
    held = nullptr;
    RM::ZTResTypeText type;
    type << ZCFourCC(kSchemaResourceType);
    if (RM::GetAResource(container, type, id, held) != eNoErr || held == nullptr)
        return false;
    gotResource = true;
    void* data = nullptr;
    unsigned long size = 0;
    if (RM::GetResData(held, data) != eNoErr || RM::GetResSize(held, size) != eNoErr || data == nullptr ||
        size == 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    if (cutLastByte)
        text.assign(bytes, size - 1);
    else
        text.assign(bytes, strnlen(bytes, size));
    // Needed for the cutLastByte branch, as the other one has already stopped at the first NUL.
    // Five bytes 'A', 'B', NUL, 'C', line feed become four by the cut and then "AB" here.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return true;
}

} // namespace

const char* const ZCTrelliqCore::kPreferencesFileName = "Trelliq.preferences";
const char* const ZCTrelliqCore::kDebugFileName = "Trelliq.debug";
const char* const ZCTrelliqCore::kRecoveryFileName = "TrelliqRecoveryFile_native";
const char* const ZCTrelliqCore::kDefaultMappingFileName = "DefaultRemoteControlConfig.tqrc";
const char* const ZCTrelliqCore::kXMLSessionRoot = "TrelliqSession";

// Runs the numbered steps in order, each relying on members the earlier ones filled. Any exception
// ends in the catch block, which takes down whatever exists by then.
ZCTrelliqCore::ZCTrelliqCore(ZTNativeDLLRefType, const char* applicationPath, bool* prefsRead,
                             TQCNotificationFunc callback, void* context, char* versionText, bool crashed)
    : m_Tag(0), m_Callback(nullptr), m_Context(nullptr), m_ResContainer(nullptr), m_ChainerInfos{},
      m_TamselInfo(nullptr), m_ChainerVersion(0), m_ErrandPools{}, m_OperationMode(0), m_PropagateMode(false),
      m_ZpapiCount(0), m_DeviceManager(nullptr), m_CurrentDevice(nullptr), m_MIDIInterface(nullptr),
      m_KeyboardInterface(nullptr), m_RPCInterface(nullptr), m_FileWatcher(nullptr), m_DummyRack(nullptr),
      m_SpeedOfSound(343.0f), m_SessionDirty(false), m_SnapshotDirty(false), m_CurrentSnapshot(-1),
      m_LogWanted(false), m_PhysicalMemoryThreshold(128), m_ShareContexts(true),
      m_MeasureSnapshotLoads(false), m_RacksChanged(false)
{
    std::memset(m_Zpapis, 0, sizeof m_Zpapis);
    std::memset(m_CurrentZpapiVersion, 0, sizeof m_CurrentZpapiVersion);
    // Zeroed preferences mean VerboseLog is false, so LogString writes nothing until step 4 has
    // opened the file.
    std::memset(&m_Prefs, 0, sizeof m_Prefs);
    std::memset(&m_AudioParams, 0, sizeof m_AudioParams);
    std::memset(m_Groups, 0, sizeof m_Groups);
    // -1 marks a hot number without a snapshot; 0 would read as snapshot 0.
    for (int& hot : m_HotSnapshots)
        hot = -1;
    try
    {
        // 1. The session store, the worker pools and the rest of the members.
        m_Session.reset(tq_session::TQSession::create(this));
        m_ErrandPools[0] = new ZCErrandManager(-1, false);
        m_ErrandPools[1] = new ZCErrandManager(-1, false);
        // >>> undo and clipboard
        m_UndoManager.reset(new TQUndo::ZCUndoManager());
        m_Clipboard.reset(new ZCClipboard());
        // <<< undo and clipboard
        m_SnapshotManager.reset(new ZCSnapshotManager(m_Session.get(), 1000)); // ---- snapshots ----
        InstallAutomixerHooks();                                               // automixer host
        // 2. The debug file.
        ReadDebugFlags();
        // 3.
        if (prefsRead != nullptr)
            *prefsRead = false;
        m_Tag = kTag;
        // DoCallback calls this pointer without a null check, so no step above may raise a
        // notification. A null callback is refused in step 5.
        m_Callback = callback;
        m_Context = context;
        m_RackMutex.init();
        // 4. Until the preferences are read, logging is on exactly when the log file opened here.
        if (GetVerboseLogState())
        {
            // Remembers that a log was asked for, whereas VerboseLog below tells whether its file
            // opened. Step 16 needs both to know if a second attempt makes sense.
            m_LogWanted = true;
            m_Logger.SetLogFileNamePrefix(ZCLogger::kDefaultPrefix);
            m_Prefs.VerboseLog = m_Logger.OpenLogFile() == eNoErr;
            LogString(1, "Initializing core library", kCoreSource, __LINE__);
        }
        // 5.
        if (applicationPath == nullptr || callback == nullptr)
            throw ZSEngineFailure{3};
        // 6.
        char version[512] = {0};
        GetApplicationVersion(applicationPath, version);
        // Copies the whole array, not just the text, so the caller's buffer must hold 512 bytes.
        if (versionText != nullptr)
            std::memcpy(versionText, version, sizeof version);
        m_VersionText = version;
        LogString(1, version, kCoreSource, __LINE__);
        // 7.
        if (RM::OpenResContainer(FM::ZCStPath(applicationPath), ePermRead, m_ResContainer) != eNoErr)
        {
            // Keeps ReleaseSchemaResources, reached through the catch block, from closing a
            // container that was not opened.
            m_ResContainer = nullptr;
            LogString(3, "zxRM::OpenResContainer() failed", kCoreSource, __LINE__);
            throw ZSEngineFailure{8};
        }
        // 8, 9.
        LoadSchemaResources();
        // 10.
        CreateDeviceManager();
        // 11.
        CreateRemoteControls();
        // 12.
        if (ZCPluginGraphica::ShouldAvoidContextSharing())
            m_ShareContexts = false;
        CreatePluginInfo(kNativeCompType4CC);
        // 13.
        g_recoveryFilePath = FM::ZCStPath(eUserDomain, eZefraPreferencesFolder);
        g_recoveryFilePath.Append(kRecoveryFileName);
        {
            // A load killed half-way is finished first, so the working file is the one the recovery
            // file names; what killed saves and loads left behind goes.
            ZCFixedString<511> working;
            GetUntitledSessionFilePath(working);
            ZCWorkingFileSwap::FinishInterrupted(working.c_str(), RecoveryFilePath());
        }
        // 14. The defaults keep the logging state of step 4.
        const bool logging = m_Prefs.VerboseLog;
        GetDefaultPref(m_Prefs, m_VersionText);
        m_Prefs.VerboseLog = logging;
        InitDefaultGroupInfo();
        // 15.
        const ZTErr session = CreateNewSession(crashed, false);
        // The cast makes int the type thrown whatever ZTErr is, so a handler for int catches it.
        if (session != eNoErr)
            throw static_cast<int>(session);
        // 16.
        const bool read = ReadApplicationPrefs(crashed) == eNoErr;
        // The flag was set to false in step 3, so the caller sees true only after a successful
        // read. The same result decides in step 21 where the process-API table comes from.
        if (read && prefsRead != nullptr)
            *prefsRead = true;
        // VerboseLog may have been changed by the preferences just read. If step 4 tried and
        // failed to open the file, logging goes off without a second try. If no log was wanted
        // then but the preferences ask for one, the file is opened now. If it is already open,
        // VerboseLog stands as read, and false silences an open log.
        if (m_LogWanted && !m_Logger.IsOpen())
            m_Prefs.VerboseLog = false;
        else if (m_Prefs.VerboseLog && !m_Logger.IsOpen())
        {
            m_Logger.SetLogFileNamePrefix(ZCLogger::kDefaultPrefix);
            if (m_Logger.OpenLogFile() != eNoErr)
                m_Prefs.VerboseLog = false;
        }
        // 17.
        SetAudioParams(&m_AudioParams);
        // 18.
        for (int& hot : m_HotSnapshots)
            hot = -1;
        // >>> undo and clipboard
        m_UndoManager->setUndoLevel(32);
        m_OpenBatch = nullptr;
        m_UndoManager->SetActive(true);
        // <<< undo and clipboard
        // 19.
        const ZTErr buffer = InitAudioBuffer();
        if (buffer != eNoErr)
            throw static_cast<int>(buffer);
        // 20.
        const ZTErr dummy = CreateDummyRack();
        if (dummy != eNoErr)
            throw static_cast<int>(dummy);
        // 21.
        ChooseProcessAPIs(read);
        // 22.
        SetSessionDirty(false);
        // The second argument has no effect here: turning the flag off sends no notification.
        SetSnapshotDirty(false, true);
        // This only sets capacity. The list stays empty, and the first call of
        // AllocateRackAllocationIndex fills it.
        m_FreeAllocationIndexes.reserve(kRackAllocationIndexes);
    }
    catch (...)
    {
        // No half-started engine: what was built goes (the preferences and the recovery file are
        // left as they are), and the failure goes on to TQCInit.
        ShutDown(false);
        // A destructor does not run for an object whose constructor throws, which is why ShutDown
        // is called by hand before this. The member objects themselves are still destroyed by the
        // language.
        throw;
    }
}

// Puts the creation script in m_SchemaScript and each upgrade script in m_UpgradeScripts under the
// version it leads to, {1, 1} or {1, 2}. A script that cannot be read is logged and left out;
// start-up goes on.
void ZCTrelliqCore::LoadSchemaResources()
{
    // The creation script and the two upgrade scripts, with what is logged when each is missing.
    struct Script
    {
        short id;
        bool cutLastByte;
        int minor; // 0: the creation script, else the upgrade to 1.minor
        const char* noResource;
        const char* noData;
    };
    const Script scripts[] = {
        {tq_session::SessionSchemas::eCreateScript, true, 0,
         "zxRM::GetAResource() failed while trying to get schema for session DB",
         "zxRM::GetResData() failed while trying to get database schema"},
        {tq_session::SessionSchemas::eUpgradeTo_1_1, true, 1,
         "zxRM::GetAResource() failed while trying to get schema for tamsel",
         "zxRM::GetResData() failed while trying to get database schema to modify db to 1.1 from 1.0"},
        {tq_session::SessionSchemas::eUpgradeTo_1_2, false, 2,
         "zxRM::GetAResource() failed while trying to get schema for 1.2",
         "zxRM::GetResData() failed while trying to get database schema to modify db to 1.2 from 1.1"},
    };
    for (const Script& script : scripts)
    {
        std::string text;
        ZTResourceType held = nullptr;
        bool got = false;
        // got separates the two failures: false when the resource was not found, true when it was
        // found but its bytes could not be had or were none.
        if (!ReadSchemaResource(m_ResContainer, script.id, script.cutLastByte, text, held, got))
            LogString(3, got ? script.noData : script.noResource, kCoreSource, __LINE__);
        else if (script.minor == 0)
            m_SchemaScript = text;
        else
            m_UpgradeScripts[tq_session::tq_db_version{1, script.minor}] = text;
        // Runs after failures too, since a resource can be held although its data was unusable.
        // The text is a copy and outlives the release.
        if (held != nullptr)
            RM::ReleaseResource(held);
    }
}

// A null manager is not a failure of start-up, so code that uses m_DeviceManager has to test it
// first, as DoIdle does.
void ZCTrelliqCore::CreateDeviceManager()
{
    m_DeviceManager = CreateEngineDeviceManager(this, m_ResContainer);
    if (m_DeviceManager == nullptr)
        LogString(2, "No audio device manager: the engine runs without audio devices", kCoreSource, __LINE__);
}

// Each object goes straight into its member, so if a later one throws, ShutDown still finds and
// deletes those already made.
void ZCTrelliqCore::CreateRemoteControls()
{
    m_MIDIInterface = new ZCMIDIRemoteControlInterface(this);
    m_KeyboardInterface = new ZCKeyboardRemoteControlInterface(this);
    m_RPCInterface = CreateEngineRPCInterface(this);
    if (m_RPCInterface == nullptr)
        LogString(2, "No RPC remote control: the engine does not listen on the RPC socket", kCoreSource,
                  __LINE__);
}

// Without stored preferences the table is built from the installations discovered, with those of
// the chainer's own version selected. With them, m_Zpapis is used as it stands. Either way
// SetZPAPIInfos gets the result.
void ZCTrelliqCore::ChooseProcessAPIs(bool prefsRead)
{
    if (!prefsRead)
    {
        ZCTQ_ZPAPI_INFO discovered[kMaxZpapis];
        std::memset(discovered, 0, sizeof discovered);
        int count = 0;
        GetDiscoveredZpapis(discovered, kMaxZpapis, &count);
        // Keeps the loop inside both arrays: a count of 12 becomes 10.
        m_ZpapiCount = count < kMaxZpapis ? count : kMaxZpapis;
        for (int i = 0; i < m_ZpapiCount; ++i)
        {
            m_Zpapis[i] = discovered[i];
            m_Zpapis[i].Selected =
                ZCVersion(m_Zpapis[i].Version).GetVersionAsBinaryNumber() == m_ChainerVersion;
        }
    }
    // A copy is handed over so that SetZPAPIInfos does not read its input from the member table it
    // may be changing.
    ZCTQ_ZPAPI_INFO table[kMaxZpapis];
    std::memcpy(table, m_Zpapis, sizeof table);
    SetZPAPIInfos(table, m_ZpapiCount, true);
}

ZCTrelliqCore::~ZCTrelliqCore()
{
    ShutDown(true);
}

// Serves both the destructor and a constructor that failed at an arbitrary step, so every release
// here must cope with a member that was never built.
void ZCTrelliqCore::ShutDown(bool started)
{
    // An exception skips the rest of this block, but the releases after the catch still run.
    try
    {
        RemoveDummyRack();
        if (started)
            WriteApplicationPrefs();
        if (started && g_recoveryFilePath.IsValid())
            FM::DeleteFileSystemObject(g_recoveryFilePath);
        DisconnectAudio();
        TamselShutDown(); // automixer host
        // The loop variable is a reference to the array entry, so the null is stored in the member
        // and not in a copy.
        for (CZefraPluginInfo*& info : m_ChainerInfos)
        {
            delete info;
            info = nullptr;
        }
        delete m_TamselInfo;
        m_TamselInfo = nullptr;
        delete m_MIDIInterface;
        m_MIDIInterface = nullptr;
        delete m_KeyboardInterface;
        m_KeyboardInterface = nullptr;
        delete m_FileWatcher;
        m_FileWatcher = nullptr;
        // These two are shared by reference count and therefore released, not deleted; the device
        // goes before its manager.
        ZUReleaseRef(m_CurrentDevice);
        ZUReleaseRef(m_DeviceManager);
        delete m_RPCInterface;
        m_RPCInterface = nullptr;
        ReleaseSchemaResources();
        // The mutex is initialised in step 3, so a failure before that arrives here without one.
        if (m_RackMutex.IsInited())
            m_RackMutex.uninit();
    }
    catch (...)
    {
        LogString(3, "Exception during destructor", kCoreSource, __LINE__);
    }
    m_Tag = 0;
    // Still possible here because m_Logger is a plain member and lives until the destructor has
    // finished.
    if (started)
        LogString(1, "Released core library", kCoreSource, __LINE__);
    // >>> undo and clipboard
    m_Clipboard.reset();
    // A batch that was begun but not ended is not in the history yet, so deleting the undo manager
    // would not free it.
    delete m_OpenBatch;
    m_OpenBatch = nullptr;
    m_UndoManager.reset();
    // <<< undo and clipboard
    for (ZCErrandManager*& pool : m_ErrandPools)
    {
        delete pool;
        pool = nullptr;
    }
    // The snapshot manager was given a raw pointer to the session, so it must go before the
    // session does.
    m_SnapshotManager.reset(); // ---- snapshots ----
    m_Session.reset();
}

void ZCTrelliqCore::ReleaseSchemaResources()
{
    // The scripts were copied out when read; only the container is left to close.
    if (m_ResContainer != nullptr)
        RM::CloseResContainer(m_ResContainer);
    m_ResContainer = nullptr;
}

// Does one of three things: the device manager's idle, one rack's idle, or with a null rack the
// full pass over devices, remote controls, automixer and racks.
ZTErr ZCTrelliqCore::DoIdle(void* rack, bool devicesOnly)
{
    // Opens one batch around the whole call, so the session writes made by the idle work are
    // committed together further down.
    if (m_Session)
        m_Session->i_begin_batch();
    ZTErr result = eNoErr;
    bool fullPass = false;
    if (devicesOnly && m_DeviceManager != nullptr)
        result = m_DeviceManager->DoIdle();
    else if (rack != nullptr)
        result = static_cast<ZCTrelliqRack*>(rack)->DoIdle();
    else
    {
        fullPass = true;
        if (m_DeviceManager != nullptr)
            m_DeviceManager->DoIdle();
        if (m_MIDIInterface != nullptr)
            m_MIDIInterface->DoIdle();
        if (m_FileWatcher != nullptr)
            m_FileWatcher->DoIdle();
        if (m_RPCInterface != nullptr)
            m_RPCInterface->DoIdle();
        TamselIdle(); // automixer host
        // Walks m_Racks directly, so a rack's DoIdle must not add or remove racks, which would
        // invalidate the iteration.
        for (ZCTrelliqRack* each : m_Racks)
        {
            const ZTErr err = each->DoIdle();
            // An error does not stop the pass, and the last one wins: results 5, 0 and 7 give 7.
            if (err != eNoErr)
                result = err;
        }
    }
    if (m_Session)
        m_Session->i_commit_batch();
    // Comes after the commit, so this step works outside the batch.
    if (fullPass)
        TamselAfterIdlePass(); // automixer host: the rack names again after a deletion
    return result;
}

unsigned ZCTrelliqCore::DoCallback(int reason, void* data)
{
    return m_Callback(this, m_Context, reason, data);
}

int ZCTrelliqCore::LogString(int level, const char* text, const char* sourceFile, int line)
{
    // With logging off the call counts as a success, so callers cannot tell from the result
    // whether a line was written.
    if (!m_Prefs.VerboseLog)
        return eNoErr;
    return m_Logger.LogString(level, text, sourceFile, line);
}

// The session store was created with this object as its logger, so its errors arrive here and join
// the engine log at level 3.
void ZCTrelliqCore::log_error(const char* message, const char* file, int line)
{
    LogString(3, message, file, line);
}

ZTErr ZCTrelliqCore::SetPhysicalMemoryThreshold(long threshold)
{
    // -1 restores the default of 128; other values, 0 included, are stored unchecked.
    m_PhysicalMemoryThreshold = threshold == -1 ? 128 : threshold;
    return eNoErr;
}

// Hands out numbers from the back of a free list. An empty list is first refilled with 0 to 63
// minus the indexes live racks hold, which brings back those of racks that are gone. With 63 and
// 61 in use, a refill is followed by 62.
int ZCTrelliqCore::AllocateRackAllocationIndex()
{
    if (m_FreeAllocationIndexes.empty())
    {
        for (int i = 0; i < kRackAllocationIndexes; ++i)
            m_FreeAllocationIndexes.push_back(i);
        for (ZCTrelliqRack* rack : m_Racks)
        {
            for (auto it = m_FreeAllocationIndexes.begin(); it != m_FreeAllocationIndexes.end(); ++it)
                if (*it == rack->GetAllocationIndex())
                {
                    m_FreeAllocationIndexes.erase(it);
                    // Needed because erase invalidates the iterator; one removal is enough, as
                    // each number is in the list once.
                    break;
                }
        }
    }
    // Still empty after the refill means that live racks hold all 64 indexes.
    if (m_FreeAllocationIndexes.empty())
        return -1;
    const int index = m_FreeAllocationIndexes.back();
    m_FreeAllocationIndexes.pop_back();
    return index;
}

double ZCTrelliqCore::GetCurrentSampleRate() const
{
    // 0.0 stands for no current device, so a caller must check it before dividing by the rate.
    return m_CurrentDevice != nullptr ? m_CurrentDevice->CurrentSamplingRate() : 0.0;
}

ZTErr ZCTrelliqCore::GetApplicationVersion(const char* applicationPath, char* out)
{
    ZCFixedString<511> version;
    if (applicationPath != nullptr)
        Utils::GetVersionString(FM::ZCStPath(applicationPath), version, false);
    if (out != nullptr)
    {
        // out must hold 512 bytes. strncpy adds no terminator when the text fills all 511, so the
        // zero written here in the last byte ends it.
        std::memset(out, 0, 512);
        std::strncpy(out, version.c_str(), 511);
    }
    return eNoErr;
}

ZTErr ZCTrelliqCore::SetOperationMode(int mode)
{
    m_OperationMode = mode;
    return eNoErr;
}

ZTErr ZCTrelliqCore::GetOperationMode(int* out) const
{
    if (out == nullptr)
        return -1;
    *out = m_OperationMode;
    return eNoErr;
}

// Turning it off also clears the snapshot flag and sends nothing. Turning it on notifies the GUI
// only when the flag was off before.
ZTErr ZCTrelliqCore::SetSessionDirty(bool dirty)
{
    if (!dirty)
    {
        m_SessionDirty = false;
        SetSnapshotDirty(false, true);
        return eNoErr;
    }
    // One exchange: of two threads turning it on at once, only one raises the notification.
    if (m_SessionDirty.exchange(true))
        return eNoErr;
    DoCallback(TQC_REASON_SessionDirtyChanged, nullptr);
    return eNoErr;
}

// Turning it on tells the GUI and then marks the session dirty too, so one change in a clean
// session raises two notifications, the snapshot's first.
ZTErr ZCTrelliqCore::SetSnapshotDirty(bool dirty, bool notificationData)
{
    if (!dirty)
    {
        m_SnapshotDirty = false;
        return eNoErr;
    }
    // Returning without touching the session flag is enough, because SetSessionDirty(false) clears
    // both flags together.
    if (m_SnapshotDirty.exchange(true))
        return eNoErr;
    // The GUI gets the address of this local, so it may read the value only during the callback.
    bool data = notificationData;
    DoCallback(TQC_REASON_SnapshotDirtyChanged, &data);
    SetSessionDirty(true);
    return eNoErr;
}
