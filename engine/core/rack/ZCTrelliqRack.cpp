// ZCTrelliqRack: construction, destruction, settings, the idle pass and the deferred preset writes.
#include "engine/core/rack/ZCTrelliqRack.h"

#include "engine/core/core/ZCTrelliqCore.h"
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
#include "pluginapi/ZCDelayInfo.h"
#include "pluginapi/ZPPluginAPIConstants.h"
#include "session/api/TQSession.h"

#include <cstring>
#include <string>

using namespace zxZefraV9_7;

namespace
{
const char* const kRackSource = "engine/core/rack/ZCTrelliqRack";
const uint32_t kDummyChainerSubType = 0x5451444D; // 'TQDM'
// This lies outside the 1 to 3 that SetRackMode accepts, so no rack can be switched to it later.
const int kDummyChainerMode = 4;
const unsigned kSelectorSelectSlot = 12;

// A session write whose error record the rack does not look at.
template <typename Fn> void WriteToSession(ZCTrelliqCore* engine, Fn write)
{
    // Without an engine or a session the write is silently skipped, and the setting still changes
    // in memory. The function runs before this returns, so callers may capture their locals by
    // reference.
    if (engine != nullptr && engine->Session() != nullptr)
        write(*engine->Session());
}
} // namespace

// Builds a full rack in a fixed order: chainer object, component, viewer, then the control lists
// read from the loaded chainer. Each stage throws its own number, and whatever was made before the
// throw is released here. The channels start at -1 and the rack starts inactive, so no audio runs
// until the wiring methods are called.
ZCTrelliqRack::ZCTrelliqRack(ZCTrelliqCore* engine, void* parentView, const ZCTQ_RECT&, int mode,
                             TQCRackNotificationFunc callback, void* context,
                             ZCMixerNativeAudioConnection* connection, int allocationIndex)
    : m_SlotPresetCountdown{0, 0, 0, 0, 0, 0, 0, 0}, m_RackPresetCountdown(0),
      m_SelectedControl(EmptyControlInfo()), m_Tag(0), m_Engine(engine), m_Context(context), m_RackIndex(-1),
      m_AccessId(-1), m_AllocationIndex(allocationIndex), m_Group(-1), m_Mode(mode), m_InputChannel(-1),
      m_OutputChannel(-1), m_StaleOutputChannel(-1), m_Active(false), m_Bypass(false), m_Mute(false),
      m_BufferCleaningDepth(0), m_RecallSafe(false), m_Monitor(-1), m_Latency(0), m_Chainer(nullptr),
      m_ParentView(parentView), m_AudioConnected(false), m_Callback(callback), m_SelectedSlot(-1),
      m_SideChainChannel(-1), m_SideChainMono(true), m_SideChainListen(false), m_ViewerRect{0, 0, 0, 0},
      m_ViewerScrollH(0), m_ViewerScrollV(0), m_ViewerShown(false), m_HideCountdown(0), m_SlotToReopen(-1),
      m_Connection(connection), m_Loading(false), m_UpdatingSelectedParameter(false),
      m_SettingControllerValue(false), m_InputGainTakeover(0), m_OutputGainTakeover(0), m_LastInputGain(-1.0),
      m_LastOutputGain(-1.0), m_ForceHideViewer(false)
{
    std::strcpy(m_Name, "Untitled");
    // Nothing has been made yet and the tag is still 0, so this throw needs no clean-up and stands
    // outside the try block.
    if (engine == nullptr || parentView == nullptr || callback == nullptr)
        throw 3;
    m_Tag = kTag;
    try
    {
        if (CreateChainerObject() != eNoErr)
        {
            Log("Exception occured in ZCTrelliqRack::ZCTrelliqRack(), unable to initialize plugin "
                "CZefraPlugin::CZefraPlugin()",
                __LINE__);
            throw 6;
        }
        // A mode outside 1 to 3 asks for component 0; m_Mode still keeps the number passed in.
        const CZefraPluginInfo* component = engine->GetChainerInfo(mode >= 1 && mode <= 3 ? mode : 0);
        if (component == nullptr)
            throw 10;
        int err = eNoErr;
        try
        {
            err = LoadChainer(*component, true);
            if (err != eNoErr)
            {
                // A failed load is tried once more on a fresh chainer object, not on the one that
                // failed.
                DestroyChainer();
                if (CreateChainerObject() != eNoErr)
                    throw 6;
                err = LoadChainer(*component, true);
            }
            if (err == eNoErr)
                err = m_Chainer->Core()->SetProcessActive(m_Active);
        }
        catch (int)
        {
            // An int is one of this constructor's own codes and must pass unchanged: a 6 thrown in
            // the retry stays 6, whereas any other exception becomes -1 and leaves as 12.
            throw;
        }
        catch (...)
        {
            err = -1;
        }
        if (err != eNoErr)
        {
            Log("Failed to load plugin, m_pPlugin->Viewer()->Load() failed", __LINE__);
            throw 12;
        }
        try
        {
            err = m_Chainer->Viewer()->Init(nullptr);
        }
        catch (...)
        {
            err = -1;
        }
        if (err != eNoErr)
        {
            Log("Failed to init plugin viewer, m_pPlugin->Viewer()->Init() failed", __LINE__);
            throw 7;
        }
        m_Chainer->Viewer()->SetNumUpdatesPerSecond(g_ChainerRefreshRate);
        SetChainerOffsets(-1, -1, -1, false, false, false);
        ReadAutomatableControls();
        // The entries have to exist before the loop, which goes through controls 10 to 25 for
        // entries 0 to 15: control 10 belongs to entry 0, control 25 to entry 15.
        m_ControlNames.assign(16, ZCTQ_AUTOMATABLE_CONTROL_NAME_INFO());
        for (int control = 10; control < 26; ++control)
            HandlePageTableControls(control);
        // Drops any slot write armed by notifications during the load, so a new rack does not
        // store what it has just loaded.
        for (int& countdown : m_SlotPresetCountdown)
            countdown = 0;
    }
    catch (...)
    {
        // A constructor that throws runs no destructor: release what was made here.
        DestroyChainer();
        m_Tag = 0;
        throw;
    }
}

