// The audio hardware stand-in: device properties, listeners, aggregates and the output unit run
// on the loopback and virtual devices.
#include <AudioUnit/AudioUnit.h>
#include <CoreAudio/CoreAudio.h>
#include <CoreServices/CoreServices.h>

#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/platform/coreaudio/TQThroughUnit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{

using namespace tq_coreaudio;
using namespace tq_test;

// Resetting on both sides gives each test a list holding only the loopback device and leaves no
// added device or changed setting to the tests that follow.
class HALTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetVirtualDevices(); }
    void TearDown() override { ResetVirtualDevices(); }
};

// Gives an empty string when the device has no readable UID. The property hands over a reference
// that the caller must release, so the text is copied out first.
std::string UIDOf(AudioDeviceID device)
{
    CFStringRef uid = nullptr;
    UInt32 size = sizeof(uid);
    if (AudioDeviceGetProperty(device, 0, false, kAudioDevicePropertyDeviceUID, &size, &uid) != noErr)
        return "";
    std::string text = CFStringGetCStringPtr(uid, kCFStringEncodingUTF8);
    CFRelease(uid);
    return text;
}

// The status is not looked at; the rate starts at 0, which matches none of the rates the tests
// expect.
Float64 RateOf(AudioDeviceID device)
{
    Float64 rate = 0;
    UInt32 size = sizeof(rate);
    AudioDeviceGetProperty(device, 0, false, kAudioDevicePropertyNominalSampleRate, &size, &rate);
    return rate;
}

TEST_F(HALTest, TheLoopbackDeviceIsListedAndDescribed)
{
    UInt32 size = 0;
    // The list has no fixed length, so its size in bytes is asked for first and divided by the
    // size of an id to get the count.
    ASSERT_EQ(AudioHardwareGetPropertyInfo(kAudioHardwarePropertyDevices, &size, nullptr), noErr);
    std::vector<AudioDeviceID> ids(size / sizeof(AudioDeviceID));
    ASSERT_EQ(AudioHardwareGetProperty(kAudioHardwarePropertyDevices, &size, ids.data()), noErr);
    ASSERT_EQ(ids, std::vector<AudioDeviceID>{LoopbackDeviceID()});
    AudioDeviceID loop = ids[0];

    ASSERT_EQ(AudioDeviceGetPropertyInfo(loop, 0, false, kAudioDevicePropertyDeviceName, &size, nullptr),
              noErr);
    std::string name(size, '\0');
    ASSERT_EQ(AudioDeviceGetProperty(loop, 0, false, kAudioDevicePropertyDeviceName, &size, &name[0]), noErr);
    // Comparing as C strings stops at the first null, so a terminator counted in the size does no
    // harm.
    EXPECT_STREQ(name.c_str(), "Loopback");

    for (bool input : {true, false})
    {
        ASSERT_EQ(AudioDeviceGetPropertyInfo(loop, 0, input, kAudioDevicePropertyStreamConfiguration, &size,
                                             nullptr),
                  noErr);
        // An AudioBufferList ends in an array of variable length, so it is read into raw bytes of
        // the size the device reports and not into a plain struct.
        std::vector<char> raw(size);
        AudioBufferList* list = reinterpret_cast<AudioBufferList*>(raw.data());
        ASSERT_EQ(
            AudioDeviceGetProperty(loop, 0, input, kAudioDevicePropertyStreamConfiguration, &size, list),
            noErr);
        ASSERT_EQ(list->mNumberBuffers, 1u);
        EXPECT_EQ(list->mBuffers[0].mNumberChannels, 2u);
    }
    AudioValueRange range;
    size = sizeof(range);
    ASSERT_EQ(AudioDeviceGetProperty(loop, 0, false, kAudioDevicePropertyBufferFrameSizeRange, &size, &range),
              noErr);
    EXPECT_EQ(range.mMinimum, 32.0);
    EXPECT_EQ(range.mMaximum, 4096.0);
    EXPECT_EQ(RateOf(loop), 48000.0);
    // Properties exist only on the master channel, and unknown devices are refused.
    EXPECT_NE(AudioDeviceGetProperty(loop, 1, false, kAudioDevicePropertyNominalSampleRate, &size, &range),
              noErr);
    EXPECT_EQ(AudioDeviceGetProperty(9999, 0, false, kAudioDevicePropertyNominalSampleRate, &size, &range),
              kAudioHardwareBadDeviceError);
}

