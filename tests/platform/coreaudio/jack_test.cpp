// A JACK server's port set as a device of the audio hardware stand-in: a dummy-driver server of
// this test, under a private name, is listed, streams a sine through a gain unit and leaves the
// list when it is killed. Skipped when jackd is not installed or cannot start here.
#include <AudioUnit/AudioUnit.h>
#include <CoreAudio/CoreAudio.h>

#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/platform/coreaudio/TQThroughUnit.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cmath>
#include <thread>

extern char** environ;

namespace
{

using namespace tq_coreaudio;
using namespace tq_test;

// JACK keeps every server name it has seen in one registry of eight entries per machine and user,
// and reclaims an entry only for a server of the same name: a fixed set of names, tried in turn
// (another test run may hold one), keeps runs from filling it.
std::string gServer;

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

template <typename Condition> bool WaitFor(Condition condition, int seconds = 10)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void Quiet(const char*) {}

// The test's own client: plays a sine on one port and records another, by the server's frame count.
struct SineClient
{
    static constexpr size_t kLength = 48000 * 2;
    jack_client_t* client = nullptr;
    jack_port_t* sine = nullptr;
    jack_port_t* record = nullptr;
    std::vector<float> played = std::vector<float>(kLength);
    std::vector<float> recorded = std::vector<float>(kLength);
    std::atomic<size_t> frame{0};

    static float Sine(size_t k)
    {
        return 0.25f * std::sin(float(2.0 * M_PI * 440.0 * double(k) / 48000.0) + 0.3f);
    }

    static int Process(jack_nframes_t frames, void* arg)
    {
        SineClient* self = static_cast<SineClient*>(arg);
        float* out = static_cast<float*>(jack_port_get_buffer(self->sine, frames));
        const float* in = static_cast<const float*>(jack_port_get_buffer(self->record, frames));
        size_t k = self->frame;
        for (jack_nframes_t f = 0; f < frames; ++f, ++k)
        {
            out[f] = Sine(k);
            if (k < kLength)
                self->recorded[k] = in[f];
        }
        self->frame = k;
        return 0;
    }

    bool Open()
    {
        jack_status_t status;
        client = jack_client_open("tqtest", JackNoStartServer, &status);
        if (!client)
            return false;
        sine = jack_port_register(client, "sine", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        record = jack_port_register(client, "record", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client, Process, this);
        return sine && record && jack_activate(client) == 0;
    }

    ~SineClient()
    {
        if (client)
            jack_client_close(client);
    }
};

class JackDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        jack_set_error_function(Quiet);
        jack_set_info_function(Quiet);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        if (access("/usr/bin/jackd", X_OK) != 0)
            GTEST_SKIP() << "jackd is not installed";
        for (int slot = 0; slot < 4 && !mServer; ++slot)
        {
            gServer = "trelliq-hal-test-" + std::to_string(slot);
            setenv("JACK_DEFAULT_SERVER", gServer.c_str(), 1);
            if (ServerAnswers()) // another run's server
                continue;
            if (!StartServer())
                StopServer();
        }
        if (!mServer)
            GTEST_SKIP() << "jackd -d dummy did not start here";
    }

    void TearDown() override
    {
        StopServer();
        ResetVirtualDevices();
    }

    bool StartServer()
    {
        // -S: clients run in the server's cycle, so a late one shows as late, never as a stale block.
        std::vector<std::string> args = {"jackd", "--no-realtime", "-S", "-n",  gServer, "-d", "dummy",
                                         "-r",    "48000",         "-p", "256", "-C",    "2",  "-P",
                                         "2"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int spawned = posix_spawn(&mServer, "/usr/bin/jackd", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        mReaped = false;
        if (spawned != 0)
        {
            mServer = 0;
            return false;
        }
        // Ours answers once it runs; one that ended (a name in use, say) never will.
        return WaitFor(
                   [this]
                   {
                       int status;
                       if (!mReaped && waitpid(mServer, &status, WNOHANG) == mServer)
                           mReaped = true;
                       return mReaped || ServerAnswers();
                   },
                   10) &&
               !mReaped && ServerAnswers();
    }

    static bool ServerAnswers()
    {
        jack_status_t status;
        jack_client_t* probe = jack_client_open("tqprobe", JackNoStartServer, &status);
        if (probe)
            jack_client_close(probe);
        return probe != nullptr;
    }

    void StopServer()
    {
        if (mServer > 0 && !mReaped)
        {
            kill(mServer, SIGTERM);
            int status;
            waitpid(mServer, &status, 0);
        }
        mServer = 0;
        mReaped = false;
    }

    pid_t mServer = 0;
    bool mReaped = false; // the server ended by itself and was waited for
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
        SineClient sine;
        ASSERT_TRUE(sine.Open());
        ASSERT_EQ(jack_connect(sine.client, "tqtest:sine", "Trelliq:system_in_1"), 0);
        ASSERT_EQ(jack_connect(sine.client, "Trelliq:system_out_1", "tqtest:record"), 0);
        ASSERT_TRUE(WaitFor([&] { return sine.frame >= SineClient::kLength; }));
        jack_deactivate(sine.client);
        EXPECT_EQ(through.renderErrors, 0);

        // The recording is the gained sine, late by a whole number of periods (block by block: an
        // overrun of the loaded machine may move the delay by a period).
        size_t bad = 0;
        for (size_t block = SineClient::kLength / 2; block + 256 <= SineClient::kLength; block += 256)
        {
            bool matched = false;
            for (size_t delay = 0; delay <= 8 * 256 && !matched; delay += 256)
            {
                matched = true;
                for (size_t k = block; k < block + 256 && matched; ++k)
                    matched = std::fabs(sine.recorded[k] - 2.0f * SineClient::Sine(k - delay)) < 1e-5f;
            }
            if (!matched)
                ++bad;
        }
        EXPECT_EQ(bad, 0u);
    }

    // Killed mid-stream: the device leaves the list, and the unit's calls stay harmless.
    StopServer();
    EXPECT_TRUE(WaitFor([&] { return FindListed("JACK system") == 0; }));
    EXPECT_EQ(AudioOutputUnitStop(unit), noErr);
    EXPECT_EQ(CloseComponent(unit), noErr);

    // A server started later is listed again.
    ASSERT_TRUE(StartServer());
    EXPECT_TRUE(WaitFor([&] { return FindListed("JACK system") != 0; }));
}

} // namespace