// Unlike the full rack, this one swallows each load failure and ends up with a null chainer, which
// the forwarding methods answer with -1. Its null callback is what makes DoIdle skip it.
ZCTrelliqRack::ZCTrelliqRack(ZCTrelliqCore* engine, int allocationIndex)
    : m_SlotPresetCountdown{0, 0, 0, 0, 0, 0, 0, 0}, m_RackPresetCountdown(0),
      m_SelectedControl(EmptyControlInfo()), m_Tag(kTag), m_Engine(engine), m_Context(nullptr),
      m_RackIndex(-1), m_AccessId(-1), m_AllocationIndex(allocationIndex), m_Group(-1),
      m_Mode(kDummyChainerMode), m_InputChannel(-1), m_OutputChannel(-1), m_StaleOutputChannel(-1),
      m_Active(false), m_Bypass(false), m_Mute(false), m_BufferCleaningDepth(0), m_RecallSafe(false),
      m_Monitor(-1), m_Latency(0), m_Chainer(nullptr), m_ParentView(nullptr), m_AudioConnected(false),
      m_Callback(nullptr), m_SelectedSlot(-1), m_SideChainChannel(-1), m_SideChainMono(true),
      m_SideChainListen(false), m_ViewerRect{0, 0, 0, 0}, m_ViewerScrollH(0), m_ViewerScrollV(0),
      m_ViewerShown(false), m_HideCountdown(0), m_SlotToReopen(-1), m_Connection(nullptr), m_Loading(false),
      m_UpdatingSelectedParameter(false), m_SettingControllerValue(false), m_InputGainTakeover(0),
      m_OutputGainTakeover(0), m_LastInputGain(-1.0), m_LastOutputGain(-1.0), m_ForceHideViewer(false)
{
    std::strcpy(m_Name, "Untitled");
    m_ControlNames.assign(16, ZCTQ_AUTOMATABLE_CONTROL_NAME_INFO());
    const CZefraPluginInfo* component =
        engine != nullptr ? engine->GetChainerInfo(kDummyChainerMode) : nullptr;
    // A null engine also ends here, which matters because LoadChainer uses m_Engine without a
    // check.
    if (component == nullptr)
        return;
    try
    {
        if (CreateChainerObject() != eNoErr || LoadChainer(*component, true) != eNoErr)
            DestroyChainer();
    }
    catch (...)
    {
        DestroyChainer();
    }
}

