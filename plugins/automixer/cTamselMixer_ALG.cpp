// cTamselMixer_ALG: channel and group logic, host messages and the engine's plug-in information.
#include "plugins/automixer/cTamselMixer_ALG.h"

#include "plugins/automixer/CTextEntry.h"
#include "plugins/automixer/TamselMixerGUI.h"
#include "plugins/automixer/ZCTamselMixerGUIInterface.h"

#include "pluginapi/ZPPluginAPIConstants.h"
#include "pluginapi/ZSTamselRackEntry.h"

#include <cstdint>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{
// Holds the automixer logic that does not depend on the channel count and leaves the coefficient
// words to the virtual Set operations. Host information enters through the SetPluginInfo methods,
// which change members or channel names and, where the signal processing is affected, collect
// buffers from the Set operations and send them. Mute and bypass answers are computed from the
// active setup's parameters at each call, so there is no cached result to refresh. A full update
// runs the Set operations with sending off.
constexpr int kExecute = 0;
}

// View and output offset start at -1, meaning nothing has been set yet; offset 0 would look like a
// real value.
cTamselMixer_ALG::cTamselMixer_ALG(const ZefraComponentInfo& info, ZTResContainerType& container)
    : cALGORITHM(info, container), m_TamselGUI(nullptr), m_LastView(-1), m_HostAudioOn(true),
      m_PresetLoaded(false), m_OutputOffset(-1)
{
    SetNumInputs(2);
    SetNumOutputs(2);
    SetCoefsOfs(0);
    SetStatesOfs(0);
    ChangeActiveSetup(eSetupA);
}

// Parameter helpers.

int cTamselMixer_ALG::GroupOf(int channel) const
{
    // The result is not range-checked here, so callers compare it with GetNumGroups() before using
    // it as an index.
    return static_cast<int>(P(ChannelParam(kBlockGroup, channel)));
}

void cTamselMixer_ALG::SetParamValue(unsigned long index, double value, int mark)
{
    sCONTROL_PARAM* param = GetParam(index);
    if (param == nullptr)
        return;
    const int setup = GetActiveSetup();
    param->realWorld[setup] = value;
    // Without an inverse scale function the state cannot be derived from the value, so it keeps
    // its old content.
    if (param->inverseScaleFunc != nullptr)
        param->state[setup] = param->RealWorldToState(value);
    param->updateFlag = mark;
}

// Unlike SetParamValue this leaves updateFlag alone, so a caller that needs the parameter marked
// must do so itself.
void cTamselMixer_ALG::SetBothSetups(unsigned long index, double value)
{
    sCONTROL_PARAM* param = GetParam(index);
    if (param == nullptr)
        return;
    for (int setup = 0; setup < kNumPluginSetups; ++setup)
    {
        param->realWorld[setup] = value;
        if (param->inverseScaleFunc != nullptr)
            param->state[setup] = param->RealWorldToState(value);
    }
}

void cTamselMixer_ALG::SetDisabled(unsigned long index, bool disabled)
{
    if (sCONTROL_PARAM* param = GetParam(index))
        param->UpdateDisabledMode(disabled, static_cast<EPluginSetup>(GetActiveSetup()));
}

// Channel and group logic.

bool cTamselMixer_ALG::IsChannelMuted(int channel) const
{
    // Bypass is tested first because it outranks group mute, override and the channel's own mute
    // mode.
    if (P(ChannelParam(kBlockBypass, channel)) != 0)
        return false;
    const int group = GroupOf(channel);
    // A channel outside the three groups follows no group switch.
    const bool inGroup = group >= 0 && group < GetNumGroups();
    const bool groupMuted = inGroup && P(kGroupMute + unsigned(group)) == 1;
    if (inGroup && P(kGroupOverride + unsigned(group)) != 0)
    {
        // Override replaces the channel's own mode: members follow the group mute alone and
        // non-members go silent. With override on and group mute off, a member in mode 2 is still
        // heard, while a non-member in mode 1 is muted.
        if (P(ChannelParam(kBlockMember, channel)) != 0)
            return groupMuted;
        return true;
    }
    return groupMuted || P(ChannelParam(kBlockMode, channel)) == 2;
}

