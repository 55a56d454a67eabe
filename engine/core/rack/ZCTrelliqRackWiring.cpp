// A rack's audio wiring: its device channels, its chainer's places in the shared audio buffer, its
// process unit on the device connection and the muting of its outputs while the wiring changes.
#include "engine/core/rack/ZCTrelliqRack.h"

#include "audio/mixer/ZCMixerNativeAudioConnection.h"
#include "engine/core/core/ZCTrelliqCore.h"
#include "engineshared/mixmatrix/OfsetCalculator.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginCore.h"
#include "hosting/objects/CZefraPluginLoader.h"
#include "hosting/memory/ZCProcessMemoryNative.h"
#include "hosting/objects/ProcessObjects.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

using namespace zxZefraV9_7;

namespace
{
// Wires a rack to the audio device by giving its chainer places in the engine's shared buffer and
// putting its process unit on the device connection. A channel change runs through
// DisconnectAudio, the new settings and ConnectAudio, in that order, because the channels to leave
// are worked out from the current settings. Unconnected channels are pointed at dummy places
// rather than left dangling. BufferCleaningStart and BufferCleaningDone bracket changes that need
// silence and may nest, and m_AudioConnected tells whether the unit is on the connection.
const char* const kWiringSource = "engine/core/rack/ZCTrelliqRackWiring";

// How long the audio thread is given to render silence before offsets change.
constexpr std::chrono::milliseconds kBufferCleaningWait{200};

// The chainer-info selectors of the wiring.
constexpr unsigned kChainerInfoSideChainListen = 4;
constexpr unsigned kChainerInfoInputDisconnected = 19;

// The highest device channel of either device region.
constexpr int kLastDeviceChannel = 255;

// The processing group of every rack's process unit.
constexpr int kProcessUnitGroup = 0;

// The count and the wait time are shared by all racks, hence atomic.
std::atomic<int> g_BufferCleaningWaits{0};
std::atomic<long> g_BufferCleaningWaitMilliseconds{kBufferCleaningWait.count()};

// Channels a rack of the mode takes from the device and gives to it.
int InputsOfMode(int mode)
{
    return mode == 2 ? 2 : 1;
}

// Together with InputsOfMode: mode 1 is one in and one out, mode 2 two and two, and mode 3 one in
// and two out.
int OutputsOfMode(int mode)
{
    return mode == 2 || mode == 3 ? 2 : 1;
}

// A first channel of `count` channels that stays inside the device regions, or -1 for none.
bool ChannelInRange(int first, int count)
{
    // With two channels, a first channel of 254 ends at 255 and fits, while 255 would need 256 and
    // is refused.
    return first == -1 || (first >= 0 && first + count - 1 <= kLastDeviceChannel);
}

} // namespace

// Blocks the calling thread for the whole wait, so it must not be called from the audio thread.
int ZCTrelliqRack::BufferCleaningSleep()
{
    ++g_BufferCleaningWaits;
    std::this_thread::sleep_for(std::chrono::milliseconds(g_BufferCleaningWaitMilliseconds.load()));
    return eNoErr;
}

// A negative value restores the default of 200 ms; 0 removes the delay. The setting holds for all
// racks.
void ZCTrelliqRack::SetBufferCleaningWait(long milliseconds)
{
    g_BufferCleaningWaitMilliseconds = milliseconds < 0 ? kBufferCleaningWait.count() : milliseconds;
}

int ZCTrelliqRack::BufferCleaningWaits()
{
    return g_BufferCleaningWaits.load();
}

// Only the outermost call mutes and waits; a nested one just raises the depth, even when it asks
// for a sleep. Each call needs a matching BufferCleaningDone, or the outputs stay muted.
int ZCTrelliqRack::BufferCleaningStart(bool sleep)
{
    if (m_BufferCleaningDepth++ != 0)
        return eNoErr;
    // The mute must come before the wait, which gives the audio thread time to render the silence.
    if (m_Chainer != nullptr)
        m_Chainer->Core()->SetOutputMute(true);
    if (sleep)
        BufferCleaningSleep();
    return eNoErr;
}

// A call without a matching start is ignored, so the depth cannot fall below zero.
int ZCTrelliqRack::BufferCleaningDone()
{
    if (m_BufferCleaningDepth <= 0)
        return eNoErr;
    // The decrement stands first in the condition so that it happens even without a chainer.
    // Outputs are unmuted only when the depth goes from 1 to 0.
    if (m_BufferCleaningDepth-- == 1 && m_Chainer != nullptr)
        m_Chainer->Core()->SetOutputMute(false);
    return eNoErr;
}

