// The device table, listeners and notification thread of the audio hardware stand-in.
#include "platform/coreaudio/HALSystem.h"

#ifdef TQ_HAVE_JACK
#include "platform/coreaudio/JackBridge.h"
#endif

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace tq_coreaudio
{

namespace
{

VirtualDeviceSpec LoopbackSpec()
{
    VirtualDeviceSpec spec;
    spec.name = "Loopback";
    spec.uid = "com.trelliq.loopback";
    spec.inputs = 2;
    spec.outputs = 2;
    spec.rateRanges = {{44100.0, 96000.0}};
    spec.frameSizeRange = {32.0, 4096.0};
    spec.rate = 48000.0;
    spec.frameSize = 256;
    return spec;
}

} // namespace

__attribute__((hot)) HALSystem& HALSystem::Get()
{
    // Never destroyed: devices' I/O threads and listeners may outlive static destruction order.
    static HALSystem* system = new HALSystem;
    return *system;
}

HALSystem::HALSystem()
{
    mLoopback = Add(LoopbackSpec());
    AddDescribedDevices();
    mThread = std::thread([this] { NotificationThread(); });
    mLoopbackFiles = std::make_unique<HALLoopbackFiles>(*this);
    const char* noJack = getenv(kNoJackVariable);
    mProbes = noJack == nullptr || *noJack == '\0';
    if (!mProbes)
        return;
    // Never joined: the system object lives as long as the process.
    std::thread([this] { ProbeThread(); }).detach();
    RequestProbe(); // a server running now is listed before the first notification is delivered
}

void HALSystem::AddDescribedDevices()
{
    const char* path = getenv(kDeviceDescriptionsVariable);
    if (!path || !*path)
        return;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<VirtualDeviceSpec> specs;
    std::string error;
    if (!file)
        fprintf(stderr, "%s: cannot read %s\n", kDeviceDescriptionsVariable, path);
    else if (!ParseDeviceDescriptions(text.str(), &specs, &error))
        fprintf(stderr, "%s: %s: %s\n", kDeviceDescriptionsVariable, path, error.c_str());
    std::vector<AudioDeviceID> ids;
    for (const VirtualDeviceSpec& spec : specs)
        ids.push_back(Add(spec));
    // Described devices on one clock belong together (as an input and an output half would).
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (specs[i].clockDomain == 0)
            continue;
        std::vector<AudioDeviceID> related;
        for (size_t j = 0; j < ids.size(); ++j)
            if (j != i && specs[j].clockDomain == specs[i].clockDomain)
                related.push_back(ids[j]);
        if (auto device = Find(ids[i]))
            device->SetRelated(related);
    }
}

HALSystem::~HALSystem()
{
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mQuit = true;
    }
    mQueueCondition.notify_all();
    if (mThread.joinable())
        mThread.join();
}

std::shared_ptr<HALDevice> HALSystem::Find(AudioObjectID id)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mDevices.find(id);
    return it == mDevices.end() ? nullptr : it->second;
}

std::vector<AudioDeviceID> HALSystem::Devices()
{
    AwaitFirstProbe();
    std::lock_guard<std::mutex> lock(mMutex);
    return mOrder;
}

// The list is first answered once the first look for servers is over, so that a server running
// when the process starts is in it from the start (a first start of the program takes its device).
// The look ends within the bridge's own time limits, also when libjack does not answer.
void HALSystem::AwaitFirstProbe()
{
    if (!mProbes || std::this_thread::get_id() == mProbeThreadId.load())
        return;
    std::unique_lock<std::mutex> lock(mProbeMutex);
    mProbeCondition.wait(lock, [&] { return mFirstProbeDone; });
}

AudioDeviceID HALSystem::Add(const VirtualDeviceSpec& spec, HALDeviceDriver* driver)
{
    AudioDeviceID id;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        id = mNextID++;
        auto device = std::make_shared<HALDevice>(id, spec);
        device->SetDriver(driver);
        mDevices[id] = device;
        mOrder.push_back(id);
    }
    Raise(kAudioObjectSystemObject, kAudioHardwarePropertyDevices);
    return id;
}

bool HALSystem::Remove(AudioDeviceID id)
{
    std::shared_ptr<HALDevice> device;
    Flush(); // what the device raised before it went is still heard
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto it = mDevices.find(id);
        if (it == mDevices.end())
            return false;
        device = it->second;
        mDevices.erase(it);
        mOrder.erase(std::remove(mOrder.begin(), mOrder.end(), id), mOrder.end());
        if (mLoopback == id)
            mLoopback = kAudioObjectUnknown;
        mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(),
                                        [id](const Listener& l) { return l.object == id; }),
                         mListeners.end());
    }
    device->Shutdown();
    Raise(kAudioObjectSystemObject, kAudioHardwarePropertyDevices);
    return true;
}

AudioDeviceID HALSystem::FindByUID(const std::string& uid)
{
    std::vector<std::shared_ptr<HALDevice>> devices;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (auto& entry : mDevices)
            devices.push_back(entry.second);
    }
    for (auto& device : devices)
        if (device->UID() == uid)
            return device->ID();
    return kAudioObjectUnknown;
}

AudioDeviceID HALSystem::Loopback()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLoopback;
}

AudioDeviceID HALSystem::RestoreLoopback()
{
    AudioDeviceID id = Loopback();
    if (id != kAudioObjectUnknown)
        return id;
    id = Add(LoopbackSpec());
    std::lock_guard<std::mutex> lock(mMutex);
    mLoopback = id;
    return id;
}

void HALSystem::Reset()
{
    for (AudioDeviceID id : Devices())
    {
        auto device = Find(id);
        if (device && !device->HasDriver())
            Remove(id);
    }
    RestoreLoopback();
    mHostOffset = 0;
    Flush();
}

