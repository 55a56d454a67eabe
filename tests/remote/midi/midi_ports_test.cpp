// The MIDI port manager over the loopback PortMidi backend: the timer, the thru, System Exclusive
// lengths, the queue limit and read failures.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "remote/midi/ZCTQMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"
#include "remote/midi/ZCTQMIDIInPortManagerClient.h"
#include "remote/midi/ZCTQMIDIOutPort.h"
#include "tests/remote/TQRecordingPortClient.h"
#include "tests/remote/TQWaitFor.h"

using zxZefraV9_7::zxMIDI::ZefraMidiEvent;

namespace
{

using Recorder = TQRecordingPortClient;

// Drives the input port manager through a simulated PortMidi and checks what comes out at the
// other end. A test writes to the loopback input; the timer reads it, echoes it to the active
// outputs and queues the events; DoIdle then hands them to the recorder. Because the timer works
// on its own, a test has to wait with Drained before it looks at the echo or the queue. The
// loopback is installed before the manager is made and removed after it is released.
std::vector<unsigned char> SysEx(size_t length)
{
    std::vector<unsigned char> bytes(length, 0x11);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

class MIDIPorts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The devices are added here, before Make, so that the manager finds them when it builds
        // its port lists.
        TQPortMidiLoopback::Install();
        in = TQPortMidiLoopback::AddInput("Loop In");
        out = TQPortMidiLoopback::AddOutput("Loop Out");
        TQPortMidiLoopback::AddInput("Loop In"); // a second device of the same name
    }
    void TearDown() override
    {
        // Must come before Uninstall, since releasing the manager still ends its PortMidi
        // initialisation through the loopback.
        if (manager != nullptr)
            manager->Release();
        manager = nullptr;
        TQPortMidiLoopback::Uninstall();
    }
    void Make(unsigned limit = 100)
    {
        manager = new ZCTQMIDIInPortManager(&recorder, ZCTQMIDIInPortManager::eNotifyQueued, false, limit);
    }
    // Waits until the timer has read and handled everything written to the input (two more ticks
    // after the last read), and at least that many events are queued.
    bool Drained(size_t queued)
    {
        if (!tq_test::WaitFor([&] { return TQPortMidiLoopback::Pending(in) == 0; }))
            return false;
        // An empty input shows that the events were taken, not that they were handled: the tick
        // that read them may still be at work. Waiting for two more ticks lets it finish.
        const uint64_t ticks = TQPortMidiLoopback::TimerTicks();
        if (!tq_test::WaitFor([&] { return TQPortMidiLoopback::TimerTicks() >= ticks + 2; }))
            return false;
        // A lower bound only; tests that need the exact number check it themselves.
        return manager->QueuedCount() >= queued;
    }

    Recorder recorder;
    ZCTQMIDIInPortManager* manager = nullptr;
    int in = -1;
    int out = -1;
};

} // namespace

TEST_F(MIDIPorts, PortsFollowTheDevicesAndTheFirstNameWins)
{
    Make();
    // Both devices called "Loop In" get a port, but a search by name reaches just the first. The
    // name must match in full, so "Loop" finds nothing.
    ASSERT_EQ(2u, manager->InPorts().size());
    ASSERT_EQ(1u, manager->OutPorts().size());
    EXPECT_EQ(manager->InPorts()[0], manager->FindInPortByName("Loop In"));
    EXPECT_EQ(nullptr, manager->FindInPortByName("Loop"));
    EXPECT_EQ("Loop Out", manager->OutPorts()[0]->PortName());
    // One initialisation while the manager lives and none after its release: the two calls are
    // balanced.
    EXPECT_EQ(1, TQPortMidiLoopback::Initialisations());
    manager->Release();
    manager = nullptr;
    EXPECT_EQ(0, TQPortMidiLoopback::Initialisations());
}

