// The current device's state through the engine on a JACK server of the test: the server stopping
// while the engine streams on it, and the server coming back, each reach the GUI as reason 25 once;
// the server's xruns while the engine streams reach it as dropouts (reason 48). The test fails when
// jackd cannot be started.
#include "tests/engine/core/TQEngineFixture.h"
#include "tests/support/TQJackServer.h"
#include "tests/support/TQJackXrunClient.h"

#include <cstdio>

using namespace tq_engine_test;

namespace
{

class DeviceStateJackTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(tq_test::TQJackServer::Installed())
            << "jackd is not installed (tools/deps installs jackd2)";
        ASSERT_TRUE(m_Server.StartOnFreeName()) << "jackd -d dummy could not be started";
    }

    void TearDown() override
    {
        if (m_Engine != nullptr)
            Stop();
        m_Server.Stop();
        EngineTest::TearDown();
    }

    bool Listed()
    {
        ZCTQ_AUDIO_DEVICE_INFO* info = new ZCTQ_AUDIO_DEVICE_INFO;
        bool found = false;
        if (TQCGetAudioDeviceInfo(m_Engine, info) == 0)
            for (int i = 0; i < info->deviceCount && i < 32; ++i)
                found = found || std::string(info->deviceNames[i]) == "JACK system";
        delete info;
        return found;
    }

    // Idle passes of the device manager until reason 25 has come `count` times.
    bool Until25(size_t count)
    {
        return tq_test::WaitFor(
            [&]
            {
                EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, true), 0);
                return m_GUI.Count(25) >= count;
            });
    }

    void StreamOnJack()
    {
        ASSERT_EQ(Start(MakeApp()), 0);
        ASSERT_TRUE(tq_test::WaitFor(
            [&]
            {
                TQCDoIdle(m_Engine, nullptr, true);
                return Listed();
            }));
        ZCTQ_AUDIO_PARAMS params = {};
        std::snprintf(params.DeviceName, sizeof params.DeviceName, "JACK system");
        params.SamplingRate = 48000;
        params.BufferSize = 256;
        params.LeftMonitor = 1;
        params.RightMonitor = 2;
        ASSERT_EQ(TQCSetAudioParams(m_Engine, &params), 0);
        ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    }

    tq_test::TQJackServer m_Server{"tq_engine_state"};
};

} // namespace

TEST_F(DeviceStateJackTest, AServerThatStopsAndComesBackIsReportedEachTime)
{
    ASSERT_NO_FATAL_FAILURE(StreamOnJack());
    m_GUI.calls.clear();

    m_Server.Stop();
    ASSERT_TRUE(Until25(1));
    EXPECT_GE(m_GUI.Count(39), 1u); // it was streaming
    ASSERT_TRUE(m_Server.Start());
    ASSERT_TRUE(Until25(2));
    // Nothing more while nothing changes.
    for (int pass = 0; pass < 20; ++pass)
        EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, true), 0);
    EXPECT_EQ(m_GUI.Count(25), 2u);
}

// Cycles of the server made late (by a client in its cycle) while the engine streams on it: the
// dropouts reach the GUI.
TEST_F(DeviceStateJackTest, XrunsWhileStreamingReachTheGUIAsDropouts)
{
    ASSERT_NO_FATAL_FAILURE(StreamOnJack());
    tq_test::TQJackXrunClient late;
    ASSERT_TRUE(late.Open());
    late.lateMicros = 3 * 256 * 1000000 / 48000;
    const size_t before = m_GUI.Count(48);
    late.lateCycles = 6;
    EXPECT_TRUE(tq_test::WaitFor(
        [&]
        {
            EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, true), 0);
            return m_GUI.Count(48) > before;
        }));
}
