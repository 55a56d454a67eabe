// The system object of the audio hardware stand-in: the device table, the property listeners and
// the notification thread that calls them, the aggregate-device plug-in and the host-clock offset.
#pragma once

#include "platform/coreaudio/HALDevice.h"
#include "platform/coreaudio/HALLoopbackFiles.h"

#include <map>
#include <memory>

namespace tq_coreaudio
{

class HALSystem
{
public:
    static HALSystem& Get();

    // Object IDs of the system's Core Audio plug-in (the aggregate maker).
    static constexpr AudioObjectID kPlugInID = 2;

    std::shared_ptr<HALDevice> Find(AudioObjectID id);
    std::vector<AudioDeviceID> Devices();
    // Lists a device; one with a driver runs on the driver's clock.
    AudioDeviceID Add(const VirtualDeviceSpec& spec, HALDeviceDriver* driver = nullptr);
    bool Remove(AudioDeviceID id);
    AudioDeviceID FindByUID(const std::string& uid);
    AudioDeviceID Loopback();
    AudioDeviceID RestoreLoopback();
    void Reset();

    OSStatus AddHardwareListener(AudioHardwarePropertyID property, AudioHardwarePropertyListenerProc proc,
                                 void* client);
    OSStatus RemoveHardwareListener(AudioHardwarePropertyID property, AudioHardwarePropertyListenerProc proc);
    OSStatus AddDeviceListener(AudioDeviceID device, bool isInput, AudioDevicePropertyID property,
                               AudioDevicePropertyListenerProc proc, void* client);
    OSStatus RemoveDeviceListener(AudioDeviceID device, bool isInput, AudioDevicePropertyID property,
                                  AudioDevicePropertyListenerProc proc);

    // Queues a notification for the notification thread; device 0 is the system object.
    void Raise(AudioObjectID object, UInt32 property, bool isInput = false);
    void Flush();
    // Asks the probe thread to look for servers now rather than at its next second.
    void RequestProbe();
    // Looks for servers on the calling thread.
    void ProbeServers();
    // Changes the environment between probes (libjack reads it while it looks for a server).
    static void SetEnvironmentVariable(const char* name, const char* value);
    // Held by whatever reads the environment through libjack, and by every change of it.
    static std::mutex& EnvironmentMutex();

    UInt64 HostOffset() const { return mHostOffset; }
    void AdvanceHost(UInt64 nanos) { mHostOffset += nanos; }

private:
    HALSystem();
    ~HALSystem();
    void AddDescribedDevices();
    void NotificationThread();
    void ProbeThread();
    void AwaitFirstProbe();
    void WaitOutDispatch();

    struct Listener
    {
        AudioObjectID object; // kAudioObjectSystemObject for the hardware's listeners
        bool isInput;
        UInt32 property;
        AudioHardwarePropertyListenerProc hardwareProc;
        AudioDevicePropertyListenerProc deviceProc;
        void* client;
    };
    struct Notification
    {
        AudioObjectID object;
        UInt32 property;
        bool isInput;
    };

    std::mutex mMutex;
    std::map<AudioDeviceID, std::shared_ptr<HALDevice>> mDevices;
    std::vector<AudioDeviceID> mOrder;
    AudioDeviceID mNextID = 100;
    AudioDeviceID mLoopback = kAudioObjectUnknown;
    std::vector<Listener> mListeners;

    std::mutex mQueueMutex;
    std::condition_variable mQueueCondition;
    // A ring reserved up front: a device's I/O thread raises overloads without allocating (it grows
    // only when a burst fills it).
    struct NotificationRing
    {
        std::vector<Notification> slots = std::vector<Notification>(1024);
        size_t head = 0;
        size_t count = 0;
        bool empty() const { return count == 0; }
        void push_back(const Notification& n);
        Notification front() const { return slots[head]; }
        void pop_front()
        {
            head = (head + 1) % slots.size();
            --count;
        }
    };
    NotificationRing mQueue;
    UInt64 mRaised = 0;
    UInt64 mDelivered = 0;
    bool mDispatching = false;
    bool mQuit = false;
    std::mutex mProbeMutex;
    std::condition_variable mProbeCondition;
    bool mProbeNow = false;
    bool mProbes = true; // false under TQ_NO_JACK
    bool mFirstProbeDone = false;
    std::atomic<std::thread::id> mProbeThreadId{};
    std::thread mThread;
    std::atomic<UInt64> mHostOffset{0};
    std::unique_ptr<HALLoopbackFiles> mLoopbackFiles; // last: its thread uses the members above
};

} // namespace tq_coreaudio
