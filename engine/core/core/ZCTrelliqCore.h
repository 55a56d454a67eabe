// ZCTrelliqCore: the one engine object of the process, made by TQCInit and deleted by TQCRelease.
// It owns the session store, the device manager, the remote controls, the racks and the
// preferences; its sources are split by concern (start-up and idle, preferences, process-API
// selection, remote control, sessions, groups, racks, audio).
#pragma once

#include "audio/devices/ZCTQAudioDeviceManagerClient.h"
#include "engineapi/TQCTypes.h"
#include "engineshared/mixmatrix/MemoryManager.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/log/ZCLogger.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/threads/sync/ThreadMutexInited.h"
#include "hosting/shared/components/ZCZefraComponentInfoList.h"
#include "remote/command/ZCGenericRemoteControlClient.h"
#include "remote/watcher/ZCFileChangeNotificationManagerClient.h"
#include "session/api/TQSession.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zxZefraV9_7
{
class CZefraPluginInfo;
namespace XML
{
class CXMLElement;
}
namespace Utils
{
class ZCStMemObj;
}
} // namespace zxZefraV9_7

class ZCErrandManager;
class ZCTQAudioDevice;
class ZCTQAudioDeviceManager;
class ZCGenericRemoteControlInterface;
class ZCMIDIRemoteControlInterface;
class ZCKeyboardRemoteControlInterface;
class ZCFileChangeNotificationManager;
class ZCTrelliqRack;
class ZCMixerNativeAudioConnection;
class ZCMixerNativeChainElement;
class ZCXMLConfigFile;
// >>> undo and clipboard
class ZCClipboard;
struct ClipboardData;
namespace TQUndo
{
class ZCUndoManager;
class ZCBatchUndoCmd;
class ZCUndoCmd;
class Command;
} // namespace TQUndo
// <<< undo and clipboard
class ZCSnapshotManager;
namespace tq_session
{
class SnapShotData;
}

// The recovery file's path: set by the engine constructor, kept after the engine is gone.
extern zxZefraV9_7::FM::ZCStPath g_recoveryFilePath;
// The updates-per-second value racks give their chainer's viewer: the rate the plug-in asks for.
extern const int g_ChainerRefreshRate;

// The samples of a latency given in tenths of its unit (a speed of 0 counts as 343 m/s, a rate of 0
// as 44,100 Hz).
int ConvertToSamples(int unit, int value, int rate, float speed);

// The GUI's notification function: (sender, context, reason, data), answering the GUI's result.
typedef unsigned (*TQCNotificationFunc)(void* sender, void* context, int reason, void* data);

// A start-up failure of the engine's own kind (a TQ_ERROR_CODES value): TQCInit answers 1 for it.
struct ZSEngineFailure
{
    int code;
};