// With reset the caller's variable itself becomes -1, so a stale channel is cleared once and then
// forgotten. Without it the channel number is kept for further use.
void ZCTrelliqRack::ClearNativeOutputBuffers(int& channel, bool reset)
{
    if (channel == -1)
        return;
    if (m_Engine != nullptr)
        m_Engine->ClearNativeOutputBuffer(channel);
    if (reset)
        channel = -1;
}

// For input and output the arguments only say connected or not (-1); the channels themselves come
// from m_InputChannel and m_OutputChannel, which must be set beforehand. The sideChain argument,
// by contrast, is used as the first channel.
int ZCTrelliqRack::SetChainerOffsets(int input, int output, int sideChain, bool cleanBuffers, bool sleep,
                                     bool keepOutputs)
{
    if (m_Chainer == nullptr || m_Engine == nullptr)
        return -1;
    const MixMatrix::OfsetCalculator& layout = m_Engine->BufferLayout();
    // The slot of a channel, from the checked form only; a place outside the layout falls back to
    // the unconnected place of the same kind, so the audio thread never reads past the table.
    auto offset =
        [&](MixMatrix::LocationType type, int channel, MixMatrix::LocationType fallback, int fallbackChannel)
    {
        int slot = 0;
        // The test for a negative channel must come before the cast, which would turn -1 into a
        // huge unsigned number.
        if (channel >= 0 && layout.get_offset(MixMatrix::Location(type, 0, unsigned(channel)), slot))
            return slot;
        if (layout.get_offset(MixMatrix::Location(fallback, 0, unsigned(fallbackChannel)), slot))
            return slot;
        m_Engine->LogString(3, "Channel outside the shared audio buffer", kWiringSource, __LINE__);
        return 0;
    };
    if (cleanBuffers)
        BufferCleaningStart(sleep);
    CZefraPluginCore* core = m_Chainer->Core();
    const int sideChains = core->GetSideChainChannels();
    // The core's input count includes the side chains, so 4 inputs with 2 side chains leave 2 main
    // inputs.
    const int inputs = core->GetInputChannels() - sideChains;

    // At most two channels are placed; those the chainer does not have stay at -1.
    int in[2] = {-1, -1};
    for (int j = 0; j < inputs && j < 2; ++j)
        in[j] = input == -1 ? offset(MixMatrix::eDummyInput, j, MixMatrix::eDummyInput, 0)
                            : offset(MixMatrix::eDeviceInput, m_InputChannel + j, MixMatrix::eDummyInput, j);
    core->SetChainerInputsOffset(in[0], in[1]);

    if (!keepOutputs)
    {
        // Each allocation index owns two dummy outputs, so unconnected racks do not write over
        // each other: index 3 uses 6 and 7, index 4 uses 8 and 9.
        const int dummyBase = m_AllocationIndex * 2;
        int out[2] = {-1, -1};
        const int outputs = core->GetOutputChannels();
        for (int j = 0; j < outputs && j < 2; ++j)
            out[j] = output == -1 ? offset(MixMatrix::eDummyOutput, dummyBase + j, MixMatrix::eDummyOutput, j)
                                  : offset(MixMatrix::eDeviceOutput, m_OutputChannel + j,
                                           MixMatrix::eDummyOutput, dummyBase + j);
        // Output slots are prepared before the core is given them, so it is not pointed at a slot
        // that is still unprepared.
        for (int slot : out)
            m_Engine->PrepareBufferSlot(slot);
        core->SetChainerOutputsOffset(out[0], out[1]);
    }

    int side[2] = {-1, -1};
    for (int j = 0; j < sideChains && j < 2; ++j)
        side[j] = sideChain == -1 ? offset(MixMatrix::eDummyInput, j, MixMatrix::eDummyInput, 0)
                                  : offset(MixMatrix::eDeviceInput, sideChain + j, MixMatrix::eDummyInput, j);
    core->SetChainerSideChainOffset(side[0], side[1]);

    // Each allocation index owns four internal channels, so index 2 starts at 8. Only the first is
    // looked up; the loop below relies on the other three following it directly in the buffer.
    const int internal = offset(MixMatrix::eInternal, m_AllocationIndex * 4, MixMatrix::eInternal, 0);
    // The rings the rack's chain reads and writes are made resident here, before its first block.
    for (int slot : in)
        m_Engine->PrepareBufferSlot(slot);
    for (int slot : side)
        m_Engine->PrepareBufferSlot(slot);
    for (int j = 0; j < 4; ++j)
        m_Engine->PrepareBufferSlot(internal + j);
    core->SetChainerInternalChannelsOffset(internal);
    if (cleanBuffers)
        BufferCleaningDone();
    return eNoErr;
}

