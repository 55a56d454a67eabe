// The live audio path on a JACK server's ports: a dummy-driver server of the test is listed by the
// device manager as "JACK system", streams a JACK client's sine through the mixer path with a gain
// unit and back, is reported removed while active when killed, and is listed again when a server
// comes back. The test fails when jackd cannot be started.
#include "audio/base/ZUCallbackWork.h"
#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "audio/coreaudio/ZCTQCoreAudioDeviceManager.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/audio/TQHookUnit.h"
#include "tests/audio/TQMixerRig.h"
#include "tests/support/TQJackServer.h"
#include "tests/support/TQJackSineClient.h"
#include "tests/support/TQJackXrunClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace tq_test;

class RecordingClient : public ZCTQAudioDeviceManagerClient
{
public:
    void AudioDeviceManagerNotification(NotificationReason reason, void*) override
    {
        if (reason != DeviceLogMessage)
            reasons.push_back(reason);
    }
    std::vector<int> reasons;
};

bool Listed(const std::string& name)
{
    for (AudioDeviceID id : tq_coreaudio::ListedDevices())
    {
        char text[256] = {0};
        UInt32 size = sizeof text;
        if (AudioDeviceGetProperty(id, 0, false, kAudioDevicePropertyDeviceName, &size, text) == noErr &&
            name == text)
            return true;
    }
    return false;
}

class JackPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TQJackServer::Installed()) << "jackd is not installed (tools/deps installs jackd2)";
        ASSERT_TRUE(server.StartOnFreeName()) << "jackd -d dummy could not be started";
        ASSERT_TRUE(WaitFor([] { return Listed("JACK system"); })) << "the server's ports were not found";
    }
    void TearDown() override
    {
        if (device != nullptr)
        {
            device->SetStreaming(false);
            path.Destroy(device);
            device->Release();
        }
        if (manager != nullptr)
            manager->Release();
        server.Stop();
        tq_coreaudio::ResetVirtualDevices();
    }

    // The manager, its JACK device active, and the mixer path made on it.
    void ActivePath()
    {
        manager = new ZCTQCoreAudioDeviceManager(&client, eDevicesWithInputsAndOutputsOrPairs, nullptr, false,
                                                 eCABS_Simple, true);
        device = dynamic_cast<ZCTQCoreAudioDevice*>(manager->GetDeviceByName_Private("JACK system"));
        ASSERT_NE(nullptr, device);
        device->AddRef();
        ASSERT_EQ(0, device->SetActive(true));
        ASSERT_TRUE(matrix.Init());
        ASSERT_TRUE(path.Make(device, matrix));
    }

    TQJackServer server{"trelliq-path-test-"};
    RecordingClient client;
    ZCTQCoreAudioDeviceManager* manager = nullptr;
    ZCTQCoreAudioDevice* device = nullptr; // with a reference of the test
    TQMatrix matrix;
    TQMixerPath path;
    TQGainUnit gain;
};

TEST_F(JackPathTest, ServerPortsStreamThroughTheMixerPath)
{
    manager = new ZCTQCoreAudioDeviceManager(&client, eDevicesWithInputsAndOutputsOrPairs, nullptr, false,
                                             eCABS_Simple, true);
    device = dynamic_cast<ZCTQCoreAudioDevice*>(manager->GetDeviceByName_Private("JACK system"));
    ASSERT_NE(nullptr, device);
    device->AddRef();
    EXPECT_EQ(2u, device->InputChannels().size());
    EXPECT_EQ(2u, device->OutputChannels().size());
    EXPECT_EQ(std::vector<int>{48000}, device->SamplingRates());
    EXPECT_EQ(std::vector<int>{256}, device->BufferSizes());
    EXPECT_EQ(-11, device->SetCurrentSamplingRate(44100));
    EXPECT_EQ(256, device->CurrentBufferSize());

    ZCTQCoreAudioDevice* jack = device;
    ASSERT_EQ(0, jack->SetActive(true));
    ASSERT_TRUE(matrix.Init());
    ASSERT_TRUE(path.Make(jack, matrix));
    ASSERT_TRUE(gain.Load(matrix.firstInput, matrix.firstOutput, 2, 2.0f));
    ASSERT_EQ(0, path.connection->AddProcessUnit(&gain.pair, 0));
    path.connection->AddInputChannel(-1);
    path.connection->AddOutputChannel(-1);
    ASSERT_EQ(0, jack->SetStreaming(true));
    {
        TQJackSineClient sine;
        ASSERT_TRUE(sine.Open());
        ASSERT_EQ(0, jack_connect(sine.client, "tqtest:sine", "Trelliq:system_in_1"));
        ASSERT_EQ(0, jack_connect(sine.client, "Trelliq:system_out_1", "tqtest:record"));
        ASSERT_TRUE(WaitFor([&] { return sine.frame >= TQJackSineClient::kLength; }));
        jack_deactivate(sine.client);
        EXPECT_EQ(0u, sine.MismatchedBlocks(2.0f));
    }

    // Killed while active: reported, and the list drops the device; nothing is called on it after.
    // An xrun of this machine's may have come just before (one idle pass reports it once at most).
    client.reasons.clear();
    server.Stop();
    ASSERT_TRUE(WaitFor([] { return !Listed("JACK system"); }));
    tq_coreaudio::FlushNotifications();
    manager->DoIdle();
    const auto overload = std::find(client.reasons.begin(), client.reasons.end(),
                                    int(ZCTQAudioDeviceManagerClient::ProcessorOverload));
    EXPECT_LE(std::count(client.reasons.begin(), client.reasons.end(),
                         int(ZCTQAudioDeviceManagerClient::ProcessorOverload)),
              1);
    if (overload != client.reasons.end())
        client.reasons.erase(overload);
    EXPECT_EQ((std::vector<int>{ZCTQAudioDeviceManagerClient::ActiveDeviceRemoved,
                                ZCTQAudioDeviceManagerClient::DeviceListChanged}),
              client.reasons);
    EXPECT_EQ(nullptr, manager->GetDeviceByName_Private("JACK system"));

    // A server started later is listed.
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitFor([] { return Listed("JACK system"); }));
    // The layer lists the server a moment before it raises the list change: idle passes until the
    // manager has heard it.
    EXPECT_TRUE(WaitFor(
        [this]
        {
            tq_coreaudio::FlushNotifications();
            manager->DoIdle();
            return manager->GetDeviceByName_Private("JACK system") != nullptr;
        }));
}