// Overwrites m_Chainer without deleting it, so a caller that already has a chainer must call
// DestroyChainer first. Any exception from the construction becomes -4001 and leaves the pointer
// null.
int ZCTrelliqRack::CreateChainerObject()
{
    try
    {
        m_Chainer = new CZefraPlugin();
    }
    catch (...)
    {
        m_Chainer = nullptr;
        return -4001;
    }
    return eNoErr;
}

// Needs a chainer object and an engine. The rack passes itself as the listener, so notifications
// can arrive while the load is still running; m_Loading is raised for that time and lowered on
// every way out, exceptions included. An error is logged and returned, but the chainer object is
// kept: the caller decides whether to destroy it.
ZTErr ZCTrelliqRack::LoadChainer(const CPluginInfoInterface& component, bool withSampleRate)
{
    const eOGLTextureMode textureMode =
        m_Engine->ShareContexts() ? eOGLTexturesShared : eOGLTexturesNotShared;
    m_Loading = true;
    ZTErr err = eNoErr;
    try
    {
        if (withSampleRate)
        {
            const double rate = m_Engine->GetCurrentSampleRate();
            // With no rate known yet the chainer is loaded at 44100; a rate of 48000.0 is passed
            // as 48000.
            err = m_Chainer->Loader()->Load(component, this, rate != 0 ? static_cast<int>(rate) : 44100,
                                            textureMode);
        }
        else
            err = m_Chainer->Loader()->Load(component, this, textureMode);
        if (err == eNoErr)
            m_Chainer->Core()->SetPluginInfo(kSetPluginInfoType_LowMemorySystem.GetCode(),
                                             m_Engine->IsRunningOnHarlenConsole(), 0L);
    }
    catch (...)
    {
        m_Loading = false;
        throw;
    }
    m_Loading = false;
    if (err != eNoErr)
        Log("Loader()->Load() failed, Failed to load", __LINE__);
    return err;
}

// May be called repeatedly or without a chainer, as deleting null does nothing. Clearing the
// pointer is what makes the null checks in the other methods work.
void ZCTrelliqRack::DestroyChainer()
{
    delete m_Chainer;
    m_Chainer = nullptr;
    m_ViewerShown = false;
}

void ZCTrelliqRack::Log(const char* text, int line) const
{
    if (m_Engine != nullptr)
        m_Engine->LogString(3, text, kRackSource, line);
}

// The audio goes first, because the device connection runs the chainer's process function and
// memory, which must not be freed under it. The two halves have their own try blocks, so a failure
// in the audio part does not keep the chainer from being destroyed, and no exception leaves the
// destructor.
ZCTrelliqRack::~ZCTrelliqRack()
{
    const bool dummy = m_AllocationIndex == -1 && m_Callback == nullptr;
    try
    {
        DisconnectAudio();
        if (m_OutputChannel != -1)
        {
            // ClearNativeOutputBuffers takes its channel by reference and may write to it, so it
            // gets a copy.
            int channel = m_OutputChannel;
            ClearNativeOutputBuffers(channel, false);
        }
    }
    catch (...)
    {
        Log("Exception occured in destructor of ZCTrelliqRack class", __LINE__);
    }
    try
    {
        if (!dummy && m_Engine != nullptr)
            m_Engine->OnRackBeingDeleted(this);
        DestroyChainer();
    }
    catch (...)
    {
        Log("Exception occured in destructor of ZCTrelliqRack class", __LINE__);
    }
    m_Tag = 0;
}

// Call this before the member itself changes: the undo record is read from the current members,
// and the change is applied only to the redo copy. Muting an unmuted rack thus records mute false
// for undo and true for redo. The engine must not be null.
void ZCTrelliqRack::RecordSettingUndo(int undoId, const std::function<void(ZCTQ_RACK_INFO&)>& change)
{
    ZCTQ_RACK_INFO undo, redo;
    GetRackInfo(&undo);
    redo = undo;
    change(redo);
    m_Engine->RecordRackUndo(this, undoId, undo, redo);
}