// Places the chainer by the current settings, without muting. A rack with no input channel is left
// as it is, and that counts as success.
int ZCTrelliqRack::SetChainerOffsetsAndNumOfSideChains()
{
    if (m_Chainer == nullptr || m_InputChannel == -1)
        return eNoErr;
    SetChainerOffsets(m_InputChannel, m_OutputChannel, m_SideChainChannel, false, true, false);
    // Two side chains are reported only for a stereo side chain in mode 2; modes 1 and 3 get one
    // even when the setting is stereo.
    const int count = m_SideChainChannel == -1 ? 0 : (m_Mode == 2 && !m_SideChainMono ? 2 : 1);
    return m_Chainer->Core()->SetChainerNumOfSideChains(count);
}

// Appends to the vectors without clearing them, and adds nothing for a mode outside 1 to 3. In
// mode 3, input 4 and output 6 add input 4 and outputs 6 and 7.
void ZCTrelliqRack::FillConnectionsArray(std::vector<int16_t>& inputs, std::vector<int16_t>& outputs,
                                         int input, int output) const
{
    if (m_Mode < 1 || m_Mode > 3)
        return;
    if (input != -1)
        for (int j = 0; j < InputsOfMode(m_Mode); ++j)
            inputs.push_back(int16_t(input + j));
    if (output != -1)
        for (int j = 0; j < OutputsOfMode(m_Mode); ++j)
            outputs.push_back(int16_t(output + j));
}

namespace
{
// The device inputs (main and side chain) and outputs a rack takes, by its mode and settings.
void DeviceChannelsOf(const ZCTrelliqRack& rack, std::vector<int16_t>& inputs, std::vector<int16_t>& outputs)
{
    rack.FillConnectionsArray(inputs, outputs, rack.GetInputChannel(), rack.GetOutputChannel());
    // Side-chain inputs follow the mono setting alone, not the mode: channel 8 in stereo adds 8
    // and 9.
    if (rack.GetSideChainChannel() != -1)
    {
        inputs.push_back(int16_t(rack.GetSideChainChannel()));
        if (!rack.GetSideChainMono())
            inputs.push_back(int16_t(rack.GetSideChainChannel() + 1));
    }
}
} // namespace

// A channel used as both main and side-chain input is added twice; the unregistering call builds
// the same list and removes it twice, so the two stay balanced.
int ZCTrelliqRack::RegisterForAudioChannelsFromDevice()
{
    if (m_Connection == nullptr)
        return eNoErr;
    std::vector<int16_t> inputs, outputs;
    DeviceChannelsOf(*this, inputs, outputs);
    for (int16_t channel : inputs)
        m_Connection->AddInputChannel(channel);
    for (int16_t channel : outputs)
        m_Connection->AddOutputChannel(channel);
    return eNoErr;
}

// Works out the channels from the settings as they are now, so it must run before the mode, a
// channel or the mono flag changes. Otherwise it would remove channels that were not added and
// leave the old ones registered.
int ZCTrelliqRack::UnregisterForAudioChannelsFromDevice()
{
    if (m_Connection == nullptr)
        return eNoErr;
    std::vector<int16_t> inputs, outputs;
    DeviceChannelsOf(*this, inputs, outputs);
    for (int16_t channel : inputs)
        m_Connection->RemoveInputChannel(channel);
    for (int16_t channel : outputs)
        m_Connection->RemoveOutputChannel(channel);
    return eNoErr;
}

// The chainer counts as disconnected when there is no input channel, when the rack is inactive, or
// when force is set, as DisconnectAudio does before taking the wiring down.
int ZCTrelliqRack::UpdateChainerInputConnectedState(bool force, bool)
{
    if (m_Chainer == nullptr)
        return eNoErr;
    const bool disconnected = m_InputChannel < 0 || !m_Active || force;
    // This selector carries the flag in the pointer value itself, 0 or 1; it is not an address to
    // read from.
    return m_Chainer->Core()->SetChainerInfo(kChainerInfoInputDisconnected,
                                             reinterpret_cast<void*>(static_cast<intptr_t>(disconnected)));
}

