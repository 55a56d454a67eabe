// A JACK server's port set as a device of the audio hardware stand-in: a dummy-driver server of
// this test, under a private name, is listed, streams a sine through a gain unit and leaves the
// list when it is killed (skipped when jackd is not installed or cannot start here); and the
// environment changes safely while servers are looked for.
#include <AudioUnit/AudioUnit.h>
#include <CoreAudio/CoreAudio.h>

#include "platform/coreaudio/JackPipeGuard.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/platform/coreaudio/TQThroughUnit.h"
#include "tests/support/TQJackServer.h"
#include "tests/support/TQJackSineClient.h"
#include "tests/support/TQJackXrunClient.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace
{

using namespace tq_coreaudio;
using namespace tq_test;

std::string NameOf(AudioDeviceID device)
{
    char name[256] = {0};
    UInt32 size = sizeof(name);
    if (AudioDeviceGetProperty(device, 0, false, kAudioDevicePropertyDeviceName, &size, name) != noErr)
        return "";
    return name;
}

AudioDeviceID FindListed(const std::string& name)
{
    for (AudioDeviceID id : ListedDevices())
        if (NameOf(id) == name)
            return id;
    return 0;
}

// Whether a thread of this process may take the real-time policy.
bool MayRunRealTime()
{
    bool granted = false;
    std::thread probe(
        [&]
        {
            struct sched_param param;
            param.sched_priority = 1;
            granted = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
        });
    probe.join();
    return granted;
}

class JackDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TQJackServer::Installed())
            GTEST_SKIP() << "jackd is not installed";
        if (!mServer.StartOnFreeName())
            GTEST_SKIP() << "jackd -d dummy did not start here";
    }

    void TearDown() override
    {
        mServer.Stop();
        ResetVirtualDevices();
    }

    TQJackServer mServer{"trelliq-hal-test-"};
};

TEST_F(JackDeviceTest, ServerIsListedStreamsGainedAndLeavesWhenKilled)
{
    AudioDeviceID device = 0;
    ASSERT_TRUE(WaitFor([&] { return (device = FindListed("JACK system")) != 0; })) << "not listed";

    // Two inputs, two outputs, only the server's rate and size.
    for (bool input : {true, false})
    {
        char raw[64];
        UInt32 size = sizeof(raw);
        ASSERT_EQ(
            AudioDeviceGetProperty(device, 0, input, kAudioDevicePropertyStreamConfiguration, &size, raw),
            noErr);
        EXPECT_EQ(reinterpret_cast<AudioBufferList*>(raw)->mBuffers[0].mNumberChannels, 2u);
    }
    AudioValueRange rates[4];
    UInt32 size = sizeof(rates);
    ASSERT_EQ(AudioDeviceGetProperty(device, 0, false, kAudioDevicePropertyAvailableNominalSampleRates, &size,
                                     rates),
              noErr);
    ASSERT_EQ(size, sizeof(AudioValueRange));
    EXPECT_EQ(rates[0].mMinimum, 48000.0);
    EXPECT_EQ(rates[0].mMaximum, 48000.0);
    UInt32 frames = 128;
    EXPECT_NE(AudioDeviceSetProperty(device, nullptr, 0, false, kAudioDevicePropertyBufferFrameSize,
                                     sizeof(frames), &frames),
              noErr);
    frames = 0;
    size = sizeof(frames);
    ASSERT_EQ(AudioDeviceGetProperty(device, 0, false, kAudioDevicePropertyBufferFrameSize, &size, &frames),
              noErr);
    EXPECT_EQ(frames, 256u);
    Float64 rate = 44100.0;
    EXPECT_NE(AudioDeviceSetProperty(device, nullptr, 0, false, kAudioDevicePropertyNominalSampleRate,
                                     sizeof(rate), &rate),
              noErr);

    // Streamed: the test's sine goes into our input ports and comes back gained.
    Through through;
    AudioUnit unit = OpenUnit(device, through);
    ASSERT_EQ(AudioOutputUnitStart(unit), noErr);
    {
        TQJackSineClient sine;
        ASSERT_TRUE(sine.Open());
        ASSERT_EQ(jack_connect(sine.client, "tqtest:sine", "Trelliq:system_in_1"), 0);
        ASSERT_EQ(jack_connect(sine.client, "Trelliq:system_out_1", "tqtest:record"), 0);
        ASSERT_TRUE(WaitFor([&] { return sine.frame >= TQJackSineClient::kLength; }));
        jack_deactivate(sine.client);
        EXPECT_EQ(through.renderErrors, 0);
        // The recording is the gained sine, late by a whole number of periods.
        EXPECT_EQ(sine.MismatchedBlocks(2.0f), 0u);
    }
    // The server's process thread ran the unit at real-time priority, as a hardware I/O thread does,
    // though the server itself runs without it; where the machine grants none, as it was.
    EXPECT_EQ(through.policy.load(), MayRunRealTime() ? SCHED_FIFO : SCHED_OTHER);

    // Killed mid-stream: the device leaves the list, and the unit's calls stay harmless.
    mServer.Stop();
    EXPECT_TRUE(WaitFor([&] { return FindListed("JACK system") == 0; }));
    EXPECT_EQ(AudioOutputUnitStop(unit), noErr);
    EXPECT_EQ(CloseComponent(unit), noErr);

    // A server started later is listed again.
    ASSERT_TRUE(mServer.Start());
    EXPECT_TRUE(WaitFor([&] { return FindListed("JACK system") != 0; }));
}

