// ZCTamselPlugin: loading, rack names, notifications, window, processing, controls and presets.
#include "engine/core/automixer/ZCTamselPlugin.h"

#include "audio/mixer/ZCMixerNativeAudioConnection.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "engine/core/rack/ZURackPresetChunk.h"
#include "engineshared/mixmatrix/OfsetCalculator.h"
#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginAutomation.h"
#include "hosting/objects/CZefraPluginCore.h"
#include "hosting/objects/CZefraPluginInfo.h"
#include "hosting/objects/CZefraPluginLoader.h"
#include "hosting/objects/CZefraPluginPreset.h"
#include "hosting/objects/CZefraPluginViewer.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "hosting/objects/ProcessObjects.h"
#include "pluginapi/ZPPluginAPIConstants.h"
#include "pluginapi/ZSTamselRackEntry.h"
#include "session/api/TQSession.h"
#include "session/records/ZSTQChainer.h"

#include <Carbon/HIView.h>

#include <cstring>
#include <string>

using namespace zxZefraV9_7;

namespace
{
const char* const kTamselSource = "engine/core/automixer/ZCTamselPlugin";
// The automixer's process unit runs in the second processing group, after every rack's.
constexpr int kProcessUnitGroup = 1;
// Output channels are used as indexes into the entries, so a valid one lies in 0 to 63.
constexpr int kChannels = 64;

// One entry per automixer channel, every one at its defaults.
struct ZSTamselInfo
{
    TQTAMSEL::sTamselRackEntry entries[kChannels];
};

// Clearing the whole field and copying at most its size minus one leaves a terminator even when
// the name is too long, which is then cut. A null name gives an empty one.
void CopyName(TQTAMSEL::sTamselRackEntry& entry, const char* name)
{
    std::memset(entry.fName, 0, sizeof entry.fName);
    if (name != nullptr)
        std::strncpy(entry.fName, name, sizeof entry.fName - 1);
}

// Rack modes 2 and 3 take two neighbouring output channels; the other modes count as one.
bool IsTwoChannelRack(const ZCTrelliqRack& rack)
{
    return rack.GetRackMode() == 2 || rack.GetRackMode() == 3;
}

// A value the automixer hands with a notification: a pointer to a 32-bit integer.
bool IntOf(void* data, int& value)
{
    if (data == nullptr)
        return false;
    value = *static_cast<const int32_t*>(data);
    return true;
}
} // namespace

// Loads the plug-in first, then opens its view, then sends the rack names. A destructor does not
// run for an object whose constructor throws, so each failure branch after the first allocation
// calls DestroyPlugin itself before it throws.
ZCTamselPlugin::ZCTamselPlugin(ZCTrelliqCore* engine, void* parentView, int x, int y)
    : m_Tag(kTag), m_ParentView(nullptr), m_Plugin(nullptr), m_Engine(engine), m_ProcessRecord(nullptr),
      m_SettingPreset(false), m_UpdatingParameter(false), m_InProcessing(false), m_RecallSafe(false),
      m_PresetCountdown(0), m_X(x), m_Y(y), m_RequestedWindowState(kWindowHidden),
      m_AppliedWindowState(kWindowHidden), m_WindowCountdown(kWindowDelay), m_PendingShowRack(-1),
      m_NeedsShow(true)
{
    const CZefraPluginInfo* component = engine != nullptr ? engine->GetTamselInfo() : nullptr;
    if (component == nullptr)
        throw -10003;
    try
    {
        m_ProcessRecord = new ZCNativeProcessMemoryAndFuncPtrs();
        m_Plugin = new CZefraPlugin();
    }
    catch (...)
    {
        DestroyPlugin();
        throw 6;
    }
    int err = eNoErr;
    // Keeps preset notifications that arrive during the load from starting the countdown to a
    // session write. The catch below swallows exceptions, so the flag is cleared on failure as
    // well.
    m_SettingPreset = true;
    try
    {
        // A rate of 0 is replaced by 44100, so the loader gets a usable rate even when the engine
        // has none to report.
        const double rate = engine->GetCurrentSampleRate();
        err = m_Plugin->Loader()->Load(*component, this, rate != 0.0 ? static_cast<int>(rate) : 44100,
                                       engine->ShareContexts() ? eOGLTexturesShared : eOGLTexturesNotShared);
        if (err == eNoErr)
            err = m_Plugin->Core()->SetProcessActive(true);
    }
    catch (...)
    {
        err = 12;
    }
    m_SettingPreset = false;
    SendOutputOffset();
    if (err != eNoErr)
    {
        engine->LogString(3, "Failed to load the automixer plug-in", kTamselSource, __LINE__);
        DestroyPlugin();
        throw 12;
    }
    m_ParentView = parentView;
    try
    {
        err = m_Plugin->Viewer()->Init(parentView);
    }
    catch (...)
    {
        err = -1;
    }
    if (err != eNoErr)
    {
        engine->LogString(3, "Failed to open the automixer's view", kTamselSource, __LINE__);
        DestroyPlugin();
        throw 7;
    }
    if (UpdateAllRackNames() != eNoErr)
    {
        DestroyPlugin();
        throw -1;
    }
    // The list is taken once, here. GetAutoControl searches this copy, so controls cannot be found
    // by name before this point.
    m_Plugin->Automation()->GetAutomatableControlsList(m_Controls);
}

