// ZCTrelliqRack: the engine-side object of one rack, owning one chainer instance and listening to
// it. A full rack is made for a GUI slot: it keeps the rack's settings, writes them to the session,
// shows its chainer's viewer in the GUI's rack view and forwards input to it. The engine also keeps
// one dummy rack (allocation index -1) whose chainer serves chainer-wide requests: process-API
// selection and plug-in rescans.
// Its sources are split by concern: settings and life (ZCTrelliqRack.cpp), the chainer's
// notifications and queries (ZCTrelliqRackChainer.cpp), slots, events and levels
// (ZCTrelliqRackSlots.cpp), the viewer (ZCTrelliqRackViewer.cpp), the controller strip
// (ZCTrelliqRackStrip.cpp) and the audio wiring (ZCTrelliqRackWiring.cpp).
#pragma once

#include "audio/mixer/ZCNativeProcessMemoryAndFuncPtrs.h"
#include "engineapi/TQCTypes.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/base/ZURect.h"
#include "hosting/callback/CPluginInterface.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zxZefraV9_7
{
class CZefraPlugin;
namespace Utils
{
class ZCStMemObj;
class ZCStConstMemObj;
} // namespace Utils
} // namespace zxZefraV9_7

class ZCTrelliqCore;
class ZCMixerNativeAudioConnection;
struct ZSChainerInfo;
struct ZSChildInfo;

// One entry of a rack's controller strip.
struct ZCTQ_AUTOMATABLE_CONTROL_NAME_INFO
{
    bool valid = false;
    zxZefraV9_7::ZCFixedString<31> fullName;
    zxZefraV9_7::ZCFixedString<31> shortName;
    int takeover = 0; // MIDI pick-up: 0 undecided, 1 above, 2 below, 3 caught
};

// The rack's notification function (the rack channel): (rack, context, reason, data).
typedef unsigned (*TQCRackNotificationFunc)(void* sender, void* context, int reason, void* data);

class ZCTrelliqRack : public zxZefraV9_7::CPluginInterface::CListener
{
public:
    static constexpr uint32_t kTag = 0x5A545152; // 'ZTQR'
    // The chainer's notification code that carries a new list of process-API installations.
    static constexpr unsigned kChainerInfoNewZpapiList = 28;
    // The chainer's get-selector that tells whether one of its menus is open.
    static constexpr unsigned kChainerQueryMenuOpen = 3;
    // Idle passes between the last preset edit the chainer reports and its write to the session.
    static constexpr int kPresetWriteDelay = 4;
    // Idle passes a shown viewer survives while its rack is not visible.
    static constexpr int kViewerHideDelay = 3;
    // Added to the viewer's x while the GUI's parent view does not draw: off the visible area.
    static constexpr int kOffScreenShift = 2000;
    // Room a chain preset is read into.
    static constexpr unsigned long kChainPresetReserve = 25600;

    // A full rack: loads the chainer component of its mode (1 mono, 2 stereo, 3 mono-to-stereo).
    // Throws an int: 3 null engine, view or function, 6 chainer object not made, 10 no component for
    // the mode, 12 chainer not loaded (after one retry), 7 viewer not initialised.
    ZCTrelliqRack(ZCTrelliqCore* engine, void* parentView, const ZCTQ_RECT& rect, int mode,
                  TQCRackNotificationFunc callback, void* context, ZCMixerNativeAudioConnection* connection,
                  int allocationIndex);
    // The dummy rack: loads the chainer's dummy component; never fails (the rack then has no chainer).
    ZCTrelliqRack(ZCTrelliqCore* engine, int allocationIndex);
    ~ZCTrelliqRack() override;
    ZCTrelliqRack(const ZCTrelliqRack&) = delete;
    ZCTrelliqRack& operator=(const ZCTrelliqRack&) = delete;