OSStatus CountOverload(AudioDeviceID, UInt32, Boolean, AudioDevicePropertyID property, void* client)
{
    if (property == kAudioDeviceProcessorOverload)
        ++*static_cast<std::atomic<int>*>(client);
    return noErr;
}

// Blocks made late by the unit: every xrun the server reports (as a plain client of it hears them)
// is one processor overload of the device running the unit; while no unit runs, the xruns of a late
// plain client are none of the device's.
TEST_F(JackDeviceTest, EveryXrunOfTheServerIsOneOverloadOfTheRunningDevice)
{
    AudioDeviceID device = 0;
    ASSERT_TRUE(WaitFor([&] { return (device = FindListed("JACK system")) != 0; })) << "not listed";
    std::atomic<int> overloads{0};
    ASSERT_EQ(AudioDeviceAddPropertyListener(device, 0, false, kAudioDeviceProcessorOverload, CountOverload,
                                             &overloads),
              noErr);
    TQJackXrunClient plain;
    ASSERT_TRUE(plain.Open());
    const auto quiet = std::chrono::milliseconds(250);
    auto heard = [&]
    {
        FlushNotifications();
        return overloads.load();
    };

    const int late = 3 * 256 * 1000000 / 48000; // three periods, in microseconds
    plain.lateMicros = late;
    auto latePlainClient = [&]
    {
        const int before = plain.xruns;
        plain.lateCycles = 4;
        EXPECT_TRUE(WaitFor([&] { return plain.lateCycles.load() == 0; }));
        EXPECT_TRUE(plain.Settled(heard, quiet));
        EXPECT_GE(plain.xruns - before, 1);
    };
    latePlainClient();
    EXPECT_EQ(heard(), 0);

    Through through;
    through.lateMicros = late;
    AudioUnit unit = OpenUnit(device, through);

    through.lateCalls = 4;
    ASSERT_EQ(AudioOutputUnitStart(unit), noErr);
    ASSERT_TRUE(WaitFor([&] { return through.lateCalls.load() == 0; }));
    ASSERT_TRUE(plain.Settled(heard, quiet));
    const int xruns0 = plain.xruns, overloads0 = heard();
    EXPECT_GE(overloads0, 1);
    through.lateCalls = 6;
    ASSERT_TRUE(WaitFor([&] { return through.lateCalls.load() == 0; }));
    ASSERT_TRUE(plain.Settled(heard, quiet));
    EXPECT_GE(plain.xruns - xruns0, 1);
    EXPECT_EQ(heard() - overloads0, plain.xruns - xruns0);

    ASSERT_EQ(AudioOutputUnitStop(unit), noErr);
    ASSERT_TRUE(plain.Settled(heard, quiet));
    const int stopped = heard();
    latePlainClient();
    EXPECT_EQ(heard(), stopped);
    EXPECT_EQ(CloseComponent(unit), noErr);
    AudioDeviceRemovePropertyListener(device, 0, false, kAudioDeviceProcessorOverload, CountOverload);
}

// Each buffer is handed back before the unit hears of it: by then the server has run the client
// downstream of the device's outputs in the same cycle; the unit hears every buffer once, on the
// thread that rendered it.
TEST_F(JackDeviceTest, TheUnitHearsEachBufferAfterTheServerHasRunOnWithIt)
{
    AudioDeviceID device = 0;
    ASSERT_TRUE(WaitFor([&] { return (device = FindListed("JACK system")) != 0; })) << "not listed";
    TQJackSineClient recorder;
    ASSERT_TRUE(recorder.Open());
    Through through;
    through.downstream = &recorder.frame;
    HandedBack back;
    // Until the recorder is connected the server may run it before us in a cycle: it runs on only in
    // the next one, which waits for us.
    back.watchDownstream = false;
    AudioUnit unit = OpenUnit(device, through, &back);
    ASSERT_EQ(AudioOutputUnitStart(unit), noErr);
    ASSERT_EQ(jack_connect(recorder.client, "Trelliq:system_out_1", "tqtest:record"), 0);
    const int connected = back.calls.load();
    ASSERT_TRUE(WaitFor([&] { return back.calls.load() >= connected + 8; }));
    back.watchDownstream = true;
    const int watched = back.calls.load();
    ASSERT_TRUE(WaitFor([&] { return back.calls.load() >= watched + 40; }));
    EXPECT_EQ(back.misplaced, 0);
    EXPECT_EQ(back.beforeTheServerRanOn, 0);
    EXPECT_EQ(back.frames, 256u);
    ASSERT_EQ(AudioOutputUnitStop(unit), noErr);
    EXPECT_EQ(CloseComponent(unit), noErr);
}

