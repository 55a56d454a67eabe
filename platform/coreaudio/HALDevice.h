// One device of the audio hardware stand-in: its properties, the FIFOs of its virtual inputs and
// outputs, and the I/O thread that runs the started output unit once per hardware buffer.
#pragma once

#include "platform/coreaudio/HALSampleRing.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct TQOutputUnitStandIn;

namespace tq_coreaudio
{

// What drives a device from an outside clock (a JACK server): told when a unit starts and stops.
class HALDeviceDriver
{
public:
    virtual ~HALDeviceDriver() = default;
    virtual OSStatus Started(AudioDeviceID device) = 0;
    virtual void Stopped(AudioDeviceID device) = 0;
};

class HALDevice
{
public:
    HALDevice(AudioDeviceID id, const VirtualDeviceSpec& spec);
    ~HALDevice();

    AudioDeviceID ID() const { return mID; }

    OSStatus GetPropertySize(AudioDevicePropertyID property, bool isInput, UInt32* size);
    OSStatus GetProperty(AudioDevicePropertyID property, bool isInput, UInt32* size, void* data);
    OSStatus SetProperty(AudioDevicePropertyID property, bool isInput, UInt32 size, const void* data);

    UInt32 Channels(bool isInput);
    Float64 Rate();
    UInt32 FrameSize();
    std::string UID();
    std::vector<std::string> SubDevices();
    VirtualDeviceSpec Spec();
    // Aggregates: the sub-devices (by uid) and the channels they add up to; the clock, rates and
    // sizes of the master sub-device.
    void Compose(const std::vector<std::string>& subDevices, const VirtualDeviceSpec* master, UInt32 inputs,
                 UInt32 outputs);
    void SetMaster(const std::string& uid);
    // The devices 'akin' lists besides the device itself.
    void SetRelated(const std::vector<AudioDeviceID>& related);

    // Starts or stops running the unit; Stop returns after the last buffer with that unit.
    OSStatus Start(TQOutputUnitStandIn* unit);
    void Stop(TQOutputUnitStandIn* unit);
    // Ends the I/O thread for good (removal).
    void Shutdown();
    // Whether a unit is started on the device; any thread, without a lock.
    bool Running() const { return mRunning.load(std::memory_order_relaxed); }

    // Devices with a driver get no I/O thread: the driver's clock calls RunExternal once per buffer
    // (interleaved blocks of the device's channel counts). Set before the device is listed.
    void SetDriver(HALDeviceDriver* driver) { mDriver = driver; }
    bool HasDriver() const { return mDriver != nullptr; }
    // False (and silent outputs) when no unit runs or it is being started or stopped just now.
    bool RunExternal(UInt32 frames, const float* input, float* output);
    // Once the driver has handed RunExternal's output on (the server has the buffer and runs on
    // without us): the unit's handed-back procedure, when it runs.
    void HandedBackExternal();
    // Puts the calling thread at the priority of an I/O thread, as the hardware layer's own I/O
    // threads run (real time, above the engine's workers); without the privilege it stays as it is.
    static void RunAtIOPriority();

    bool SetStepped(bool stepped);
    bool Step(unsigned count, UInt32 frames);
    void Stall(bool stalled) { mStalled = stalled; }
    void Feed(const std::vector<float>& interleaved);
    // Input samples fed and not yet taken by a buffer.
    size_t QueuedInput();
    std::vector<float> Take();
    UInt64 BuffersRun() const { return mBuffersRun; }
    void Change(const std::vector<double>* rates, const std::vector<UInt32>* sizes, const int* delayMs);

private:
    void ApplyPendingRate();
    void IOThread();
    void RunOneBuffer(UInt32 frames);
    void StopThread();
    size_t FifoLimit(UInt32 channels) const;

    const AudioDeviceID mID;
    std::mutex mMutex; // properties and FIFOs; never held while the unit's procedure runs
    VirtualDeviceSpec mSpec;
    std::vector<std::string> mSubDevices;
    std::string mMaster;
    bool mRatePending = false;
    double mPendingRate = 0.0;
    UInt64 mPendingDue = 0;

    // Fixed rings, reserved off the I/O thread (the inputs when fed, the outputs when a unit starts).
    HALSampleRing mInputFifo;
    HALSampleRing mOutputFifo;
    std::vector<float> mInputBlock;
    std::vector<float> mOutputBlock;

    HALDeviceDriver* mDriver = nullptr;
    std::mutex mRunMutex; // the unit, the thread and the steps
    std::condition_variable mRunCondition;
    TQOutputUnitStandIn* mUnit = nullptr;
    std::thread mThread;
    bool mThreadQuit = false;
    bool mShutdown = false;
    bool mStepped = false;
    unsigned mStepsWanted = 0;
    unsigned mStepsDone = 0;
    UInt32 mStepFrames = 0;
    std::atomic<bool> mStalled{false};
    std::atomic<bool> mRunning{false};
    std::atomic<UInt64> mBuffersRun{0};
    Float64 mSampleTime = 0.0;
};

} // namespace tq_coreaudio