// The process unit leaves the audio connection before DestroyPlugin deletes the record that was
// handed to it. Exceptions are swallowed because one that escapes a destructor ends the program.
ZCTamselPlugin::~ZCTamselPlugin()
{
    try
    {
        if (m_Engine != nullptr)
            m_Engine->DoCallback(TQC_REASON_AutomixerOnOff, nullptr);
        RemoveFromProcessing();
    }
    catch (...)
    {
    }
    DestroyPlugin();
    m_Controls.clear();
    m_Tag = 0;
}

// Works on a half-built object too: deleting a null pointer does nothing, and resetting both
// pointers makes a second call harmless.
void ZCTamselPlugin::DestroyPlugin()
{
    delete m_Plugin;
    m_Plugin = nullptr;
    delete m_ProcessRecord;
    m_ProcessRecord = nullptr;
}

// Asks the engine's buffer layout where the device outputs begin and passes that on.
// AddToProcessing calls this again each time it adds the unit, so the plug-in gets the offset of
// the layout in force at that moment.
void ZCTamselPlugin::SendOutputOffset()
{
    if (m_Plugin == nullptr || m_Engine == nullptr)
        return;
    int offset = 0;
    m_Engine->BufferLayout().get_offset(MixMatrix::Location(MixMatrix::eDeviceOutput, 0, 0), offset);
    m_Plugin->Core()->SetPluginInfo(TQTAMSEL::kSetPluginInfo_OutputOffset.GetCode(), offset, 0L);
}

// Session.

ZTErr ZCTamselPlugin::CreateRack()
{
    Utils::ZCStMemObj preset;
    const ZTErr got = GetPreset(preset);
    if (got != eNoErr)
        return got;
    tq_session::TQSession* session = m_Engine->Session();
    if (session == nullptr)
        return -1;
    // A session that holds the automixer already (one loaded from a file) keeps its rack 501: a
    // second one would leave two racks of that number.
    tq_session::ZSTQChainer stored;
    if (session->i_get_tamsel_rack(stored, -1).ok() && stored.m_number == kRackNumber)
        return eNoErr;
    tq_session::ZSTQChainer record;
    if (ChainerRecordFromPreset(*session, Utils::ZCStConstMemObj(preset.GetPtr(), preset.GetPtrSize()),
                                record) != eNoErr)
        return -1;
    // Set after the conversion, so that these values replace whatever it left in the fields. The
    // number is what later session calls use to find the automixer.
    record.m_number = kRackNumber;
    record.m_name = "Tamsel Mixer";
    record.m_mode = static_cast<tq_session::ZERackMode>(1);
    int accessId = -1;
    const tq_session::ZSDBError added = session->i_add_chainer(record, &accessId);
    ZTErr result = eNoErr;
    if (!added.ok())
    {
        m_Engine->LogString(3, "Error adding the automixer rack in DB.", kTamselSource, __LINE__);
        result = ZCTrelliqCore::MapZSDBErrorToZTErr(added.code);
    }
    m_Engine->SetSessionDirty(true);
    return result;
}