class ZCTrelliqCore : public ZCTQAudioDeviceManagerClient,
                      public ZCGenericRemoteControlClient,
                      public ZCFileChangeNotificationManagerClient,
                      public tq_session::Logger
{
public:
    static constexpr uint32_t kTag = 0x5A545143; // 'ZTQC'
    static constexpr int kMaxZpapis = 10;
    static constexpr int kRackAllocationIndexes = 64;

    // Start-up, in the order of the engine's building steps; throws ZSEngineFailure (the engine's
    // codes 3, 8 and the component scan's 4 and 5) or a plain int ZTErr (the working session, the
    // shared audio buffer, the remote controls).
    ZCTrelliqCore(zxZefraV9_7::ZTNativeDLLRefType moduleRef, const char* applicationPath, bool* prefsRead,
                  TQCNotificationFunc callback, void* context, char* versionText, bool crashed);
    // Shut-down: dummy rack, preferences file, recovery file, audio, remote controls, device manager,
    // resources; no failure escapes.
    virtual ~ZCTrelliqCore();
    ZCTrelliqCore(const ZCTrelliqCore&) = delete;
    ZCTrelliqCore& operator=(const ZCTrelliqCore&) = delete;

    uint32_t GetTag() const { return m_Tag; }

    // Idle pass, inside one session batch; devicesOnly runs only the device manager's idle.
    zxZefraV9_7::ZTErr DoIdle(void* rack, bool devicesOnly);

    // Notifications to the GUI: the stored function with (engine, context, reason, data).
    unsigned DoCallback(int reason, void* data);

    // Logging: written only while the preference VerboseLog is set.
    int LogString(int level, const char* text, const char* sourceFile, int line) override;
    void log_error(const char* message, const char* file, int line) override;

    // Dirty flags: atomics, as a recall's preset loads on the errand threads set them; each turn-on
    // is one exchange, so its notification is raised once.
    bool IsSessionDirty() override { return m_SessionDirty.load(); }
    bool IsSnapshotDirty() override { return m_SnapshotDirty.load(); }
    zxZefraV9_7::ZTErr SetSessionDirty(bool dirty);
    zxZefraV9_7::ZTErr SetSnapshotDirty(bool dirty, bool notificationData);

    // Engine-wide settings.
    zxZefraV9_7::ZTErr SetPhysicalMemoryThreshold(long threshold);
    long GetPhysicalMemoryThreshold() const { return m_PhysicalMemoryThreshold; }
    int AllocateRackAllocationIndex();
    bool GetPropagateMode() const { return m_PropagateMode; }
    bool ShareContexts() const { return m_ShareContexts; }
    bool IsRunningOnHarlenConsole() const { return false; }
    double GetCurrentSampleRate() const;
    static zxZefraV9_7::ZTErr GetApplicationVersion(const char* applicationPath, char* out);

    // Operation modes.
    zxZefraV9_7::ZTErr SetOperationMode(int mode);
    zxZefraV9_7::ZTErr GetOperationMode(int* out) const;
    int OperationMode() const { return m_OperationMode; }

    // Preferences, debug and recovery-type files.
    void GetDefaultPref(ZCTQ_APPLICATION_PREFERENCES& prefs, const std::string& versionText);
    zxZefraV9_7::ZTErr ReadApplicationPrefs(bool crashed);
    zxZefraV9_7::ZTErr WriteApplicationPrefs();
    zxZefraV9_7::ZTErr GetApplicationPrefs(ZCTQ_APPLICATION_PREFERENCES* out) const;
    zxZefraV9_7::ZTErr SetApplicationPrefs(const ZCTQ_APPLICATION_PREFERENCES* prefs, bool evenInShowMode);
    static zxZefraV9_7::ZTErr GetRecoveryType(int* out);
    static bool GetVerboseLogState();
    void ReadDebugFlags();
    static zxZefraV9_7::ZTErr ReadZPAPIInfo(const zxZefraV9_7::XML::CXMLElement* root,
                                            ZCTQ_ZPAPI_INFO* entries, int* count);
    static zxZefraV9_7::ZTErr WriteZPAPIInfo(zxZefraV9_7::XML::CXMLElement** out,
                                             const ZCTQ_ZPAPI_INFO* entries, int count);
    static zxZefraV9_7::FM::ZCStPath GetPreferencesFilePath();
    static zxZefraV9_7::FM::ZCStPath GetDebugFilePath();
    const ZCTQ_AUDIO_PARAMS& GetAudioParams() const { return m_AudioParams; }
    bool MeasureSnapshotLoads() const { return m_MeasureSnapshotLoads; }

    // Process-API selection.
    zxZefraV9_7::ZTErr GetZPAPIInfos(ZCTQ_ZPAPI_INFO* entries, int* count) const;
    zxZefraV9_7::ZTErr SetZPAPIInfos(const ZCTQ_ZPAPI_INFO* entries, int count, bool storeInDatabase);
    zxZefraV9_7::ZTErr SetSelectedZPAPIInfos(const ZCTQ_ZPAPI_INFO* entries, int count);
    zxZefraV9_7::ZTErr RescanPluginsForSelectedZpapis(const ZCTQ_ZPAPI_INFO* entries, int count);
    zxZefraV9_7::ZTErr GetDiscoveredZpapis(ZCTQ_ZPAPI_INFO* entries, int max, int* count);
    void UpdateAvailableZPAPIPrefInfo();
    void AddtoSelectedZPAPI(const ZCTQ_ZPAPI_INFO* entries, int count);
    zxZefraV9_7::ZTErr SetSelectedZpapisToDummyRack(bool rescan);
    zxZefraV9_7::ZTErr UpdateSelectedZPAPIPluginsPath();
    zxZefraV9_7::ZTErr OnRackCmdNewZPAPIList(ZCTrelliqRack* rack, const zxZefraV9_7::Utils::ZCStMemObj& list);
    // While a database session loads: the session's selected installations become the selection
    // handed to the chainer (rescanning with the flag); the table takes the session's choice for every
    // installation of the same version (added / removed tell whether any entry changed that way); and
    // whether every installation the session selected is in the table.
    zxZefraV9_7::ZTErr SetSelectedZPAPIsWhileSessionLoading(const ZCTQ_ZPAPI_INFO* entries, int count,
                                                            bool rescan);
    zxZefraV9_7::ZTErr UpdateZPAPISelection(const ZCTQ_ZPAPI_INFO* entries, int count, bool& added,
                                            bool& removed);
    bool AreSelectedZPAPIsAvailable(const ZCTQ_ZPAPI_INFO* entries, int count) const;
    // At a session load: the selection stored in the session replaces the running one when every
    // installation it selects is here (the chainer rescans before the racks are built).
    void TakeSessionZPAPISelection();
    const zxZefraV9_7::ZCZefraComponentInfoList& DiscoveredZpapis() const { return m_DiscoveredZpapis; }
    const zxZefraV9_7::ZCZefraComponentInfoList& SelectedZpapis() const { return m_SelectedZpapis; }
    const char* CurrentZpapiVersion() const { return m_CurrentZpapiVersion; }
    // How many selections were handed to the dummy rack, and whether the last asked for a rescan.
    int SelectionHandOvers() const { return m_SelectionHandOvers; }
    bool LastHandOverRescanned() const { return m_LastHandOverRescan; }

    // Remote-control glue.
    int RemoteControlActionReceived() override;
    int ExecuteRemoteControlCommand(const ZCTQ_REMOTECONTROL_COMMAND& command) override;
    int GetProgressStatus() override;
    void FileChangedNotification() override;
    zxZefraV9_7::ZTErr RemoteCommandAborted(int code);
    zxZefraV9_7::ZTErr HandleKeyboardEvent(const ZCTQ_KEYEVENT& event);
    zxZefraV9_7::ZTErr GetRemoteControlPortsInfo(const ZCTQ_REMOTECONTROL_PROTOCOL* protocol,
                                                 ZCTQ_REMOTECONTROL_PORTS_INFO* info);
    zxZefraV9_7::ZTErr SetAndValidateRemoteControlParams(const ZCTQ_REMOTECONTROL_PREFERENCES* prefs,
                                                         ZCTQ_RC_FAILED_PARAMS* midiProblems,
                                                         ZCTQ_RC_FAILED_PARAMS* keyboardProblems);
    zxZefraV9_7::ZTErr ChkAndConstuctFileChangeNotificationManager(const char* path);
    static zxZefraV9_7::FM::ZCStPath GetDefaultRemoteControlConfigFilePath();
    static void GenerateDefaultRemoteControlConfigFile(const std::string& versionText);
    ZCFileChangeNotificationManager* FileWatcher() const { return m_FileWatcher; }
    ZCMIDIRemoteControlInterface* MIDIInterface() const { return m_MIDIInterface; }

    // Sessions and the database bridge.
    static zxZefraV9_7::ZTErr MapZSDBErrorToZTErr(int code);
    zxZefraV9_7::ZTErr BeginBatchDBOperation();
    zxZefraV9_7::ZTErr CommitBatchDBOperation();
    void GetUntitledSessionFilePath(zxZefraV9_7::ZCFixedString<511>& out);
    zxZefraV9_7::ZTErr CreateNewSession(bool openExisting, bool addPreferenceItems);
    zxZefraV9_7::ZTErr GetRecoveryFile(char* buffer, int length);
    zxZefraV9_7::ZTErr WriteRecoveryFile(const char* sessionPath);
    zxZefraV9_7::ZTErr AddInfoToDB();
    zxZefraV9_7::ZTErr AddZPAPIToDB();
    zxZefraV9_7::ZTErr AddPreferenceItemsToDB();
    zxZefraV9_7::ZTErr AddGroupsToDB();
    tq_session::TQSession* Session() const { return m_Session.get(); }

    // Latency groups.
    void InitDefaultGroupInfo();
    zxZefraV9_7::ZTErr GetGroupInfo(int group, ZCTQ_GROUP_INFO* out) const;
    // ---- snapshots and latency (ZCTrelliqCoreSnapshots.cpp, ZCTrelliqCoreLatency.cpp) ----
    zxZefraV9_7::ZTErr SetGroupName(int group, const char* name);
    zxZefraV9_7::ZTErr SetGroupLatencyAlignment(int group, int type, int unit, int value);
    zxZefraV9_7::ZTErr SetSpeedOfSound(float speed);
    float GetSpeedOfSound() const { return m_SpeedOfSound; }
    // Every rack's latency from its group's alignment; inside a latency batch, once at its end.
    zxZefraV9_7::ZTErr UpdateRackLatencies();
    zxZefraV9_7::ZTErr AdjustRackLatenciesForGroup(int entry);
    // Between these two the racks' latencies are brought up to date once, when the outermost batch
    // ends, however often a change asks for it (a session's racks being built).
    void BeginLatencyBatch();
    zxZefraV9_7::ZTErr EndLatencyBatch();
    zxZefraV9_7::ZTErr GetGroupMaxPluginLatency(int group, int* latency, int* rackIndex);
    zxZefraV9_7::ZTErr IsRackLatencyExceedsGroupLatency(int rackIndex, int group, bool* out);
    static float ConvertLatencyToSamples(int fromUnit, float value, int rate, float speed);
    static float ConvertLatencyToMilliSeconds(int fromUnit, float value, int rate, float speed);
    static float ConvertLatencyToMeters(int fromUnit, float value, int rate, float speed);
    static float ConvertLatencyToFeet(int fromUnit, float value, int rate, float speed);
    static zxZefraV9_7::ZTErr ConvertLatencyToRequestedUnit(int fromUnit, float value, int toUnit,
                                                            unsigned rate, float speed, float* out);
    zxZefraV9_7::ZTErr ConvertLatencyToRequestedUnitEx(int fromUnit, float value, int toUnit, float* out);
    zxZefraV9_7::ZTErr LoadGroups(const zxZefraV9_7::XML::CXMLElement* element);
    zxZefraV9_7::ZTErr DumpLatenciesToFile(const char* path);

    ZCSnapshotManager* SnapshotManager() const { return m_SnapshotManager.get(); }
    zxZefraV9_7::ZTErr StoreSnapshot(int number);
    zxZefraV9_7::ZTErr RecallSnapshot(int number);
    zxZefraV9_7::ZTErr LoadLastRecalledSnapshot(int number);
    zxZefraV9_7::ZTErr LoadHotSnapshots(int* last);
    zxZefraV9_7::ZTErr SetHotSnapshot(int snapshot, int hot);
    zxZefraV9_7::ZTErr GetSnapshotNumberForHotSnapshot(int hot, int* out);
    zxZefraV9_7::ZTErr AddNewSnapshot(int number, const char* name, const char* note, bool unused);
    zxZefraV9_7::ZTErr SetSnapshotName(int number, const char* name, bool unused);
    zxZefraV9_7::ZTErr SetSnapshotNote(int number, const char* note);
    zxZefraV9_7::ZTErr ClearSnapshot(int number);
    zxZefraV9_7::ZTErr ClearMultipleSnapshots(const int* numbers, int count);
    zxZefraV9_7::ZTErr CopySnapshot(const int* numbers, int count, int target);
    zxZefraV9_7::ZTErr MoveSnapshots(const int* numbers, int target, int count, bool insert);
    zxZefraV9_7::ZTErr ShiftDownSnapshots(int from, int by);
    zxZefraV9_7::ZTErr RestoreSnapshot(int number, tq_session::SnapShotData* content, bool rename);
    zxZefraV9_7::ZTErr GetSnapshotInfo(int number, ZCTQ_SNAPSHOT_INFO* out);
    zxZefraV9_7::ZTErr GetCurrentSnapshot(int* number, bool* dirty) const;
    zxZefraV9_7::ZTErr GetLastSnapshot(int* out);
    zxZefraV9_7::ZTErr GetNumOfOccupiedSnapshots(int* out);
    zxZefraV9_7::ZTErr IsSnapshotInUse(int number, bool* out);
    void ClearCurrentSnapshot() { m_CurrentSnapshot = -1; }
    // How many preset-loader errands the last recall queued (the racks it reloaded).
    int LastRecallReloads() const { return m_LastRecallReloads; }
    // ---- end of snapshots and latency ----

    // Racks.
    void CreatePluginInfo(const zxZefraV9_7::ZCFourCC& componentType);
    zxZefraV9_7::ZTErr CreateDummyRack();
    void RemoveDummyRack();
    ZCTrelliqRack* DummyRack() const { return m_DummyRack; }
    // The chainer component of a rack mode (1 mono, 2 stereo, 3 mono-to-stereo, 4 dummy), or null.
    const zxZefraV9_7::CZefraPluginInfo* GetChainerInfo(int mode) const;
    unsigned GetChainerComponentVersion() const { return m_ChainerVersion; }
    size_t RackCount() const { return m_Racks.size(); }

    // Rack objects: what a rack asks of its engine and the rack-wide switches.
    zxZefraV9_7::zxThread::ThreadMutexInited& RackMutex() { return m_RackMutex; }
    const std::vector<ZCTrelliqRack*>& Racks() const { return m_Racks; }
    // Set while a rack hands a mouse event to its plug-in.
    void SetMouseEventInProgress(bool on) { m_MouseEventInProgress = on; }
    bool IsMouseEventInProgress() const { return m_MouseEventInProgress; }
    zxZefraV9_7::ZTErr SetPropagateMode(bool on);
    zxZefraV9_7::ZTErr SetForceHideViewerForRacks(bool hide);
    // The MIDI pick-up mode of the preferences (1 takeover, 0 none).
    int GetMidiPickupMode() const { return m_Prefs.RemoteControl.MidiPickupMode; }
    // Changes of a rack that the undo manager, the latency groups, the automixer host and the
    // plug-in propagation take up; until those exist they change nothing.
    void RecordRackUndo(ZCTrelliqRack* rack, int undoId, const ZCTQ_RACK_INFO& undo,
                        const ZCTQ_RACK_INFO& redo);
    void OnRackLatencyInputsChanged(ZCTrelliqRack* rack);
    void OnRackNameChanged(ZCTrelliqRack* rack);
    void OnRackPluginTypesChanged(ZCTrelliqRack* rack, bool reloaded);
    // A rack re-announcing the hot plug-in number it holds in a slot; a full rack being destroyed.
    void OnRackHotPluginMarked(ZCTrelliqRack* rack, int slot, int number);
    void OnRackBeingDeleted(ZCTrelliqRack* rack);
    // Chain presets: exchange the sub-element lists of two children of parent (positions i, j).
    static zxZefraV9_7::ZTErr SwapSlots(zxZefraV9_7::XML::CXMLElement* parent, size_t i, size_t j);
    static zxZefraV9_7::ZTErr SwapElements(zxZefraV9_7::XML::CXMLElement*& a,
                                           zxZefraV9_7::XML::CXMLElement*& b);

    // Racks: management. The rack list holds every live rack in creation order (not the dummy rack).
    zxZefraV9_7::ZTErr CreateRack(void* hostView, ZCTQ_RECT rect, int mode, ZCTrelliqRack** out,
                                  TQCNotificationFunc callback, void* context);
    // Deletes the rack (its destructor calls OnRackDeletion) and its session row.
    zxZefraV9_7::ZTErr OnReleaseRack(ZCTrelliqRack* rack);
    zxZefraV9_7::ZTErr OnRackDeletion(ZCTrelliqRack* rack);
    zxZefraV9_7::ZTErr GetRackByIndex(int index, void** rack) const;
    // The rack of that rack index, or null.
    ZCTrelliqRack* GetRack(int rackIndex) const;
    zxZefraV9_7::ZTErr GetRackCount(int* count) const;
    int GetRackIndexFromOutputChannel(int channel) const;
    int GetRackIndicesFromInputChannel(int channel, std::map<int, ZCTrelliqRack*>& racks) const;
    zxZefraV9_7::ZTErr StartBufferCleaningBatch(const int* rackIndexes, int count);
    zxZefraV9_7::ZTErr EndBufferCleaningBatch(const int* rackIndexes, int count);
    zxZefraV9_7::ZTErr StartBufferCleaningBatch(const std::map<int, ZCTrelliqRack*>& racks);
    zxZefraV9_7::ZTErr EndBufferCleaningBatch(const std::map<int, ZCTrelliqRack*>& racks);
    zxZefraV9_7::ZTErr AutoRouteAllRacks(const ZCTQ_RACKS_ASSIGNMENTS* assignments);
    // Hot plug-ins: numbers 1 to 8 on the rack side, 0 to 7 on the API side.
    zxZefraV9_7::ZTErr OnRackCmdHotPluginSelected(ZCTrelliqRack* rack, int slot, int number, bool assign);
    zxZefraV9_7::ZTErr OnRackCmdClearHotPlugin(ZCTrelliqRack* rack, int newMask);
    int OnRackCmdGetHotPluginMask(ZCTrelliqRack* rack) const;
    // Outputs preset by the caller are left unchanged for a number no rack holds.
    zxZefraV9_7::ZTErr GetHotPluginInfo(ZCTrelliqRack* rack, int number, int& rackIndex, int& slot) const;
    zxZefraV9_7::ZTErr GetRackIndexOfHotPlugin(int number, int* rackIndex) const;
    void ClearHotPlugins();
    void RemoveDeletedRackFromHotPlugins(ZCTrelliqRack* rack);
    void UpdateHotPlugins();
    zxZefraV9_7::ZTErr GetHotPluginsInfo(ZCTQ_HOT_PLUGINS_INFO* info) const;
    zxZefraV9_7::ZTErr RecallHotPlugin(int number, bool open);
    // Plug-in selection across racks.
    zxZefraV9_7::ZTErr DisplayPluginByIndex(int rackIndex, int slot);
    zxZefraV9_7::ZTErr SelectPlugin(int rackIndex, int slot);
    zxZefraV9_7::ZTErr GetSelectedPluginInRack(int rackIndex, int* slot) const;
    zxZefraV9_7::ZTErr GetRackIndexOfSelectedPlugin(int* rackIndex) const;
    zxZefraV9_7::ZTErr DeselectAllPluginsInAllRacks(int exceptRackIndex);
    zxZefraV9_7::ZTErr OnRackSelected(ZCTrelliqRack* rack);
    zxZefraV9_7::ZTErr OnRackNotifyProgress(int value, const char* text);
    int GetLeftMonitorChannel() const { return m_AudioParams.LeftMonitor; }
    ZCTrelliqRack* HotPluginRack(int number) const
    {
        return number >= 1 && number <= 8 ? m_HotPlugins[number] : nullptr;
    }

    // Audio.
    zxZefraV9_7::ZTErr InitAudioBuffer();
    zxZefraV9_7::ZTErr SetAudioParams(ZCTQ_AUDIO_PARAMS* params);
    zxZefraV9_7::ZTErr ConnectAudio();
    zxZefraV9_7::ZTErr DisconnectAudio();
    zxZefraV9_7::ZTErr GetAudioDeviceInfo(ZCTQ_AUDIO_DEVICE_INFO* info) const;
    zxZefraV9_7::ZTErr GetCPUUsage(int* out) const;
    zxZefraV9_7::ZTErr SendCustomAudioCommand(int command, void* data);
    zxZefraV9_7::ZTErr ShowAudioDeviceConfigPanel(void* parent);
    zxZefraV9_7::ZTErr HandleSampleRateAndLatency(const long& rate, const long& bufferSize);
    void UpdateAllChainerInputConnectedState();
    void AudioDeviceManagerNotification(NotificationReason reason, void* data) override;
    // The current device's state changed (its server stopped or came back, the device was removed or
    // stalled): the GUI hears reason 25. Networked interface modules have no state here, and no clock
    // source to describe.
    static void HandleDeviceStatusChanged(void* engine);
    void HandleIOMStateChanged();
    const char* GetIOMClockSourceStatusStr() const;
    ZCTQAudioDeviceManager* DeviceManager() const { return m_DeviceManager; }
    ZCTQAudioDevice* CurrentDevice() const { return m_CurrentDevice; }
    bool HasSelectedAudioDevice() const { return m_CurrentDevice != nullptr; }
    ZCMixerNativeAudioConnection* MixerConnection() const { return m_MixerConnection; }
    const MixMatrix::OfsetCalculator& BufferLayout() const { return m_Layout; }
    const MixMatrix::MemoryManager& BufferMemory() const { return m_MemoryManager; }
    // Makes a channel slot's ring resident before the audio thread first writes it (a rack's wiring).
    void PrepareBufferSlot(int slot)
    {
        if (slot >= 0)
            m_MemoryManager.prepare(unsigned(slot));
    }
    // Silences the native output buffer of a device output channel (0 to 255; others are ignored).
    void ClearNativeOutputBuffer(int channel);

    // >>> undo and clipboard (ZCTrelliqCoreUndo.cpp, ZCTrelliqCoreClipboard.cpp, ZCTrelliqCoreSlotEvents.cpp)
    TQUndo::ZCUndoManager* UndoManager() const { return m_UndoManager.get(); }
    ZCClipboard* Clipboard() const { return m_Clipboard.get(); }
    TQUndo::ZCBatchUndoCmd* OpenBatch() const { return m_OpenBatch; }
    TQCNotificationFunc NotificationFunction() const { return m_Callback; }
    void* NotificationContext() const { return m_Context; }
    // Undo recording: a command made from two payloads with the same target; placed first in the given
    // batch, else appended to the open batch, else inserted into the history.
    zxZefraV9_7::ZTErr AddUndoCommand(int undoId, int redoId, int target);
    zxZefraV9_7::ZTErr AddUndoCommand(int undoId, int redoId, int a, int b, int target, const char* name);
    zxZefraV9_7::ZTErr AddUndoCommand(int undoId, int redoId, const zxZefraV9_7::XML::CXMLElement& before,
                                      const zxZefraV9_7::XML::CXMLElement& after, int target,
                                      const char* name);
    zxZefraV9_7::ZTErr AddUndoCommand(int undoId, int redoId, const zxZefraV9_7::XML::CXMLElement& before,
                                      const zxZefraV9_7::XML::CXMLElement& after, int target,
                                      TQUndo::ZCBatchUndoCmd* batch, const char* name);
    zxZefraV9_7::ZTErr AddUndoCommand(int undoId, int redoId, const zxZefraV9_7::Utils::ZCStMemObj& before,
                                      const zxZefraV9_7::Utils::ZCStMemObj& after, int a, int b, int target,
                                      const char* name);
    zxZefraV9_7::ZTErr AddUndoCommand(int undoId, int redoId, const zxZefraV9_7::Utils::ZCStMemObj& before,
                                      const zxZefraV9_7::Utils::ZCStMemObj& after, int target,
                                      TQUndo::ZCBatchUndoCmd* batch, const char* name);
    // The same with the rack's index as target.
    zxZefraV9_7::ZTErr OnRackAddUndoCommand(ZCTrelliqRack* rack, int undoId, int redoId, int a, int b,
                                            const char* name);
    zxZefraV9_7::ZTErr OnRackAddUndoCommand(ZCTrelliqRack* rack, int undoId, int redoId,
                                            const zxZefraV9_7::Utils::ZCStMemObj& before,
                                            const zxZefraV9_7::Utils::ZCStMemObj& after, const char* name);
    // A rack setting's command (ids 5 to 14) from the rack information before and after.
    zxZefraV9_7::ZTErr RecordRackInfoUndo(ZCTrelliqRack* rack, int id, const ZCTQ_RACK_INFO& before,
                                          const ZCTQ_RACK_INFO& after);
    // A chain edit of the rack: the chain preset before, named by the edit.
    zxZefraV9_7::ZTErr OnRackCmdRecordUndo(ZCTrelliqRack* rack, const zxZefraV9_7::Utils::ZCStMemObj* before,
                                           const char* name);
    zxZefraV9_7::ZTErr BeginUndoableCommand(const char* name);
    zxZefraV9_7::ZTErr EndUndoableCommand(bool commit);
    zxZefraV9_7::ZTErr GetUndoInfo(char* undoName, char* redoName, bool* canUndo, bool* canRedo) const;
    zxZefraV9_7::ZTErr PerformUndo();
    zxZefraV9_7::ZTErr PerformRedo();
    // Session clear and load, process-API rescans: the history is forgotten.
    void ResetUndoHistory();
    // The preset the next CreateRack applies (slot marks removed), or null.
    zxZefraV9_7::ZTErr SetPresetForNewlyCreatedRack(zxZefraV9_7::Utils::ZCStMemObj* preset);
    const zxZefraV9_7::Utils::ZCStMemObj* PendingPreset() const { return m_PendingPreset; }
    int LastChangedSlot() const { return m_LastChangedSlot; }
    int LastMovedFromSlot() const { return m_LastMovedFromSlot; }
    // Whether the rack's content may change (action 0 and 1 always; others asked of the GUI).
    bool OnRackCmdRackContentAboutToChange(ZCTrelliqRack* rack, int action, int value);
    // Rack-preset rewrites: the slot marks (recall safe, hot plug-in) removed; a memory object that
    // does not parse is left as it is.
    static zxZefraV9_7::ZTErr RemoveRackSlotAttributes(zxZefraV9_7::XML::CXMLElement& tree);
    static zxZefraV9_7::ZTErr RemoveRackSlotAttributes(zxZefraV9_7::Utils::ZCStMemObj& preset);
    // The target's "rack_bypass" and "rack_mute" elements replaced by copies of the source's first.
    zxZefraV9_7::ZTErr MakeMuteAndBypassSameInPresets(zxZefraV9_7::Utils::ZCStMemObj& target,
                                                      const zxZefraV9_7::Utils::ZCStMemObj& source);
    // The number of occupied slots of setup A.
    static int GetLastPlugInRack(const zxZefraV9_7::XML::CXMLElement& tree);
    // The first "PresetData" element (the root included) whose "Setup" is the text, or null.
    static const zxZefraV9_7::XML::CXMLElement* FindPresetData(const zxZefraV9_7::XML::CXMLElement& root,
                                                               const char* setup);
    // Plug-in slot events of a rack's chainer (slots 0 to 7).
    zxZefraV9_7::ZTErr OnRackCmdPlugAdded(ZCTrelliqRack* rack, int slot);
    zxZefraV9_7::ZTErr OnRackCmdPlugDeleted(ZCTrelliqRack* rack, int slot);
    zxZefraV9_7::ZTErr OnRackCmdPlugMoved(ZCTrelliqRack* rack, int from, int to, bool keepTarget);
    zxZefraV9_7::ZTErr OnRackCmdPlugReplaced(ZCTrelliqRack* rack, int slot);
    zxZefraV9_7::ZTErr OnRackCmdPlugEnableDisabled(ZCTrelliqRack* rack, int slot);
    zxZefraV9_7::ZTErr OnRackCmdLoadRackPreset(ZCTrelliqRack* rack);
    // Which plug-in window the GUI may open after a slot event (reason 47), and reason 68 for a hot plug-in.
    zxZefraV9_7::ZTErr OnRackPlugModified(ZCTrelliqRack* rack, int slot, bool useFirstEnabled,
                                          bool selectIfNone);
    zxZefraV9_7::ZTErr OnRackCmdPropagatePluginTypes(ZCTrelliqRack* rack, bool force);
    // Propagation into the snapshots the GUI selected (flag false) or none (flag true).
    zxZefraV9_7::ZTErr OnRackCmdPropagatePlugin(ZCTrelliqRack* rack, int slot, bool flag, int* list,
                                                int count);
    zxZefraV9_7::ZTErr DoPropagatePlugin(ZCTrelliqRack* rack, int slot, bool flag, int* list, int count);
    zxZefraV9_7::ZTErr OnRackCmdPropagateRack(ZCTrelliqRack* rack, bool* snapshots, int* list, int count);
    zxZefraV9_7::ZTErr OnRackCmdPropagateRecallSafePlugin(ZCTrelliqRack* rack, int slot, bool flag);
    // The rack whose index an undo command names, or null.
    ZCTrelliqRack* UndoTargetRack(int rackIndex) const { return GetRack(rackIndex); }
    // A snapshot step (command 24): copies of the content before and after (either may be null),
    // handed to the GUI in ZCTQ_SNAPSHOT_INFO.content under the index (the snapshot's number, or 1000
    // for a paste, which the GUI places itself); placed first in the batch when one is given.
    zxZefraV9_7::ZTErr AddSnapshotUndoCommand(const tq_session::SnapShotData* before,
                                              const tq_session::SnapShotData* after, int index,
                                              TQUndo::ZCBatchUndoCmd* batch, const char* name);
    // Clipboard (a null clipboard is the engine's own).
    zxZefraV9_7::ZTErr OnRackCmdCopyPlugin(ZCTrelliqRack* rack, int slot, ZCClipboard* clipboard);
    zxZefraV9_7::ZTErr OnRackCmdPastePlugin(ZCTrelliqRack* rack, int slot, int pasteType,
                                            ZCClipboard* clipboard);
    // The engine clipboard's type; the copied plug-in's generic type (else -1) and name (63 characters).
    int OnRackCmdGetClipboardType(ZCTrelliqRack* rack, int& genericType, char* name);
    zxZefraV9_7::ZTErr CopyPlugsToClipboard(int rackIndex, ZCClipboard* clipboard);
    zxZefraV9_7::ZTErr PastePlugsFromClipboard(int count, const int* rackIndexes, ZCClipboard* clipboard);
    zxZefraV9_7::ZTErr DuplicatePlugs(int rackIndex);
    zxZefraV9_7::ZTErr CopyRacksToClipboard(int count, const int* rackIndexes, ZCClipboard* clipboard,
                                            bool duplicate);
    zxZefraV9_7::ZTErr PasteRacksFromClipboard(ZCClipboard* clipboard);
    zxZefraV9_7::ZTErr DuplicateRacks(int count, const int* rackIndexes);
    zxZefraV9_7::ZTErr CopySnapshotsToClipboard(int count, const int* numbers);
    zxZefraV9_7::ZTErr PasteSnapshotsFromClipboard();
    std::vector<std::string> GetRackNamesForDuplicateAndCopy(int count, const int* rackIndexes,
                                                             const char* suffix);
    zxZefraV9_7::ZTErr GetClipboardContentType(ZCClipboardType* out) const;
    // True when every character is an ASCII digit (also for an empty text).
    static bool IsStringValidForDuplicate(const char* text);
    // The slot's plug-in of both setups of a chain preset (marks removed first) into the data: false
    // when setup A has no plug-in in that slot (nothing is read then). Setup A serves for B when B has
    // no such slot.
    static bool CopyPluginFromPreset(zxZefraV9_7::XML::CXMLElement& tree, int slot, ClipboardData& out);
    // The copied plug-in into a chain preset: type 0 inserts (an occupied slot and those above move up
    // one), 1 replaces, 2 takes only the settings; slot -1 is after the last plug-in. False when the
    // rack is full (slot 8) and nothing changed.
    bool PastePluginIntoPreset(zxZefraV9_7::XML::CXMLElement& tree, int& slot, int type,
                               const ClipboardData& data);
    // New names for copies of racks named as given, numbered after the suffix so that they differ
    // from the existing names and from each other (63 characters at most).
    static std::vector<std::string> NumberedNames(const std::vector<std::string>& names,
                                                  const std::vector<std::string>& existing,
                                                  const char* suffix);
    void ClearClipboardIfSnapshots();
    // <<< undo and clipboard

    static const char* const kPreferencesFileName;    // "Trelliq.preferences"
    static const char* const kDebugFileName;          // "Trelliq.debug"
    static const char* const kRecoveryFileName;       // "TrelliqRecoveryFile_native"
    static const char* const kDefaultMappingFileName; // "DefaultRemoteControlConfig.tqrc"
    static const char* const kXMLSessionRoot;         // "TrelliqSession"

private:
    void LoadSchemaResources();
    void CreateDeviceManager();
    void CreateRemoteControls();
    void ChooseProcessAPIs(bool prefsRead);
    // The shut-down sequence; a start-up that failed (started false) writes no preferences and
    // keeps the recovery file.
    void ShutDown(bool started);
    void ReleaseSchemaResources();
    bool ReadPreferencesInto(ZCXMLConfigFile& file);
    // ---- snapshots (ZCTrelliqCoreSnapshots.cpp) ----
    zxZefraV9_7::ZTErr ReplaceSnapshots(const int* numbers, int target, int count);
    zxZefraV9_7::ZTErr InsertSnapshots(const int* numbers, int target, int count);
    // Closes a renumbering's batch; on success the current snapshot becomes current.
    zxZefraV9_7::ZTErr EndRenumbering(zxZefraV9_7::ZTErr result, int current);
    void RecordHotSnapshotUndo(int previousHot, int hot, int snapshot);
    bool RackIsRecallSafe(ZCTrelliqRack* rack) const;
    int RackGroup(ZCTrelliqRack* rack) const;
    zxZefraV9_7::ZTErr RackMinimalLatency(ZCTrelliqRack* rack, int& latency) const;
    // The racks' own latencies in the order of m_Racks, each asked once; none where the ask failed.
    std::vector<std::optional<int>> RackMinimalLatencies();
    zxZefraV9_7::ZTErr GroupMaxPluginLatency(int group, const std::vector<std::optional<int>>& minimal,
                                             int* latency, int* rackIndex) const;
    zxZefraV9_7::ZTErr AdjustRackLatenciesForGroup(int entry, const std::vector<std::optional<int>>& minimal);
    zxZefraV9_7::ZTErr SetLatencyOfRack(ZCTrelliqRack* rack, int latency);
    // ---- end of snapshots ----
    void WritePreferencesInto(ZCXMLConfigFile& file) const;

    uint32_t m_Tag;
    TQCNotificationFunc m_Callback;
    void* m_Context;

    std::shared_ptr<tq_session::TQSession> m_Session;
    std::string m_SchemaScript;
    tq_session::MapTQDBUpdateSchemas m_UpgradeScripts;
    zxZefraV9_7::ZTResContainerType m_ResContainer;

    zxZefraV9_7::CZefraPluginInfo* m_ChainerInfos[5]; // 1 'TQCM', 2 'TQCS', 3 'TQCX', 4 'TQDM'
    zxZefraV9_7::CZefraPluginInfo* m_TamselInfo;
    unsigned m_ChainerVersion;

    ZCErrandManager* m_ErrandPools[2];
    int m_OperationMode;
    bool m_PropagateMode;

    zxZefraV9_7::ZCZefraComponentInfoList m_DiscoveredZpapis;
    std::string m_DiscoveredZpapisText; // the chainers' last list, as m_DiscoveredZpapis was read from it
    bool m_DiscoveredZpapisRead = false;
    zxZefraV9_7::ZCZefraComponentInfoList m_SelectedZpapis;
    ZCTQ_ZPAPI_INFO m_Zpapis[kMaxZpapis];
    int m_ZpapiCount;
    char m_CurrentZpapiVersion[512];
    int m_SelectionHandOvers = 0;
    bool m_LastHandOverRescan = false;

    ZCTQ_APPLICATION_PREFERENCES m_Prefs;
    ZCTQ_AUDIO_PARAMS m_AudioParams;
    std::string m_VersionText;

    ZCTQAudioDeviceManager* m_DeviceManager;
    ZCTQAudioDevice* m_CurrentDevice;

    MixMatrix::OfsetCalculator m_Layout;
    MixMatrix::SystemRequirement m_SystemRequirement;
    MixMatrix::MemoryManager m_MemoryManager;

    ZCMIDIRemoteControlInterface* m_MIDIInterface;
    ZCKeyboardRemoteControlInterface* m_KeyboardInterface;
    ZCGenericRemoteControlInterface* m_RPCInterface;
    ZCFileChangeNotificationManager* m_FileWatcher;

    std::vector<ZCTrelliqRack*> m_Racks;
    ZCTrelliqRack* m_DummyRack;

    float m_SpeedOfSound;
    std::atomic<bool> m_SessionDirty;
    std::atomic<bool> m_SnapshotDirty;
    int m_CurrentSnapshot;
    int m_HotSnapshots[8];
    std::unique_ptr<ZCSnapshotManager> m_SnapshotManager; // ---- snapshots ----
    int m_LastRecallReloads = 0;                          // ---- snapshots ----
    ZCTQ_GROUP_INFO m_Groups[17];
    int m_LatencyBatchDepth = 0;
    bool m_LatencyUpdatePending = false;

    zxZefraV9_7::ZCLogger m_Logger;
    bool m_LogWanted; // the log was asked for before the preferences were read
    zxZefraV9_7::zxThread::ThreadMutexInited m_RackMutex;
    long m_PhysicalMemoryThreshold;
    std::vector<int> m_FreeAllocationIndexes;
    bool m_ShareContexts;
    bool m_MeasureSnapshotLoads;
    bool m_RacksChanged;

    // >>> undo and clipboard
    // Into the given batch (first), else the open batch (last), else the history.
    zxZefraV9_7::ZTErr PlaceUndoCommand(TQUndo::ZCUndoCmd* command, TQUndo::ZCBatchUndoCmd* batch);
    TQUndo::ZCBatchUndoCmd* NewBatchUndoCommand(const char* name);
    zxZefraV9_7::ZTErr ReadRackPreset(ZCTrelliqRack* rack, zxZefraV9_7::Utils::ZCStMemObj& preset,
                                      const char* failure);
    std::unique_ptr<TQUndo::ZCUndoManager> m_UndoManager;
    TQUndo::ZCBatchUndoCmd* m_OpenBatch = nullptr;
    std::unique_ptr<ZCClipboard> m_Clipboard;
    zxZefraV9_7::Utils::ZCStMemObj* m_PendingPreset = nullptr; // not owned: a command's or the paste's
    int m_LastChangedSlot = -1;
    int m_LastMovedFromSlot = -1;
    // <<< undo and clipboard
    // Rack objects.
    bool m_MouseEventInProgress = false;

    // Racks and audio connection.
    ZCMixerNativeAudioConnection* m_MixerConnection = nullptr;
    ZCMixerNativeChainElement* m_ChainElement = nullptr;
    int m_MonitorGain = 0;
    int m_HotPluginMask = 0;
    ZCTrelliqRack* m_HotPlugins[9] = {}; // entries 1 to 8
    zxZefraV9_7::ZTErr CreateMixerAudioConnection();
    zxZefraV9_7::ZTErr DestroyMixerAudioConnection();
    zxZefraV9_7::ZTErr CreateChainElement();
    void DestroyChainElement();
    void ReleaseCurrentDevice();
    // The current device as the device list shows it: none chosen, listed, stalled, or gone.
    enum
    {
        kDeviceNone = 0,
        kDeviceListed = 1,
        kDeviceStalled = 2,
        kDeviceGone = 3
    };
    int CurrentDeviceState() const;
    int m_DeviceState = kDeviceNone;
    bool m_DeviceStalled = false;

    // >>> session lifecycle and database bridge
public:
    // Loading a session file (XML or database) into the working file and building its racks through
    // the GUI; the flags after the first two are accepted and carry nothing in the engine.
    zxZefraV9_7::ZTErr LoadSession(const char* path, bool recovery, bool skipSnapshotState,
                                   bool unused3 = false, bool unused4 = false, bool unused5 = false,
                                   bool unused6 = false);
    // Format 0 copies the working file to path, format 1 exports it as an XML session; the two last
    // flags keep the recovery file as it is.
    zxZefraV9_7::ZTErr SaveSession(const char* path, bool markClean, int format, bool keepRecovery1 = false,
                                   bool keepRecovery2 = false);
    // Every rack released through the GUI (notification 22) in Setup mode, then the session closed.
    zxZefraV9_7::ZTErr ClearSession(bool unused = false);
    bool IsXMLFormatSession(const char* path);
    // True for a file that parses as an XML document (a regular file of one byte or more); the name
    // of its root element in root when given.
    bool ReadXMLSessionRoot(const char* path, std::string* root);
    // True for an XML session (its root is kXMLSessionRoot) and for a database session.
    bool IsValidSessionFile(const char* path, int* major, int* minor);
    // Opens path with a session of its own: true with the stored format version when both succeed.
    bool IsDBFormatSession(const char* path, int* major, int* minor);
    // 1.0 and 1.1 upgraded to 1.2, 1.2 and later 1.x accepted, other majors (and closed sessions) refused.
    bool ValidateAndMakeDBSchemaCompatible(tq_session::TQSession* session);
    // The working file opened, checked and built into the engine; progress is the last percentage.
    zxZefraV9_7::ZTErr LoadSessionFromDB(const char* path, int& progress, bool recovery,
                                         bool skipSnapshotState);
    // One rack per stored row, each created by the GUI (notification 1 in Setup mode) and given its
    // chain; a failing read of the rows is an error, not an empty session.
    zxZefraV9_7::ZTErr LoadRacksFromDB(int& progress);
    zxZefraV9_7::ZTErr LoadGroupsFromDB();
    // An XML session converted into a new working file.
    zxZefraV9_7::ZTErr ImportSessionToDB(const char* path, int& progress);
    // The working file copied whole to path (never onto itself), the automixer presets converted in
    // the copy before it replaces path. With journal, the recovery file names the copy as pending
    // over that replacement, so a start after a kill there knows which session it names.
    zxZefraV9_7::ZTErr SaveSessionDB(const char* path, bool journal);
    // Every deferred preset write of the racks and the automixer, now.
    void FlushPendingDataToDB();
    // Notification 22 for the first rack until none is left; false (logged with the operation's name)
    // when a notification leaves the rack count unchanged, so a GUI that keeps a rack ends the loop.
    bool ReleaseAllRacksThroughGUI(const char* operation);
    // Filled by the automixer host: the automixer restored from the open session (argument: keep its
    // window hidden) and its preset written now. Empty: skipped (restoring then gives 0).
    std::function<zxZefraV9_7::ZTErr(bool keepWindowHidden)> m_RestoreAutomixerFromDB;
    std::function<void()> m_FlushAutomixerPreset;
    // Notification 42 with the percentage, which progress keeps.
    void ReportProgress(int& progress, int percent);
    // The snapshot of a hot number (0 to 7) as the engine holds it, -1 for none.
    int HotSnapshotAssignment(int hot) const { return hot >= 0 && hot < 8 ? m_HotSnapshots[hot] : -1; }

private:
    // The recovery file rewritten after a load or a database save: a file that cannot be opened is
    // passed over, a failed write is the result.
    zxZefraV9_7::ZTErr RewriteRecoveryFile(const char* sessionPath);
    // Inside a catch block: the exception logged (a boost exception with its diagnostic text, another
    // with its text, anything else as unknown).
    void LogCurrentException(const char* source, int line);
    // The database session at path copied whole into a new file beside the working file (in staged).
    zxZefraV9_7::ZTErr StageSessionCopy(const char* path, std::string& staged);
    // The recovery file's native path, empty when the engine has none.
    std::string RecoveryFilePath() const;
    // An XML session converted into a new database file beside the working file (its path in fresh).
    zxZefraV9_7::ZTErr ImportSessionToFile(const char* path, int& progress, std::string& fresh);
    // <<< session lifecycle and database bridge

    // >>> imports and plug-in rescan
public:
    // Imports from another session file, which is opened beside the open session and never changed
    // by the import (ZCTrelliqCoreImports.cpp). Presets: stored rack n goes to rack n.
    zxZefraV9_7::ZTErr ImportPresetsFromSession(const char* path);
    zxZefraV9_7::ZTErr ImportPresetsFromTQXS(const char* path);
    zxZefraV9_7::ZTErr ImportPresetsFromDB(const char* path);
    // Snapshots: the handle is a snapshot manager owning the other file's session, handed out by
    // LoadSessionForImport and destroyed by ReleaseSnapshotManagerForImport.
    zxZefraV9_7::ZTErr LoadSessionForImport(ZCSnapshotManager** out, const char* path);
    int CanImportSnapshotFromSession(ZCSnapshotManager* import);
    bool IsConfigurationMatching(ZCSnapshotManager* import);
    zxZefraV9_7::ZTErr GetSnapshotInfoForImport(ZCSnapshotManager* import, int number,
                                                ZCTQ_SNAPSHOT_INFO* out);
    zxZefraV9_7::ZTErr ImportSnapshot(ZCSnapshotManager* import, const char* name, int target);
    zxZefraV9_7::ZTErr ReleaseSnapshotManagerForImport(ZCSnapshotManager* import);
    // Plug-in rescan under the rack-change mutex, every rack's chain taken before and applied again
    // after (ZCTrelliqCoreRescan.cpp).
    zxZefraV9_7::ZTErr RescanPlugins();

private:
    // The process-API rebuild: every rack released through the GUI, the selection handed over with a
    // rescan and the racks reloaded from the working file; -1 when the GUI keeps a rack.
    zxZefraV9_7::ZTErr RebuildRacksForSelection();
    // <<< imports and plug-in rescan

    // >>> automixer host (ZCTrelliqCoreAutomixer.cpp)
    class ZCTamselPlugin* m_Tamsel = nullptr; // the one automixer host, or null

public:
    // The automixer component the start-up scan found ('TMX8'), or null.
    const zxZefraV9_7::CZefraPluginInfo* GetTamselInfo() const { return m_TamselInfo; }
    ZCTamselPlugin* TamselPlugin() const { return m_Tamsel; }
    // The host for the GUI's view at (x, y), its handle and the view's size; 0 and nothing more when
    // one exists. A failure keeps no host and gives its code (-10003, 6, 7, 12, -1).
    zxZefraV9_7::ZTErr CreateTamselPlugin(void* parentView, void** out, int x, int y, int* width,
                                          int* height);
    zxZefraV9_7::ZTErr DeleteTamselPlugin();
    // 3 when the component scan found the automixer, else 0.
    int GetTamselPluginState() const;
    zxZefraV9_7::ZTErr SetRecallSafeTamselPlugin(bool on);
    bool IsTamselPluginRecallSafe() const;
    // True without a host, or when its window is in the requested state.
    bool IsTamselResizeComplete() const;
    // One rack's name into the automixer, or all racks' (null).
    void UpdateTamselRackName(ZCTrelliqRack* rack);
    zxZefraV9_7::ZTErr GetTamselWindowStateInfoFromDB(ZCTQ_TAMSEL_WINDOW_STATE_INFO* info);
    zxZefraV9_7::ZTErr UpdateTamselWindowStateInfoToDB(const ZCTQ_TAMSEL_WINDOW_STATE_INFO* info);
    // The automixer of the session (rack 501): its window state offered to the GUI (reason 91), and
    // unless the GUI answers non-zero, the stored settings and preset applied to the host.
    zxZefraV9_7::ZTErr CreateTamselAndloadFromDB(bool keepWindowHidden);
    // The host's deferred preset write, now.
    void FlushTamselPresetToDB();

private:
    // The automixer's steps in the engine's own operations, and its hooks in the session load and save.
    void InstallAutomixerHooks();
    void TamselIdle();
    void TamselAfterIdlePass();
    void TamselShutDown();
    void TamselAudioConnected();
    void TamselAudioDisconnected();
    void TamselAfterRackDeletion();
    void TamselAfterRecall(const tq_session::MapRecalledSnapshotRacksPlugins& changed);
    // <<< automixer host
};