    // Accessors.
    uint32_t GetTag() const { return m_Tag; }
    ZCTrelliqCore* Engine() const { return m_Engine; }
    int GetRackIndex() const { return m_RackIndex; }
    int GetAccessId() const { return m_AccessId; }
    void SetAccessId(int id) { m_AccessId = id; }
    // The index alone, without the session or undo (the engine numbering a rack it just made).
    void StoreRackIndex(int index) { m_RackIndex = index; }
    int GetAllocationIndex() const { return m_AllocationIndex; }
    int GetRackMode() const { return m_Mode; }
    int GetRackGroup() const { return m_Group; }
    int GetInputChannel() const { return m_InputChannel; }
    int GetOutputChannel() const { return m_OutputChannel; }
    int GetSideChainChannel() const { return m_SideChainChannel; }
    bool GetSideChainMono() const { return m_SideChainMono; }
    int GetMonitor() const { return m_Monitor; }
    int GetLatency() const { return m_Latency; }
    bool IsActive() const { return m_Active; }
    bool IsBypassed() const { return m_Bypass; }
    bool IsMuted() const { return m_Mute; }
    bool IsRecallSafe() const { return m_RecallSafe; }
    bool IsAudioConnected() const { return m_AudioConnected; }
    bool IsLoading() const { return m_Loading; }
    const char* GetRackName() const { return m_Name; }
    void* GetParentView() const { return m_ParentView; }
    void* GetUserRefData() const { return m_Context; }
    ZCMixerNativeAudioConnection* GetAudioConnection() const { return m_Connection; }
    zxZefraV9_7::CZefraPlugin* Chainer() const { return m_Chainer; }
    int GetSelectedSlot() const { return m_SelectedSlot; }
    int GetRackPresetCountdown() const { return m_RackPresetCountdown; }
    int GetSlotPresetCountdown(int slot) const
    {
        return slot >= 0 && slot < 8 ? m_SlotPresetCountdown[slot] : 0;
    }
    bool IsViewerShown() const { return m_ViewerShown; }
    int GetHideCountdown() const { return m_HideCountdown; }
    const zxZefraV9_7::ZURect<short>& GetViewerRect() const { return m_ViewerRect; }
    const std::vector<ControllerAutomationInfoVer9>& AutomatableControls() const
    {
        return m_AutomatableControls;
    }
    const std::vector<ZCTQ_AUTOMATABLE_CONTROL_NAME_INFO>& ControlNames() const { return m_ControlNames; }
    const ControllerAutomationInfoVer9& SelectedControlInfo() const { return m_SelectedControl; }
    int GetGainTakeover(int type) const { return type == 1 ? m_InputGainTakeover : m_OutputGainTakeover; }

    // Settings (0 success, -1 bad argument or no chainer).
    int SetRackName(const char* name);
    int SetRackIndex(int index, bool recordUndo);
    int SetRackGroup(int group);
    int SetRackMonitor(int channel);
    int SetRackActive(bool active, bool recordUndo, bool cleanBuffers);
    int SetRackBypass(bool bypass, bool recordUndo);
    int SetRackMute(bool mute, bool recordUndo);
    int SetRackRecallSafe(bool recallSafe);
    int SetRackLatency(int samples);
    int GetRackMinimalLatency(int* out);
    int SetRackMode(int mode);
    int GetRackInfo(ZCTQ_RACK_INFO* out) const;
    int GetRackInfoAsMemObj(zxZefraV9_7::Utils::ZCStMemObj& undo, zxZefraV9_7::Utils::ZCStMemObj& redo) const;
    int GetRackState(int selector, bool* out) const;
    int GetPreset(zxZefraV9_7::Utils::ZCStMemObj& preset);
    int SetPreset(const zxZefraV9_7::Utils::ZCStConstMemObj& preset);
    int GetChildChunk(zxZefraV9_7::Utils::ZCStMemObj& preset, int slot);
    int UpdatePluginSamplingRate();
    bool IsMonoToStereo() const { return m_Mode == 3; }
    unsigned DoCallback(int reason, void* data);

    // Idle pass and deferred preset writes.
    int DoIdle();
    int FlushPendingPresetUpdateToDB();
    void ResetUpdatePluginPresetInDBCount();
    int UpdateRackPresetInDB();
    int UpdatePluginPresetinDB(int slot);

    // Process-API selection, forwarded to the chainer's loader; -1 without a chainer.
    bool IsDummyRack() const;
    int SetSelectedZpapis(const zxZefraV9_7::Utils::ZCStMemObj& list, bool rescan);
    int GetPluginsPathForZpapi(const zxZefraV9_7::Utils::ZCStMemObj& request,
                               zxZefraV9_7::ZCFixedString<1023>& path);
    int RescanPlugins();