// Either pointer may be null. The rectangle starts at zero, and the sizes are written from it
// whatever the viewer returns, so check the result before using them.
ZTErr ZCTamselPlugin::GetPluginSize(int* width, int* height)
{
    if (m_Plugin == nullptr)
        return -1;
    ZURect<short> rect{0, 0, 0, 0};
    const ZTErr err = m_Plugin->Viewer()->GetViewRect(rect);
    if (width != nullptr)
        *width = rect.right - rect.left;
    if (height != nullptr)
        *height = rect.bottom - rect.top;
    return err;
}

// Idle and window.

ZTErr ZCTamselPlugin::DoIdle()
{
    ApplyRequestedWindowState();
    // Each preset change sets the countdown to 4, so a burst of changes ends in one write: the
    // passes count 3, 2, 1, 0 and the fourth one writes. A countdown of 0 means that nothing is
    // pending.
    if (m_PresetCountdown > 0 && --m_PresetCountdown == 0)
        UpdatePresetInDB();
    return eNoErr;
}

// Only records the request. DoIdle carries it out through ApplyRequestedWindowState, and until
// then IsTamselResizeComplete returns false if the state differs from the applied one.
ZTErr ZCTamselPlugin::TamselWindowSizeChanged(int state)
{
    m_RequestedWindowState = state;
    return eNoErr;
}

ZTErr ZCTamselPlugin::PassShowRackCommand()
{
    if (m_PendingShowRack < 0)
        return eNoErr;
    ZCTQ_REMOTECONTROL_COMMAND command;
    std::memset(&command, 0, sizeof command);
    command.commandCode = static_cast<TQRemoteCommandCode>(TQRC_SHOW_RACK);
    command.commandData = m_PendingShowRack;
    // Cleared before the command runs, so one picked channel gives one command even if running it
    // leads back here. The value -1 means no rack is waiting.
    m_PendingShowRack = -1;
    m_Engine->ExecuteRemoteControlCommand(command);
    return eNoErr;
}

// Brings the window from the applied state to the requested one. Hiding takes effect at once,
// while full and minimised first wait out the countdown; a request equal to the applied state does
// nothing.
ZTErr ZCTamselPlugin::ApplyRequestedWindowState()
{
    if (m_Plugin == nullptr || m_RequestedWindowState == m_AppliedWindowState)
        return eNoErr;
    CZefraPluginViewer* viewer = m_Plugin->Viewer();
    if (m_RequestedWindowState == kWindowHidden)
    {
        viewer->Hide();
        // The next full or minimised state must call Show again, not just send a new size.
        m_NeedsShow = true;
        PassShowRackCommand();
        m_AppliedWindowState = kWindowHidden;
        return eNoErr;
    }
    if (m_RequestedWindowState != kWindowFull && m_RequestedWindowState != kWindowMinimised)
        return eNoErr;
    // Starting from 3, the first two passes count to 2 and 1 and return; the third reaches 0 and
    // applies the state.
    if (--m_WindowCountdown > 0)
        return eNoErr;
    // A copy, because the plug-in calls below could bring in a new request. The state recorded at
    // the end is then the one really applied, and a newer request still differs from it and is
    // picked up on a later pass.
    const int state = m_RequestedWindowState;
    m_Plugin->Core()->SetPluginInfo(TQTAMSEL::kSetPluginInfo_WindowSize.GetCode(), state, 0L);
    viewer->SetNumUpdatesPerSecond(g_ChainerRefreshRate);
    // Changing between full and minimised only sends the size above; Show is needed the first time
    // and after a hide.
    if (m_NeedsShow)
    {
        viewer->Show(HIViewGetWindow(m_ParentView), ZCPoint2D<short>(short(m_X), short(m_Y)));
        m_NeedsShow = false;
    }
    m_Plugin->Core()->ForceDoIdle();
    m_WindowCountdown = kWindowDelay;
    // A waiting rack is shown only once the automixer is minimised or hidden. Going to full size
    // leaves it pending.
    if (state == kWindowMinimised)
        PassShowRackCommand();
    m_AppliedWindowState = state;
    return eNoErr;
}