bool cTamselMixer_ALG::IsChannelBypassed(int channel) const
{
    if (P(ChannelParam(kBlockBypass, channel)) != 0)
        return true;
    // Mute is settled before the mode, so a channel is never both muted and bypassed: a manual
    // channel (mode 0) in a muted group reports muted, not bypassed.
    if (IsChannelMuted(channel))
        return false;
    if (P(ChannelParam(kBlockMode, channel)) == 0)
        return true;
    const int group = GroupOf(channel);
    const bool inGroup = group >= 0 && group < GetNumGroups();
    // A member of an overridden group counts as bypassed even in auto mode; without override, an
    // auto channel gives false here.
    return inGroup && P(kGroupOverride + unsigned(group)) != 0 && P(ChannelParam(kBlockMember, channel)) != 0;
}

bool cTamselMixer_ALG::IsChannelConnected(int channel) const
{
    ZCFixedString<127> text;
    GetParamValueString(ChannelParam(kBlockName, channel), text);
    const ZCFixedString<31> name(text.c_str());
    return !name.empty();
}

void cTamselMixer_ALG::AreGroupsSelected(std::vector<bool>& used) const
{
    used.assign(size_t(GetNumGroups()), false);
    for (int c = 0; c < GetNumChannels(); ++c)
    {
        const int group = GroupOf(c);
        // The range test protects the vector index; a channel with group 3 of three marks nothing.
        if (group >= 0 && group < GetNumGroups())
            used[size_t(group)] = true;
    }
}

void cTamselMixer_ALG::EnableDisableMuteOverride()
{
    std::vector<bool> used;
    AreGroupsSelected(used);
    for (int g = 0; g < GetNumGroups(); ++g)
    {
        const bool inUse = used[size_t(g)];
        // Mute and override lock each other out: with mute 1 and override 0, the override control
        // is disabled and mute stays usable to undo it. A group without channels has both
        // disabled.
        SetDisabled(kGroupOverride + unsigned(g), !inUse || P(kGroupMute + unsigned(g)) != 0);
        SetDisabled(kGroupMute + unsigned(g), !inUse || P(kGroupOverride + unsigned(g)) != 0);
    }
}

// Host messages.

void cTamselMixer_ALG::SendHostMessage(unsigned subCode, void* data)
{
    // The sub-code travels as the pointer's value, not as an address, so the receiver must not
    // dereference it.
    CallExecCallBack(kHostMessageSelector, reinterpret_cast<void*>(static_cast<uintptr_t>(subCode)), data,
                     nullptr);
}

void cTamselMixer_ALG::SendHostFlagMessage(unsigned subCode, bool flag)
{
    int32_t word = 0;
    std::memcpy(&word, &flag, sizeof flag);
    SendHostMessage(subCode, &word);
}

void cTamselMixer_ALG::MaximizeTamselWindow()
{
    SendHostMessage(kMessageMaximize, nullptr);
}

// Plug-in information.

int cTamselMixer_ALG::SetPluginInfo_bool(unsigned selector, bool value, long)
{
    if (selector == TQTAMSEL::kSetPluginInfo_HostAudioOn.GetCode())
        m_HostAudioOn = value;
    return 0;
}

int cTamselMixer_ALG::SetPluginInfo_int32_t(unsigned selector, int value, long)
{
    if (selector == TQTAMSEL::kSetPluginInfo_WindowSize.GetCode())
    {
        if (m_TamselGUI != nullptr)
            m_TamselGUI->ShowMaximizeButton(value);
    }
    else if (selector == TQTAMSEL::kSetPluginInfo_OutputOffset.GetCode())
    {
        // Stored before the call, since SetIOOffset receives only the send flag and not the new
        // offset.
        m_OutputOffset = value;
        BUFFER_HEADER* buffer = SetIOOffset(true);
        SendAndFreeBuffers(buffer, kExecute, true);
    }
    return 0;
}

void cTamselMixer_ALG::RenameFromEntry(const void* data, bool secondChannelToo)
{
    TQTAMSEL::sTamselRackEntry entry;
    // Works on a copy, so forcing the terminator below never writes into the host's data and the
    // name is bounded even if it arrives unterminated.
    std::memcpy(&entry, data, sizeof entry);
    entry.fName[sizeof entry.fName - 1] = 0;
    const ZCFixedString<127> name(entry.fName);
    const int first = entry.fChannel;
    const int count = secondChannelToo && entry.fNumChannels == 2 ? 2 : 1;
    for (int i = first; i < first + count; ++i)
        if (i >= 0 && i < kMaxRackChannels)
        {
            SetParamValueString(ChannelParam(kBlockName, i), name);
            SetParamToUpdateFlag(ChannelParam(kBlockName, i), 1);
        }
}