    // Slots.
    int GetPluginInfo(ZCTQ_PLUGIN_INFO* info);
    int GetPluginNameFromIndex(int slot, zxZefraV9_7::ZCFixedString<31>& name);
    int GetPlugFourCC(int slot, zxZefraV9_7::ZCFixedString<4>& code);
    int IsPluginEnabled(int slot, bool* out);
    bool IsPluginDisplayed();
    int GetActivePage(int* out);
    int GetNumberOfPluginsInRack(int* out);
    int GetFirstEnabledPluginStartingFormIndex(int start, int* out);
    int GetFirstEnabledPluginIndex(int* out);
    int GetPreviousEnabledPluginIndex(int slot, int* out);
    int GetSelectedPlugin() const { return m_SelectedSlot; }
    void SetSelectedPlugin(int slot) { m_SelectedSlot = slot; }
    int GetSlotForHotPlugin(int hotIndex);
    bool IsMenuOpen();
    int SelectPlugin(int slot);
    int DeselectAllPlugins();
    int DeletePlug();
    int ClosePlugUI();
    int OpenPlugUI(int slot);
    int HandleRecallSafePluginEvent(int slot);
    int HandleRecallSafePluginEvent();
    int ClearHotPlugin(int number);
    int ClearAllHotpluginsFromRack();
    int UpdateHotPlugins();
    int NavigatePluginInRack(int direction);
    int HandlePageNavigation(int direction);
    int NotifyRackContentChanged();
    int DisableSideChainSupport();
    int DisablePageTableSupport();
    int DisableHotPluginSupport();
    int TouchControlDragProtection();

    // Viewer and GUI queries.
    int UpdatePluginViewer(bool forceIdle);
    int InvalidateRack();
    int Draw(bool forceIdle);
    int SetRefresh();
    bool IsThisRackVisible();
    bool IsThisRackSelected();
    bool IsRackViewMode();
    // While set, the viewer is kept hidden (the GUI covers the racks with another view).
    void SetForceHideViewer(bool hide) { m_ForceHideViewer = hide; }
    bool GetForceHideViewer() const { return m_ForceHideViewer; }

    // Events and levels.
    int HandleRackMouseEvent(const ZCTQ_MOUSEEVENT& event);
    int HandleRackKeyEvent(const ZCTQ_KEYEVENT& event);
    int GetRackAudioLevelsAndPluginsStatus(ZCTQ_AUDIO_LEVELS_AND_PLUGIN_STATES* out);

    // Controller strip: entries 0-15 are the chainer's automation controls 10-25.
    void ClearAutomationControlInfoList();
    int HandlePageTableControls(int control);
    int GetControlFullNameFromIndex(int n, char* out);
    int GetControlsShortNames(char (*first)[33], char (*second)[33]);
    int GetControllerValue(int n, double* out);
    int GetControlValueAndUnit(int n, char* valueText, char* unitText);
    int SetControllerValue(int n, int midiValue, bool pickUp);
    int SetControlValueByKeyboard(int n);
    int MoveGainSlider(int gainType, int midiValue);
    int InitializeGainThrasholds();
    int GetAutoControl(const char* name) const;
    int SendControllerValueDirect(const char* name, double value, long reference);
    int SendControllerValue(int value, int slot);
    int DeselectControls();
    int ClearSelectedControls();
    int GetTypeOfSelectedPluginControl(int* out);
    int UpdateSelectedPluginParameter(int delta);
    // Refreshes the selected-control information from the chainer's selected control.
    void RefreshSelectedControlInfo();

    // The chainer's notifications and queries.
    void ResizeWindowRequest(const zxZefraV9_7::ZURect<short>& rect) override;
    void DoInGraphicContext(long (*function)(long), long argument) override;
    void TouchControl(int) override {}
    void ReleaseControl(int control) override;
    void NotifyParamChange() override;
    void NotifyPresetMessage(unsigned int message, int kind) override;
    void NotifyChainerInfoChanged(unsigned int code, void* data) override;
    void ProvideShellInfo(unsigned int code, void* data) override;
    // >>> undo and clipboard (ZCTrelliqRackSlotEvents.cpp)
    // The chainer codes 2, 5, 13, 14, 17, 18, 21, 22 and queries 1, 2, 3; false for any other code.
    bool HandleSlotEventCode(unsigned code, void* record);
    bool HandleSlotEventQuery(unsigned code, void* record);
    // Copies the rack into the snapshots whose flag is set (1000 flags, or null for none).
    int PropagateRack(bool* snapshots);
    // <<< undo and clipboard

