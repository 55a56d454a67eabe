// Device descriptions of the audio hardware stand-in: the text read, what it refuses, and the file
// named by TQ_VIRTUAL_AUDIO_DEVICES listed when the stand-in starts.
#include <CoreAudio/CoreAudio.h>

#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/support/TQTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using namespace tq_coreaudio;

// One text covers the whole syntax: a comment line, a blank line, indentation and spaces around
// names, values and separators. Fields may be left out, as the second box gives no uid and the
// third gives only its channel counts.
TEST(DeviceDescriptionsTest, ReadsDevicesWithTheirFields)
{
    std::vector<VirtualDeviceSpec> devices;
    std::string error;
    ASSERT_TRUE(
        ParseDeviceDescriptions("# two boxes\n\n"
                                "name=Box Input; uid=box.in; inputs=4; outputs=0; rates=44100-48000; "
                                "frames=64-1024; rate=44100; size=128; clock=7\n"
                                "  name = Box Output ; outputs=8 ; rates=44000-50000,88200-96000; stepped=1\n"
                                "name=Wide; inputs=256; outputs=256\n",
                                &devices, &error))
        << error;
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[2].inputs, 256u);
    EXPECT_EQ(devices[2].outputs, 256u);
    EXPECT_EQ(devices[0].name, "Box Input");
    EXPECT_EQ(devices[0].uid, "box.in");
    EXPECT_EQ(devices[0].inputs, 4u);
    EXPECT_EQ(devices[0].outputs, 0u);
    EXPECT_EQ(devices[0].frameSizeRange.mMinimum, 64.0);
    EXPECT_EQ(devices[0].frameSize, 128u);
    EXPECT_EQ(devices[0].clockDomain, 7u);
    EXPECT_EQ(devices[1].name, "Box Output");
    EXPECT_EQ(devices[1].outputs, 8u);
    // A comma separates the ranges and their order is kept, so index 1 is 88200-96000.
    ASSERT_EQ(devices[1].rateRanges.size(), 2u);
    EXPECT_EQ(devices[1].rateRanges[1].mMaximum, 96000.0);
    EXPECT_TRUE(devices[1].stepped);
}

TEST(DeviceDescriptionsTest, RefusesBadFieldsAndAddsNothing)
{
    // Each entry breaks one thing: an unknown field, a channel count one past the accepted 256, a
    // negative or fractional count, a single rate where a range is needed, a range that runs
    // backwards, an empty name, a field without a value, or a number that is nan or too large.
    const char* bad[] = {"name=A; colour=red",    "name=A; inputs=257",  "name=A; inputs=-1",
                         "name=A; inputs=2.5",    "name=A; rates=48000", "name=A; rates=50000-40000",
                         "name=A; frames=1-9000", "name=A; size=16000",  "name=A; frames=64-128",
                         "name=A; stepped=yes",   "name=A; rate=abc",    "name=; inputs=2",
                         "name=A; inputs",        "name=A; clock=1e12",  "name=A; rates=nan-48000"};
    for (const char* text : bad)
    {
        std::vector<VirtualDeviceSpec> devices;
        std::string error;
        EXPECT_FALSE(ParseDeviceDescriptions(std::string("name=Good\n") + text, &devices, &error)) << text;
        EXPECT_TRUE(devices.empty()) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << text << ": " << error;
    }
}

TEST(DeviceDescriptionsTest, TheNamedFileIsListedAtStart)
{
    tq_test::TQTempFolder folder;
    std::string path = folder / "devices.txt";
    std::ofstream(path) << "name=Described; inputs=1; outputs=1\n"
                           "name=Box Input; outputs=0; clock=1\nname=Box Output; inputs=0; clock=1\n";
    setenv(kDeviceDescriptionsVariable, path.c_str(), 1);
    // The stand-in starts with this program's first hardware call.
    std::vector<AudioDeviceID> listed = ListedDevices();
    unsetenv(kDeviceDescriptionsVariable);
    // The loopback device comes first, then the three described ones in file order, which the
    // indexes below rely on.
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], LoopbackDeviceID());
    char name[64] = {0};
    UInt32 size = sizeof(name);
    ASSERT_EQ(AudioDeviceGetProperty(listed[1], 0, false, kAudioDevicePropertyDeviceName, &size, name),
              noErr);
    EXPECT_STREQ(name, "Described");

    // The halves on one clock are related (so the device list pairs them); the others are not.
    AudioDeviceID related[4] = {0};
    // The size goes in as the room available and comes back as the bytes written, so it is set
    // again before each call. Room for four ids lets an answer with too many devices show up in
    // the size.
    size = sizeof(related);
    ASSERT_EQ(AudioDeviceGetProperty(listed[2], 0, false, kAudioDevicePropertyRelatedDevices, &size, related),
              noErr);
    ASSERT_EQ(size, 2 * sizeof(AudioDeviceID));
    EXPECT_EQ(related[0], listed[2]);
    EXPECT_EQ(related[1], listed[3]);
    size = sizeof(related);
    ASSERT_EQ(AudioDeviceGetProperty(listed[1], 0, false, kAudioDevicePropertyRelatedDevices, &size, related),
              noErr);
    // With no clock field, the device is related to itself alone.
    EXPECT_EQ(size, sizeof(AudioDeviceID));
}

} // namespace