int cTamselMixer_ALG::SetPluginInfo_struct(unsigned selector, void* value, long)
{
    if (value != nullptr && selector == TQTAMSEL::kSetPluginInfo_TamselSingleRack.GetCode())
        RenameFromEntry(value, true);
    else if (value != nullptr && selector == TQTAMSEL::kSetPluginInfo_TamselAllRacks.GetCode())
    {
        // The engine's entries are channel i's at i; each names its own channel only.
        const char* entries = static_cast<const char*>(value);
        // Covers all 64 slots even in a 32-channel mixer, because the parameter blocks are 64 wide
        // for either variant; the host must therefore supply 64 entries.
        for (int i = 0; i < kMaxRackChannels; ++i)
        {
            TQTAMSEL::sTamselRackEntry entry;
            std::memcpy(&entry, entries + size_t(i) * sizeof entry, sizeof entry);
            entry.fChannel = i;
            RenameFromEntry(&entry, false);
        }
    }
    // Names decide IsChannelConnected, so the per-channel words are rebuilt after a rename.
    // Chaining the four results lets them go out in a single send.
    BUFFER_HEADER* chain = SetAllBypass(true);
    chain = ChainBufs(chain, SetAllRSumGains(true));
    chain = ChainBufs(chain, SetAllWeights(true));
    chain = ChainBufs(chain, SetAllMute(true));
    SendAndFreeBuffers(chain, kExecute, true);
    return 0;
}

// Whole-algorithm hooks.

cALGORITHM::BUFFER_HEADER* cTamselMixer_ALG::UpdateAlgSelf()
{
    // Sending is off throughout, so these calls only write the active setup's coefficient block
    // and there are no buffers to return.
    SetOn(false);
    SetIOOffset(false);
    SetWeighting(false);
    SetLeak(false);
    SetAtt(false);
    SetRel(false);
    SetBypassTc(false);
    SetAllRSumGains(false);
    SetAllWeights(false);
    SetAllBypass(false);
    SetAllMute(false);
    UpdateMeterScales();
    UpdateOverviewParams();
    MarkAllManAutoMuteImagesForUpdate();
    return nullptr;
}

cALGORITHM::BUFFER_HEADER* cTamselMixer_ALG::InitAlgSelf()
{
    SetParamToUpdateFlag(ChannelParam(kBlockGainMeter, 0), 1);
    SetParamToUpdateFlag(ChannelParam(kBlockInputPeak, 0), 1);
    SetParamToUpdateFlag(ChannelParam(kBlockOutputPeak, 0), 1);
    // The buffer covers the whole internal state area, starting at the states offset; the initial
    // states are written straight into it. If allocation fails, the null or empty buffer is
    // returned unfilled.
    const int words = GetDSPReqRes().fInternalX;
    BUFFER_HEADER* buffer = NewBuffer(0, GetMemOperationWrite(), 0, GetStatesOfs(), words, 0);
    if (buffer != nullptr && buffer->data != nullptr)
        GetInitialStates(reinterpret_cast<char*>(buffer->data));
    return buffer;
}

int cTamselMixer_ALG::InitDefaultGUISelf(ZCAlgorithmGUIInterface*)
{
    // The disabled flags depend on current parameter values, so they are recomputed for a new GUI.
    EnableDisableMuteOverride();
    MarkAllManAutoMuteImagesForUpdate();
    return 0;
}

ZCAlgorithmGUIInterface* cTamselMixer_ALG::CreateGUI(ZTResContainerType& container)
{
    return new TamselMixerGUI(container,
                              reinterpret_cast<zxOGL::Draw::ZCNonSharedTexturesMaster*>(GetTexturesMaster()));
}

cControl_X* cTamselMixer_ALG::CreateSpecificControls(CStandardGUI_X* gui, const ZCFixedStringBase& className)
{
    return className == "TextEntry" ? new CTextEntry(gui) : nullptr;
}

int cTamselMixer_ALG::LoadFromPresetSelf(XML::CXMLElement*, EPluginSetup)
{
    // Only records that a preset was loaded; the element is not read here, and the flag stays set
    // until ClearPresetLoaded.
    m_PresetLoaded = true;
    return 0;
}