// Killed under a streaming client, again and again: the stand-in closes its client of the dead
// server, a client of this process opens again (libjack is left in no state that blocks it), and
// the next server is listed.
TEST_F(JackDeviceTest, AClientOpensAgainAfterItsServerIsKilled)
{
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        AudioDeviceID device = 0;
        ASSERT_TRUE(WaitFor([&] { return (device = FindListed("JACK system")) != 0; })) << "not listed";
        Through through;
        AudioUnit unit = OpenUnit(device, through);
        ASSERT_EQ(AudioOutputUnitStart(unit), noErr);

        mServer.Stop(SIGKILL);
        EXPECT_FALSE(HoldsJackClient());
        EXPECT_EQ(FindListed("JACK system"), 0u);
        EXPECT_EQ(AudioOutputUnitStop(unit), noErr);
        EXPECT_EQ(CloseComponent(unit), noErr);

        ASSERT_TRUE(mServer.Start());
        // A client of the test's own opens and closes (each call bounded).
        jack_client_t* again = JackBridge::Get().OpenClient("tqagain");
        ASSERT_NE(again, nullptr) << "libjack no longer opens a client";
        EXPECT_TRUE(JackBridge::Get().CloseClient(again));
    }
    EXPECT_TRUE(WaitFor([&] { return FindListed("JACK system") != 0; }));
}

} // namespace

// Variables added while the stand-in looks for a server again and again (none need run): an addition
// may move and free the environment's array, which libjack walks while it looks for one.
TEST(JackProbeTest, TheEnvironmentChangesSafelyWhileServersAreLookedFor)
{
    ResetVirtualDevices(); // the stand-in runs before the first look
    std::atomic<bool> done{false};
    std::atomic<int> looks{0};
    std::thread prober(
        [&]
        {
            while (!done.load())
            {
                ProbeServers();
                ++looks;
            }
        });
    auto name = [](int n) { return "TQ_JACK_TEST_" + std::to_string(n); };
    // Additions go on until the stand-in has looked many times while they were made.
    while (looks.load() == 0)
        std::this_thread::yield();
    const int firstLooks = looks.load();
    int added = 0;
    while (added < 5000 || looks.load() < firstLooks + 200)
        SetEnvironmentVariable(name(added++).c_str(), "set");
    done.store(true);
    prober.join();
    EXPECT_STREQ(getenv("TQ_JACK_TEST_0"), "set");
    for (int n = 0; n < added; ++n)
        SetEnvironmentVariable(name(n).c_str(), nullptr);
    EXPECT_EQ(getenv("TQ_JACK_TEST_0"), nullptr);
    ResetVirtualDevices();
}

// What libjack's writes to a server that has gone meet on our threads: inside a guard a write to a
// pipe nobody reads fails with EPIPE, on the guard's thread and on one it starts, instead of ending
// the program; once the guard is left no SIGPIPE is pending and the thread's mask is as before.
TEST(JackPipeGuardTest, AWriteNobodyReadsFailsInsteadOfEndingTheProgram)
{
    auto pipeBlocked = []
    {
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        return sigismember(&mask, SIGPIPE) == 1;
    };
    auto writeToClosed = []
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return 0;
        ::close(fds[0]);
        const char byte = 0;
        const int error = ::write(fds[1], &byte, 1) < 0 ? errno : 0;
        ::close(fds[1]);
        return error;
    };
    ASSERT_FALSE(pipeBlocked());
    {
        const tq_coreaudio::JackPipeGuard guard;
        EXPECT_EQ(writeToClosed(), EPIPE);
        {
            const tq_coreaudio::JackPipeGuard inner;
            EXPECT_EQ(writeToClosed(), EPIPE);
        }
        EXPECT_TRUE(pipeBlocked()); // the outer guard still holds it
        int started = 0;
        std::thread([&] { started = writeToClosed(); }).join();
        EXPECT_EQ(started, EPIPE);
    }
    EXPECT_FALSE(pipeBlocked());
    sigset_t pending;
    ASSERT_EQ(sigpending(&pending), 0);
    EXPECT_NE(sigismember(&pending, SIGPIPE), 1);
}