    // Audio wiring
    int SetChainerOffsets(int input, int output, int sideChain, bool clean, bool sleep, bool keepOutputs);
    int ConnectAudio();
    int ConnectAudio(ZCMixerNativeAudioConnection* connection);
    int DisconnectAudio();
    int DisconnectAudio(ZCMixerNativeAudioConnection* connection);
    void ClearNativeOutputBuffers(int& channel, bool reset);
    int UpdateChainerInputConnectedState(bool force, bool unused = false);
    // The wiring part of SetRackActive: (un)registers, re-places the offsets, silences the output.
    int ApplyActivationWiring(bool active, bool cleanBuffers);
    // Channels are first device channels, -1 for none. SetRackChannels and SetRackSideChainChannels
    // refuse (-1, nothing changed) a channel below -1 or one whose last channel lies past the device
    // regions (255).
    int SetRackChannels(int first, int input, int third, int output);
    // SetRackChannels, then both channels into the session.
    int SetRackAudioDeviceChannels(int first, int input, int third, int output);
    int SetRackSideChainChannels(int channel, bool mono);
    int SetSideChainListen(bool listen);
    int EnablePluginSideChain(int slot, bool enable);
    int SetChainerOffsetsAndNumOfSideChains();
    int RegisterForAudioChannelsFromDevice();
    int UnregisterForAudioChannelsFromDevice();
    // Output muting while the wiring changes: nested starts mute once, the matching done unmutes.
    int BufferCleaningStart(bool sleep);
    int BufferCleaningDone();
    // The one wait that lets the audio thread render silence before offsets change.
    static int BufferCleaningSleep();
    // How many waits BufferCleaningSleep has made in this process.
    static int BufferCleaningWaits();
    // The length of that wait in this process: 200 ms, unless a program with no audio to listen to
    // (a test) shortens it; a negative length puts the 200 ms back.
    static void SetBufferCleaningWait(long milliseconds);
    void FillConnectionsArray(std::vector<int16_t>& inputs, std::vector<int16_t>& outputs, int input,
                              int output) const;
    bool IsSideChainListen() const { return m_SideChainListen; }

private:
    // The process unit the device connection runs: the chainer's process memory and function.
    ZCNativeProcessMemoryAndFuncPtrs m_UnitRecord;
    // End of audio wiring

private:
    // A control record as the rack hands it to the chainer's automation part.
    static ControllerAutomationInfoVer9 EmptyControlInfo(int index = -1)
    {
        ControllerAutomationInfoVer9 info;
        info.PresetForQuery(index);
        return info;
    }
    zxZefraV9_7::ZTErr LoadChainer(const zxZefraV9_7::CPluginInfoInterface& component, bool withSampleRate);
    void DestroyChainer();
    int CreateChainerObject();
    // Hands the undo manager the rack's record before and after a setting change.
    void RecordSettingUndo(int undoId, const std::function<void(ZCTQ_RACK_INFO&)>& change);
    void Log(const char* text, int line) const;
    // A fresh child-information query of a slot; the chainer's result.
    int QueryChild(int slot, ZSChildInfo& info, short selector);
    int ReadAutomatableControls();
    int WriteRackPresetNow();
    int QueryControlInfo(int control, ControllerAutomationInfoVer9& info);
    int SetControl(int control, double value);
    // The takeover step of MIDI pick-up.
    static int TakeoverStep(int state, int current, double window, int incoming);
    static double PickUpWindow(int states);
    bool MidiPickUpOn() const;
    void OnChainerCode(unsigned code, ZSChainerInfo* record);
    // >>> undo and clipboard
    void SlotContentChanged(const ZSChainerInfo& record);
    void AnswerGroupLatency(ZSChainerInfo& record);
    // <<< undo and clipboard

    int m_SlotPresetCountdown[8];
    int m_RackPresetCountdown;
    ControllerAutomationInfoVer9 m_SelectedControl;
    uint32_t m_Tag;
    ZCTrelliqCore* m_Engine;
    void* m_Context;
    char m_Name[64];
    int m_RackIndex;
    int m_AccessId;
    int m_AllocationIndex;
    int m_Group;
    int m_Mode;
    int m_InputChannel;
    int m_OutputChannel;
    int m_StaleOutputChannel;
    bool m_Active;
    bool m_Bypass;
    bool m_Mute;
    int m_BufferCleaningDepth;
    bool m_RecallSafe;
    int m_Monitor;
    int m_Latency;
    zxZefraV9_7::CZefraPlugin* m_Chainer;
    void* m_ParentView;
    bool m_AudioConnected;
    TQCRackNotificationFunc m_Callback;
    std::vector<ControllerAutomationInfoVer9> m_AutomatableControls;
    int m_SelectedSlot;
    int m_SideChainChannel;
    bool m_SideChainMono;
    bool m_SideChainListen;
    zxZefraV9_7::ZURect<short> m_ViewerRect;
    short m_ViewerScrollH;
    short m_ViewerScrollV;
    bool m_ViewerShown;
    int m_HideCountdown;
    int m_SlotToReopen;
    ZCMixerNativeAudioConnection* m_Connection;
    bool m_Loading;
    bool m_UpdatingSelectedParameter;
    bool m_SettingControllerValue;
    std::vector<ZCTQ_AUTOMATABLE_CONTROL_NAME_INFO> m_ControlNames;
    int m_InputGainTakeover;
    int m_OutputGainTakeover;
    double m_LastInputGain;
    double m_LastOutputGain;
    bool m_ForceHideViewer;
};