unsigned ZCTrelliqRack::DoCallback(int reason, void* data)
{
    return m_Callback != nullptr ? m_Callback(this, m_Context, reason, data) : 0;
}

// Settings.

int ZCTrelliqRack::SetRackName(const char* name)
{
    if (name == nullptr)
        return -1;
    // The name is kept NUL-terminated: at most 63 characters, and the cut name is what is compared.
    char cut[64] = {0};
    std::strncpy(cut, name, sizeof cut - 1);
    // Comparing the cut text keeps long names stable: setting the same 80-character name twice
    // changes the rack once, since the second call compares equal 63-character texts.
    if (std::strncmp(cut, m_Name, sizeof m_Name) != 0)
    {
        RecordSettingUndo(10, [&](ZCTQ_RACK_INFO& redo) { std::memcpy(redo.name, cut, sizeof redo.name); });
        std::memcpy(m_Name, cut, sizeof m_Name);
        m_Engine->SetSessionDirty(true);
        const std::string text(m_Name);
        WriteToSession(m_Engine, [&](tq_session::TQSession& s) { s.i_set_rack_name(m_RackIndex, text); });
        // The index itself travels in the pointer argument; it is not an address to read from.
        m_Engine->DoCallback(TQC_REASON_RackNameChanged,
                             reinterpret_cast<void*>(static_cast<intptr_t>(m_RackIndex)));
    }
    // The engine is told even when the name has not changed.
    m_Engine->OnRackNameChanged(this);
    return eNoErr;
}

// The new index must be 0 or more; the -1 of an unnumbered rack cannot be set again through here.
int ZCTrelliqRack::SetRackIndex(int index, bool recordUndo)
{
    if (index < 0)
        return -1;
    if (index == m_RackIndex)
        return eNoErr;
    if (recordUndo)
    {
        ZCTQ_RACK_INFO undo, redo;
        GetRackInfo(&undo);
        redo = undo;
        // In both records rackIndex says where the rack is found and monitor where it goes. Moving
        // from 2 to 5 gives an undo of 5 and 2, and a redo of 2 and 5.
        undo.rackIndex = index;
        undo.monitor = m_RackIndex; // the old index travels at offset 132
        redo.monitor = index;
        m_Engine->RecordRackUndo(this, 9, undo, redo);
    }
    m_RackIndex = index;
    // The session finds the rack by its access id here, since the index is the very thing that
    // changes.
    WriteToSession(m_Engine, [&](tq_session::TQSession& s) { s.i_update_rack_index(m_AccessId, index); });
    UpdateHotPlugins();
    return eNoErr;
}

int ZCTrelliqRack::SetRackGroup(int group)
{
    if (group < -1 || group > 15)
        return -1;
    if (group != m_Group)
    {
        WriteToSession(m_Engine, [&](tq_session::TQSession& s) { s.i_set_rack_group(m_RackIndex, group); });
        RecordSettingUndo(12, [&](ZCTQ_RACK_INFO& redo) { redo.group = group; });
        m_Group = group;
        // This follows the assignment, so an engine that asks the rack for its group gets the new
        // one.
        m_Engine->OnRackLatencyInputsChanged(this);
        m_Engine->SetSessionDirty(true);
    }
    return eNoErr;
}

int ZCTrelliqRack::SetRackMonitor(int channel)
{
    // Channel 0 stands for the engine's left monitor channel. It is resolved before the
    // comparison, so m_Monitor holds the real channel and repeating 0 changes nothing while that
    // channel stays the same.
    const int value = channel == 0 ? m_Engine->GetAudioParams().LeftMonitor : channel;
    if (value != m_Monitor)
    {
        m_Monitor = value;
        m_Engine->SetSessionDirty(true);
    }
    return eNoErr;
}

