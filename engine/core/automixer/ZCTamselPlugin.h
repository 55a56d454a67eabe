// ZCTamselPlugin: the engine's owner of the one automixer plug-in instance: loads it, puts its
// process unit into the audio connection, keeps its state in the session as rack 501, pushes the
// racks' names into it, answers its notifications, drives its window and writes its preset back.
#pragma once

#include "audio/mixer/ZCNativeProcessMemoryAndFuncPtrs.h"
#include "foundation/base/ZTErr.h"
#include "hosting/callback/CPluginInterface.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "session/records/ZSTQChainer.h"

#include <cstdint>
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
class ZCTrelliqRack;

class ZCTamselPlugin : public zxZefraV9_7::CPluginInterface::CListener
{
public:
    static constexpr uint32_t kTag = 0x5A544D53; // 'ZTMS'
    // The automixer's rack number in the session.
    static constexpr int kRackNumber = tq_session::kTamselRackNumber;
    // Idle passes between the last preset change and its write to the session.
    static constexpr int kPresetWriteDelay = 4;
    // Idle passes a requested full or minimised window waits before it is applied.
    static constexpr int kWindowDelay = 3;
    // Window states.
    enum
    {
        kWindowFull = 0,
        kWindowMinimised = 1,
        kWindowHidden = 2
    };
    // The automixer's notification types.
    enum
    {
        kChannelPicked = 1,
        kSwitchedOn = 2,
        kSwitchedOff = 3,
        kChannelRenamed = 4,
        kRecallSafeChanged = 5,
        kGroupChanged = 7,
        kPresetChanged = 14
    };

    // Throws an int: -10003 without the automixer component, 6 plug-in object not made, 12 not
    // loaded, 7 view not opened, -1 rack names not sent.
    ZCTamselPlugin(ZCTrelliqCore* engine, void* parentView, int x, int y);
    // Notification 93 with 0, out of processing, then the plug-in goes.
    ~ZCTamselPlugin() override;
    ZCTamselPlugin(const ZCTamselPlugin&) = delete;
    ZCTamselPlugin& operator=(const ZCTamselPlugin&) = delete;

    uint32_t GetTag() const { return m_Tag; }
    zxZefraV9_7::CZefraPlugin* Plugin() const { return m_Plugin; }

    // The automixer as rack 501 of the session, from its preset.
    zxZefraV9_7::ZTErr CreateRack();
    zxZefraV9_7::ZTErr GetPluginSize(int* width, int* height);
    // The window request, then the deferred preset write.
    zxZefraV9_7::ZTErr DoIdle();
    zxZefraV9_7::ZTErr TamselWindowSizeChanged(int state);
    bool IsTamselResizeComplete() const { return m_RequestedWindowState == m_AppliedWindowState; }
    zxZefraV9_7::ZTErr ApplyRequestedWindowState();
    zxZefraV9_7::ZTErr HideTamselWindow();

    // Rack names: one rack when given, else all.
    zxZefraV9_7::ZTErr UpdateRackNames(ZCTrelliqRack* rack);
    zxZefraV9_7::ZTErr UpdateSingleRackName(ZCTrelliqRack* rack);
    zxZefraV9_7::ZTErr UpdateAllRackNames();

    // The selected control of the automixer (types 1 continuous, 2 two states, 3 more).
    zxZefraV9_7::ZTErr GetTypeOfSelectedPluginControl(int& type);
    static int ToggleStatesToPluginControlType(int states);
    zxZefraV9_7::ZTErr UpdateSelectedPluginParameter(int delta);

    // The first automatable control of that name, -1 when none.
    int GetAutoControl(const char* name) const;
    zxZefraV9_7::ZTErr SetMetersState(int state);
    zxZefraV9_7::ZTErr SetRecallSafe(bool on);
    zxZefraV9_7::ZTErr SetAudioOnOff(bool on);

    // The audio connection's side.
    zxZefraV9_7::ZTErr AddToProcessing();
    zxZefraV9_7::ZTErr RemoveFromProcessing();
    zxZefraV9_7::ZTErr AudioConnectedByHost();
    zxZefraV9_7::ZTErr AudioDisconnectedByHost();
    bool IsProcessing() const { return m_InProcessing; }

    // Presets and rack 501's stored settings.
    zxZefraV9_7::ZTErr GetPreset(zxZefraV9_7::Utils::ZCStMemObj& preset);
    zxZefraV9_7::ZTErr SetPreset(const zxZefraV9_7::Utils::ZCStConstMemObj& preset);
    zxZefraV9_7::ZTErr SetActivePresetFromDB();
    zxZefraV9_7::ZTErr UpdatePresetInDB();
    zxZefraV9_7::ZTErr FlushPresetToDB();
    zxZefraV9_7::ZTErr DoSetRackRecallSafe(bool on);
    bool IsRecallSafe() const { return m_RecallSafe; }

    // State the tests and the engine look at.
    int PresetWriteCountdown() const { return m_PresetCountdown; }
    int RequestedWindowState() const { return m_RequestedWindowState; }
    int AppliedWindowState() const { return m_AppliedWindowState; }
    int PendingShowRack() const { return m_PendingShowRack; }
    const std::vector<ControllerAutomationInfoVer9>& AutomatableControls() const { return m_Controls; }

    // The plug-in's listener operations.
    void ResizeWindowRequest(const zxZefraV9_7::ZURect<short>&) override {}
    void DoInGraphicContext(long (*function)(long), long argument) override;
    void NotifyPresetMessage(unsigned int message, int value) override;
    void NotifyChainerInfoChanged(unsigned int type, void* data) override;

private:
    // The plug-in's output offset in the shared audio buffer ('touo').
    void SendOutputOffset();
    zxZefraV9_7::ZTErr SetControlByName(const char* name, double value);
    // The description of the plug-in's selected control; false when none is selected.
    bool GetSelectedControlInfo(ControllerAutomationInfoVer9& info);
    zxZefraV9_7::ZTErr PassShowRackCommand();
    void DestroyPlugin();

    uint32_t m_Tag;
    void* m_ParentView;
    zxZefraV9_7::CZefraPlugin* m_Plugin;
    ZCTrelliqCore* m_Engine;
    ZCNativeProcessMemoryAndFuncPtrs* m_ProcessRecord;
    bool m_SettingPreset;
    bool m_UpdatingParameter;
    bool m_InProcessing;
    bool m_RecallSafe;
    int m_PresetCountdown;
    int m_X;
    int m_Y;
    int m_RequestedWindowState;
    int m_AppliedWindowState;
    int m_WindowCountdown;
    int m_PendingShowRack;
    bool m_NeedsShow;
    std::vector<ControllerAutomationInfoVer9> m_Controls;
};
