// The engine's audio side: the shared audio buffer's layout and memory, choosing and configuring the
// device from the audio parameters, connecting the racks to it through the mixer connection,
// disconnecting, and the device's notifications and information for the GUI.
#include "engine/core/core/ZCTrelliqCore.h"

#include "audio/devices/ZCTQAudioDevice.h"
#include "audio/devices/ZCTQAudioDeviceManager.h"
#include "audio/mixer/ZCMixerNativeAudioConnection.h"
#include "audio/mixer/ZCMixerNativeChainElement.h"
#include "audio/mixer/ZSMixerConnectionParams.h"
#include "audio/native/ZCTQNativeAudioDevice.h"
#include "engine/core/rack/ZCTrelliqRack.h"
#include "engineshared/mixmatrix/AppRequirement.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace zxZefraV9_7;

namespace
{
// Applies the audio parameters to one reference-counted device and links the racks to it.
// SetAudioParams picks and configures m_CurrentDevice and reconnects it if it was streaming.
// ConnectAudio builds the chain element, then the mixer connection over m_MemoryManager, starts
// streaming and hands the connection to the racks; DisconnectAudio takes this down again.
// InitAudioBuffer has to run before a connection is made, because the channel offsets and counts
// come from m_Layout and m_SystemRequirement. Device notifications become GUI callbacks, with
// m_DeviceState holding the last known state for comparison.
const char* const kAudioSource = "engine/core/core/ZCTrelliqCoreAudio";
// The bytes of one device output channel's native buffer.
const size_t kNativeOutputBufferBytes = 16384;

// At most size - 1 characters and a NUL.
void CopyName(char* out, size_t size, const std::string& text)
{
    // size must be at least 1, as size - 1 would wrap round at 0. With size 512, a text of 600
    // characters gives n = 511 and the NUL goes to out[511].
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}
} // namespace

// One requirement sizes both the memory and the layout, so the offsets from m_Layout fit the
// buffers in m_MemoryManager. A memory failure does not end the function: the layout is still
// computed and -4004 comes back afterwards, unless the layout fails too and -1 takes its place.
ZTErr ZCTrelliqCore::InitAudioBuffer()
{
    const MixMatrix::AppRequirement app(256, 256, 256, 2, 256);
    m_SystemRequirement = MixMatrix::SystemRequirement(app);
    ZTErr result = eNoErr;
    if (!m_MemoryManager.init() || !m_MemoryManager.set(m_SystemRequirement))
        result = -4004; // eMemObjNotInitialized
    if (!m_Layout.set(m_SystemRequirement))
        return -1;
    return result;
}

// Clears 16384 bytes, which is 4096 float samples, so a non-null output pointer must lead to a
// buffer of at least that size. A channel outside 0 to 255, or one without a buffer, is ignored.
void ZCTrelliqCore::ClearNativeOutputBuffer(int channel)
{
    if (channel < 0 || channel > 255)
        return;
    float* buffer = m_MemoryManager.get_output_pointers()[channel];
    if (buffer != nullptr)
        std::memset(buffer, 0, kNativeOutputBufferBytes);
}

// Gives back the reference that SetAudioParams took with AddRef. The device is deactivated before
// Release, since it may not exist afterwards. The mixer connection is not touched here, so it has
// to be taken down first, while the device that made it is still held.
void ZCTrelliqCore::ReleaseCurrentDevice()
{
    if (m_CurrentDevice == nullptr)
        return;
    m_CurrentDevice->SetActive(false);
    m_CurrentDevice->Release();
    m_CurrentDevice = nullptr;
}