TEST_F(HALTest, RatesAndSizesAreRefusedDelayedOrNeverTaken)
{
    VirtualDeviceSpec spec;
    // Only 256 is an accepted buffer size, so the 128 tried first is refused. The rate starts at
    // 48000, the upper end of the single range, so 96000 is refused and 44100 is allowed.
    spec.acceptedSizes = {256};
    spec.rateRanges = {{44100.0, 48000.0}};
    spec.rateChangeDelayMs = 300;
    AudioDeviceID device = AddVirtualDevice(spec);

    UInt32 frames = 128;
    EXPECT_NE(AudioDeviceSetProperty(device, nullptr, 0, false, kAudioDevicePropertyBufferFrameSize,
                                     sizeof(frames), &frames),
              noErr);
    frames = 256;
    EXPECT_EQ(AudioDeviceSetProperty(device, nullptr, 0, false, kAudioDevicePropertyBufferFrameSize,
                                     sizeof(frames), &frames),
              noErr);

    Float64 rate = 96000.0;
    EXPECT_NE(AudioDeviceSetProperty(device, nullptr, 0, false, kAudioDevicePropertyNominalSampleRate,
                                     sizeof(rate), &rate),
              noErr);
    rate = 44100.0;
    ASSERT_EQ(AudioDeviceSetProperty(device, nullptr, 0, false, kAudioDevicePropertyNominalSampleRate,
                                     sizeof(rate), &rate),
              noErr);
    // The set call has succeeded, yet the old rate still reads back until the 300 ms delay has run
    // out. The sleep of 350 ms leaves 50 ms of margin.
    EXPECT_EQ(RateOf(device), 48000.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_EQ(RateOf(device), 44100.0);

    // A delay of -1 makes a device that accepts a rate and never takes it: the call returns noErr,
    // but the rate stays at 44100.
    SetRateChangeDelay(device, -1);
    rate = 48000.0;
    ASSERT_EQ(AudioDeviceSetProperty(device, nullptr, 0, false, kAudioDevicePropertyNominalSampleRate,
                                     sizeof(rate), &rate),
              noErr);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(RateOf(device), 44100.0);
}

// What a listener has heard. The callbacks run on another thread, hence the atomics; caller is a
// plain field and so must be set before the listener is added.
struct Heard
{
    std::atomic<int> count{0};
    std::atomic<bool> onCaller{false};
    std::thread::id caller;
};

// Only device list changes are counted, but the thread is checked for every call. Once set,
// onCaller stays set, so a single call on the test's own thread is enough to fail the test.
OSStatus HardwareHeard(AudioHardwarePropertyID property, void* client)
{
    Heard* heard = static_cast<Heard*>(client);
    if (property == kAudioHardwarePropertyDevices)
        ++heard->count;
    if (std::this_thread::get_id() == heard->caller)
        heard->onCaller = true;
    return noErr;
}

// Counts overloads only, so a notification for another property would not raise the count, though
// its thread would still be checked.
OSStatus DeviceHeard(AudioDeviceID, UInt32, Boolean, AudioDevicePropertyID property, void* client)
{
    Heard* heard = static_cast<Heard*>(client);
    if (property == kAudioDeviceProcessorOverload)
        ++heard->count;
    if (std::this_thread::get_id() == heard->caller)
        heard->onCaller = true;
    return noErr;
}

TEST_F(HALTest, ListenersHearChangesOnTheNotificationThread)
{
    Heard system, device;
    system.caller = device.caller = std::this_thread::get_id();
    // Added before the device is, so that both the arrival and the later removal are heard, which
    // makes the expected count 2.
    ASSERT_EQ(AudioHardwareAddPropertyListener(kAudioHardwarePropertyDevices, HardwareHeard, &system), noErr);
    AudioDeviceID added = AddVirtualDevice(VirtualDeviceSpec());
    ASSERT_EQ(
        AudioDeviceAddPropertyListener(added, 0, false, kAudioDeviceProcessorOverload, DeviceHeard, &device),
        noErr);
    // The listener is registered for the overload alone. Of the two properties raised here it
    // counts one.
    RaiseDeviceProperty(added, kAudioDeviceProcessorOverload);
    RaiseDeviceProperty(added, kAudioDevicePropertyDeviceHasChanged);
    RemoveVirtualDevice(added);
    // Notifications arrive on their own thread, so the counts are read only after a flush. Without
    // it the test could compare them too early.
    FlushNotifications();
    EXPECT_EQ(system.count, 2);
    EXPECT_EQ(device.count, 1);
    EXPECT_FALSE(system.onCaller);
    EXPECT_FALSE(device.onCaller);
    // With the listener gone, one more device is added and flushed through; the count must stay at
    // 2.
    AudioHardwareRemovePropertyListener(kAudioHardwarePropertyDevices, HardwareHeard);
    AddVirtualDevice(VirtualDeviceSpec());
    FlushNotifications();
    EXPECT_EQ(system.count, 2);
}

// Looks up the plug-in object through which aggregates are made and destroyed. The translation
// carries the bundle name in and the object id out through pointers, so both variables must
// outlive the call. The result stays 0 if nothing is written, which the caller checks for.
AudioObjectID PlugIn()
{
    CFStringRef bundle =
        CFStringCreateWithCString(nullptr, "com.apple.audio.CoreAudio", kCFStringEncodingUTF8);
    AudioObjectID plugIn = 0;
    AudioValueTranslation t{&bundle, sizeof(bundle), &plugIn, sizeof(plugIn)};
    UInt32 size = sizeof(t);
    EXPECT_EQ(AudioHardwareGetProperty(kAudioHardwarePropertyPlugInForBundleID, &size, &t), noErr);
    CFRelease(bundle);
    return plugIn;
}

TEST_F(HALTest, AggregatesAreMadeComposedFoundByUIDAndDestroyed)
{
    VirtualDeviceSpec in, out;
    in.name = "Box Input";
    in.outputs = 0;
    in.inputs = 4;
    out.name = "Box Output";
    out.inputs = 0;
    // The input half keeps the default rate of 48000, so an aggregate that reads 44100 later can
    // only have taken it from this half.
    out.rate = 44100.0;
    AudioDeviceID inID = AddVirtualDevice(in), outID = AddVirtualDevice(out);
    AudioObjectID plugIn = PlugIn();
    ASSERT_NE(plugIn, 0u);

    // The new aggregate's name and UID, in that order. They are passed as the qualifier of the
    // create property, while the id of the new device comes back as the property's data.
    CFStringRef description[2] = {
        CFStringCreateWithCString(nullptr, "Box", kCFStringEncodingUTF8),
        CFStringCreateWithCString(nullptr, "com.zefra.agg_device_1", kCFStringEncodingUTF8)};
    AudioObjectPropertyAddress create{kAudioPlugInCreateAggregateDevice, kAudioObjectPropertyScopeGlobal, 0};
    UInt32 size = 0;
    ASSERT_EQ(AudioObjectGetPropertyDataSize(plugIn, &create, sizeof(description), description, &size),
              noErr);
    AudioDeviceID aggregate = 0;
    ASSERT_EQ(
        AudioObjectGetPropertyData(plugIn, &create, sizeof(description), description, &size, &aggregate),
        noErr);
    CFRelease(description[0]);
    CFRelease(description[1]);

    // Sub-devices are named by UID string, not by device id. The second one, the output half, is
    // then made the master.
    CFStringRef subs[2] = {CFStringCreateWithCString(nullptr, UIDOf(inID).c_str(), kCFStringEncodingUTF8),
                           CFStringCreateWithCString(nullptr, UIDOf(outID).c_str(), kCFStringEncodingUTF8)};
    AudioObjectPropertyAddress group{kAudioAggregateDevicePropertyFullSubDeviceList,
                                     kAudioObjectPropertyScopeGlobal, 0};
    ASSERT_EQ(AudioObjectSetPropertyData(aggregate, &group, 0, nullptr, sizeof(subs), subs), noErr);
    AudioObjectPropertyAddress master{kAudioAggregateDevicePropertyMasterSubDevice,
                                      kAudioObjectPropertyScopeGlobal, 0};
    ASSERT_EQ(AudioObjectSetPropertyData(aggregate, &master, 0, nullptr, sizeof(CFStringRef), &subs[1]),
              noErr);
    CFRelease(subs[0]);
    CFRelease(subs[1]);

    // Found by its uid, of the aggregate class, with the channels of both and the output's clock.
    CFStringRef uid = CFStringCreateWithCString(nullptr, "com.zefra.agg_device_1", kCFStringEncodingUTF8);
    AudioDeviceID found = 0;
    AudioValueTranslation t{&uid, sizeof(uid), &found, sizeof(found)};
    size = sizeof(t);
    ASSERT_EQ(AudioHardwareGetProperty(kAudioHardwarePropertyDeviceForUID, &size, &t), noErr);
    CFRelease(uid);
    EXPECT_EQ(found, aggregate);
    UInt32 classID = 0;
    size = sizeof(classID);
    ASSERT_EQ(AudioDeviceGetProperty(aggregate, 0, false, kAudioObjectPropertyClass, &size, &classID), noErr);
    EXPECT_EQ(classID, UInt32(kAudioAggregateDeviceClassID));
    EXPECT_EQ(RateOf(aggregate), 44100.0);

    AudioObjectPropertyAddress destroy{kAudioPlugInDestroyAggregateDevice, kAudioObjectPropertyScopeGlobal,
                                       0};
    // Destroying is done by a get call that reads the device id from the data buffer. The same
    // call is tried on a plain device first and then on the aggregate, so the two results differ
    // only by the kind of device.
    AudioDeviceID victim = inID; // not an aggregate: refused
    size = sizeof(victim);
    EXPECT_NE(AudioObjectGetPropertyData(plugIn, &destroy, 0, nullptr, &size, &victim), noErr);
    victim = aggregate;
    EXPECT_EQ(AudioObjectGetPropertyData(plugIn, &destroy, 0, nullptr, &size, &victim), noErr);
    // Only the aggregate goes; the two devices it was composed of stay listed in the order they
    // were added.
    EXPECT_EQ(ListedDevices(), (std::vector<AudioDeviceID>{LoopbackDeviceID(), inID, outID}));
}

TEST_F(HALTest, SteppedLoopbackRunsTheUnitOncePerBuffer)
{
    AudioDeviceID loop = LoopbackDeviceID();
    // A stepped device runs no buffers by itself. Each Step call drives them from the test, so the
    // exact counts below need no waiting.
    ASSERT_TRUE(SetStepped(loop, true));
    Through through;
    AudioUnit unit = OpenUnit(loop, through);
    EXPECT_FALSE(Step(loop)); // not started yet
    ASSERT_EQ(AudioOutputUnitStart(unit), noErr);

    // Two buffers of 256 frames with two interleaved channels, 1024 samples in all. The values run
    // from 0 to 0.495, so they stay below 1.0 after the gain of 2.
    std::vector<float> in(2 * 256 * 2);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = float(i % 100) / 200.0f;
    FeedInput(loop, in);
    ASSERT_TRUE(Step(loop, 2));
    // One procedure call per buffer. Each call pulls its inputs from bus 1, so an error count of 0
    // shows that rendering works from inside the procedure.
    EXPECT_EQ(through.calls, 2);
    EXPECT_EQ(through.renderErrors, 0);
    std::vector<float> out = TakeOutput(loop);
    ASSERT_EQ(out.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], in[i] * 2.0f) << i;

    // A buffer of another frame count, then silence once the inputs run out.
    ASSERT_TRUE(Step(loop, 1, 100));
    // Taking the output empties it, so this holds only the last buffer: 100 frames of two channels
    // are 200 samples.
    out = TakeOutput(loop);
    EXPECT_EQ(out.size(), 200u);
    EXPECT_EQ(out[7], 0.0f);

    // Outside the procedure there is nothing to render.
    AudioBufferList list;
    list.mNumberBuffers = 1;
    // The byte size is 256 frames of two 4-byte floats, 2048 bytes. The list itself is well
    // formed, so the refusal below comes from calling outside the render procedure.
    list.mBuffers[0] = AudioBuffer{2, 256 * 8, through.input.data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp time{};
    EXPECT_NE(AudioUnitRender(unit, &flags, &time, 1, 256, &list), noErr);

    EXPECT_EQ(AudioOutputUnitStop(unit), noErr);
    EXPECT_EQ(CloseComponent(unit), noErr);
}

// The handed-back procedure hears each buffer once its output is the device's (a buffer that the
// unit's procedure ran, of whatever frame count), on the I/O thread, right after its render.
TEST_F(HALTest, TheUnitHearsEachBufferHandedBackAfterItsOutputIsTheDevices)
{
    AudioDeviceID loop = LoopbackDeviceID();
    ASSERT_TRUE(SetStepped(loop, true));
    Through through;
    HandedBack back;
    // Makes the handed-back procedure take the loopback's output at each call, so every entry in
    // taken is the output of one buffer.
    back.takeFrom = loop;
    AudioUnit unit = OpenUnit(loop, through, &back);
    ASSERT_EQ(AudioOutputUnitStart(unit), noErr);
    ASSERT_TRUE(Step(loop, 2));
    ASSERT_TRUE(Step(loop, 1, 100));
    EXPECT_EQ(back.calls, 3);
    EXPECT_EQ(back.misplaced, 0);
    // The field is overwritten at each call, so it holds the frame count of the last buffer.
    EXPECT_EQ(back.frames, 100u);
    // Samples per buffer over two channels: 256 frames give 512 and 100 frames give 200. A call
    // made before the output had reached the device would find too few samples.
    EXPECT_EQ(back.taken, (std::vector<size_t>{512, 512, 200}));
    EXPECT_EQ(AudioOutputUnitStop(unit), noErr);
    EXPECT_EQ(CloseComponent(unit), noErr);
}

TEST_F(HALTest, ClockedDeviceRunsOnItsOwnThreadUntilRemoved)
{
    VirtualDeviceSpec spec;
    // At 48000 Hz, 64 frames last about 1.3 ms, so 20 calls need roughly 27 ms. The 5 second limit
    // below only keeps a stalled device from hanging the test.
    spec.frameSize = 64;
    AudioDeviceID device = AddVirtualDevice(spec);
    Through through;
    AudioUnit unit = OpenUnit(device, through);
    ASSERT_EQ(AudioOutputUnitStart(unit), noErr);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (through.calls < 20 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(through.calls, 20);
    // Removed while streaming: the I/O thread ends, and the unit's calls stay harmless.
    ASSERT_TRUE(RemoveVirtualDevice(device));
    // Read after the removal has returned, so the check also requires that no call is still under
    // way by then. The 20 ms that follow would cover about 15 more buffers if the thread were
    // still running.
    int calls = through.calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(through.calls, calls);
    EXPECT_EQ(AudioOutputUnitStop(unit), noErr);
    // Stopping still succeeds on the removed device, while starting again reports that the device
    // is gone. The unit must still be closed.
    EXPECT_EQ(AudioOutputUnitStart(unit), kAudioHardwareBadDeviceError);
    EXPECT_EQ(CloseComponent(unit), noErr);
}

TEST_F(HALTest, TheConfigurationApplicationIsNeverFound)
{
    CFStringRef bundle = nullptr;
    UInt32 size = sizeof(bundle);
    // The device does name a configuration application, and it is the lookup of that name that
    // must fail. The string is handed over to the caller, hence the release at the end.
    ASSERT_EQ(AudioDeviceGetProperty(LoopbackDeviceID(), 0, false,
                                     kAudioDevicePropertyConfigurationApplication, &size, &bundle),
              noErr);
    FSRef app;
    EXPECT_EQ(LSFindApplicationForInfo(kLSUnknownCreator, bundle, nullptr, &app, nullptr),
              OSStatus(kLSApplicationNotFoundErr));
    CFRelease(bundle);
}

TEST_F(HALTest, HostClockAdvancesOnRequest)
{
    UInt64 before = AudioGetCurrentHostTime();
    AdvanceHostClock(5000000000ull);
    // The host clock counts in nanoseconds, as the 1:1 conversion below shows, so the advance is 5
    // seconds. At least that much is expected, since time may also pass between the two readings.
    EXPECT_GE(AudioGetCurrentHostTime() - before, 5000000000ull);
    EXPECT_EQ(AudioConvertNanosToHostTime(1234), 1234u);
}

} // namespace