// A process unit that sleeps three periods in a number of blocks makes the engine's path late on the
// server: the server's xruns reach the manager's client as processor overloads (the first after
// the activation is not reported).
TEST_F(JackPathTest, LateBlocksOfThePathAreReportedAsOverloads)
{
    ASSERT_NO_FATAL_FAILURE(ActivePath());
    struct Late
    {
        std::atomic<int> blocks{0};
        static void Sleep(void* arg)
        {
            Late* late = static_cast<Late*>(arg);
            if (late->blocks.load() <= 0)
                return;
            --late->blocks;
            std::this_thread::sleep_for(std::chrono::microseconds(3 * 256 * 1000000 / 48000));
        }
    } late;
    TQHookUnit hook;
    ASSERT_TRUE(hook.Load(&Late::Sleep, &late));
    ASSERT_EQ(0, path.connection->AddProcessUnit(&hook.pair, 0));
    TQJackXrunClient plain;
    ASSERT_TRUE(plain.Open());
    ASSERT_EQ(0, device->SetStreaming(true));
    auto reported = [&]
    {
        tq_coreaudio::FlushNotifications();
        manager->DoIdle();
        return std::count(client.reasons.begin(), client.reasons.end(),
                          int(ZCTQAudioDeviceManagerClient::ProcessorOverload));
    };

    const int before = plain.xruns;
    late.blocks = 6;
    ASSERT_TRUE(WaitFor([&] { return late.blocks.load() == 0; }));
    ASSERT_TRUE(plain.Settled([&] { return int(reported()); }, std::chrono::milliseconds(250)));
    EXPECT_GE(plain.xruns - before, 2);
    EXPECT_GE(reported(), 1);
    EXPECT_EQ(0, device->SetStreaming(false));
    EXPECT_EQ(0, path.connection->RemoveProcessUnit(&hook.pair, 0));
}

// The device's CPU figure on the server counts each block's work, settled after the block is handed
// back: blocks that sleep 1.2 periods in a process unit keep it low, blocks that work that long
// raise it to its top.
TEST_F(JackPathTest, TheCPUFigureCountsTheBlocksWorkNotItsSleep)
{
    ASSERT_NO_FATAL_FAILURE(ActivePath());
    struct Slow
    {
        std::atomic<int> blocks{0};
        std::atomic<bool> work{false};
        static void Run(void* arg)
        {
            Slow* slow = static_cast<Slow*>(arg);
            if (slow->blocks.load() <= 0)
                return;
            const uint64_t nanos = uint64_t(1.2 * 256.0 * 1e9 / 48000.0);
            if (slow->work)
            {
                const uint64_t start = ZUCallbackWork::ThreadCPUNanos();
                while (ZUCallbackWork::ThreadCPUNanos() - start < nanos)
                {
                }
            }
            else
            {
                std::this_thread::sleep_for(std::chrono::nanoseconds(nanos));
            }
            --slow->blocks;
        }
    } slow;
    TQHookUnit hook;
    ASSERT_TRUE(hook.Load(&Slow::Run, &slow));
    ASSERT_EQ(0, path.connection->AddProcessUnit(&hook.pair, 0));
    ASSERT_EQ(0, device->SetStreaming(true));
    const UInt64 buffers = tq_coreaudio::BuffersRun(device->DeviceID());
    ASSERT_TRUE(WaitFor([&] { return tq_coreaudio::BuffersRun(device->DeviceID()) >= buffers + 4; }));

    slow.blocks = 3;
    ASSERT_TRUE(WaitFor([&] { return slow.blocks.load() == 0; }));
    const UInt64 slept = tq_coreaudio::BuffersRun(device->DeviceID());
    ASSERT_TRUE(WaitFor([&] { return tq_coreaudio::BuffersRun(device->DeviceID()) >= slept + 2; }));
    EXPECT_LT(device->CPUUsage(), 50);

    slow.work = true;
    slow.blocks = 3;
    ASSERT_TRUE(WaitFor([&] { return slow.blocks.load() == 0; }));
    const UInt64 worked = tq_coreaudio::BuffersRun(device->DeviceID());
    ASSERT_TRUE(WaitFor([&] { return tq_coreaudio::BuffersRun(device->DeviceID()) >= worked + 2; }));
    EXPECT_EQ(99, device->CPUUsage());
    EXPECT_EQ(0, device->SetStreaming(false));
    EXPECT_EQ(0, path.connection->RemoveProcessUnit(&hook.pair, 0));
}

} // namespace