ZTErr ZCTamselPlugin::HideTamselWindow()
{
    m_Engine->DoCallback(TQC_REASON_HideAutomixerWindow, nullptr);
    return eNoErr;
}

// Rack names.

ZTErr ZCTamselPlugin::UpdateRackNames(ZCTrelliqRack* rack)
{
    return rack != nullptr ? UpdateSingleRackName(rack) : UpdateAllRackNames();
}

// Sends one entry with a channel count of 1 or 2, whereas UpdateAllRackNames fills one entry for
// each channel. A rack whose output channel lies outside 0 to 63 still sends an entry, but with
// nothing filled in.
ZTErr ZCTamselPlugin::UpdateSingleRackName(ZCTrelliqRack* rack)
{
    if (m_Plugin == nullptr || rack == nullptr)
        return -1;
    TQTAMSEL::sTamselRackEntry entry;
    const int channel = rack->GetOutputChannel();
    if (channel >= 0 && channel < kChannels)
    {
        CopyName(entry, rack->GetRackName());
        entry.fChannel = channel;
        entry.fNumChannels = IsTwoChannelRack(*rack) ? 2 : 1;
    }
    return m_Plugin->Core()->SetPluginInfo(TQTAMSEL::kSetPluginInfo_TamselSingleRack.GetCode(),
                                           static_cast<void*>(&entry), 0L);
}

// Rebuilds the whole table from the engine's racks and sends it in one call, so a channel without
// a rack goes out at its defaults. If two racks write to the same channel, the one with the higher
// index wins.
ZTErr ZCTamselPlugin::UpdateAllRackNames()
{
    if (m_Plugin == nullptr)
        return -1;
    ZSTamselInfo info;
    const int count = int(m_Engine->RackCount());
    for (int index = 0; index < count; ++index)
    {
        const ZCTrelliqRack* rack = m_Engine->GetRack(index);
        if (rack == nullptr)
            continue;
        const int channel = rack->GetOutputChannel();
        if (channel < 0 || channel >= kChannels)
            continue;
        CopyName(info.entries[channel], rack->GetRackName());
        // A two-channel rack on channel 10 names 10 and 11. On channel 63 it names only 63, as 64
        // would lie past the table.
        if (IsTwoChannelRack(*rack) && channel + 1 < kChannels)
            CopyName(info.entries[channel + 1], rack->GetRackName());
    }
    return m_Plugin->Core()->SetPluginInfo(TQTAMSEL::kSetPluginInfo_TamselAllRacks.GetCode(),
                                           static_cast<void*>(info.entries), 0L);
}

// Notifications.

void ZCTamselPlugin::DoInGraphicContext(long (*function)(long), long argument)
{
    if (m_Plugin != nullptr)
        m_Plugin->Viewer()->DoInGraphicContext(function, argument);
}

// The message number plays no part; a value of 0 to 2 restarts the delay. Notifications that
// arrive while a preset is being set are ignored, so that applying a preset does not schedule
// writing it back.
void ZCTamselPlugin::NotifyPresetMessage(unsigned int, int value)
{
    if (m_Plugin != nullptr && value >= 0 && value <= 2 && !m_SettingPreset)
        m_PresetCountdown = kPresetWriteDelay;
}