// The order is: stop, deactivate, choose a device, set rate and buffer size, activate, store the
// parameters, reconnect. params is also an output, as its rate and buffer size are overwritten
// with what the device really uses. Failures inside the try block meet at the end, where the
// device is released, so after such an error there is no current device.
ZTErr ZCTrelliqCore::SetAudioParams(ZCTQ_AUDIO_PARAMS* params)
{
    if (params == nullptr)
        return -1;
    // Unchanged parameters are skipped only while a device is held. After a failure
    // m_CurrentDevice is null, so the same parameters are tried again in full.
    if (m_CurrentDevice != nullptr && std::memcmp(params, &m_AudioParams, sizeof m_AudioParams) == 0)
        return eNoErr;
    // A name that no listed device answers to is refused before anything is stopped, and the device
    // in use goes on as it was. Only when there is none to keep (a start whose saved device has
    // gone, or a device in use that has left the list) does the first device stand in for it.
    const std::string name(params->DeviceName, strnlen(params->DeviceName, sizeof params->DeviceName));
    if (m_CurrentDevice != nullptr && !name.empty() && m_DeviceManager != nullptr &&
        m_DeviceManager->GetDeviceByName_Private(name) == nullptr &&
        m_DeviceManager->GetDeviceByName_Private(m_CurrentDevice->DeviceName()) == m_CurrentDevice)
    {
        LogString(3, ("No audio device is named \"" + name + "\"; the device in use is kept.").c_str(),
                  kAudioSource, __LINE__);
        return -1;
    }
    ZTErr result = eNoErr;
    try
    {
        bool wasStreaming = false;
        if (m_CurrentDevice != nullptr)
        {
            // Read before DisconnectAudio, which turns streaming off; the saved value decides on
            // the reconnect at the end. DisconnectAudio also tries to leave the device active,
            // which is why SetActive(false) still follows before rate and buffer size are changed.
            wasStreaming = m_CurrentDevice->Streaming();
            if (wasStreaming)
                DisconnectAudio();
            m_CurrentDevice->SetActive(false);
            if (m_CurrentDevice->DeviceName() != name)
            {
                ReleaseCurrentDevice();
                LogString(1, "Name Mismatch, Releasing Audio Device.", kAudioSource, __LINE__);
            }
        }
        if (m_CurrentDevice == nullptr)
        {
            if (m_DeviceManager == nullptr)
                throw int(-1);
            // An empty name skips the lookup and, like a name that is not found, falls through to
            // the first listed device.
            ZCTQAudioDevice* device = name.empty() ? nullptr : m_DeviceManager->GetDeviceByName_Private(name);
            if (device == nullptr && !m_DeviceManager->Devices_Private().empty())
                device = m_DeviceManager->Devices_Private().front();
            if (device == nullptr)
            {
                LogString(3, "Not able to find the required device", kAudioSource, __LINE__);
                throw int(-1);
            }
            // Matched by the Release in ReleaseCurrentDevice; without it, that Release would drop
            // a reference the engine does not hold.
            device->AddRef();
            m_CurrentDevice = device;
        }
        // -11 is not treated as a failure: the device's own rate is accepted and written back. If
        // 96000 is asked for and the device answers -11 while at 48000, params->SamplingRate
        // becomes 48000 and that is what gets stored. Other errors end the attempt. The buffer
        // size below follows the same rule.
        int err = m_CurrentDevice->SetCurrentSamplingRate(params->SamplingRate);
        if (err == -11)
            params->SamplingRate = m_CurrentDevice->CurrentSamplingRate();
        else if (err != eNoErr)
        {
            LogString(3, "SetCurrentSamplingRate() failed", kAudioSource, __LINE__);
            throw int(err);
        }
        err = m_CurrentDevice->SetCurrentBufferSize(params->BufferSize);
        if (err == -11)
            params->BufferSize = m_CurrentDevice->CurrentBufferSize();
        else if (err != eNoErr)
        {
            LogString(3, "SetCurrentBufferSize() failed", kAudioSource, __LINE__);
            throw int(err);
        }
        m_CurrentDevice->SetMonitorChannels(params->LeftMonitor, params->RightMonitor);
        m_CurrentDevice->SetMonitorGain(float(m_MonitorGain));
        err = m_CurrentDevice->SetActive(true);
        if (err != eNoErr)
        {
            // Activation failed at the wanted rate, so the device's own rates are tried in list
            // order until one works, and that one stays in params. The list is copied because the
            // loop changes the device while walking it. If the list is empty, err keeps the first
            // failure and is thrown.
            const std::vector<int> rates = m_CurrentDevice->SamplingRates();
            for (int rate : rates)
            {
                params->SamplingRate = rate;
                m_CurrentDevice->SetCurrentSamplingRate(rate);
                err = m_CurrentDevice->SetActive(true);
                if (err == eNoErr)
                    break;
            }
            if (err != eNoErr)
            {
                LogString(3, "SetActive() failed, Failed to activate audio device", kAudioSource, __LINE__);
                throw int(err);
            }
        }
        // Stored once the device is active, so it holds the corrected rate and size. The racks are
        // told of the new rate before audio is connected again.
        m_AudioParams = *params;
        for (ZCTrelliqRack* rack : m_Racks)
            rack->UpdatePluginSamplingRate();
        if (wasStreaming)
            ConnectAudio();
        AddInfoToDB();
    }
    catch (int code)
    {
        result = code;
    }
    catch (...)
    {
        result = -1;
    }
    if (result != eNoErr)
    {
        ReleaseCurrentDevice();
        LogString(3, "SetAudioParams Error - Releasing Audio Device.", kAudioSource, __LINE__);
    }
    // A device chosen (or given up) here is the state later changes are measured against.
    m_DeviceStalled = false;
    m_DeviceState = CurrentDeviceState();
    return result;
}