// The undo record is taken while m_Active is still old, and the input state is updated once it is
// new. Without a chainer the flag, session and wiring change all the same and the result is 0;
// otherwise the result is the chainer's, and the new flag stays whatever it says.
int ZCTrelliqRack::SetRackActive(bool active, bool recordUndo, bool cleanBuffers)
{
    if (active == m_Active)
        return eNoErr;
    if (recordUndo)
    {
        RecordSettingUndo(14, [&](ZCTQ_RACK_INFO& redo) { redo.active = active; });
    }
    WriteToSession(m_Engine, [&](tq_session::TQSession& s) { s.i_set_rack_active(m_RackIndex, active); });
    ApplyActivationWiring(active, cleanBuffers);
    m_Active = active;
    UpdateChainerInputConnectedState(false, false);
    int err = eNoErr;
    if (m_Chainer != nullptr)
        err = m_Chainer->Core()->SetProcessActive(active);
    m_Engine->SetSessionDirty(true);
    return err;
}

// The chainer is asked first, so a refusal leaves the flag, undo list and session as they were.
// The undo record must come before m_Bypass changes, and the preset write after SetBypass, because
// it reads the preset back from the chainer.
int ZCTrelliqRack::SetRackBypass(bool bypass, bool recordUndo)
{
    if (m_Chainer == nullptr)
        return -1;
    if (bypass == m_Bypass)
        return eNoErr;
    const int err = m_Chainer->Core()->SetBypass(bypass);
    if (err != eNoErr)
    {
        Log("m_pPlugin->Core()->SetBypass() failed", __LINE__);
        return err;
    }
    if (recordUndo)
    {
        RecordSettingUndo(5, [&](ZCTQ_RACK_INFO& redo) { redo.bypass = bypass; });
    }
    WriteRackPresetNow();
    m_Bypass = bypass;
    return eNoErr;
}

int ZCTrelliqRack::SetRackMute(bool mute, bool recordUndo)
{
    if (m_Chainer == nullptr)
        return -1;
    if (mute == m_Mute)
        return eNoErr;
    if (recordUndo)
    {
        RecordSettingUndo(6, [&](ZCTQ_RACK_INFO& redo) { redo.mute = mute; });
    }
    m_Chainer->Core()->SetMute(mute);
    m_Mute = mute;
    // Written after SetMute, so that the preset read back from the chainer is the one that follows
    // the change.
    WriteRackPresetNow();
    return eNoErr;
}

int ZCTrelliqRack::SetRackRecallSafe(bool recallSafe)
{
    if (recallSafe != m_RecallSafe)
    {
        WriteToSession(m_Engine,
                       [&](tq_session::TQSession& s) { s.i_set_rack_recall_safe(m_RackIndex, recallSafe); });
        RecordSettingUndo(8, [&](ZCTQ_RACK_INFO& redo) { redo.recallSafe = recallSafe; });
        m_RecallSafe = recallSafe;
    }
    return eNoErr;
}

int ZCTrelliqRack::SetRackLatency(int samples)
{
    if (m_Chainer == nullptr)
        return -1;
    if (samples == m_Latency)
        return eNoErr;
    m_Latency = samples;
    return m_Chainer->Core()->SetDelay(samples);
}

int ZCTrelliqRack::GetRackMinimalLatency(int* out)
{
    if (m_Chainer == nullptr || out == nullptr)
        return -1;
    ZCDelayInfo info{};
    const int err = m_Chainer->Core()->GetDelayInfo(info);
    // On failure the caller's value is left untouched.
    if (err == eNoErr)
        *out = info.fValues[0];
    return err;
}