// Puts the rack's process unit on the connection. A rack without an input channel has nothing to
// connect and returns eNoErr; a missing device, connection or chainer gives -1.
int ZCTrelliqRack::ConnectAudio()
{
    if (m_InputChannel == -1)
        return eNoErr;
    if (m_Engine == nullptr || !m_Engine->HasSelectedAudioDevice() || m_Connection == nullptr ||
        m_Chainer == nullptr)
        return -1;
    // An existing connection is taken down first, so the same unit record is not added twice.
    if (m_AudioConnected)
        DisconnectAudio();
    // The offsets must be in place before the unit is added, or the first blocks could be
    // processed at the old places.
    SetChainerOffsetsAndNumOfSideChains();
    CPluginInterface::ProcessObjects* objects = m_Chainer->Loader()->GetProcessObjects();
    m_UnitRecord.memory = objects != nullptr ? objects->memory : nullptr;
    m_UnitRecord.processFunction = objects != nullptr ? objects->processFunction : nullptr;
    // The output channel given up in SetRackChannels would keep its last samples, so it is cleared
    // here and forgotten.
    ClearNativeOutputBuffers(m_StaleOutputChannel, true);
    m_Connection->AddProcessUnit(&m_UnitRecord, kProcessUnitGroup);
    m_Connection->SetMonitor(m_Monitor >= 0);
    // An inactive rack stays on the connection but disabled and without registered device
    // channels; ApplyActivationWiring adds both when it becomes active.
    if (!m_Active)
        m_Connection->Disable(&m_UnitRecord, kProcessUnitGroup);
    else
    {
        m_Connection->Enable(&m_UnitRecord, kProcessUnitGroup);
        RegisterForAudioChannelsFromDevice();
    }
    // This selector is given the address of a bool, unlike the input-disconnected one, so the
    // setting is passed through a local copy.
    bool listen = m_SideChainListen;
    m_Chainer->Core()->SetChainerInfo(kChainerInfoSideChainListen, &listen);
    const int result = m_Chainer->Core()->SetProcessActive(m_Active);
    m_AudioConnected = true;
    return result;
}

int ZCTrelliqRack::ConnectAudio(ZCMixerNativeAudioConnection* connection)
{
    m_Connection = connection;
    return ConnectAudio();
}

// Takes the wiring down in an order that keeps the audio thread away from changing places:
// processing stops, the outputs are muted for the wait, and only then is the unit disabled and the
// chainer moved to dummy places. A second call does nothing.
int ZCTrelliqRack::DisconnectAudio()
{
    if (!m_AudioConnected)
        return eNoErr;
    UpdateChainerInputConnectedState(true);
    if (m_Chainer != nullptr)
        m_Chainer->Core()->SetProcessActive(false);
    BufferCleaningStart(true);
    if (m_Connection != nullptr)
    {
        m_Connection->Disable(&m_UnitRecord, kProcessUnitGroup);
        // Only an active rack has registered its device channels, so an inactive one has none to
        // give back.
        if (m_Active)
            UnregisterForAudioChannelsFromDevice();
        ClearNativeOutputBuffers(m_StaleOutputChannel, true);
        // This asks for muting and a wait, but the start above already holds the depth at 1, so
        // neither happens a second time.
        SetChainerOffsets(-1, -1, -1, true, true, false);
        m_Connection->RemoveProcessUnit(&m_UnitRecord, kProcessUnitGroup);
    }
    m_AudioConnected = false;
    BufferCleaningDone();
    return eNoErr;
}

// Leaves the connection without muting or waiting and then forgets it, whatever argument is
// passed. ConnectAudio() returns -1 for a rack with an input until a connection is given again.
int ZCTrelliqRack::DisconnectAudio(ZCMixerNativeAudioConnection*)
{
    if (m_AudioConnected && m_Connection != nullptr)
    {
        SetChainerOffsets(-1, -1, -1, false, false, false);
        m_Connection->Disable(&m_UnitRecord, kProcessUnitGroup);
        if (m_Active)
            UnregisterForAudioChannelsFromDevice();
        m_Connection->RemoveProcessUnit(&m_UnitRecord, kProcessUnitGroup);
        m_AudioConnected = false;
    }
    m_Connection = nullptr;
    return eNoErr;
}

int ZCTrelliqRack::SetRackChannels(int, int input, int, int output)
{
    // Checked before anything is touched, so a refused pair leaves the present wiring running. The
    // width depends on the mode: in mode 3 an input of 255 fits, but an output of 255 does not.
    if (!ChannelInRange(input, InputsOfMode(m_Mode)) || !ChannelInRange(output, OutputsOfMode(m_Mode)))
    {
        if (m_Engine != nullptr)
            m_Engine->LogString(3, "Device channel out of range", kWiringSource, __LINE__);
        return -1;
    }
    if (input != m_InputChannel || output != m_OutputChannel)
    {
        // Must run while the old channels are still stored, since it unregisters by them.
        DisconnectAudio();
        m_InputChannel = input;
        // Saved before the new output replaces it, so that ConnectAudio can clear what was left in
        // the old channel.
        m_StaleOutputChannel = m_OutputChannel;
        m_OutputChannel = output;
    }
    int result = m_Engine != nullptr ? m_Engine->SetSessionDirty(true) : -1;
    // Each step runs only if the one before succeeded, so a failure leaves the rack unconnected
    // after a channel change, and its code is returned.
    if (result == eNoErr)
        result = m_Engine->UpdateRackLatencies(); // ---- latency ----
    if (result == eNoErr && m_Connection != nullptr)
        result = ConnectAudio();
    UpdateChainerInputConnectedState(false);
    if (m_Engine != nullptr)
        m_Engine->UpdateTamselRackName(nullptr); // automixer host
    return result;
}