// m_CurrentDevice is used without a test, so the caller must have checked it, as ConnectAudio
// does. The element is built for the buffer size and rate of this moment; a change of either needs
// a new one. Destroying the old element first keeps a repeated call from leaking it.
ZTErr ZCTrelliqCore::CreateChainElement()
{
    DestroyChainElement();
    try
    {
        m_ChainElement = new ZCMixerNativeChainElement(unsigned(m_CurrentDevice->CurrentBufferSize()), 2,
                                                       unsigned(m_CurrentDevice->CurrentSamplingRate()));
    }
    catch (...)
    {
        m_ChainElement = nullptr;
        return -1;
    }
    return eNoErr;
}

void ZCTrelliqCore::DestroyChainElement()
{
    delete m_ChainElement;
    m_ChainElement = nullptr;
}

ZTErr ZCTrelliqCore::CreateMixerAudioConnection()
{
    if (CreateChainElement() != eNoErr)
        return -1;
    // For a device that is no ZCTQNativeAudioDevice the cast gives null, no connection is made,
    // and the chain element is destroyed again before -1 is returned.
    auto* device = dynamic_cast<ZCTQNativeAudioDevice*>(m_CurrentDevice);
    ZSMixerConnectionParams params;
    params.chainElement = m_ChainElement;
    params.firstInput = unsigned(m_Layout.get_offset(MixMatrix::Location(MixMatrix::eDeviceInput, 0, 0)));
    params.inputCount = m_SystemRequirement.get_app(0).get_channels_count(MixMatrix::eDeviceInput);
    params.firstOutput = unsigned(m_Layout.get_offset(MixMatrix::Location(MixMatrix::eDeviceOutput, 0, 0)));
    params.outputCount = m_SystemRequirement.get_app(0).get_channels_count(MixMatrix::eDeviceOutput);
    params.matrix = &m_MemoryManager;
    // The rings of the device's own channels are made resident before its first block (a rack's own
    // are made so by its wiring); the other channels' stay off the resident set until used.
    if (device != nullptr)
    {
        // With inputCount 256 and a device of 8 inputs, inputs is 8 and firstInput to firstInput +
        // 7 are prepared. Taking the smaller value also keeps the loop within the layout's range
        // when the device has more channels than that.
        const unsigned inputs =
            std::min<unsigned>(params.inputCount, unsigned(device->InputChannels().size()));
        const unsigned outputs =
            std::min<unsigned>(params.outputCount, unsigned(device->OutputChannels().size()));
        for (unsigned c = 0; c < inputs; ++c)
            m_MemoryManager.prepare(params.firstInput + c);
        for (unsigned c = 0; c < outputs; ++c)
            m_MemoryManager.prepare(params.firstOutput + c);
    }
    m_MixerConnection =
        device != nullptr ? static_cast<ZCMixerNativeAudioConnection*>(device->CreateMixerConnection(&params))
                          : nullptr;
    if (m_MixerConnection == nullptr)
    {
        DestroyChainElement();
        return -1;
    }
    m_MixerConnection->Enable();
    return eNoErr;
}