TEST_F(MIDIPorts, TimerRunsOnlyWhileAnInputIsActive)
{
    Make();
    ZCTQMIDIOutPort* output = manager->OutPorts()[0];
    ZCTQMIDIInPort* input = manager->InPorts()[0];
    // An output needs no polling, so opening it must not start the timer.
    EXPECT_EQ(0, output->SetActive(true));
    EXPECT_FALSE(TQPortMidiLoopback::TimerRunning());
    EXPECT_EQ(0, input->SetActive(true));
    EXPECT_TRUE(TQPortMidiLoopback::TimerRunning());
    EXPECT_TRUE(TQPortMidiLoopback::IsOpen(in));
    EXPECT_EQ(0, manager->InPorts()[1]->SetActive(true));
    EXPECT_EQ(0, input->SetActive(false));
    EXPECT_TRUE(TQPortMidiLoopback::TimerRunning()); // the other input is still active
    EXPECT_EQ(0, manager->InPorts()[1]->SetActive(false));
    EXPECT_FALSE(TQPortMidiLoopback::TimerRunning());
    EXPECT_FALSE(TQPortMidiLoopback::IsOpen(in));
    // A port that cannot open stays inactive and leaves no timer behind.
    TQPortMidiLoopback::SetOpenFails(in, true);
    EXPECT_EQ(-1, input->SetActive(true));
    EXPECT_FALSE(input->Active());
    EXPECT_FALSE(TQPortMidiLoopback::TimerRunning());
}

TEST_F(MIDIPorts, EventsAreEchoedAndQueued)
{
    Make();
    manager->OutPorts()[0]->SetActive(true);
    manager->InPorts()[0]->SetActive(true);
    // 0xC3 is a program change on channel 3, with program 5 and time stamp 77.
    TQPortMidiLoopback::WriteShort(in, 0xC3, 5, 0, 77);
    TQPortMidiLoopback::WriteShort(in, 0xF8, 0, 0);
    ASSERT_TRUE(Drained(2));
    const std::vector<PmEvent> echoed = TQPortMidiLoopback::TakeWritten(out);
    ASSERT_EQ(2u, echoed.size());
    EXPECT_EQ(Pm_Message(0xC3, 5, 0), echoed[0].message);
    EXPECT_TRUE(recorder.events.empty()); // nothing before the idle pass
    EXPECT_EQ(0, manager->DoIdle(0));
    ASSERT_EQ(2u, recorder.events.size());
    EXPECT_EQ(zxZefraV9_7::zxMIDI::eMidiProgramChange, recorder.events[0].m_eventType);
    EXPECT_EQ(3, recorder.events[0].m_channel);
    EXPECT_EQ(77u, recorder.events[0].m_timeStamp);
    EXPECT_EQ(manager->InPorts()[0], recorder.ports[0]);
    // A clock byte on its own arrives under the System Exclusive type, so a receiver has to look
    // at the first data byte to tell them apart.
    EXPECT_EQ(zxZefraV9_7::zxMIDI::eMidiSystemExclusive, recorder.events[1].m_eventType); // the lone clock
    EXPECT_EQ(0xF8, recorder.events[1].GetEventData()[0]);
}