// A mode is a separate chainer component, so changing it replaces the whole chainer: the preset is
// read from the old one, the audio is disconnected, the new one is loaded, and then preset,
// sampling rate, wiring and open viewer are restored. The current mode returns 0 before the range
// check, so even a number outside 1 to 3 is accepted if the rack already has it.
int ZCTrelliqRack::SetRackMode(int mode)
{
    if (mode == m_Mode)
        return eNoErr;
    if (mode < 1 || mode > 3)
        return -1;
    // Holds the engine's rack mutex until the method ends, through each of the early returns and
    // any exception.
    struct Lock
    {
        zxThread::ThreadMutexInited& mutex;
        explicit Lock(zxThread::ThreadMutexInited& m) : mutex(m) { mutex.obtain(); }
        ~Lock() { mutex.release(); }
    } lock(m_Engine->RackMutex());
    try
    {
        Utils::ZCStMemObj chain;
        chain.ReservePtr(kChainPresetReserve);
        if (m_Chainer != nullptr)
        {
            // The slot is remembered only if its window is showing now; it is reopened at the end.
            if (IsPluginDisplayed())
                m_SlotToReopen = m_SelectedSlot;
            int none = -1;
            m_Chainer->Core()->SetChainerInfo(kSelectorSelectSlot, &none);
            m_Chainer->Preset()->GetPreset(chain);
        }
        // Disconnect before destroying: the connection still refers to this chainer's process
        // function and memory.
        DisconnectAudio();
        DestroyChainer();
        if (CreateChainerObject() != eNoErr)
        {
            Log("Unalble to create new plugin, Failed to allocate memory", __LINE__);
            return -4001;
        }
        // Holds the mode that is really used. If going from 2 to 3 fails, it falls back to 2, and
        // both the session and m_Mode get 2. The result may still be 0, so GetRackMode is what
        // tells the outcome.
        int applied = mode;
        const CZefraPluginInfo* component = m_Engine->GetChainerInfo(mode);
        if (component == nullptr || LoadChainer(*component, false) != eNoErr)
        {
            DestroyChainer();
            if (CreateChainerObject() != eNoErr)
            {
                Log("Unalble to create new plugin, Failed to allocate memory", __LINE__);
                return -4001;
            }
            applied = m_Mode;
            if (const CZefraPluginInfo* current = m_Engine->GetChainerInfo(m_Mode))
                LoadChainer(*current, false);
        }
        const int viewerErr = m_Chainer->Viewer()->Init(nullptr);
        if (viewerErr != eNoErr)
        {
            Log("Viewer()->Init() failed,Failed to connect UI", __LINE__);
            return viewerErr;
        }
        m_ViewerShown = false;
        m_Chainer->Viewer()->SetNumUpdatesPerSecond(g_ChainerRefreshRate);
        WriteToSession(m_Engine, [&](tq_session::TQSession& s)
                       { s.i_set_rack_mode(m_RackIndex, static_cast<tq_session::ZERackMode>(applied)); });
        // Nothing is put back when the rack had no chainer to read a preset from.
        if (chain.GetPtrSize() > 0)
            SetPreset(chain);
        // Needed because LoadChainer was called without a sample rate here.
        UpdatePluginSamplingRate();
        ReadAutomatableControls();
        // The new chainer has been given no delay yet. If the old 64 were kept, SetRackLatency(64)
        // would see no change and return without passing it on.
        m_Latency = 0;
        m_Engine->OnRackLatencyInputsChanged(this);
        m_Mode = applied;
        int result = eNoErr;
        // Audio comes back only for a rack that has both an input and an output channel.
        if (m_InputChannel != -1 && m_OutputChannel != -1)
            result = ConnectAudio();
        m_Engine->OnRackPluginTypesChanged(this, true);
        m_Engine->SetSessionDirty(true);
        bool enabled = false;
        // If the remembered slot no longer holds an enabled plug-in, the first enabled one is
        // opened instead; an empty rack opens none.
        if (m_SlotToReopen != -1 && IsPluginEnabled(m_SlotToReopen, &enabled) == eNoErr && enabled)
            OpenPlugUI(m_SlotToReopen);
        else
        {
            int first = -1;
            GetFirstEnabledPluginIndex(&first);
            if (first != -1)
                OpenPlugUI(first);
        }
        m_SlotToReopen = -1;
        return result;
    }
    catch (...)
    {
        return -1;
    }
}

int ZCTrelliqRack::GetRackInfo(ZCTQ_RACK_INFO* out) const
{
    if (out == nullptr)
        return -1;
    // Clears padding and unset fields too, since GetRackInfoAsMemObj copies the record out byte by
    // byte.
    std::memset(out, 0, sizeof *out);
    std::memcpy(out->name, m_Name, sizeof out->name);
    out->rackIndex = m_RackIndex;
    out->group = m_Group;
    out->mode = m_Mode;
    out->reserved76 = 0;
    out->reserved80 = -1;
    out->reserved84 = -1;
    out->inputChannel = m_InputChannel;
    out->outputChannel = m_OutputChannel;
    out->active = m_Active;
    out->bypass = m_Bypass;
    out->mute = m_Mute;
    out->monitor = m_Monitor;
    out->recallSafe = m_RecallSafe;
    out->latency = m_Latency;
    out->sideChainChannel = m_SideChainChannel;
    out->sideChainMono = m_SideChainMono;
    out->sideChainListen = m_SideChainListen;
    return eNoErr;
}