// The connection is disabled, then destroyed by the device that made it; the chain element goes
// last because the connection was given a pointer to it. With nothing connected the call does no
// harm.
ZTErr ZCTrelliqCore::DestroyMixerAudioConnection()
{
    if (m_MixerConnection != nullptr)
    {
        m_MixerConnection->Disable();
        if (m_CurrentDevice != nullptr)
            m_CurrentDevice->DestroyConnection(m_MixerConnection);
        m_MixerConnection = nullptr;
    }
    DestroyChainElement();
    return eNoErr;
}

ZTErr ZCTrelliqCore::ConnectAudio()
{
    try
    {
        if (m_CurrentDevice == nullptr)
        {
            LogString(3, "Can't connect without an audio device being selected.", kAudioSource, __LINE__);
            return -1;
        }
        // The return value is not used; Active() on the next line decides whether the connection
        // can go on.
        m_CurrentDevice->SetActive(true);
        if (!m_CurrentDevice->Active())
        {
            LogString(3, "Can't connect without an audio device being active.", kAudioSource, __LINE__);
            return -1;
        }
        // Building a second connection here would overwrite m_MixerConnection while the racks
        // still use the first.
        if (m_CurrentDevice->Streaming())
        {
            LogString(1, "Audio is already streaming, so no need to connect it again", kAudioSource,
                      __LINE__);
            return eNoErr;
        }
        const ZTErr created = CreateMixerAudioConnection();
        if (created != eNoErr)
        {
            LogString(3, "CreateMixerAudioConnection() failed, Failed to activate audio device", kAudioSource,
                      __LINE__);
            return created;
        }
        // The connection exists and is enabled before streaming starts. Latencies and chainer
        // input states are refreshed after the rack loop, when the racks have their connection,
        // and the result of starting the stream is returned last.
        const ZTErr result = m_CurrentDevice->SetStreaming(true);
        for (ZCTrelliqRack* rack : m_Racks)
            rack->ConnectAudio(m_MixerConnection);
        UpdateRackLatencies(); // ---- latency ----
        UpdateAllChainerInputConnectedState();
        TamselAudioConnected(); // automixer host
        return result;
    }
    catch (int code)
    {
        return code;
    }
    catch (...)
    {
        return -1;
    }
}

// The automixer is told first, the racks let go of m_MixerConnection while it still exists, and
// the connection is destroyed after the device has been told to stop streaming.
ZTErr ZCTrelliqCore::DisconnectAudio()
{
    TamselAudioDisconnected(); // automixer host
    StartBufferCleaningBatch(nullptr, 0);
    for (ZCTrelliqRack* rack : m_Racks)
        rack->DisconnectAudio(m_MixerConnection);
    // A second loop, so that the racks have all been disconnected before the first one is told
    // that cleaning is done.
    for (ZCTrelliqRack* rack : m_Racks)
        rack->BufferCleaningDone();
    if (m_CurrentDevice != nullptr)
    {
        m_CurrentDevice->SetStreaming(false);
        // Switching off and on again is meant to leave the device active but not streaming, ready
        // for ConnectAudio. A failed activation is tried once more and then logged; the function
        // still returns eNoErr.
        m_CurrentDevice->SetActive(false);
        if (m_CurrentDevice->SetActive(true) != eNoErr)
        {
            LogString(3, "SetActive failed, Failed to reactivate audio device", kAudioSource, __LINE__);
            if (m_CurrentDevice->SetActive(true) != eNoErr)
                LogString(3, "SetActive failed again, Failed to reactivate audio device", kAudioSource,
                          __LINE__);
        }
    }
    DestroyMixerAudioConnection();
    return eNoErr;
}

void ZCTrelliqCore::UpdateAllChainerInputConnectedState()
{
    for (ZCTrelliqRack* rack : m_Racks)
        rack->UpdateChainerInputConnectedState(false);
}