TEST_F(MIDIPorts, OnlyEighteenByteSysExIsDelivered)
{
    Make();
    manager->OutPorts()[0]->SetActive(true);
    manager->InPorts()[0]->SetActive(true);
    // The lengths on both sides of 18 catch a limit that is off by one; 4000 covers a message
    // spread over many chunks.
    for (size_t length : {17u, 18u, 19u, 4000u})
        TQPortMidiLoopback::WriteBytes(in, SysEx(length));
    ASSERT_TRUE(Drained(1));
    // A PortMidi event holds four bytes, so 17, 18 and 19 bytes take five events each and 4000
    // take 1000. The thru is independent of the length rule: messages that are not delivered are
    // echoed too.
    EXPECT_EQ(5u + 5u + 5u + 1000u, TQPortMidiLoopback::TakeWritten(out).size()); // every chunk echoed
    manager->DoIdle(0);
    ASSERT_EQ(1u, recorder.sysEx.size());
    EXPECT_EQ(SysEx(18), recorder.sysEx[0]);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(MIDIPorts, QueueKeepsTheNewestInOrder)
{
    Make(100);
    manager->InPorts()[0]->SetActive(true);
    // The time stamp numbers the events from 0 to 149, because the data byte repeats after 127.
    // With room for 100, numbers 0 to 49 are pushed out and 50 to 149 remain.
    for (int i = 0; i < 150; ++i)
        TQPortMidiLoopback::WriteShort(in, 0xB0, 1, static_cast<unsigned char>(i & 0x7F), i);
    ASSERT_TRUE(Drained(100));
    EXPECT_EQ(100u, manager->QueuedCount());
    manager->InPorts()[0]->SetActive(false); // nothing more arrives while delivering
    manager->DoIdle(0);
    ASSERT_EQ(100u, recorder.events.size());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(static_cast<uint32_t>(50 + i), recorder.events[i].m_timeStamp);
}

TEST_F(MIDIPorts, OverflowIsReportedAndReadingGoesOn)
{
    Make();
    ZCTQMIDIInPort* input = manager->InPorts()[0];
    // Set before the port is activated, so that the first read is the one that fails and the note
    // is read by a later one.
    TQPortMidiLoopback::FailReads(in, 1);
    TQPortMidiLoopback::WriteShort(in, 0x90, 60, 100);
    input->SetActive(true);
    ASSERT_TRUE(Drained(1));
    // Stops the timer before the recorder is examined. The failure is already recorded at this
    // point, before DoIdle: it does not go through the queue.
    input->SetActive(false);
    ASSERT_EQ(1u, recorder.reasons.size());
    EXPECT_EQ(ZCTQMIDIInPortManagerClient::eInputBufferOverflow, recorder.reasons[0]);
    EXPECT_EQ(static_cast<void*>(input), recorder.pointers[0]);
    manager->DoIdle(0);
    ASSERT_EQ(1u, recorder.events.size());
    EXPECT_EQ(zxZefraV9_7::zxMIDI::eMidiNoteOn, recorder.events[0].m_eventType);
}

TEST_F(MIDIPorts, LinkedOutputFeedsAnInput)
{
    Make();
    TQPortMidiLoopback::Link(out, in);
    manager->OutPorts()[0]->SetActive(true);
    // The input is not active, so the timer does not take the event and it can be counted as
    // pending.
    PmEvent event = {Pm_Message(0xB2, 7, 64), 0};
    EXPECT_EQ(0, manager->OutPorts()[0]->SendMIDIEvent(event));
    EXPECT_EQ(1u, TQPortMidiLoopback::Pending(in));
}

TEST_F(MIDIPorts, IdleBudgetStopsDeliveryButDeliversOne)
{
    Make();
    const unsigned char bytes[4] = {0xB0, 7, 1, 0};
    const ZefraMidiEvent event(1, 0, zxZefraV9_7::zxMIDI::eMidiControlChange, 0, bytes, nullptr);
    // Puts the events straight into the queue, without the timer, so that the deliveries alone
    // decide how long a pass takes.
    for (int i = 0; i < 5; ++i)
        manager->SendMIDIEventToClient(manager->InPorts()[0], event);
    recorder.delayMs = 30;
    manager->DoIdle(1); // the budget is gone after the first delivery
    EXPECT_EQ(1u, recorder.events.size());
    // Each delivery takes 30 ms. After the first the budget of 50 ms still has time left, after
    // the second (60 ms) it is spent, which makes three events in total. On a slow machine the
    // first may use it up, hence the range of two to three.
    manager->DoIdle(50);
    EXPECT_GE(recorder.events.size(), 2u);
    EXPECT_LE(recorder.events.size(), 3u);
    recorder.delayMs = 0;
    // A budget of 0 means no limit: the rest is delivered in one pass.
    manager->DoIdle(0);
    EXPECT_EQ(5u, recorder.events.size());
}