// Both blocks receive the same current record. If the first copy fails, redo is not touched.
int ZCTrelliqRack::GetRackInfoAsMemObj(Utils::ZCStMemObj& undo, Utils::ZCStMemObj& redo) const
{
    ZCTQ_RACK_INFO info;
    GetRackInfo(&info);
    const int err = undo.Assign(&info, static_cast<unsigned long>(sizeof info));
    return err != eNoErr ? err : redo.Assign(&info, static_cast<unsigned long>(sizeof info));
}

int ZCTrelliqRack::GetRackState(int selector, bool* out) const
{
    if (out == nullptr)
        return -1;
    switch (selector)
    {
    case 1:
        *out = m_Active;
        break;
    case 2:
        *out = m_Bypass;
        break;
    case 3:
        *out = m_Mute;
        break;
    case 4:
        *out = m_RecallSafe;
        break;
    // An unknown selector counts as success and answers false.
    default:
        *out = false;
        break;
    }
    return eNoErr;
}

int ZCTrelliqRack::GetPreset(Utils::ZCStMemObj& preset)
{
    return m_Chainer != nullptr ? m_Chainer->Preset()->GetPreset(preset) : -1;
}

// m_Loading is raised while the chainer applies the preset, so code reached through its
// notifications can tell a load from an edit. Exceptions become -1, which also makes sure the flag
// is lowered again.
int ZCTrelliqRack::SetPreset(const Utils::ZCStConstMemObj& preset)
{
    if (m_Chainer == nullptr)
        return -1;
    m_Loading = true;
    int err = -1;
    try
    {
        err = m_Chainer->Preset()->SetPreset(preset);
    }
    catch (...)
    {
        err = -1;
    }
    m_Loading = false;
    return err;
}

int ZCTrelliqRack::GetChildChunk(Utils::ZCStMemObj& preset, int slot)
{
    return m_Chainer != nullptr ? m_Chainer->Preset()->GetChildPreset(preset, static_cast<unsigned>(slot))
                                : -1;
}

int ZCTrelliqRack::UpdatePluginSamplingRate()
{
    // A rate of 0, or no engine to ask, means there is nothing to pass on and counts as success.
    const double rate = m_Engine != nullptr ? m_Engine->GetCurrentSampleRate() : 0.0;
    if (m_Chainer == nullptr || rate == 0.0)
        return eNoErr;
    return m_Chainer->Core()->SetSampleRate(rate);
}

int ZCTrelliqRack::ReadAutomatableControls()
{
    // Cleared first, so that without a chainer the list is empty and not left over from an earlier
    // one.
    m_AutomatableControls.clear();
    return m_Chainer != nullptr ? m_Chainer->Automation()->GetAutomatableControlsList(m_AutomatableControls)
                                : -1;
}

// The idle pass and the deferred preset writes.

int ZCTrelliqRack::DoIdle()
{
    if (m_Callback == nullptr)
        return eNoErr; // the dummy rack shows nothing and stores nothing
    UpdatePluginViewer(false);
    if (m_RackPresetCountdown > 0)
    {
        if (--m_RackPresetCountdown == 0)
            UpdateRackPresetInDB();
        // Slot countdowns stand still while the rack's runs. With the rack at 2 and a slot at 1,
        // the rack is written on the second pass and the slot on the third.
        return eNoErr;
    }
    for (int slot = 0; slot < 8; ++slot)
        if (m_SlotPresetCountdown[slot] > 0 && --m_SlotPresetCountdown[slot] == 0)
            UpdatePluginPresetinDB(slot);
    return eNoErr;
}

