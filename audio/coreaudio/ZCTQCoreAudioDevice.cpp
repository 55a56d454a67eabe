// Reading, configuring, activating and streaming a hardware-layer device.
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"

#include "audio/blocks/ZCIOMapping.h"
#include "audio/blocks/ZCSampleSink.h"
#include "audio/blocks/ZTDummySampleChunk.h"
#include "audio/coreaudio/ZCMacAggregatedDevice.h"
#include "audio/coreaudio/ZCTQCoreAudioDeviceManager.h"
#include "audio/devices/ZCTQAudioConnection.h"
#include "audio/errands/ZCErrandManager.h"
#include "foundation/threads/sync/ZCStMutexLock.h"

#include <CoreAudio/CoreAudio.h>
#include <CoreAudio/HostTime.h>
#include <CoreServices/CoreServices.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

namespace
{

// Kept in ascending order and closed by -1. BuildBufferSizeCache stops at the first size above the
// device's maximum, so an entry out of order would hide the ones after it.
const int gAllBufferSizes[] = {32, 64, 96, 128, 192, 256, 512, 1024, 2048, -1};
// Whole numbers closed by a negative value, which ends the loop in ReadSamplingRates. Because they
// are whole, the casts to int and the later comparisons with m_CurrentSamplingRate lose nothing.
const double gAllSampleRates[] = {44100.0, 48000.0, 88200.0, 96000.0, -1.0};
// The most entries the ring of callback durations can use. SetStreaming takes one per buffer in a
// second, and the highest listed rate with the smallest listed size gives 96000 / 32 = 3000.
const unsigned kRingCapacity = 3000;
// With kRateSleepMs between tries, a rate change is waited for at most 500 * 10 = 5000 ms, on the
// caller's thread.
const int kRateTries = 500;
const int kRateSleepMs = 10;

bool Holds(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// m_RingLength starts at 1 rather than 0 because the audio callback takes the ring index modulo
// this length.
ZCTQCoreAudioDevice::ZCTQCoreAudioDevice(ZCTQAudioDeviceManager* manager, AudioDeviceID device,
                                         bool processWithThreads, bool noCopy)
    : ZCTQNativeAudioDevice(manager, processWithThreads, noCopy), m_DeviceID(device), m_Stopped(true),
      m_SampleCounter(0), m_LastSampleCounter(0), m_StallCount(0),
      m_Durations(new std::atomic<UInt64>[kRingCapacity]), m_RingIndex(0), m_RingLength(1),
      m_HostTimePerBuffer(0), m_PendingWork(), m_PendingIndex(0), m_WorkPending(false),
      m_SettlesOnHandBack(false), m_Settled(), m_BufferNanos(0), m_InputList(), m_Unit(nullptr),
      m_DeviceChanged(0), m_DeviceChangedSeen(0), m_RateChanged(0), m_RateChangedSeen(0), m_Overload(0),
      m_OverloadSeen(0), m_IgnoreNextOverload(true), m_MatchingDevice(nullptr), m_HardwareInputs(0),
      m_HardwareOutputs(0)
{
    // The new[] expression need not set the atomics to a value, so each entry is stored explicitly
    // before CPUUsage can read it.
    for (unsigned k = 0; k < kRingCapacity; ++k)
        m_Durations[k].store(0, std::memory_order_relaxed);
    // These values stand when the device does not answer the two reads below. The rate has to be
    // settled before UpdateDeviceInfo, which looks up the buffer sizes by it.
    m_CurrentSamplingRate = 44100;
    m_CurrentBufferSize = 128;
    Float64 rate = 0.0;
    if (ReadProperty(kAudioDevicePropertyNominalSampleRate, sizeof(rate), &rate) == 0)
        m_CurrentSamplingRate = int(rate);
    UInt32 frames = 0;
    if (ReadProperty(kAudioDevicePropertyBufferFrameSize, sizeof(frames), &frames) == 0)
        m_CurrentBufferSize = int(frames);
    UpdateDeviceInfo(true, true);
    // A device running at a rate outside its offered list, say 192000 with 44100 to 96000 offered,
    // is taken to be at the first offered one. Nothing is written to the device here; SetupAUHAL
    // does that on activation.
    if (!m_SamplingRates.empty() && !Holds(m_SamplingRates, m_CurrentSamplingRate))
        m_CurrentSamplingRate = m_SamplingRates.front();
    if (!m_BufferSizes.empty() && !Holds(m_BufferSizes, m_CurrentBufferSize))
        m_CurrentBufferSize = m_BufferSizes.front();
    // One level per channel, so this has to follow UpdateDeviceInfo, which fills the channel
    // lists.
    m_InputLevels.assign(m_InputChannels.size(), 0.0f);
    m_OutputLevels.assign(m_OutputChannels.size(), 0.0f);
}

// Undoes the states in reverse order: the stream stops before the unit goes, and the partner's
// reference is dropped last.
ZCTQCoreAudioDevice::~ZCTQCoreAudioDevice()
{
    if (m_Streaming)
        SetStreaming(false);
    if (m_Active)
        SetActive(false);
    TearDownAUHAL();
    ZUReleaseRef(m_MatchingDevice);
}

void ZCTQCoreAudioDevice::Report(const char* text)
{
    // Without a manager the text is dropped, so a caller need not check for one.
    if (m_Manager != nullptr)
        m_Manager->NotifyClient(ZCTQAudioDeviceManagerClient::DeviceLogMessage, const_cast<char*>(text));
}

// Output side first, then the input side.
int ZCTQCoreAudioDevice::ReadProperty(AudioDevicePropertyID property, UInt32 size, void* data) const
{
    // The call uses the size as input and output, so it is set afresh before each side is asked. A
    // device with inputs alone can answer on the second try; -16 means that both sides refused.
    UInt32 io = size;
    if (AudioDeviceGetProperty(m_DeviceID, kAudioDevicePropertyMasterChannel, false, property, &io, data) ==
        noErr)
        return 0;
    io = size;
    if (AudioDeviceGetProperty(m_DeviceID, kAudioDevicePropertyMasterChannel, true, property, &io, data) ==
        noErr)
        return 0;
    return -16;
}

// ---- properties ----------------------------------------------------------------------------------

const std::string& ZCTQCoreAudioDevice::DeviceName() const
{
    // With a partner attached, the pair appears under the name given to SetMatchingDevice, while
    // m_Name still holds this device's own.
    return m_MatchingDevice != nullptr ? m_CommonName : m_Name;
}

const std::vector<std::string>& ZCTQCoreAudioDevice::OutputChannels() const
{
    // In a pair the outputs offered are the partner's. The audio thread does not go through this
    // method: it works with m_HardwareOutputs, which counts this device's own.
    return m_MatchingDevice != nullptr ? m_MatchingDevice->OutputChannels() : m_OutputChannels;
}

const std::vector<int>& ZCTQCoreAudioDevice::SamplingRates() const
{
    // SetCurrentSamplingRate checks requests against this list, so with a partner a rate outside
    // the common list is refused even if this device could run at it.
    return m_MatchingDevice != nullptr ? m_CommonRates : m_SamplingRates;
}

const std::vector<int>& ZCTQCoreAudioDevice::BufferSizes() const
{
    // SetWorkingBufferSize picks its substitutes from this list, and so from the common sizes when
    // there is a partner.
    return m_MatchingDevice != nullptr ? m_CommonSizes : m_BufferSizes;
}

// Asks the device each time, since other programs can change the rate, and refreshes the cached
// value on the way despite being const. If the device does not answer, the last known rate is
// returned.
int ZCTQCoreAudioDevice::CurrentSamplingRate() const
{
    Float64 rate = 0.0;
    if (ReadProperty(kAudioDevicePropertyNominalSampleRate, sizeof(rate), &rate) != 0)
        return m_CurrentSamplingRate;
    const_cast<ZCTQCoreAudioDevice*>(this)->m_CurrentSamplingRate = int(rate);
    return int(rate);
}

__attribute__((hot)) int ZCTQCoreAudioDevice::CurrentBufferSize() const
{
    // The cached size, with no call to the hardware layer, unlike the rate. SetWorkingBufferSize
    // keeps it in step with what the device accepted.
    return m_CurrentBufferSize;
}

int ZCTQCoreAudioDevice::ConnectionStatus() const
{
    return m_ConnectionStatus;
}

int ZCTQCoreAudioDevice::SetMonitorChannels(int left, int right)
{
    return ZCTQAudioDevice::SetMonitorChannels(left, right);
}

int ZCTQCoreAudioDevice::SetMonitorGain(float gain)
{
    return ZCTQAudioDevice::SetMonitorGain(gain);
}

bool ZCTQCoreAudioDevice::HasMatchingDevice() const
{
    return m_MatchingDevice != nullptr;
}

long ZCTQCoreAudioDevice::GetMatchimgDeviceID() const
{
    // -1 stands for no partner.
    return m_MatchingDevice != nullptr ? long(m_MatchingDevice->DeviceID()) : -1;
}

int ZCTQCoreAudioDevice::GetMatchimgDeviceSR() const
{
    return m_MatchingDevice != nullptr ? m_MatchingDevice->CurrentSamplingRate() : -1;
}

// Takes over the caller's reference: the pointer is stored without adding one, and it is released
// on replacement or in the destructor. Passing the same device again just replaces the name and
// lists, and passing null ends the pairing.
void ZCTQCoreAudioDevice::SetMatchingDevice(ZCTQCoreAudioDevice* device, const std::string& name,
                                            const std::vector<int>& rates, const std::vector<int>& sizes)
{
    if (device != m_MatchingDevice)
        ZUReleaseRef(m_MatchingDevice);
    m_MatchingDevice = device;
    m_CommonName = name;
    m_CommonRates = rates;
    m_CommonSizes = sizes;
}

// ---- reading the device --------------------------------------------------------------------------

int ZCTQCoreAudioDevice::ReadChannels(bool isInput, std::vector<std::string>& names)
{
    // Cleared first, so that a failure leaves an empty list, and with it a channel count of 0,
    // rather than the names of an earlier read.
    names.clear();
    UInt32 size = 0;
    if (AudioDeviceGetPropertyInfo(m_DeviceID, kAudioDevicePropertyMasterChannel, isInput,
                                   kAudioDevicePropertyStreamConfiguration, &size, nullptr) != noErr ||
        size < sizeof(UInt32))
    {
        return -16;
    }
    // The list has a variable length, so the device's size decides, but at least one whole
    // structure is allocated. The zero fill makes the buffer count 0 if the reply leaves it
    // unwritten.
    AudioBufferList* list =
        static_cast<AudioBufferList*>(calloc(1, std::max<size_t>(size, sizeof(AudioBufferList))));
    if (list == nullptr)
        return -4009;
    int result = 0;
    if (AudioDeviceGetProperty(m_DeviceID, kAudioDevicePropertyMasterChannel, isInput,
                               kAudioDevicePropertyStreamConfiguration, &size, list) != noErr)
    {
        result = -16;
    }
    else
    {
        // The buffer count is capped by the entries that fit in the bytes received. With an 8-byte
        // header and 16-byte entries, a reply of 40 bytes allows (40 - 8) / 16 = 2 buffers,
        // whatever count it states.
        const UInt32 buffers = std::min<UInt32>(
            list->mNumberBuffers, UInt32((size - offsetof(AudioBufferList, mBuffers)) / sizeof(AudioBuffer)));
        unsigned channels = 0;
        for (UInt32 b = 0; b < buffers; ++b)
            channels += list->mBuffers[b].mNumberChannels;
        // Channels are numbered from 1 straight through all streams: two stereo output streams
        // give "Output 1" to "Output 4".
        for (unsigned n = 1; n <= channels; ++n)
            names.push_back((isInput ? "Input " : "Output ") + std::to_string(n));
    }
    free(list);
    return result;
}

// Offers the rates of gAllSampleRates that the device's ranges contain. Success with an empty list
// is possible, when the device reports no ranges or none that holds a listed rate.
int ZCTQCoreAudioDevice::ReadSamplingRates()
{
    m_SamplingRates.clear();
    UInt32 size = 0;
    bool isInput = false;
    if (AudioDeviceGetPropertyInfo(m_DeviceID, 0, false, kAudioDevicePropertyAvailableNominalSampleRates,
                                   &size, nullptr) != noErr)
    {
        // Remembers which side answered the size query, so that the data is read from the same
        // side.
        isInput = true;
        if (AudioDeviceGetPropertyInfo(m_DeviceID, 0, true, kAudioDevicePropertyAvailableNominalSampleRates,
                                       &size, nullptr) != noErr)
            return -16;
    }
    std::vector<AudioValueRange> ranges(size / sizeof(AudioValueRange));
    if (!ranges.empty())
    {
        if (AudioDeviceGetProperty(m_DeviceID, 0, isInput, kAudioDevicePropertyAvailableNominalSampleRates,
                                   &size, ranges.data()) != noErr)
            return -16;
        // The second call can return fewer bytes than the first announced; the surplus entries are
        // cut off.
        ranges.resize(size / sizeof(AudioValueRange));
    }
    // The table drives the outer loop, so the result is ascending and the break keeps a rate
    // covered by two ranges from appearing twice. A range of 44100 to 48000 gives both rates, and
    // a fixed rate is a range whose two ends are equal.
    for (int k = 0; gAllSampleRates[k] > 0.0; ++k)
    {
        for (const AudioValueRange& range : ranges)
        {
            if (range.mMinimum <= gAllSampleRates[k] && gAllSampleRates[k] <= range.mMaximum)
            {
                m_SamplingRates.push_back(int(gAllSampleRates[k]));
                break;
            }
        }
    }
    return 0;
}

// Carries on after a failed step, so that as much as possible is filled in, and returns -16 if any
// step failed. When the name cannot be read, "Unknown" stands.
int ZCTQCoreAudioDevice::UpdateDeviceInfo(bool rates, bool sizes)
{
    int result = 0;
    m_Name = "Unknown";
    UInt32 size = 0;
    if (AudioDeviceGetPropertyInfo(m_DeviceID, 0, false, kAudioDevicePropertyDeviceName, &size, nullptr) ==
            noErr &&
        size > 0)
    {
        // One byte more than the device asks for, zero filled, so the text ends in a null even if
        // the device does not supply one.
        std::vector<char> name(size + 1, '\0');
        if (AudioDeviceGetProperty(m_DeviceID, 0, false, kAudioDevicePropertyDeviceName, &size,
                                   name.data()) == noErr)
            m_Name = name.data();
        else
            result = -16;
    }
    else
    {
        result = -16;
    }
    int r = ReadChannels(true, m_InputChannels);
    if (r != 0)
        result = -16;
    r = ReadChannels(false, m_OutputChannels);
    if (r != 0)
        result = -16;
    // These counts describe this device alone. The unit's stream formats, the input buffer and the
    // interleaving on the audio thread are all laid out by them.
    m_HardwareInputs = unsigned(m_InputChannels.size());
    m_HardwareOutputs = unsigned(m_OutputChannels.size());
    // Rates come before sizes, because building the size cache on demand goes through
    // m_SamplingRates.
    if (rates && ReadSamplingRates() != 0)
        result = -16;
    if (sizes && UpdateDeviceBufferSizes() != 0)
        result = -16;
    return result;
}

int ZCTQCoreAudioDevice::BufferSizeMethod() const
{
    // A null manager or one of another kind has no such setting, and the simple method applies.
    const ZCTQCoreAudioDeviceManager* manager = dynamic_cast<const ZCTQCoreAudioDeviceManager*>(m_Manager);
    return manager != nullptr ? manager->GetBufferSizeMethod() : eCABS_Simple;
}

// Fills m_BufferSizes for the current rate. Sizes from the settings files come first; if they give
// none for this rate, the manager's method decides, with SimpleBufferSizes as the last resort.
int ZCTQCoreAudioDevice::UpdateDeviceBufferSizes()
{
    m_BufferSizes.clear();
    // The settings are read and filtered once per device object; later calls just look up the list
    // for the rate.
    if (!m_DeviceSettingsRead)
    {
        GetBufferSizesFromXMLFiles(m_Manager != nullptr ? m_Manager->GetDeviceXMLTree() : nullptr);
        m_DeviceSettingsRead = true;
        if (!m_BufferSizesByRate.empty())
        {
            AudioValueRange range{0.0, 0.0};
            const bool ranged =
                ReadProperty(kAudioDevicePropertyBufferFrameSizeRange, sizeof(range), &range) == 0;
            for (auto& entry : m_BufferSizesByRate)
            {
                // Drops sizes above kMaxBufferSize, and those outside the device's range if that
                // could be read. With a range of 64 to 512, a configured 32, 64, 1024 becomes 64.
                // A rate whose list ends up empty falls through to the methods below.
                std::vector<int> kept;
                for (int size : entry.second)
                    if (size <= kMaxBufferSize &&
                        (!ranged || (range.mMinimum <= size && size <= range.mMaximum)))
                        kept.push_back(size);
                entry.second = kept;
            }
            m_DeviceSettingsFound = true;
        }
    }
    if (m_DeviceSettingsFound)
    {
        auto it = m_BufferSizesByRate.find(m_CurrentSamplingRate);
        if (it != m_BufferSizesByRate.end())
            m_BufferSizes = it->second;
    }
    if (!m_BufferSizes.empty())
        return 0;
    switch (BufferSizeMethod())
    {
    case eCABS_CacheSinceActivation:
        // The map stays empty until SetActive has built the cache, so before the first activation
        // this case gives the simple list.
        if (!m_BufferSizesByRate.empty())
        {
            auto it = m_BufferSizesByRate.find(m_CurrentSamplingRate);
            if (it != m_BufferSizesByRate.end())
                m_BufferSizes = it->second;
        }
        return m_BufferSizes.empty() ? SimpleBufferSizes() : 0;
    case eCABS_CacheOnDemand:
    {
        // Does its work on the first call and returns at once when the map is filled. That first
        // call switches the device through its rates, so it can take noticeable time.
        BuildBufferSizeCache();
        auto it = m_BufferSizesByRate.find(m_CurrentSamplingRate);
        if (it != m_BufferSizesByRate.end())
            m_BufferSizes = it->second;
        return m_BufferSizes.empty() ? SimpleBufferSizes() : 0;
    }
    default:
        return SimpleBufferSizes();
    }
}

// Appends to m_BufferSizes, which the caller has cleared. It reads the range at the device's
// present rate and tries nothing on the device.
int ZCTQCoreAudioDevice::SimpleBufferSizes()
{
    AudioValueRange range{0.0, 0.0};
    if (ReadProperty(kAudioDevicePropertyBufferFrameSizeRange, sizeof(range), &range) != 0)
        return -16;
    for (int k = 0; gAllBufferSizes[k] > 0; ++k)
        if (range.mMinimum <= gAllBufferSizes[k] && gAllBufferSizes[k] <= range.mMaximum)
            m_BufferSizes.push_back(gAllBufferSizes[k]);
    // None of the listed sizes lies in the range, as with a device fixed at 480 frames. The ends
    // of the range are offered instead, and just one of them when they are equal.
    if (m_BufferSizes.empty())
    {
        // Sizes the matrix cannot carry are never offered.
        const int minimum = int(range.mMinimum), maximum = int(range.mMaximum);
        if (minimum > 0 && minimum <= kMaxBufferSize)
            m_BufferSizes.push_back(minimum);
        if (maximum > 0 && maximum != minimum && maximum <= kMaxBufferSize)
            m_BufferSizes.push_back(maximum);
    }
    return 0;
}

// Finds the sizes by trial: it puts the device at each rate and writes each size in range, keeping
// those it accepts. This disturbs a running device, so SetActive calls it before the unit exists.
int ZCTQCoreAudioDevice::BuildBufferSizeCache()
{
    if (!m_BufferSizesByRate.empty())
        return 0;
    // Saved here because SetAndCheckCurrentSamplingRate overwrites the member for every rate
    // tried.
    const int previous = m_CurrentSamplingRate;
    for (int rate : m_SamplingRates)
    {
        if (SetAndCheckCurrentSamplingRate(rate) != 0)
            continue;
        AudioValueRange range{0.0, 0.0};
        if (ReadProperty(kAudioDevicePropertyBufferFrameSizeRange, sizeof(range), &range) != 0)
            continue;
        std::vector<int> accepted;
        for (int k = 0; gAllBufferSizes[k] > 0; ++k)
        {
            const int size = gAllBufferSizes[k];
            if (size < range.mMinimum)
                continue;
            // The table ascends, so no later size can fit either.
            if (size > range.mMaximum)
                break;
            const UInt32 frames = UInt32(size);
            if (AudioDeviceSetProperty(m_DeviceID, nullptr, 0, false, kAudioDevicePropertyBufferFrameSize,
                                       sizeof(frames), &frames) == noErr)
                accepted.push_back(size);
        }
        // Stored even when no size was accepted. An empty list then makes UpdateDeviceBufferSizes
        // fall back to the simple method for that rate.
        m_BufferSizesByRate[rate] = accepted;
    }
    // The result tells whether the write of the earlier rate was accepted; rates skipped in the
    // loop do not count as failure.
    return SetAndCheckCurrentSamplingRate(previous);
}

// Copies the sizes cached for the rate into m_BufferSizes and returns that member by reference, so
// a later call for another rate changes what the caller sees. Without an entry for the rate, the
// list stays as it was.
std::vector<int>& ZCTQCoreAudioDevice::BufferSizesOfSR(int rate)
{
    const int method = BufferSizeMethod();
    if (method == eCABS_CacheOnDemand ||
        (method == eCABS_CacheSinceActivation && rate != CurrentSamplingRate()))
    {
        auto it = m_BufferSizesByRate.find(rate);
        if (it != m_BufferSizesByRate.end())
            m_BufferSizes = it->second;
    }
    return m_BufferSizes;
}

// ---- changing settings ---------------------------------------------------------------------------

int ZCTQCoreAudioDevice::SetAndCheckCurrentSamplingRate(int rate)
{
    // A nominal rate change takes effect some time after the write returns, hence the polling
    // below. 0 means that the write was accepted, not that the rate was reached: a caller who
    // needs that compares m_CurrentSamplingRate afterwards, as SetCurrentSamplingRate does.
    const Float64 wanted = Float64(rate);
    const OSStatus written = AudioDeviceSetProperty(
        m_DeviceID, nullptr, 0, false, kAudioDevicePropertyNominalSampleRate, sizeof(wanted), &wanted);
    Report("Changed the Sampling Rate.");
    if (written != noErr)
        return -16;
    bool taken = false;
    int slept = 0;
    int lastRead = m_CurrentSamplingRate;
    for (int attempt = 0; attempt < kRateTries; ++attempt)
    {
        Float64 now = 0.0;
        UInt32 size = sizeof(now);
        if (AudioDeviceGetProperty(m_DeviceID, 0, false, kAudioDevicePropertyNominalSampleRate, &size,
                                   &now) != noErr)
        {
            Report("Could not read Sampling Rate for verification.");
        }
        else
        {
            lastRead = int(now);
            // An exact comparison is enough, since the wanted rate comes from an int and a Float64
            // holds it without rounding.
            if (now == wanted)
            {
                m_CurrentSamplingRate = rate;
                taken = true;
                break;
            }
        }
        // A failed read is waited out like a wrong rate, as the device may not answer while it is
        // switching.
        usleep(kRateSleepMs * 1000);
        slept += kRateSleepMs;
    }
    char text[128];
    if (taken)
    {
        // A device already at the wanted rate matches on the first read and reports 0
        // milliseconds.
        snprintf(text, sizeof text, "Actual Wait for SR Change was %d milliseconds", slept);
    }
    else
    {
        // After the last try the cache takes the rate the device last told, so the object does not
        // claim one the device refused.
        m_CurrentSamplingRate = lastRead;
        snprintf(text, sizeof text, "Unable to change SR, even after waiting for %d milliseconds",
                 kRateTries * kRateSleepMs);
    }
    Report(text);
    return 0;
}

// Returns -11 for a rate not offered and -1 while streaming. Asking for the rate the device
// already has succeeds even during streaming, because that check comes first.
int ZCTQCoreAudioDevice::SetCurrentSamplingRate(int rate)
{
    int result = 0;
    if (rate == CurrentSamplingRate())
    {
        result = 0;
    }
    else if (!Holds(SamplingRates(), rate))
    {
        result = -11;
    }
    else if (m_Streaming)
    {
        result = -1;
    }
    else
    {
        // The unit's formats and input buffer were made for the old settings, so an active device
        // is taken down, changed and set up again.
        const bool wasActive = m_Active;
        if (wasActive)
            SetActive(false);
        result = SetAndCheckCurrentSamplingRate(rate);
        // The sizes on offer can depend on the rate and are read again; the list of rates does not
        // change with it.
        if (result == 0)
            result = UpdateDeviceInfo(false, true);
        if (wasActive)
            result = SetActive(true);
        // A rate the device never took is no success, whatever the activation did.
        if (result == 0 && m_CurrentSamplingRate != rate)
            result = -16;
    }
    // The partner is asked even if this device failed or needed no change. This device's error
    // outranks the partner's.
    if (m_MatchingDevice != nullptr)
    {
        const int partner = m_MatchingDevice->SetCurrentSamplingRate(rate);
        return result != 0 ? result : partner;
    }
    return result;
}

// Written on the input side when the device has inputs, else on the output side. The null time
// stamp asks for the change at once.
bool ZCTQCoreAudioDevice::SetBufferSizesByIO(int size)
{
    const UInt32 frames = UInt32(size);
    return AudioDeviceSetProperty(m_DeviceID, nullptr, 0, m_HardwareInputs > 0,
                                  kAudioDevicePropertyBufferFrameSize, sizeof(frames), &frames) == noErr;
}

// Sets the size or the nearest thing the device takes, and returns 0 for a substitute too, so a
// caller has to read CurrentBufferSize to learn what it got. Larger sizes are tried before smaller
// ones, in list order: a refused 300 with 128, 256, 512 on offer leads to 512, then 128, then 256.
int ZCTQCoreAudioDevice::SetWorkingBufferSize(int size)
{
    if (SetBufferSizesByIO(size))
    {
        m_CurrentBufferSize = size;
        return 0;
    }
    const std::vector<int> sizes = BufferSizes();
    int substitute = 0;
    for (int candidate : sizes)
        if (candidate > size && candidate <= kMaxBufferSize && SetBufferSizesByIO(candidate))
        {
            substitute = candidate;
            break;
        }
    if (substitute == 0)
        for (int candidate : sizes)
            if (candidate < size && candidate > 0 && SetBufferSizesByIO(candidate))
            {
                substitute = candidate;
                break;
            }
    if (substitute != 0)
    {
        m_CurrentBufferSize = substitute;
        char text[256];
        snprintf(text, sizeof text, "Could not set buffer size: %d, Set buffer size to: %d.", size,
                 substitute);
        Report(text);
        return 0;
    }
    // Nothing taken: the device goes on with the size it has, and the caller hears of it.
    UInt32 frames = 0;
    if (ReadProperty(kAudioDevicePropertyBufferFrameSize, sizeof(frames), &frames) == 0)
        m_CurrentBufferSize = int(frames);
    return -16;
}

// Returns -11 for a size outside 1 to kMaxBufferSize and -1 while streaming. The range is checked
// first, so an unusable size is refused even if it equals the current one.
int ZCTQCoreAudioDevice::SetCurrentBufferSize(int size)
{
    int result = 0;
    if (size > kMaxBufferSize || size <= 0)
        result = -11;
    else if (size == m_CurrentBufferSize)
        result = 0;
    else if (m_Streaming)
        result = -1;
    else if (m_Active)
    {
        // The input buffer and the unit's frame limit are sized by m_CurrentBufferSize, so the
        // unit is rebuilt around the change. A failed activation outranks the result of setting
        // the size.
        SetActive(false);
        const int applied = SetWorkingBufferSize(size);
        result = SetActive(true);
        if (result == 0)
            result = applied;
    }
    else
    {
        result = SetWorkingBufferSize(size);
    }
    if (m_MatchingDevice != nullptr)
    {
        const int partner = m_MatchingDevice->SetCurrentBufferSize(size);
        return result != 0 ? result : partner;
    }
    return result;
}

// ---- the output unit -----------------------------------------------------------------------------

int ZCTQCoreAudioDevice::SetupAUHAL()
{
    // Opens the output unit and prepares it up to the point where SetStreaming can start it. The
    // order matters: I/O is enabled before the device is chosen, rate and size are settled before
    // formats and buffers are derived from them, and initialising comes last.
    const bool hasInputs = m_HardwareInputs > 0;
    const bool hasOutputs = m_HardwareOutputs > 0;
    if (m_CurrentBufferSize <= 0 || m_CurrentBufferSize > kMaxBufferSize)
        return -11;
    ComponentDescription description{kAudioUnitType_Output, kAudioUnitSubType_HALOutput,
                                     kAudioUnitManufacturer_Apple, 0, 0};
    Component component = FindNextComponent(nullptr, &description);
    if (component == nullptr)
        return -1;
    if (OpenAComponent(component, &m_Unit) != noErr || m_Unit == nullptr)
    {
        m_Unit = nullptr;
        return -1;
    }
    // Any failure from here on passes through this, so a half-built unit is closed and m_Unit is
    // null again.
    auto fail = [this](int code)
    {
        TearDownAUHAL();
        return code;
    };
    // Element 1 of this unit is the input side and element 0 the output side. Output is enabled by
    // default, so it is switched off explicitly for a device with inputs alone.
    UInt32 on = 1, off = 0;
    if (hasInputs && AudioUnitSetProperty(m_Unit, kAudioOutputUnitProperty_EnableIO, kAudioUnitScope_Input, 1,
                                          &on, sizeof on) != noErr)
        return fail(-1);
    if (AudioUnitSetProperty(m_Unit, kAudioOutputUnitProperty_EnableIO, kAudioUnitScope_Output, 0,
                             hasOutputs ? &on : &off, sizeof on) != noErr)
        return fail(-1);
    if (hasInputs && AudioUnitSetProperty(m_Unit, kAudioOutputUnitProperty_CurrentDevice,
                                          kAudioUnitScope_Global, 1, &m_DeviceID, sizeof m_DeviceID) != noErr)
        return fail(-1);
    if (hasOutputs &&
        AudioUnitSetProperty(m_Unit, kAudioOutputUnitProperty_CurrentDevice, kAudioUnitScope_Global, 0,
                             &m_DeviceID, sizeof m_DeviceID) != noErr)
        return fail(-1);
    // Comes before the stream formats are read, because the client format copies its sample rate
    // from the device's.
    const int checked = SetAndCheckCurrentSamplingRate(m_CurrentSamplingRate);
    if (checked != 0)
        return fail(checked);
    // The result is not needed here: on refusal m_CurrentBufferSize holds the size the device
    // really has, and the check below decides whether that is usable.
    SetWorkingBufferSize(m_CurrentBufferSize);
    if (m_CurrentBufferSize <= 0 || m_CurrentBufferSize > kMaxBufferSize)
        return fail(-11);
    UInt32 quality = 127;
    if (AudioUnitSetProperty(m_Unit, kAudioUnitProperty_RenderQuality, kAudioUnitScope_Global, 0, &quality,
                             sizeof quality) != noErr)
        return fail(-1);
    // Taken after the size is settled, so a substituted size is what the unit is told to expect.
    const UInt32 maxFrames = UInt32(m_CurrentBufferSize);
    for (int side = 0; side < 2; ++side)
    {
        const bool input = side == 0;
        if (input ? !hasInputs : !hasOutputs)
            continue;
        const AudioUnitElement element = input ? 1 : 0;
        AudioStreamBasicDescription device{};
        UInt32 size = sizeof device;
        // Reads the side of the element that faces the hardware: the input scope of element 1 or
        // the output scope of element 0. The client format goes on the opposite scope.
        if (AudioUnitGetProperty(m_Unit, kAudioUnitProperty_StreamFormat,
                                 input ? kAudioUnitScope_Input : kAudioUnitScope_Output, element, &device,
                                 &size) != noErr)
            return fail(-1);
        const UInt32 channels = input ? m_HardwareInputs : m_HardwareOutputs;
        AudioStreamBasicDescription client{};
        client.mSampleRate = device.mSampleRate;
        client.mFormatID = kAudioFormatLinearPCM;
        // Packed 32-bit floats without the non-interleaved flag, so all channels share one buffer,
        // as IOProc and the Run methods expect. Two channels make 2 * 4 = 8 bytes per frame.
        client.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
        client.mBitsPerChannel = 32;
        client.mFramesPerPacket = 1;
        client.mChannelsPerFrame = channels;
        client.mBytesPerFrame = client.mBytesPerPacket = 4 * channels;
        const AudioUnitScope clientScope = input ? kAudioUnitScope_Output : kAudioUnitScope_Input;
        if (AudioUnitSetProperty(m_Unit, kAudioUnitProperty_StreamFormat, clientScope, element, &client,
                                 sizeof client) != noErr ||
            AudioUnitSetProperty(m_Unit, kAudioUnitProperty_MaximumFramesPerSlice, clientScope, element,
                                 &maxFrames, sizeof maxFrames) != noErr)
            return fail(-1);
    }
    // With outputs, the unit asks IOProc for output and IOProc fetches the matching input itself.
    // With inputs alone nothing asks for output, so the arrival of input drives the same callback.
    AURenderCallbackStruct callback{IOProc, this};
    if (AudioUnitSetProperty(m_Unit,
                             hasOutputs ? kAudioUnitProperty_SetRenderCallback
                                        : kAudioOutputUnitProperty_SetInputCallback,
                             kAudioUnitScope_Output, hasOutputs ? 0 : 1, &callback, sizeof callback) != noErr)
        return fail(-1);
    // Where the unit tells when a buffer has been handed back, the callback's CPU time is read then,
    // off the buffer's way; elsewhere at the callback's end.
    AURenderCallbackStruct handedBack{HandedBackProc, this};
    // A refusal is no failure of the setup. It just means that IOProc settles the measured time
    // itself.
    m_SettlesOnHandBack =
        AudioUnitSetProperty(m_Unit, kTQOutputUnitProperty_HandedBackCallback, kAudioUnitScope_Global, 0,
                             &handedBack, sizeof handedBack) == noErr;
    const int listening = EnableListeners();
    if (listening != 0)
        return fail(listening);
    if (hasInputs)
    {
        // One interleaved buffer for a whole period: 2 inputs at 128 frames take 256 floats. The
        // nothrow form turns a lack of memory into -4001, which goes through fail.
        const size_t samples = size_t(m_HardwareInputs) * size_t(m_CurrentBufferSize);
        m_InputBuffer.reset(new (std::nothrow) float[samples]());
        if (!m_InputBuffer)
            return fail(-4001);
        m_InputList.mNumberBuffers = 1;
        m_InputList.mBuffers[0].mNumberChannels = m_HardwareInputs;
        m_InputList.mBuffers[0].mDataByteSize = UInt32(samples * sizeof(float));
        m_InputList.mBuffers[0].mData = m_InputBuffer.get();
    }
    if (AudioUnitInitialize(m_Unit) != noErr)
        return fail(-1);
    return 0;
}

// The listeners go first, so no more notices are asked for, and the input buffer goes after the
// unit that renders into it is closed. Without a unit, just the buffer and its list are reset.
int ZCTQCoreAudioDevice::TearDownAUHAL()
{
    if (m_Unit != nullptr)
    {
        DisableListeners();
        AudioUnitUninitialize(m_Unit);
        CloseComponent(m_Unit);
        m_Unit = nullptr;
    }
    m_InputBuffer.reset();
    m_InputList = AudioBufferList();
    return 0;
}

// Tries all registrations even after one fails; SetupAUHAL then treats any failure as its own, and
// its teardown removes those that succeeded. An aggregate is not watched for general changes.
int ZCTQCoreAudioDevice::EnableListeners()
{
    int result = 0;
    if (AudioDeviceAddPropertyListener(m_DeviceID, 0, false, kAudioDevicePropertyNominalSampleRate,
                                       DeviceListener, this) != noErr)
        result = -1;
    if (!ZCMacAggregatedDevice::IsAggregatedDevice(m_DeviceID) &&
        AudioDeviceAddPropertyListener(m_DeviceID, 0, false, kAudioDevicePropertyDeviceHasChanged,
                                       DeviceListener, this) != noErr)
        result = -1;
    if (AudioDeviceAddPropertyListener(m_DeviceID, 0, false, kAudioDeviceProcessorOverload, DeviceListener,
                                       this) != noErr)
        result = -1;
    return result;
}

// Removes all three without asking which were added, and ignores the results, so it also serves
// after a partial EnableListeners.
int ZCTQCoreAudioDevice::DisableListeners()
{
    AudioDeviceRemovePropertyListener(m_DeviceID, 0, false, kAudioDevicePropertyNominalSampleRate,
                                      DeviceListener);
    AudioDeviceRemovePropertyListener(m_DeviceID, 0, false, kAudioDevicePropertyDeviceHasChanged,
                                      DeviceListener);
    AudioDeviceRemovePropertyListener(m_DeviceID, 0, false, kAudioDeviceProcessorOverload, DeviceListener);
    return 0;
}

// Runs when the hardware layer sends a notice, so it just counts. DoIdle compares the counters
// with their "seen" copies and tells the client from its own caller's thread.
OSStatus ZCTQCoreAudioDevice::DeviceListener(AudioDeviceID, UInt32, Boolean, AudioDevicePropertyID property,
                                             void* client)
{
    ZCTQCoreAudioDevice* device = static_cast<ZCTQCoreAudioDevice*>(client);
    if (device == nullptr)
        return noErr;
    switch (property)
    {
    case kAudioDevicePropertyDeviceHasChanged:
        if (!ZCMacAggregatedDevice::IsAggregatedDevice(device->m_DeviceID))
            ++device->m_DeviceChanged;
        break;
    case kAudioDeviceProcessorOverload:
        // The first overload after ZeroCounters is swallowed: the exchange returns true and clears
        // the flag. The second finds false and is counted.
        if (device->m_IgnoreNextOverload.exchange(false) == false)
            ++device->m_Overload;
        break;
    case kAudioDevicePropertyNominalSampleRate:
        ++device->m_RateChanged;
        break;
    default:
        break;
    }
    return noErr;
}

// ---- activity ------------------------------------------------------------------------------------

void ZCTQCoreAudioDevice::ZeroCounters()
{
    // Brings the counters and their "seen" copies to the same value, so DoIdle has nothing old to
    // report, and arms the flag that swallows the next overload.
    m_DeviceChanged = 0;
    m_DeviceChangedSeen = 0;
    m_RateChanged = 0;
    m_RateChangedSeen = 0;
    m_Overload = 0;
    m_OverloadSeen = 0;
    m_IgnoreNextOverload = true;
}

int ZCTQCoreAudioDevice::SetActive(bool active)
{
    if (active == m_Active)
        return 0;
    if (active)
    {
        // The trial of rates and sizes happens before the unit exists; SetupAUHAL then writes the
        // working rate and size again. If the earlier rate cannot be restored, the whole cache is
        // dropped and the simple sizes apply.
        if (BufferSizeMethod() == eCABS_CacheSinceActivation && m_BufferSizesByRate.empty())
        {
            if (BuildBufferSizeCache() != 0)
                m_BufferSizesByRate.clear();
        }
        Report("Setting up AUHAL.");
        // On failure the device stays inactive, and SetupAUHAL has already closed whatever it
        // opened.
        const int result = SetupAUHAL();
        if (result != 0)
            return result;
        // Done after the setup, whose own writes to rate and size can trigger the listeners.
        ZeroCounters();
        m_Active = true;
        return 0;
    }
    if (m_Streaming)
        SetStreaming(false);
    Report("Tearing down AUHAL.");
    TearDownAUHAL();
    ZeroCounters();
    // The device may have changed while it was in use, so names, channel counts, rates and sizes
    // are read again once the unit is gone.
    UpdateDeviceInfo(true, true);
    m_Active = false;
    return 0;
}

int ZCTQCoreAudioDevice::SetStreaming(bool streaming)
{
    if (streaming == m_Streaming)
        return 0;
    int result = 0;
    if (streaming)
    {
        // Cleared before the unit starts, because the first callback can arrive before
        // AudioOutputUnitStart returns. For the same reason the counters and the ring are prepared
        // ahead of the start.
        m_Stopped = false;
        m_SampleCounter = 0;
        m_LastSampleCounter = 0;
        m_StallCount = 0;
        m_RingIndex = 0;
        m_WorkPending = false;
        m_Settled = ZUCallbackWork::Settled(); // a new start may run on another I/O thread
        for (unsigned k = 0; k < kRingCapacity; ++k)
            m_Durations[k].store(0, std::memory_order_relaxed);
        // Values below 1 are raised to 1, so neither division below can divide by zero.
        const int size = std::max(m_CurrentBufferSize, 1);
        const int rate = std::max(m_CurrentSamplingRate, 1);
        // The time one buffer lasts: 128 frames at 44100 Hz are about 2902494 ns. Its host-time
        // form is the 100 percent mark for CPUUsage.
        m_BufferNanos = UInt64(double(size) * 1e9 / double(rate));
        m_HostTimePerBuffer = AudioConvertNanosToHostTime(m_BufferNanos);
        // One entry per buffer in a second, so CPUUsage looks back over about that long: 44100 /
        // 128 gives 344 entries. A buffer longer than a second still gets one.
        m_RingLength = std::min<unsigned>(std::max(rate / size, 1), kRingCapacity);
        Report("Starting AUHAL.");
        // The worker threads get the period of this size and rate before the first callback hands
        // them work.
        if (ProcessesWithThreads())
        {
            unsigned int period = 0, computation = 0, constraint = 0;
            ZCErrandManager::RealTimeConstraintsForBlock(size, rate, &period, &computation, &constraint);
            ErrandManager()->SetRealTimeConstraintsForAllThreads(period, computation, constraint);
        }
        // On failure m_Streaming is left false, so a later call can try the start again.
        if (m_Unit == nullptr || AudioOutputUnitStart(m_Unit) != noErr)
        {
            m_Stopped = true;
            m_HostTimePerBuffer = 0;
            return -1;
        }
    }
    else
    {
        // Set before the unit is stopped, so a callback that still arrives skips the sinks. Even
        // if the stop then reports -1, the device counts as not streaming.
        m_Stopped = true;
        Report("Stopping AUHAL.");
        if (m_Unit == nullptr || AudioOutputUnitStop(m_Unit) != noErr)
            result = -1;
        if (m_Unit != nullptr)
        {
            // The result for the input element is ignored; that of the output element counts.
            AudioUnitReset(m_Unit, kAudioUnitScope_Global, 1);
            if (AudioUnitReset(m_Unit, kAudioUnitScope_Global, 0) != noErr)
                result = -1;
        }
        m_RingIndex = 0;
        for (unsigned k = 0; k < kRingCapacity; ++k)
            m_Durations[k].store(0, std::memory_order_relaxed);
        // Zero makes CPUUsage return 0 while nothing is running.
        m_HostTimePerBuffer = 0;
    }
    // Nothing that happened during the change is reported.
    m_RateChangedSeen = m_RateChanged;
    m_DeviceChangedSeen = m_DeviceChanged;
    m_Streaming = streaming;
    return result;
}

int ZCTQCoreAudioDevice::DoIdle()
{
    // The counter is copied once and that copy is recorded as seen. A change that arrives during
    // the notification therefore still differs at the next call, while several between two calls
    // make one notice.
    const int changed = m_DeviceChanged;
    if (changed != m_DeviceChangedSeen)
    {
        if (m_Manager != nullptr)
            m_Manager->NotifyClient(ZCTQAudioDeviceManagerClient::DeviceChanged, nullptr);
        m_DeviceChangedSeen = changed;
    }
    const int rateChanged = m_RateChanged;
    if (rateChanged != m_RateChangedSeen)
    {
        m_RateChangedSeen = rateChanged;
        // The notice carries the rate the device has now, not the one at the time of the change,
        // packed into the pointer argument as a number.
        const int rate = CurrentSamplingRate();
        if (m_Manager != nullptr)
            m_Manager->NotifyClient(ZCTQAudioDeviceManagerClient::SamplingRateChanged,
                                    reinterpret_cast<void*>(intptr_t(rate)));
    }
    const int overload = m_Overload;
    if (overload != m_OverloadSeen)
    {
        if (m_Manager != nullptr)
            m_Manager->NotifyClient(ZCTQAudioDeviceManagerClient::ProcessorOverload, nullptr);
        m_OverloadSeen = overload;
    }
    if (m_Streaming)
    {
        // AudioCallback advances this counter for each buffer, so an unchanged value means that no
        // audio has run since the last call.
        const unsigned long counter = m_SampleCounter;
        if (counter == m_LastSampleCounter)
        {
            // Reported on the 101st idle call in a row without progress, after which the count
            // starts over. How long that takes depends on how often DoIdle is called.
            if (++m_StallCount > 100)
            {
                m_StallCount = 0;
                if (m_Manager != nullptr)
                    m_Manager->NotifyClient(ZCTQAudioDeviceManagerClient::DeviceStalled,
                                            reinterpret_cast<void*>(uintptr_t(counter)));
            }
        }
        else
        {
            m_LastSampleCounter = counter;
            m_StallCount = 0;
        }
    }
    return 0;
}

int ZCTQCoreAudioDevice::CPUUsage() const
{
    // The load is the longest callback in the ring as a percentage of one buffer's time: 1 ms of a
    // 2.9 ms buffer gives 34. A peak is used rather than a mean because a single late buffer is
    // already audible. Results from 100 up are shown as 99.
    if (m_HostTimePerBuffer == 0)
        return 0;
    UInt64 longest = 0;
    // Relaxed loads are enough: each entry stands alone, and no other data is published through
    // it.
    for (unsigned k = 0; k < m_RingLength; ++k)
        longest = std::max(longest, m_Durations[k].load(std::memory_order_relaxed));
    const int usage = int(double(longest) * 100.0 / double(m_HostTimePerBuffer));
    return usage >= 100 ? 99 : usage;
}

int ZCTQCoreAudioDevice::ShowConfigPanel(void*)
{
    CFStringRef bundle = nullptr;
    // The property hands over a string that the caller owns, hence the CFRelease. A device that
    // names no application, or one that cannot be found, is passed over silently.
    if (ReadProperty(kAudioDevicePropertyConfigurationApplication, sizeof bundle, &bundle) == 0 &&
        bundle != nullptr)
    {
        FSRef application;
        if (LSFindApplicationForInfo(kLSUnknownCreator, bundle, nullptr, &application, nullptr) == noErr)
            LSOpenFSRef(&application, nullptr);
        CFRelease(bundle);
    }
    return 0;
}

// ---- the audio thread ----------------------------------------------------------------------------

__attribute__((hot)) OSStatus ZCTQCoreAudioDevice::IOProc(void* ref, AudioUnitRenderActionFlags* flags,
                                                          const AudioTimeStamp* time, UInt32, UInt32 frames,
                                                          AudioBufferList* data)
{
    ZCTQCoreAudioDevice* device = static_cast<ZCTQCoreAudioDevice*>(ref);
    // The ring keeps what the callback spent working: its thread's CPU time and its sleeps for work
    // it handed to the processing groups' workers, not the time others kept it off the CPU. With a
    // unit that tells the hand-back, the entry is written then (HandedBackProc).
    ZUCallbackWork work;
    OSStatus result = noErr;
    // The input buffer holds exactly m_CurrentBufferSize frames, so a call with another frame
    // count is not processed. It still gets an entry in the ring.
    if (!device->m_Stopped && frames == UInt32(device->m_CurrentBufferSize))
    {
        if (device->m_HardwareInputs > 0)
        {
            // Set again for every call, because the render call can write the delivered size into
            // this field.
            device->m_InputList.mBuffers[0].mDataByteSize =
                UInt32(size_t(frames) * device->m_HardwareInputs * sizeof(float));
            // Pulls this period's input from element 1 into m_InputBuffer before the sinks run, so
            // that GetSampleData can serve them from it. An error does not hold back the output;
            // it is returned at the end.
            result = AudioUnitRender(device->m_Unit, flags, time, 1, frames, &device->m_InputList);
        }
        // Without outputs the sinks are still run, with a null output, so that they can take in
        // the input.
        if (device->m_HardwareOutputs == 0)
            device->AudioCallback(nullptr, frames);
        else if (data != nullptr && data->mNumberBuffers > 0 &&
                 data->mBuffers[0].mNumberChannels == device->m_HardwareOutputs &&
                 data->mBuffers[0].mData != nullptr)
            device->AudioCallback(static_cast<float*>(data->mBuffers[0].mData), frames);
    }
    work.End();
    // A hand-back that never came (the unit was being stopped): that callback's wall time stands.
    if (device->m_WorkPending)
        device->m_Durations[device->m_PendingIndex].store(
            AudioConvertNanosToHostTime(device->m_PendingWork.Wall()), std::memory_order_relaxed);
    device->m_WorkPending = device->m_SettlesOnHandBack;
    if (device->m_WorkPending)
    {
        // The index is kept with the measurement because m_RingIndex moves on below, before the
        // hand-back comes.
        device->m_PendingWork = work;
        device->m_PendingIndex = device->m_RingIndex;
    }
    else
    {
        device->m_Durations[device->m_RingIndex].store(
            AudioConvertNanosToHostTime(work.Settle(device->m_Settled, device->m_BufferNanos)),
            std::memory_order_relaxed);
    }
    device->m_RingIndex = (device->m_RingIndex + 1) % device->m_RingLength;
    return result;
}

__attribute__((hot)) OSStatus ZCTQCoreAudioDevice::HandedBackProc(void* ref, AudioUnitRenderActionFlags*,
                                                                  const AudioTimeStamp*, UInt32, UInt32,
                                                                  AudioBufferList*)
{
    ZCTQCoreAudioDevice* device = static_cast<ZCTQCoreAudioDevice*>(ref);
    if (device->m_WorkPending)
    {
        // Cleared before the entry is written, so the next IOProc does not take this callback for
        // one whose hand-back never came.
        device->m_WorkPending = false;
        device->m_Durations[device->m_PendingIndex].store(
            AudioConvertNanosToHostTime(
                device->m_PendingWork.Settle(device->m_Settled, device->m_BufferNanos)),
            std::memory_order_relaxed);
    }
    // What the sinks ready for the next block is a hint: while the control side changes the
    // connections, this period's is left out rather than waited for.
    if (!device->m_Stopped && device->m_DeviceMutex.tryobtain())
    {
        for (ZCTQAudioConnection* connection : device->m_Connections)
            if (connection != nullptr && connection->Enabled() && connection->Sink() != nullptr)
                connection->Sink()->BufferHandedBack();
        device->m_DeviceMutex.release();
    }
    return noErr;
}

__attribute__((hot)) bool ZCTQCoreAudioDevice::AudioCallback(float* output, unsigned long frames)
{
    // Counted before the lock is taken, so DoIdle sees progress as soon as the callback runs.
    m_SampleCounter += frames;
    const unsigned outputs = m_HardwareOutputs;
    {
        // Held while the sinks run, so that control-side code taking the same mutex cannot change
        // the connections under the loop. Whoever holds it for long delays the audio.
        zxZefraV9_7::zxThread::ZCStMutexLock lock(m_DeviceMutex);
        if (NoCopy())
            RunNoCopy(output, frames, outputs);
        else
            RunCopy(output, frames, outputs);
    }
    return m_Stopped;
}

__attribute__((hot)) void ZCTQCoreAudioDevice::RunNoCopy(float* output, unsigned long frames,
                                                         unsigned outputs)
{
    // The device buffer starts out silent, so channels that no sink writes carry no leftover data.
    if (output != nullptr)
        std::fill(output, output + frames * outputs, 0.0f);
    // One more than the channel limit, to leave room for the closing empty descriptor. They live
    // on the stack, so they are valid just for the GetSampleData calls made here.
    ZPAPI_1::ZefraSoundBuf descriptors[ZUSampleChunk<float*>::kMaxChannels + 1];
    for (ZCTQAudioConnection* connection : m_Connections)
    {
        if (connection == nullptr || !connection->Enabled())
            continue;
        ZCSampleSink* sink = connection->Sink();
        ZUSampleChunk<float*>* own = sink != nullptr ? sink->GetOutChunk() : nullptr;
        if (own == nullptr)
            continue;
        // A mapping decides the number of channels if there is one. The cap keeps a sink with 6
        // channels on a device with 2 outputs from getting descriptors beyond the frame.
        unsigned n = own->Mapping() != nullptr ? unsigned(own->Mapping()->size()) : own->Channels();
        n = std::min(n, outputs);
        if (output == nullptr)
            n = 0;
        // Over the device buffer, interleaved by the device's own output count: only the n
        // descriptors the sink reads are written, and an empty one after them (a sink that looks at
        // the first descriptor of an empty chunk finds no data).
        const unsigned described = n <= ZUSampleChunk<float*>::kMaxChannels ? n : 0;
        const int step = int(std::max(outputs, 1u));
        // Sink channel j is laid directly on device channel j; the sink's own channel list plays
        // no part here. With 4 outputs, frame 2 of channel 1 is at output[1 + 2 * 4], which is
        // output[9].
        for (unsigned j = 0; j < described; ++j)
            descriptors[j] = ZPAPI_1::ZefraSoundBuf{output + j, step, 1, 0, 0};
        descriptors[described] = ZPAPI_1::ZefraSoundBuf{nullptr, 0, 0, 0, 0};
        ZTDummySampleChunk chunk(n, unsigned(frames));
        chunk.PointAt(descriptors, nullptr, described);
        ZSStreamInfo info(0, ZSStreamInfo::kFlagBit3);
        sink->GetSampleData(chunk, info);
    }
}

void ZCTQCoreAudioDevice::RunCopy(float* output, unsigned long frames, unsigned outputs)
{
    if (output != nullptr)
        std::fill(output, output + frames * outputs, 0.0f);
    if (ProcessesWithThreads())
    {
        // The workers produce all blocks first, and the wait makes sure they are finished before
        // the mixing below reads them through GetOutChunk.
        ErrandManager()->StartErrands();
        ErrandManager()->WaitForErrandsToComplete();
    }
    for (ZCTQAudioConnection* connection : m_Connections)
    {
        if (connection == nullptr || !connection->Enabled())
            continue;
        ZCSampleSink* sink = connection->Sink();
        if (sink == nullptr)
            continue;
        ZUSampleChunk<float*>* block;
        if (ProcessesWithThreads())
        {
            block = sink->GetOutChunk();
        }
        else
        {
            // Without workers each sink renders its block here, one after the other, on the audio
            // thread.
            ZSStreamInfo info(0, ZSStreamInfo::kFlagBit3);
            block = sink->GetSampleData(info);
        }
        // Checked after the sink has rendered, so sinks also run on a device without outputs.
        if (block == nullptr || output == nullptr)
            continue;
        const std::vector<int>& list = sink->Channels();
        // An empty list or a negative first entry means that the sink is not routed to this
        // device's outputs.
        if (list.empty() || list.front() < 0)
            continue;
        // Counts just the channels that have a role and data, so the list is not indexed by c.
        // With roles 0, -1, 1 and the list 2, 3, channel 0 goes to output 2, channel 1 is passed
        // over and channel 2 goes to output 3.
        size_t mapped = 0;
        const unsigned count = std::min(block->Channels(), block->Capacity());
        for (unsigned c = 0; c < count && mapped < list.size(); ++c)
        {
            const ZPAPI_1::ZefraSoundBuf* channel = block->Descriptor(c);
            const int role =
                block->Mapping() != nullptr ? int(block->Mapping()->GetTypeForChannel(int(c))) : int(c);
            if (role == -1 || channel == nullptr || channel->fData == nullptr)
                continue;
            // The entry is used up even when its target is out of range, so the channels after it
            // keep their own places in the list.
            const int target = list[mapped++];
            if (target < 0 || unsigned(target) >= outputs)
                continue;
            const unsigned long n = std::min<unsigned long>(frames, block->Frames());
            for (unsigned long k = 0; k < n; ++k)
            {
                float& out = output[k * outputs + unsigned(target)];
                const float sum = out + channel->fData[k * size_t(channel->fStride)];
                // The sum is limited after each sink, not once at the end. 0.8 plus 0.5 is held at
                // 1.0, and a third sink's -0.4 then gives 0.6 instead of 0.9.
                out = sum > 1.0f ? 1.0f : (sum < -1.0f ? -1.0f : sum);
            }
        }
    }
}

// Hands out the input that IOProc rendered for this period; inputs names the device channel for
// each channel of the chunk. In no-copy mode the chunk is pointed into m_InputBuffer, otherwise
// the samples are copied.
__attribute__((hot)) int ZCTQCoreAudioDevice::GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo&,
                                                            const std::vector<int>& inputs)
{
    const unsigned deviceInputs = m_HardwareInputs;
    float* buffer = m_InputBuffer.get();
    if (NoCopy())
    {
        const unsigned n = chunk.Mapping() != nullptr ? unsigned(chunk.Mapping()->size()) : chunk.Channels();
        for (unsigned j = 0; j < n; ++j)
        {
            ZPAPI_1::ZefraSoundBuf* channel = chunk.Descriptor(j);
            if (channel == nullptr)
                break;
            const bool known = j < inputs.size() && inputs[j] >= 0 && unsigned(inputs[j]) < deviceInputs;
            // The pointer leads into the shared interleaved buffer, so its contents last until the
            // next period's render. A channel without a valid input gets null, not silence, and
            // the reader has to expect that.
            channel->fData = buffer != nullptr && known ? buffer + inputs[j] : nullptr;
            // Neighbouring samples of one channel lie a whole device frame apart.
            channel->fStride = int32_t(deviceInputs);
        }
        return 0;
    }
    size_t mapped = 0;
    const unsigned count = std::min(chunk.Channels(), chunk.Capacity());
    for (unsigned c = 0; c < count; ++c)
    {
        ZPAPI_1::ZefraSoundBuf* channel = chunk.Descriptor(c);
        const int role =
            chunk.Mapping() != nullptr ? int(chunk.Mapping()->GetTypeForChannel(int(c))) : int(c);
        if (role == -1 || channel == nullptr || channel->fData == nullptr)
            continue;
        // As in RunCopy, just the usable channels take an entry from the list, which differs from
        // the no-copy branch, where position j is used directly.
        const size_t i = mapped++;
        const bool known =
            buffer != nullptr && i < inputs.size() && inputs[i] >= 0 && unsigned(inputs[i]) < deviceInputs;
        // Limited by both the chunk and the input buffer, which holds m_CurrentBufferSize frames.
        const unsigned frames = std::min(chunk.Frames(), unsigned(std::max(m_CurrentBufferSize, 0)));
        // The chunk's own stride is used for writing and the device's channel count for reading:
        // with 2 inputs, frame 3 of input 1 is buffer[3 * 2 + 1], which is buffer[7]. A channel
        // without a valid input is filled with zeros, so no old data remains.
        for (unsigned k = 0; k < frames; ++k)
            channel->fData[k * size_t(channel->fStride)] =
                known ? buffer[size_t(k) * deviceInputs + size_t(inputs[i])] : 0.0f;
    }
    return 0;
}