OSStatus HALSystem::AddHardwareListener(AudioHardwarePropertyID property,
                                        AudioHardwarePropertyListenerProc proc, void* client)
{
    if (!proc)
        return kAudioHardwareIllegalOperationError;
    std::lock_guard<std::mutex> lock(mMutex);
    mListeners.push_back({kAudioObjectSystemObject, false, property, proc, nullptr, client});
    return kAudioHardwareNoError;
}

OSStatus HALSystem::RemoveHardwareListener(AudioHardwarePropertyID property,
                                           AudioHardwarePropertyListenerProc proc)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(),
                                        [&](const Listener& l) {
                                            return l.object == kAudioObjectSystemObject &&
                                                   l.property == property && l.hardwareProc == proc;
                                        }),
                         mListeners.end());
    }
    WaitOutDispatch();
    return kAudioHardwareNoError;
}

OSStatus HALSystem::AddDeviceListener(AudioDeviceID device, bool isInput, AudioDevicePropertyID property,
                                      AudioDevicePropertyListenerProc proc, void* client)
{
    if (!proc)
        return kAudioHardwareIllegalOperationError;
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mDevices.count(device))
        return kAudioHardwareBadDeviceError;
    mListeners.push_back({device, isInput, property, nullptr, proc, client});
    return kAudioHardwareNoError;
}

OSStatus HALSystem::RemoveDeviceListener(AudioDeviceID device, bool isInput, AudioDevicePropertyID property,
                                         AudioDevicePropertyListenerProc proc)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(),
                                        [&](const Listener& l) {
                                            return l.object == device && l.isInput == isInput &&
                                                   l.property == property && l.deviceProc == proc;
                                        }),
                         mListeners.end());
    }
    WaitOutDispatch();
    return kAudioHardwareNoError;
}

void HALSystem::NotificationRing::push_back(const Notification& n)
{
    if (count == slots.size())
    {
        std::vector<Notification> grown(slots.size() * 2);
        for (size_t k = 0; k < count; ++k)
            grown[k] = slots[(head + k) % slots.size()];
        slots.swap(grown);
        head = 0;
    }
    slots[(head + count) % slots.size()] = n;
    ++count;
}

void HALSystem::Raise(AudioObjectID object, UInt32 property, bool isInput)
{
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mQueue.push_back({object, property, isInput});
        ++mRaised;
    }
    mQueueCondition.notify_all();
}

void HALSystem::RequestProbe()
{
    {
        std::lock_guard<std::mutex> lock(mProbeMutex);
        mProbeNow = true;
    }
    mProbeCondition.notify_all();
}

// Servers are looked for once a second on a thread of their own: libjack may block a client's
// opening for long after a server died, which must hold up no notification.
void HALSystem::ProbeThread()
{
    mProbeThreadId = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(mProbeMutex);
    for (;;)
    {
        mProbeCondition.wait_for(lock, std::chrono::seconds(1), [&] { return mProbeNow; });
        mProbeNow = false;
        lock.unlock();
        ProbeServers();
        lock.lock();
        if (!mFirstProbeDone)
        {
            mFirstProbeDone = true;
            mProbeCondition.notify_all();
        }
    }
}

void HALSystem::ProbeServers()
{
#ifdef TQ_HAVE_JACK
    if (!mProbes)
        return;
    std::lock_guard<std::mutex> environment(EnvironmentMutex());
    JackBridge::Get().Probe();
#endif
}

// glibc's getenv takes no lock: a setenv that adds a variable may move the environment's array and
// free the old one while libjack walks it on the probe thread.
std::mutex& HALSystem::EnvironmentMutex()
{
    static std::mutex* mutex = new std::mutex; // never destroyed, as the system object
    return *mutex;
}

void HALSystem::SetEnvironmentVariable(const char* name, const char* value)
{
    std::lock_guard<std::mutex> environment(EnvironmentMutex());
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

void HALSystem::Flush()
{
    if (std::this_thread::get_id() == mThread.get_id())
        return;
    std::unique_lock<std::mutex> lock(mQueueMutex);
    UInt64 target = mRaised;
    mQueueCondition.wait(lock, [&] { return mDelivered >= target || mQuit; });
}

// A listener removed while its notification is being delivered may still be running: removal
// returns only once that delivery is over, so the caller may free the listener's client data.
void HALSystem::WaitOutDispatch()
{
    if (std::this_thread::get_id() == mThread.get_id())
        return;
    std::unique_lock<std::mutex> lock(mQueueMutex);
    mQueueCondition.wait(lock, [&] { return !mDispatching || mQuit; });
}

void HALSystem::NotificationThread()
{
    std::unique_lock<std::mutex> lock(mQueueMutex);
    for (;;)
    {
        mQueueCondition.wait(lock, [&] { return mQuit || !mQueue.empty(); });
        if (mQuit)
            return;
        if (mQueue.empty())
            continue;
        Notification n = mQueue.front();
        mQueue.pop_front();
        mDispatching = true;
        lock.unlock();

        std::vector<Listener> targets;
        {
            std::lock_guard<std::mutex> listLock(mMutex);
            for (const Listener& l : mListeners)
                if (l.object == n.object && l.property == n.property &&
                    (n.object == kAudioObjectSystemObject || l.isInput == n.isInput))
                    targets.push_back(l);
        }
        for (const Listener& l : targets)
        {
            if (l.hardwareProc)
                l.hardwareProc(n.property, l.client);
            else
                l.deviceProc(n.object, kAudioDevicePropertyMasterChannel, n.isInput, n.property, l.client);
        }

        lock.lock();
        mDispatching = false;
        ++mDelivered;
        mQueueCondition.notify_all();
    }
}

} // namespace tq_coreaudio