// Takes the plug-in's notifications and turns them into engine callbacks, session writes and
// processing changes. What data points to depends on the type: a 32-bit integer for some, a rack
// entry for a rename. A type that needs data ignores a null pointer.
void ZCTamselPlugin::NotifyChainerInfoChanged(unsigned int type, void* data)
{
    tq_session::TQSession* session = m_Engine->Session();
    int value = 0;
    switch (type)
    {
    case kChannelPicked:
    {
        if (!IntOf(data, value))
            break;
        const int index = m_Engine->GetRackIndexFromOutputChannel(value);
        if (index < 0)
            break;
        // The rack index itself travels in the pointer argument; it is not an address and must not
        // be dereferenced.
        m_Engine->DoCallback(TQC_REASON_ToggleAutomixerWindow,
                             reinterpret_cast<void*>(static_cast<intptr_t>(index)));
        m_PendingShowRack = index;
        break;
    }
    case kSwitchedOn:
        // The result is not used: without an audio device the unit is not added, yet the session
        // and the callback still record the automixer as on. AudioConnectedByHost tries again once
        // there is a device.
        AddToProcessing();
        if (session != nullptr)
            session->i_set_rack_active(kRackNumber, true);
        m_Engine->DoCallback(TQC_REASON_AutomixerOnOff, reinterpret_cast<void*>(static_cast<intptr_t>(1)));
        break;
    case kSwitchedOff:
        RemoveFromProcessing();
        if (session != nullptr)
            session->i_set_rack_active(kRackNumber, false);
        m_Engine->DoCallback(TQC_REASON_AutomixerOnOff, nullptr);
        break;
    case kChannelRenamed:
    {
        if (data == nullptr)
            break;
        // Works on a copy, so that the terminator can be forced in the next line without writing
        // into the plug-in's own data.
        TQTAMSEL::sTamselRackEntry entry = *static_cast<const TQTAMSEL::sTamselRackEntry*>(data);
        entry.fName[sizeof entry.fName - 1] = 0;
        const int index = m_Engine->GetRackIndexFromOutputChannel(entry.fChannel);
        ZCTrelliqRack* rack = index >= 0 ? m_Engine->GetRack(index) : nullptr;
        if (rack == nullptr)
            break;
        rack->SetRackName(entry.fName);
        // Sends the new name back with a channel count of 2, so that the plug-in has it for the
        // pair and not only for the channel that was edited.
        if (IsTwoChannelRack(*rack))
            UpdateSingleRackName(rack);
        break;
    }
    case kRecallSafeChanged:
        if (IntOf(data, value))
            DoSetRackRecallSafe(value != 0);
        break;
    case kGroupChanged:
        if (IntOf(data, value) && session != nullptr)
            session->i_set_rack_group(kRackNumber, value);
        break;
    case kPresetChanged:
        if (!m_SettingPreset)
            m_PresetCountdown = kPresetWriteDelay;
        break;
    default:
        break;
    }
}

// Processing.

ZTErr ZCTamselPlugin::AddToProcessing()
{
    // Makes repeated calls harmless. The unit is added at most once until RemoveFromProcessing
    // clears the flag.
    if (m_InProcessing)
        return eNoErr;
    ZCMixerNativeAudioConnection* connection = m_Engine->MixerConnection();
    if (!m_Engine->HasSelectedAudioDevice() || connection == nullptr || m_Plugin == nullptr ||
        m_ProcessRecord == nullptr)
        return -1;
    // The record is filled before it is handed over, because the connection works with it from
    // then on. Memory and function are fetched anew on each entry, and both become null if the
    // loader has no process objects.
    CPluginInterface::ProcessObjects* objects = m_Plugin->Loader()->GetProcessObjects();
    m_ProcessRecord->memory = objects != nullptr ? objects->memory : nullptr;
    m_ProcessRecord->processFunction = objects != nullptr ? objects->processFunction : nullptr;
    SendOutputOffset();
    connection->AddProcessUnit(m_ProcessRecord, kProcessUnitGroup);
    connection->Enable(m_ProcessRecord, kProcessUnitGroup);
    m_Plugin->Core()->SetProcessActive(true);
    m_InProcessing = true;
    return eNoErr;
}

// Undoes AddToProcessing in reverse, disabling the unit before removing it. Call it while the
// engine still has its device and connection: without them it returns -1 and the unit still counts
// as in processing.
ZTErr ZCTamselPlugin::RemoveFromProcessing()
{
    if (!m_InProcessing)
        return eNoErr;
    ZCMixerNativeAudioConnection* connection = m_Engine->MixerConnection();
    if (!m_Engine->HasSelectedAudioDevice() || connection == nullptr)
        return -1;
    connection->Disable(m_ProcessRecord, kProcessUnitGroup);
    connection->RemoveProcessUnit(m_ProcessRecord, kProcessUnitGroup);
    m_InProcessing = false;
    return eNoErr;
}