// The current... fields are indexes into the tables filled here, with -1 for not found. For rates
// 44100, 48000 and 96000 with 48000 in use, currentSamplingRate is 1 and samplingRateCount is 3.
// Entries past the table limits are left out, so a current value beyond them keeps -1.
ZTErr ZCTrelliqCore::GetAudioDeviceInfo(ZCTQ_AUDIO_DEVICE_INFO* info) const
{
    if (m_DeviceManager == nullptr || info == nullptr)
        return -1;
    std::memset(info, 0, sizeof *info);
    info->currentDevice = -1;
    info->currentSamplingRate = -1;
    info->currentBufferSize = -1;
    // The current device is matched by the name last applied, not through m_CurrentDevice, so an
    // index can be found even when no device is held.
    const std::string applied(m_AudioParams.DeviceName, strnlen(m_AudioParams.DeviceName, 512));
    const std::vector<ZCTQAudioDevice*>& devices = m_DeviceManager->Devices_Private();
    for (size_t i = 0; i < devices.size() && i < 32; ++i)
    {
        CopyName(info->deviceNames[i], 512, devices[i]->DeviceName());
        if (devices[i]->DeviceName() == applied)
            info->currentDevice = int32_t(i);
        info->deviceCount = int32_t(i + 1);
    }
    // Without a device the list of names is still a valid answer; the other counts and
    // recoveryType stay 0.
    if (m_CurrentDevice == nullptr)
        return eNoErr;
    const std::vector<int>& rates = m_CurrentDevice->SamplingRates();
    const int rate = m_CurrentDevice->CurrentSamplingRate();
    for (size_t i = 0; i < rates.size() && i < 32; ++i)
    {
        info->samplingRates[i] = rates[i];
        if (rates[i] == rate)
            info->currentSamplingRate = int32_t(i);
        info->samplingRateCount = int32_t(i + 1);
    }
    const std::vector<int>& sizes = m_CurrentDevice->BufferSizes();
    const int size = m_CurrentDevice->CurrentBufferSize();
    for (size_t i = 0; i < sizes.size() && i < 256; ++i)
    {
        info->bufferSizes[i] = sizes[i];
        if (sizes[i] == size)
            info->currentBufferSize = int32_t(i);
        info->bufferSizeCount = int32_t(i + 1);
    }
    const std::vector<std::string>& inputs = m_CurrentDevice->InputChannels();
    for (size_t i = 0; i < inputs.size() && i < 256; ++i)
        CopyName(info->inputChannelNames[i], 512, inputs[i]);
    info->inputChannelCount = int32_t(inputs.size() < 256 ? inputs.size() : 256);
    const std::vector<std::string>& outputs = m_CurrentDevice->OutputChannels();
    for (size_t i = 0; i < outputs.size() && i < 256; ++i)
        CopyName(info->outputChannelNames[i], 512, outputs[i]);
    info->outputChannelCount = int32_t(outputs.size() < 256 ? outputs.size() : 256);
    info->recoveryType = m_AudioParams.RecoveryType;
    return eNoErr;
}

// Having no device counts as a load of 0, not as an error.
ZTErr ZCTrelliqCore::GetCPUUsage(int* out) const
{
    if (out == nullptr)
        return -1;
    *out = m_CurrentDevice != nullptr ? m_CurrentDevice->CPUUsage() : 0;
    return eNoErr;
}

// Exceptions are turned into return codes here: a thrown int is returned as it is, anything else
// becomes -1.
ZTErr ZCTrelliqCore::SendCustomAudioCommand(int command, void* data)
{
    if (m_CurrentDevice == nullptr)
    {
        LogString(3, "No device is selected!", kAudioSource, __LINE__);
        return -1;
    }
    try
    {
        return m_CurrentDevice->SendCustomCommand(command, data);
    }
    catch (int code)
    {
        return code;
    }
    catch (...)
    {
        return -1;
    }
}

ZTErr ZCTrelliqCore::ShowAudioDeviceConfigPanel(void* parent)
{
    if (m_CurrentDevice == nullptr)
    {
        LogString(3, "No device is selected!", kAudioSource, __LINE__);
        return -1;
    }
    return m_CurrentDevice->ShowConfigPanel(parent);
}

