// ZCTQCoreAudioDevice: one audio device of the hardware layer, driven through a HAL output unit:
// its name, channels, rates and buffer sizes are read; rates and sizes are changed with
// verification and fallback; its I/O procedure streams every enabled connection under the device
// mutex; it times its callbacks and reports configuration changes, rate changes, overloads and
// stalls from its idle pass.
#pragma once

#include "audio/base/ZUCallbackWork.h"
#include "audio/native/ZCTQNativeAudioDevice.h"

#include <AudioUnit/AudioUnit.h>

#include <atomic>
#include <memory>

class ZCTQCoreAudioDevice : public ZCTQNativeAudioDevice
{
public:
    // The largest buffer the live audio path carries: the mix matrix's rings hold 4096 samples.
    static constexpr int kMaxBufferSize = 4096;

    // Reads the device's rate, size, name, channels, rates and sizes (defaults 44100 Hz, 128).
    ZCTQCoreAudioDevice(ZCTQAudioDeviceManager* manager, AudioDeviceID device, bool processWithThreads,
                        bool noCopy);
    // Stops streaming, deactivates and releases the matching device.
    ~ZCTQCoreAudioDevice() override;

    // The pair's common name, rates and sizes when paired.
    const std::string& DeviceName() const override;
    const std::vector<std::string>& OutputChannels() const override;
    const std::vector<int>& SamplingRates() const override;
    // Reads the device's nominal rate (and keeps it); the stored rate when it cannot be read.
    int CurrentSamplingRate() const override;
    // 0; -11 for a rate the device does not list; -1 while streaming; -16 when the device does not
    // run at the rate afterwards (the rate it runs at stays current).
    int SetCurrentSamplingRate(int rate) override;
    const std::vector<int>& BufferSizes() const override;
    int CurrentBufferSize() const override;
    // 0; -11 above kMaxBufferSize; -1 while streaming; -16 when the device takes no size at all
    // (its own size stays current); an activation's error.
    int SetCurrentBufferSize(int size) override;
    int ConnectionStatus() const override;
    int SetActive(bool active) override;
    int SetStreaming(bool streaming) override;
    int DoIdle() override;
    int CPUUsage() const override;
    int SetMonitorChannels(int left, int right) override;
    int SetMonitorGain(float gain) override;
    int ShowConfigPanel(void* parent) override;
    std::vector<int>& BufferSizesOfSR(int rate) override;
    int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info,
                      const std::vector<int>& inputs) override;

    // One hardware buffer for every enabled connection, under the device mutex; output is null for
    // a device without outputs. Returns the stopped flag.
    virtual bool AudioCallback(float* output, unsigned long frames);
    // Takes over one reference of the matching device.
    virtual void SetMatchingDevice(ZCTQCoreAudioDevice* device, const std::string& name,
                                   const std::vector<int>& rates, const std::vector<int>& sizes);
    virtual bool HasMatchingDevice() const;
    virtual long GetMatchimgDeviceID() const;
    virtual int GetMatchimgDeviceSR() const;
    // The 'nsrt', 'diff' (not for aggregates) and 'over' listeners; -1 when one cannot be installed.
    virtual int EnableListeners();
    virtual int DisableListeners();

    AudioDeviceID DeviceID() const { return m_DeviceID; }
    ZCTQCoreAudioDevice* MatchingDevice() const { return m_MatchingDevice; }
    // Re-reads name and channels, then the rates and the sizes when asked; 0, or -16.
    int UpdateDeviceInfo(bool rates, bool sizes);
    // Writes the rate and waits up to 5000 ms for the device to run at it (reporting either way);
    // -16 when the write is refused, else 0.
    int SetAndCheckCurrentSamplingRate(int rate);
    // Writes the size, or a substitute from the list; 0, or -16 when the device takes none.
    int SetWorkingBufferSize(int size);
    // Whether an output unit exists.
    bool HasOutputUnit() const { return m_Unit != nullptr; }

    // The listener procedure; the client data is the device whose counters it raises.
    static OSStatus DeviceListener(AudioDeviceID device, UInt32 channel, Boolean isInput,
                                   AudioDevicePropertyID property, void* client);

protected:
    void Report(const char* text);

private:
    static OSStatus IOProc(void* ref, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* time,
                           UInt32 bus, UInt32 frames, AudioBufferList* data);
    // The unit's word that the I/O procedure's buffer has been handed back: the callback's work is
    // settled then, off the buffer's way.
    static OSStatus HandedBackProc(void* ref, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* time,
                                   UInt32 bus, UInt32 frames, AudioBufferList* data);

    int ReadProperty(AudioDevicePropertyID property, UInt32 size, void* data) const;
    int ReadChannels(bool isInput, std::vector<std::string>& names);
    int ReadSamplingRates();
    int UpdateDeviceBufferSizes();
    int SimpleBufferSizes();
    int BuildBufferSizeCache();
    bool SetBufferSizesByIO(int size);
    int BufferSizeMethod() const;
    int SetupAUHAL();
    int TearDownAUHAL();
    void ZeroCounters();
    void RunNoCopy(float* output, unsigned long frames, unsigned outputs);
    void RunCopy(float* output, unsigned long frames, unsigned outputs);

    AudioDeviceID m_DeviceID;
    std::atomic<bool> m_Stopped;
    std::unique_ptr<float[]> m_InputBuffer;
    std::atomic<unsigned long> m_SampleCounter;
    unsigned long m_LastSampleCounter;
    int m_StallCount;
    std::unique_ptr<std::atomic<UInt64>[]> m_Durations;
    unsigned m_RingIndex;
    unsigned m_RingLength;
    UInt64 m_HostTimePerBuffer;
    // The last callback's work until its buffer's hand-back settles it into its ring entry (I/O
    // thread only), with a unit that tells hand-backs.
    ZUCallbackWork m_PendingWork;
    unsigned m_PendingIndex;
    bool m_WorkPending;
    bool m_SettlesOnHandBack;
    ZUCallbackWork::Settled m_Settled; // the I/O thread's last CPU clock reading and the callbacks since
    uint64_t m_BufferNanos;            // one buffer's time while streaming: a callback's deadline
    AudioBufferList m_InputList;
    AudioUnit m_Unit;
    std::atomic<int> m_DeviceChanged;
    int m_DeviceChangedSeen;
    std::atomic<int> m_RateChanged;
    int m_RateChangedSeen;
    std::atomic<int> m_Overload;
    int m_OverloadSeen;
    std::atomic<bool> m_IgnoreNextOverload;
    ZCTQCoreAudioDevice* m_MatchingDevice;
    std::string m_CommonName;
    std::vector<int> m_CommonRates;
    std::vector<int> m_CommonSizes;
    unsigned m_HardwareInputs;
    unsigned m_HardwareOutputs;
};