// The plug-in's own "On Main" control decides whether the unit enters processing: only a state of
// exactly 1.0 adds it. The plug-in is told that host audio is on in either case.
ZTErr ZCTamselPlugin::AudioConnectedByHost()
{
    if (m_Plugin == nullptr)
        return -1;
    const int control = GetAutoControl("On Main");
    ControllerAutomationInfoVer9 info;
    info.PresetForQuery(control);
    if (control >= 0 && m_Plugin->Automation()->GetControlAutomationInfo(control, &info) == eNoErr &&
        info.fCurrentState == 1.0)
        AddToProcessing();
    m_Plugin->Core()->SetPluginInfo(TQTAMSEL::kSetPluginInfo_HostAudioOn.GetCode(), true, 0L);
    return eNoErr;
}

// Leaves the "On Main" control alone, so that AudioConnectedByHost can read it later and restore
// processing.
ZTErr ZCTamselPlugin::AudioDisconnectedByHost()
{
    if (m_Plugin == nullptr)
        return -1;
    RemoveFromProcessing();
    m_Plugin->Core()->SetPluginInfo(TQTAMSEL::kSetPluginInfo_HostAudioOn.GetCode(), false, 0L);
    return eNoErr;
}

// Controls.

int ZCTamselPlugin::ToggleStatesToPluginControlType(int states)
{
    // For example, 0 states give type 1, 2 states give type 2, and 5 states give type 3.
    return states == 0 ? 1 : states == 2 ? 2 : 3;
}

bool ZCTamselPlugin::GetSelectedControlInfo(ControllerAutomationInfoVer9& info)
{
    int control = -1;
    if (m_Plugin == nullptr || m_Plugin->Automation()->GetSelectedControl(control) != eNoErr || control < 0)
        return false;
    info.PresetForQuery(control);
    return m_Plugin->Automation()->GetControlAutomationInfo(control, &info) == eNoErr;
}

// With no control selected, type keeps the caller's value and the result is still eNoErr, so set
// it before the call.
ZTErr ZCTamselPlugin::GetTypeOfSelectedPluginControl(int& type)
{
    ControllerAutomationInfoVer9 info;
    if (GetSelectedControlInfo(info))
        type = ToggleStatesToPluginControlType(info.fNumberOfStates);
    return eNoErr;
}

ZTErr ZCTamselPlugin::UpdateSelectedPluginParameter(int delta)
{
    ControllerAutomationInfoVer9 info;
    if (!GetSelectedControlInfo(info))
        return eNoErr;
    const int control = info.fControlIndex;
    const int states = info.fNumberOfStates;
    double value = info.fCurrentState + delta;
    // A control with no more than one state counts as continuous and is held between 0 and 1000:
    // 995 plus a delta of 10 gives 1000.
    double limit = 1000.0;
    if (states > 1)
    {
        // The remainder wraps a step past the last state round to the first: with 3 states, 2 plus
        // 1 gives 0. A step below 0 is stopped at 0 by the check further down.
        value = double(int(value) % states);
        limit = double(states - 1);
    }
    if (value < 0.0)
        value = 0.0;
    if (value > limit)
        value = limit;
    m_UpdatingParameter = true;
    m_Plugin->Automation()->SetControllerValue(control, value);
    m_UpdatingParameter = false;
    return eNoErr;
}

// Returns the plug-in's control index, not the position in the list. The comparison is bounded by
// the size of the name field, so a name that fills it without a terminator is not read beyond its
// end.
int ZCTamselPlugin::GetAutoControl(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (const ControllerAutomationInfoVer9& info : m_Controls)
        if (std::strncmp(info.fName, name, sizeof info.fName) == 0)
            return info.fControlIndex;
    return -1;
}