// Compares and marks the session dirty on a difference in either value; m_AudioParams itself is
// not updated here.
ZTErr ZCTrelliqCore::HandleSampleRateAndLatency(const long& rate, const long& bufferSize)
{
    if (rate != m_AudioParams.SamplingRate || bufferSize != m_AudioParams.BufferSize)
        SetSessionDirty(true);
    return eNoErr;
}

// Works in two steps: the table forwards the reason to the GUI, then the reasons that can change
// the device's state have it worked out again. A reason missing from the table skips the first
// step without an error.
void ZCTrelliqCore::AudioDeviceManagerNotification(NotificationReason reason, void* data)
{
    // Device reason -> GUI reason, and whether the device's data goes with it.
    struct Entry
    {
        int device;
        int gui;
        bool passData;
    };
    static const Entry kTable[] = {{2, TQC_REASON_DeviceReset, false},
                                   {4, TQC_REASON_SampleRateChanged, true},
                                   {5, TQC_REASON_SampleRateNotice, true},
                                   {6, TQC_REASON_BufferSizeChanged, true},
                                   {8, TQC_REASON_DeviceStoppedStreaming, true},
                                   {9, TQC_REASON_Dropout, false},
                                   {10, TQC_REASON_DeviceStoppedStreaming, false},
                                   {12, TQC_REASON_DeviceStateChanged, false},
                                   {13, TQC_REASON_DeviceNotice13, false},
                                   {15, TQC_REASON_DeviceLogMessage, true},
                                   {16, TQC_REASON_DeviceNotice16, true},
                                   {32, TQC_REASON_DeviceNotice32, true}};
    for (const Entry& entry : kTable)
    {
        if (entry.device != int(reason))
            continue;
        // For reason 15 data must point to NUL-terminated text, as it is logged as a string before
        // being passed on.
        if (entry.device == 15 && data != nullptr)
            LogString(1, static_cast<const char*>(data), kAudioSource, __LINE__);
        void* passed = entry.passData ? data : nullptr;
        // Reasons 8 and 10 reach the GUI under the same reason. The first carries the device's
        // data, the second -1 in the pointer, which is a marker and must not be dereferenced.
        if (entry.device == 10)
            passed = reinterpret_cast<void*>(intptr_t(-1));
        DoCallback(entry.gui, passed);
        break;
    }
    // Set before CurrentDeviceState reads it below. It stays set until SetAudioParams clears it.
    if (reason == DeviceStalled)
        m_DeviceStalled = true;
    if (reason == DeviceListChanged || reason == DeviceStalled || reason == ActiveDeviceRemoved)
    {
        const int state = CurrentDeviceState();
        // Going from listed to gone calls the GUI once; a second removal notice finds the same
        // state and stays silent. The new state is stored before the callback, so a handler that
        // leads back here does not announce it twice. kDeviceNone is stored without being
        // announced.
        if (state != m_DeviceState)
        {
            m_DeviceState = state;
            if (state != kDeviceNone)
                HandleDeviceStatusChanged(this);
        }
    }
}

int ZCTrelliqCore::CurrentDeviceState() const
{
    if (m_CurrentDevice == nullptr)
        return kDeviceNone;
    if (m_DeviceManager == nullptr)
        return kDeviceGone;
    // A device that went away and came back (a restarted server) is listed again under its name.
    bool listed = m_DeviceManager->GetDeviceByName_Private(m_CurrentDevice->DeviceName()) != nullptr;
    for (ZCTQAudioDevice* device : m_DeviceManager->Devices_Private())
        listed = listed || device == m_CurrentDevice;
    // Gone outranks stalled: the stalled flag counts only for a device that is still listed.
    if (!listed)
        return kDeviceGone;
    return m_DeviceStalled ? kDeviceStalled : kDeviceListed;
}

void ZCTrelliqCore::HandleDeviceStatusChanged(void* engine)
{
    if (engine != nullptr)
        static_cast<ZCTrelliqCore*>(engine)->DoCallback(TQC_REASON_DeviceStateChanged, nullptr);
}

void ZCTrelliqCore::HandleIOMStateChanged() {}

const char* ZCTrelliqCore::GetIOMClockSourceStatusStr() const
{
    return "";
}
