// The device list of the hardware layer: filtering, pairing, aggregates and hot-plugging.
#include "audio/coreaudio/ZCTQCoreAudioDeviceManager.h"

#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "audio/coreaudio/ZCZefraAggregatedDevice.h"
#include "audio/native/ZCTQNativeAudioNoneDevice.h"

#include <syslog.h>

#include <algorithm>
#include <sstream>

namespace
{

bool Holds(const std::vector<AudioDeviceID>& list, AudioDeviceID id)
{
    // A linear search is enough, since the lists are short runs of device ids.
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Fetches a variable-length property in two calls, first the byte count and then the data. True
// with an empty list means the device names no relatives; false means a call failed. With 4-byte
// ids, a size of 8 makes room for two entries.
bool ReadRelated(AudioDeviceID device, std::vector<AudioDeviceID>* related)
{
    UInt32 size = 0;
    if (AudioDeviceGetPropertyInfo(device, 0, false, kAudioDevicePropertyRelatedDevices, &size, nullptr) !=
        noErr)
        return false;
    related->assign(size / sizeof(AudioDeviceID), 0);
    if (related->empty())
        return true;
    if (AudioDeviceGetProperty(device, 0, false, kAudioDevicePropertyRelatedDevices, &size,
                               related->data()) != noErr)
        return false;
    // The second call writes back the bytes it really delivered, so zero entries left over from a
    // larger first answer are cut off.
    related->resize(size / sizeof(AudioDeviceID));
    return true;
}

// On entry size tells the call how much room clock has. When this returns false, clock must not be
// used.
bool ReadClock(AudioDeviceID device, UInt32* clock)
{
    UInt32 size = sizeof *clock;
    return AudioDeviceGetProperty(device, 0, false, kAudioDevicePropertyClockDomain, &size, clock) == noErr;
}

// Whether a listed device stands for the system device: its own, its partner's, or (for an
// aggregate) the paired devices it replaced. Those are never listed a second time, or every rebuild
// would pair them again into one more aggregate.
bool StandsFor(ZCTQCoreAudioDevice* device, AudioDeviceID id)
{
    if (device->DeviceID() == id)
        return true;
    // A partner is taken out of the manager's list when it is paired, so its id can be found only
    // through the device that holds it.
    if (device->MatchingDevice() != nullptr && device->MatchingDevice()->DeviceID() == id)
        return true;
    // The recursion applies both tests above to the source. If devices 41 and 42 were paired and
    // then aggregated, 41 matches as the source's own id and 42 as its partner's.
    ZCZefraAggregatedDevice* aggregate = dynamic_cast<ZCZefraAggregatedDevice*>(device);
    return aggregate != nullptr && aggregate->SourceDevice() != nullptr &&
           StandsFor(aggregate->SourceDevice(), id);
}

// The values of mine that theirs holds too, in my order.
std::vector<int> Common(const std::vector<int>& mine, const std::vector<int>& theirs)
{
    // With mine {44100, 48000, 96000} and theirs {48000, 44100} the result is {44100, 48000}. An
    // empty result means nothing is shared, which the pairing code takes as no match.
    std::vector<int> common;
    for (int value : mine)
        if (std::find(theirs.begin(), theirs.end(), value) != theirs.end())
            common.push_back(value);
    return common;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text that is empty or all whitespace has no first character to keep. Past this check the
    // search from the end must succeed.
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Opens the system log for one rebuild.
struct SystemLog
{
    // openlog keeps the pointer to its name instead of copying it, so the name has to be a literal
    // that outlives the call. The destructor closes the log on every return path of the scope.
    SystemLog() { openlog("ZCTQCoreAudioDeviceManager", LOG_PID | LOG_CONS, LOG_USER); }
    ~SystemLog() { closelog(); }
};

} // namespace

ZCTQCoreAudioDeviceManager::ZCTQCoreAudioDeviceManager(ZCTQAudioDeviceManagerClient* client,
                                                       eAudioDeviceFilter filter,
                                                       const zxZefraV9_7::XML::CXMLElement* deviceSettings,
                                                       bool processWithThreads, eCABS_Method bufferSizeMethod,
                                                       bool noCopy)
    : ZCTQAudioDeviceManager(client, filter, deviceSettings), m_ChangeCount(0), m_SeenCount(0),
      m_ProcessWithThreads(processWithThreads), m_NoCopy(noCopy), m_BufferSizeMethod(bufferSizeMethod)
{
    // A null run loop makes the audio hardware layer deliver its notifications on a thread of its
    // own, so HardwareListener can run beside the code here. A refusal is only logged and
    // construction goes on.
    void* runLoop = nullptr;
    if (AudioHardwareSetProperty(kAudioHardwarePropertyRunLoop, sizeof runLoop, &runLoop) != noErr)
    {
        SystemLog log;
        syslog(LOG_NOTICE, "Unable to set RunLoop for Audio Hardware");
    }
    // Listening starts before the first scan, so a device that arrives during the scan still
    // raises the count and is picked up by a later DoIdle.
    AudioHardwareAddPropertyListener(kAudioHardwarePropertyDevices, HardwareListener, this);
    // This entry goes in first and is there even when the scan below fails, because the scan's
    // result is not checked.
    m_Devices.push_back(new ZCTQNativeAudioNoneDevice(this));
    UpdateDeviceList_Private();
}

ZCTQCoreAudioDeviceManager::~ZCTQCoreAudioDeviceManager()
{
    // The listener holds a bare pointer to this manager, so it is removed before anything is torn
    // down.
    AudioHardwareRemovePropertyListener(kAudioHardwarePropertyDevices, HardwareListener);
    while (!m_Devices.empty())
    {
        // Each entry leaves the list before it is stopped and released, so the list never holds a
        // pointer to a released device.
        ZCTQAudioDevice* device = m_Devices.back();
        m_Devices.pop_back();
        ZCTQCoreAudioDevice* coreAudio = dynamic_cast<ZCTQCoreAudioDevice*>(device);
        if (coreAudio != nullptr && ZCZefraAggregatedDevice::IsZefraAggregatedDevice(coreAudio->DeviceID()))
        {
            // The device lets go of its unit before the system device goes.
            if (coreAudio->Streaming())
                coreAudio->SetStreaming(false);
            if (coreAudio->Active())
                coreAudio->SetActive(false);
            ZCMacAggregatedDevice::DestroyAggregateDevice(coreAudio->DeviceID());
        }
        // The release comes last because the steps above still read the device's id and state.
        if (device != nullptr)
            device->Release();
    }
}

eCABS_Method ZCTQCoreAudioDeviceManager::GetBufferSizeMethod() const
{
    return m_BufferSizeMethod;
}

// Only counts the change. The list is rebuilt later from DoIdle, so no device is created or
// released inside the notification.
OSStatus ZCTQCoreAudioDeviceManager::HardwareListener(AudioHardwarePropertyID property, void* client)
{
    if (client != nullptr && property == kAudioHardwarePropertyDevices)
        ++static_cast<ZCTQCoreAudioDeviceManager*>(client)->m_ChangeCount;
    return noErr;
}

int ZCTQCoreAudioDeviceManager::DoIdle()
{
    // The count is read once. If it went from 3 to 5 since the last pass, one rebuild answers both
    // changes.
    const int changes = m_ChangeCount;
    if (changes != m_SeenCount)
    {
        m_SeenCount = changes;
        UpdateDeviceList_Private();
        // The client is told after the rebuild whatever its result, even if the list came out the
        // same.
        NotifyClient(ZCTQAudioDeviceManagerClient::DeviceListChanged, nullptr);
    }
    return DoIdle_Private();
}

int ZCTQCoreAudioDeviceManager::UpdateDeviceList()
{
    return UpdateDeviceList_Private();
}

// Decides by channel counts whether a new device is listed. The two flags are set only under the
// pairs filter, where they mark a device that needs a partner to stay. This is not a pure test: it
// can destroy a system aggregate.
bool ZCTQCoreAudioDeviceManager::Keep(ZCTQCoreAudioDevice* device, bool* inputOnly, bool* outputOnly)
{
    const bool inputs = !device->InputChannels().empty();
    const bool outputs = !device->OutputChannels().empty();
    *inputOnly = *outputOnly = false;
    switch (m_Filter)
    {
    case eDevicesWithInputs:
        return inputs;
    case eDevicesWithOutputs:
        return outputs;
    case eDevicesWithInputsAndOutputs:
        return inputs && outputs;
    case eDevicesWithInputsAndOutputsOrPairs:
        if (inputs && outputs)
        {
            // An aggregate this manager already lists is caught by StandsFor before Keep is asked,
            // so one that gets here belongs to no list entry.
            if (ZCZefraAggregatedDevice::IsZefraAggregatedDevice(device->DeviceID()))
            {
                // A leftover of an earlier run.
                ZCMacAggregatedDevice::DestroyAggregateDevice(device->DeviceID());
                return false;
            }
            return true;
        }
        *inputOnly = inputs;
        *outputOnly = outputs;
        return true;
    default:
        return true;
    }
}

// Brings the list in line with the system in a fixed order: drop vanished devices, add new ones,
// then under the pairs filter join halves and turn pairs into aggregates. A failed query returns
// -16 before the list is touched, so the old one stays in force.
int ZCTQCoreAudioDeviceManager::UpdateDeviceList_Private()
{
    SystemLog log;
    // Changes raised from here on are answered by one more rebuild.
    const int changes = m_ChangeCount;
    UInt32 size = 0;
    if (AudioHardwareGetPropertyInfo(kAudioHardwarePropertyDevices, &size, nullptr) != noErr)
        return -16;
    std::vector<AudioDeviceID> ids(size / sizeof(AudioDeviceID));
    if (!ids.empty() && AudioHardwareGetProperty(kAudioHardwarePropertyDevices, &size, ids.data()) != noErr)
        return -16;
    // The system may deliver fewer ids than it first announced; size now holds the delivered byte
    // count.
    ids.resize(size / sizeof(AudioDeviceID));

    // Removal.
    for (auto it = m_Devices.begin(); it != m_Devices.end();)
    {
        ZCTQCoreAudioDevice* device = dynamic_cast<ZCTQCoreAudioDevice*>(*it);
        // Entries that are not hardware devices are passed over and so survive every rebuild.
        if (device == nullptr || Holds(ids, device->DeviceID()))
        {
            ++it;
            continue;
        }
        // erase returns the next position, which is why this path does not advance the iterator
        // itself.
        it = m_Devices.erase(it);
        // The client hears of the loss while the device object still exists, though it is no
        // longer listed. The reference is dropped only afterwards.
        if (device->Active())
            NotifyClient(ZCTQAudioDeviceManagerClient::ActiveDeviceRemoved, nullptr);
        device->Release();
    }

    // Addition.
    std::vector<ZCTQCoreAudioDevice*> inputOnly, outputOnly;
    for (AudioDeviceID id : ids)
    {
        bool listed = false;
        // The search includes devices added earlier in this loop, so an id reported twice is still
        // listed once.
        for (ZCTQAudioDevice* device : m_Devices)
        {
            ZCTQCoreAudioDevice* coreAudio = dynamic_cast<ZCTQCoreAudioDevice*>(device);
            if (coreAudio != nullptr && StandsFor(coreAudio, id))
                listed = true;
        }
        if (listed)
            continue;
        ZCTQCoreAudioDevice* device = nullptr;
        try
        {
            // A device whose constructor throws is left out, and the remaining ids are still
            // tried.
            device = new ZCTQCoreAudioDevice(this, id, m_ProcessWithThreads, m_NoCopy);
        }
        catch (...)
        {
            continue;
        }
        bool isInputOnly = false, isOutputOnly = false;
        if (!Keep(device, &isInputOnly, &isOutputOnly))
        {
            syslog(LOG_NOTICE, "%s rejected, In Channels = %d, Out Channels = %d\n",
                   device->DeviceName().c_str(), int(device->InputChannels().size()),
                   int(device->OutputChannels().size()));
            device->Release();
            continue;
        }
        // The list takes over the reference from new. The inputOnly and outputOnly vectors only
        // borrow the pointer.
        m_Devices.push_back(device);
        if (isInputOnly)
            inputOnly.push_back(device);
        if (isOutputOnly)
            outputOnly.push_back(device);
    }

    int result = 0;
    // Half devices without a partner are released at the end of each rebuild, so they count as new
    // next time. An input whose output appears later is therefore still paired then.
    if (m_Filter == eDevicesWithInputsAndOutputsOrPairs)
    {
        // Pairing: the input-only devices in the order they were added.
        for (ZCTQCoreAudioDevice* input : inputOnly)
        {
            ZCTQCoreAudioDevice* partner = nullptr;
            std::string name;
            std::vector<int> rates, sizes;
            for (ZCTQCoreAudioDevice* output : outputOnly)
            {
                // The first matching output wins, and a failed check leaves name, rates and sizes
                // empty for the next candidate.
                if (CheckDevicesMatchAndGetMatchingParameters(input, output, name, rates, sizes))
                {
                    partner = output;
                    break;
                }
            }
            if (partner != nullptr)
            {
                // The list's reference to the partner passes to the input device, so there is no
                // Release here.
                m_Devices.erase(std::find(m_Devices.begin(), m_Devices.end(), partner));
                // Without this the partner could be matched to a second input, and would be
                // released below as unpaired.
                outputOnly.erase(std::find(outputOnly.begin(), outputOnly.end(), partner));
                input->SetMatchingDevice(partner, name, rates, sizes);
            }
            else
            {
                m_Devices.erase(std::find(m_Devices.begin(), m_Devices.end(), input));
                input->Release();
            }
        }
        for (ZCTQCoreAudioDevice* output : outputOnly)
        {
            m_Devices.erase(std::find(m_Devices.begin(), m_Devices.end(), output));
            output->Release();
        }
        result = CreateAggregatedDevices();
    }
    // Never zeroed: a change heard while this rebuild ran (its aggregate pauses among others) differs
    // from the count seen here and brings one more rebuild.
    m_SeenCount = changes;
    return result;
}

int ZCTQCoreAudioDeviceManager::CreateAggregatedDevices()
{
    AudioObjectID plugIn = kAudioObjectUnknown;
    // Without the plug-in no aggregate can be made; the pairs stay listed as they are and the
    // error becomes the rebuild's result.
    const int found = ZCMacAggregatedDevice::FindCoreAudioPlugIn(&plugIn);
    if (found != 0)
        return found;
    // A snapshot: aggregates appended below are not paired devices themselves.
    const std::vector<ZCTQAudioDevice*> listed = m_Devices;
    for (ZCTQAudioDevice* entry : listed)
    {
        ZCTQCoreAudioDevice* paired = dynamic_cast<ZCTQCoreAudioDevice*>(entry);
        // An aggregate may report a matching device too, so the class is checked to keep it from
        // being wrapped in another.
        if (paired == nullptr || !paired->HasMatchingDevice() ||
            dynamic_cast<ZCZefraAggregatedDevice*>(paired) != nullptr)
            continue;
        // Rate and size are set again from the values the pair reports before it is aggregated.
        // The results are ignored, so a refusal does not stop the aggregate.
        paired->SetCurrentSamplingRate(paired->CurrentSamplingRate());
        paired->SetCurrentBufferSize(paired->CurrentBufferSize());
        const std::vector<unsigned long> members = {paired->DeviceID(), paired->MatchingDevice()->DeviceID()};
        unsigned long created = 0;
        // A failure ends the loop with 0, so this pair and the ones after it stay listed as plain
        // pairs.
        if (ZCZefraAggregatedDevice::CreateZefraAggregatedDevices(members, paired->DeviceName(), &created) !=
            0)
            return 0;
        ZCZefraAggregatedDevice* aggregate = nullptr;
        try
        {
            aggregate = new ZCZefraAggregatedDevice(this, AudioDeviceID(created), paired,
                                                    m_ProcessWithThreads, m_NoCopy);
        }
        catch (...)
        {
            // The system device already exists at this point and would be left behind with no
            // object to manage it.
            ZCMacAggregatedDevice::DestroyAggregateDevice(created);
            return 0;
        }
        // The pair leaves the list but is not released, because StandsFor still reaches it through
        // the aggregate's SourceDevice.
        m_Devices.erase(std::find(m_Devices.begin(), m_Devices.end(), paired));
        m_Devices.push_back(aggregate);
    }
    return 0;
}

// Drops every whole word equal to word, case included, and ends each kept word with one space.
// "USB  Audio Input" without "Input" becomes "USB Audio ", while "Inputs" would stay.
std::string ZCTQCoreAudioDeviceManager::RemoveWord(const std::string& name, const char* word)
{
    std::istringstream words(name);
    std::string piece, result;
    while (words >> piece)
    {
        if (piece == word)
            continue;
        result += piece;
        result += ' ';
    }
    return result;
}

// Two halves match when the system calls them related, they share a clock domain, their names
// agree apart from the direction word, and they have a rate and a size in common. On false all
// three results are empty.
bool ZCTQCoreAudioDeviceManager::CheckDevicesMatchAndGetMatchingParameters(ZCTQCoreAudioDevice* input,
                                                                           ZCTQCoreAudioDevice* output,
                                                                           std::string& name,
                                                                           std::vector<int>& rates,
                                                                           std::vector<int>& sizes)
{
    name.clear();
    rates.clear();
    sizes.clear();
    std::vector<AudioDeviceID> related;
    if (!ReadRelated(input->DeviceID(), &related) || !Holds(related, output->DeviceID()))
        return false;
    UInt32 inputClock = 0, outputClock = 0;
    if (!ReadClock(input->DeviceID(), &inputClock) || !ReadClock(output->DeviceID(), &outputClock) ||
        inputClock != outputClock)
        return false;
    const std::string reduced = RemoveWord(input->DeviceName(), "Input");
    // "Built-in Input" and "Built-in Output" both reduce to "Built-in ". The trailing space is on
    // both sides, so it does not disturb the comparison.
    if (reduced != RemoveWord(output->DeviceName(), "Output"))
        return false;
    name = Trim(reduced);
    // The shared values keep the input device's order.
    rates = Common(input->SamplingRates(), output->SamplingRates());
    if (rates.empty())
    {
        name.clear();
        return false;
    }
    sizes = Common(input->BufferSizes(), output->BufferSizes());
    if (sizes.empty())
    {
        // The results filled so far are emptied again, so the caller never sees half a match.
        name.clear();
        rates.clear();
        return false;
    }
    return true;
}