ZTErr ZCTamselPlugin::SetControlByName(const char* name, double value)
{
    const int control = GetAutoControl(name);
    if (m_Plugin == nullptr || control < 0)
        return -1;
    return m_Plugin->Automation()->SetControllerValue(control, value);
}

ZTErr ZCTamselPlugin::SetMetersState(int state)
{
    return SetControlByName("Meters", double(state));
}

ZTErr ZCTamselPlugin::SetRecallSafe(bool on)
{
    return SetControlByName("Recall Safe", on ? 1.0 : 0.0);
}

// Sets only the control. Entering or leaving processing is done by the switched-on and
// switched-off notifications, not here.
ZTErr ZCTamselPlugin::SetAudioOnOff(bool on)
{
    return SetControlByName("On Main", on ? 1.0 : 0.0);
}

// Presets.

ZTErr ZCTamselPlugin::GetPreset(Utils::ZCStMemObj& preset)
{
    return m_Plugin != nullptr ? m_Plugin->Preset()->GetPreset(preset) : -1;
}

ZTErr ZCTamselPlugin::SetPreset(const Utils::ZCStConstMemObj& preset)
{
    if (m_Plugin == nullptr)
        return -1;
    // Covers just the call into the plug-in, so the notifications it causes do not start a session
    // write. Exceptions become -1, which lets the flag be cleared on both paths.
    m_SettingPreset = true;
    ZTErr err = -1;
    try
    {
        err = m_Plugin->Preset()->SetPreset(preset);
    }
    catch (...)
    {
        err = -1;
    }
    m_SettingPreset = false;
    return err;
}

// The result tells only whether the plug-in handed over its preset. If that preset cannot be
// parsed or an exception is thrown, the method ends without marking the snapshot as changed.
ZTErr ZCTamselPlugin::UpdatePresetInDB()
{
    Utils::ZCStMemObj preset;
    const ZTErr got = GetPreset(preset);
    if (got != eNoErr)
        return got;
    try
    {
        XML::CXMLElement root;
        XML::CXMLTreeBuilder tree(root);
        if (tree.BuildFromSingleBuffer(preset.GetPtr(), preset.GetPtrSize()) != eNoErr)
            return got;
        std::string text;
        // The session gets text written from the parsed tree, not the plug-in's raw buffer.
        tree.WriteToString(text);
        if (m_Engine->Session() != nullptr)
            m_Engine->Session()->i_set_rack_preset(kRackNumber, text);
    }
    catch (...)
    {
        return got;
    }
    m_Engine->SetSnapshotDirty(true, true);
    return got;
}

// Writes a pending preset now instead of after the remaining idle passes, then stops the countdown
// so that DoIdle does not write it a second time. With nothing pending it leaves the session
// alone.
ZTErr ZCTamselPlugin::FlushPresetToDB()
{
    if (m_PresetCountdown > 0)
    {
        UpdatePresetInDB();
        m_PresetCountdown = 0;
    }
    return eNoErr;
}

ZTErr ZCTamselPlugin::SetActivePresetFromDB()
{
    tq_session::TQSession* session = m_Engine->Session();
    tq_session::ZSTQChainer record;
    if (session == nullptr || !session->i_get_tamsel_rack(record, -1).ok())
        return -1;
    Utils::ZCStMemObj preset;
    if (GetFullChainerPreset(record, false, preset) != eNoErr)
        return -1;
    // Goes through SetPreset so that its flag keeps the stored preset from being scheduled for
    // writing straight back to the session.
    SetPreset(Utils::ZCStConstMemObj(preset.GetPtr(), preset.GetPtrSize()));
    return eNoErr;
}

ZTErr ZCTamselPlugin::DoSetRackRecallSafe(bool on)
{
    // An unchanged value causes no session write. The member starts as false, so a first call with
    // false does nothing.
    if (on == m_RecallSafe)
        return eNoErr;
    if (m_Engine->Session() != nullptr)
        m_Engine->Session()->i_set_rack_recall_safe(kRackNumber, on);
    m_RecallSafe = on;
    return eNoErr;
}