// Applies the channels first and writes them to the session only if that worked. If writing fails
// the result is -1, but the new wiring stays in place.
int ZCTrelliqRack::SetRackAudioDeviceChannels(int first, int input, int third, int output)
{
    const int result = SetRackChannels(first, input, third, output);
    if (result != eNoErr || m_Engine == nullptr || m_Engine->Session() == nullptr)
        return result;
    if (!m_Engine->Session()->i_set_rack_in_channel(m_RackIndex, input).ok() ||
        !m_Engine->Session()->i_set_rack_out_channel(m_RackIndex, output).ok())
        return -1;
    return result;
}

int ZCTrelliqRack::SetRackSideChainChannels(int channel, bool mono)
{
    if (!ChannelInRange(channel, mono ? 1 : 2))
    {
        if (m_Engine != nullptr)
            m_Engine->LogString(3, "Side-chain channel out of range", kWiringSource, __LINE__);
        return -1;
    }
    if (channel != m_SideChainChannel || mono != m_SideChainMono)
    {
        // The registered side-chain inputs follow the settings: leave the old ones first.
        const bool registered = m_AudioConnected && m_Active;
        if (registered)
            UnregisterForAudioChannelsFromDevice();
        m_SideChainChannel = channel;
        m_SideChainMono = mono;
        if (registered)
            RegisterForAudioChannelsFromDevice();
        // The session takes the opposite of the mono flag: 0 for mono, 1 for stereo.
        if (m_Engine != nullptr && m_Engine->Session() != nullptr)
            m_Engine->Session()->i_set_rack_side_chain_channel(m_RackIndex, channel, mono ? 0 : 1);
    }
    if (m_Engine != nullptr)
    {
        m_Engine->SetSessionDirty(true);
        m_Engine->UpdateRackLatencies(); // ---- latency ----
    }
    // Side-chain places are refreshed in a running rack without taking its process unit off the
    // connection.
    if (m_Connection != nullptr)
        SetChainerOffsetsAndNumOfSideChains();
    UpdateChainerInputConnectedState(false);
    return eNoErr;
}

int ZCTrelliqRack::SetSideChainListen(bool listen)
{
    if (m_Chainer == nullptr)
        return -1;
    bool value = listen;
    const int result = m_Chainer->Core()->SetChainerInfo(kChainerInfoSideChainListen, &value);
    // Kept whatever the core answers, because ConnectAudio sends the stored setting again on the
    // next connection.
    m_SideChainListen = listen;
    return result;
}

int ZCTrelliqRack::EnablePluginSideChain(int slot, bool enable)
{
    if (m_Chainer == nullptr)
        return -1;
    return m_Chainer->Core()->EnableChildSideChain(slot, enable);
}

// Switches a rack on or off without removing its process unit. It goes by its argument and does
// not change m_Active, which the other methods here read, so the caller has to keep the two in
// step.
int ZCTrelliqRack::ApplyActivationWiring(bool active, bool cleanBuffers)
{
    if (active)
    {
        if (m_Connection != nullptr && m_AudioConnected)
        {
            m_Connection->Enable(&m_UnitRecord, kProcessUnitGroup);
            RegisterForAudioChannelsFromDevice();
        }
        if (m_InputChannel != -1)
            SetChainerOffsets(m_InputChannel, m_OutputChannel, m_SideChainChannel, cleanBuffers, true, false);
        return eNoErr;
    }
    // The side-chain channel is kept while the main input and output move to dummy places.
    SetChainerOffsets(-1, -1, m_SideChainChannel, cleanBuffers, true, false);
    // Cleared after the chainer has been moved off this output, so it does not refill the channel.
    // The number is kept for the next activation.
    if (m_OutputChannel != -1)
        ClearNativeOutputBuffers(m_OutputChannel, false);
    if (m_Connection != nullptr && m_AudioConnected)
    {
        m_Connection->Disable(&m_UnitRecord, kProcessUnitGroup);
        UnregisterForAudioChannelsFromDevice();
    }
    return eNoErr;
}
