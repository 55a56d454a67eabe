// The PortMidi seam and its loopback backend.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/portmidi/TQPortMidiLoopback.h"

namespace
{

// Drives the PortMidi call table through its loopback backend, without MIDI hardware. A test
// installs the loopback, adds devices, works through the table as the program would and uninstalls
// it at the end, which puts the library table back. The counter is atomic because the timer
// callback raises it on another thread while the test reads it.
std::atomic<int> gTicks{0};
void Tick(PtTimestamp, void*)
{
    ++gTicks;
}

} // namespace

TEST(PortMidiSeam, LibraryTableIsTheDefault)
{
    // Passing null selects the library's own table. Addresses are compared, so this shows which
    // table is active without calling into it.
    TQPortMidiUse(nullptr);
    EXPECT_EQ(&TQPortMidiLibraryCalls(), &TQPortMidi());
    TQPortMidiLoopback::Install();
    EXPECT_EQ(&TQPortMidiLoopback::Calls(), &TQPortMidi());
    TQPortMidiLoopback::Uninstall();
    EXPECT_EQ(&TQPortMidiLibraryCalls(), &TQPortMidi());
}

TEST(PortMidiLoopback, DevicesStreamsAndFailures)
{
    TQPortMidiLoopback::Install();
    const TQPortMidiCalls& pm = TQPortMidi();
    const int in = TQPortMidiLoopback::AddInput("In");
    const int out = TQPortMidiLoopback::AddOutput("Out");
    ASSERT_EQ(2, pm.Pm_CountDevices());
    EXPECT_STREQ("In", pm.Pm_GetDeviceInfo(in)->name);
    EXPECT_TRUE(pm.Pm_GetDeviceInfo(in)->input);
    EXPECT_EQ(nullptr, pm.Pm_GetDeviceInfo(5));

    PortMidiStream* input = nullptr;
    PortMidiStream* output = nullptr;
    // An output device is refused as an input, and the later open of the right device shows that
    // the failed attempt did no harm.
    EXPECT_EQ(pmInvalidDeviceId, pm.Pm_OpenInput(&input, out, nullptr, 0, nullptr, nullptr));
    ASSERT_EQ(pmNoError, pm.Pm_OpenInput(&input, in, nullptr, 0, nullptr, nullptr));
    PortMidiStream* again = nullptr;
    EXPECT_EQ(pmInvalidDeviceId, pm.Pm_OpenInput(&again, in, nullptr, 0, nullptr, nullptr)); // already open
    ASSERT_EQ(pmNoError, pm.Pm_OpenOutput(&output, out, nullptr, 0, nullptr, nullptr, 0));

    TQPortMidiLoopback::Link(out, in);
    PmEvent event = {Pm_Message(0x90, 60, 100), 12};
    // Through the link one write has two effects: it is recorded for the output and it arrives at
    // the input.
    EXPECT_EQ(pmNoError, pm.Pm_Write(output, &event, 1));
    EXPECT_EQ(1u, TQPortMidiLoopback::TakeWritten(out).size());
    TQPortMidiLoopback::FailReads(in, 1);
    EXPECT_EQ(pmGotData, pm.Pm_Poll(input));
    PmEvent read;
    EXPECT_EQ(pmBufferOverflow, pm.Pm_Read(input, &read, 1));
    // The forced failure was for one read only and did not consume the event, which is still
    // there.
    EXPECT_EQ(1, pm.Pm_Read(input, &read, 1));
    EXPECT_EQ(event.message, read.message);
    EXPECT_EQ(pmNoData, pm.Pm_Poll(input));

    // Bytes are packed four to an event, the first in the lowest byte. F0 01 02 03 becomes
    // 0x030201F0, and 04 F7 fills a second event, hence two pending.
    TQPortMidiLoopback::WriteBytes(in, {0xF0, 1, 2, 3, 4, 0xF7});
    EXPECT_EQ(2u, TQPortMidiLoopback::Pending(in));
    EXPECT_EQ(1, pm.Pm_Read(input, &read, 1));
    EXPECT_EQ(static_cast<PmMessage>(0x030201F0), read.message);

    EXPECT_EQ(pmNoError, pm.Pm_Close(input));
    EXPECT_EQ(pmBadPtr, pm.Pm_Poll(input));
    EXPECT_EQ(pmNoError, pm.Pm_Close(output));
    TQPortMidiLoopback::Uninstall();
}

TEST(PortMidiLoopback, TimerIsARealThread)
{
    TQPortMidiLoopback::Install();
    const TQPortMidiCalls& pm = TQPortMidi();
    gTicks = 0;
    ASSERT_EQ(ptNoError, pm.Pt_Start(1, Tick, nullptr));
    EXPECT_EQ(ptAlreadyStarted, pm.Pt_Start(1, Tick, nullptr));
    EXPECT_TRUE(pm.Pt_Started());
    // The deadline stops a dead timer from hanging the test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (gTicks < 5 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(gTicks, 5);
    EXPECT_EQ(ptNoError, pm.Pt_Stop());
    EXPECT_FALSE(pm.Pt_Started());
    // No tick may come after Pt_Stop returns. At a period of 1 ms a timer still running would add
    // several during the 10 ms sleep.
    const int after = gTicks;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(after, gTicks);
    TQPortMidiLoopback::Uninstall();
}