// Writes at once what DoIdle would have written later, rack first, then slots, all in one call.
// Clearing the countdowns keeps DoIdle from writing them again. The results of the writes are not
// passed on.
int ZCTrelliqRack::FlushPendingPresetUpdateToDB()
{
    if (m_RackPresetCountdown > 0)
    {
        UpdateRackPresetInDB();
        m_RackPresetCountdown = 0;
    }
    for (int slot = 0; slot < 8; ++slot)
        if (m_SlotPresetCountdown[slot] > 0)
        {
            UpdatePluginPresetinDB(slot);
            m_SlotPresetCountdown[slot] = 0;
        }
    return eNoErr;
}

// Drops the pending slot writes without storing them; a pending write of the whole rack stays due.
void ZCTrelliqRack::ResetUpdatePluginPresetInDBCount()
{
    for (int& countdown : m_SlotPresetCountdown)
        countdown = 0;
}

// Leaves m_RackPresetCountdown alone, so a deferred write already pending still takes place.
int ZCTrelliqRack::WriteRackPresetNow()
{
    return UpdateRackPresetInDB();
}

// The chainer's preset is parsed as XML and written out again as text, so one that cannot be read
// or parsed returns -1 and leaves the stored preset as it was.
int ZCTrelliqRack::UpdateRackPresetInDB()
{
    Utils::ZCStMemObj chain;
    chain.ReservePtr(kChainPresetReserve);
    if (GetPreset(chain) != eNoErr)
        return -1;
    try
    {
        XML::CXMLElement root;
        XML::CXMLTreeBuilder tree(root);
        if (tree.BuildFromSingleBuffer(chain.GetPtr(), chain.GetPtrSize()) != eNoErr)
            return -1;
        std::string text;
        tree.WriteToString(text);
        WriteToSession(m_Engine, [&](tq_session::TQSession& s) { s.i_set_rack_preset(m_RackIndex, text); });
    }
    catch (...)
    {
        return -1;
    }
    // Reached only after a successful parse; without a session the write above is skipped, but the
    // snapshot is still marked.
    m_Engine->SetSnapshotDirty(true, true);
    return eNoErr;
}

int ZCTrelliqRack::UpdatePluginPresetinDB(int slot)
{
    Utils::ZCStMemObj preset;
    const int err = GetChildChunk(preset, slot);
    if (err != eNoErr)
        return err;
    // A std::string must not be built from a null pointer, so an empty block goes in as "". The
    // size is passed along, so the text need not end in a NUL.
    const std::string text(preset.GetPtr() != nullptr ? preset.GetPtr() : "", preset.GetPtrSize());
    WriteToSession(m_Engine, [&](tq_session::TQSession& s) { s.i_set_plug_preset(m_RackIndex, slot, text); });
    return eNoErr;
}

// Process-API selection.

bool ZCTrelliqRack::IsDummyRack() const
{
    // Judged by the component that is loaded, not by the allocation index, so a dummy rack whose
    // load failed answers false.
    return m_Chainer != nullptr &&
           static_cast<uint32_t>(m_Chainer->Core()->GetZefraComponentInfo().m_ComponentSubType) ==
               kDummyChainerSubType;
}

int ZCTrelliqRack::SetSelectedZpapis(const Utils::ZCStMemObj& list, bool rescan)
{
    if (m_Chainer == nullptr)
        return -1;
    // Marks the rack as loading while the chainer takes the new selection, as SetPreset does for a
    // preset.
    m_Loading = true;
    const int err = m_Chainer->Loader()->SetSelectedZpapis(list, rescan);
    m_Loading = false;
    return err;
}

int ZCTrelliqRack::GetPluginsPathForZpapi(const Utils::ZCStMemObj& request, ZCFixedString<1023>& path)
{
    if (m_Chainer == nullptr)
        return -1;
    return m_Chainer->Loader()->GetPluginsPathForZpapi(request, path);
}

int ZCTrelliqRack::RescanPlugins()
{
    if (m_Chainer == nullptr)
        return -1;
    // A rescan counts as loading too, so IsLoading answers true to anything the chainer calls
    // meanwhile.
    m_Loading = true;
    const int err = m_Chainer->Loader()->RescanPlugins();
    m_Loading = false;
    return err;
}
