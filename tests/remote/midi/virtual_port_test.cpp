// The pipe-fed port and the manager's virtual ports over the loopback PortMidi backend: the stream
// parser's outputs read back from a loopback output, records delivered through the queue, and a
// device that happens to carry the virtual port's name.
#include <gtest/gtest.h>

#include <vector>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "remote/midi/ZCTQAGMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"
#include "remote/midi/ZCTQMIDIOutPort.h"
#include "tests/remote/TQRecordingPortClient.h"

using zxZefraV9_7::zxMIDI::MidiEventType;

namespace
{

// Tests the input port that is fed by calls instead of a device, along with the manager's handling
// of it. Bytes given with a length pass through a stream parser, which forwards messages to the
// active outputs and queues short events; four-byte records go to the queue without being
// forwarded. DoIdle moves the queue to the recording client. MakeActive builds the manager after
// the devices exist, and TearDown releases it before the loopback goes away.
class VirtualPort : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TQPortMidiLoopback::Install();
        device = TQPortMidiLoopback::AddInput("Keys");
        out = TQPortMidiLoopback::AddOutput("Thru");
    }
    void TearDown() override
    {
        ZUReleaseRef(manager);
        TQPortMidiLoopback::Uninstall();
    }
    ZCTQAGMIDIInPort* MakeActive()
    {
        // A queue limit of 0 does not stop queuing: the tests below hold two events in it.
        manager = new ZCTQMIDIInPortManager(&client, ZCTQMIDIInPortManager::eNotifyQueued, false, 0);
        for (ZCTQMIDIOutPort* port : manager->OutPorts())
            EXPECT_EQ(0, port->SetActive(true));
        ZCTQAGMIDIInPort* port = manager->CreateVirtualPort("Trelliq");
        // ASSERT cannot be used in a function that returns a value, so the null case is reported
        // here and checked again by the caller.
        EXPECT_NE(nullptr, port);
        if (port != nullptr)
            port->SetActive(true);
        return port;
    }
    // Takes what was forwarded and drops the time stamps, which the cases do not compare.
    std::vector<PmMessage> Written()
    {
        std::vector<PmMessage> messages;
        for (const PmEvent& e : TQPortMidiLoopback::TakeWritten(out))
            messages.push_back(e.message);
        return messages;
    }

    int device = -1, out = -1;
    TQRecordingPortClient client;
    ZCTQMIDIInPortManager* manager = nullptr;
};

TEST_F(VirtualPort, StreamParserForwardsAndDelivers)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        // PortMidi packs a message with the status in the lowest byte: 90 3C 64 becomes 0x643C90.
        std::vector<PmMessage> written;
        std::vector<std::vector<unsigned char>> sysEx;
        std::vector<MidiEventType> delivered;
    };
    // Forwarding and delivery differ on purpose in the table. With running status, 3E 40 reuses
    // 0x90 and gives 0x403E90. A clock is forwarded ahead of the message it interrupts but not
    // delivered. Data without a status goes out with status 0, and a half message goes out as
    // 0x3C90; neither reaches the client.
    const Case cases[] = {
        {"running status",
         {0x90, 0x3C, 0x64, 0x3E, 0x40},
         {0x643C90, 0x403E90},
         {},
         {zxZefraV9_7::zxMIDI::eMidiNoteOn, zxZefraV9_7::zxMIDI::eMidiNoteOn}},
        {"system exclusive", {0xF0, 0x43, 0x10, 0xF7}, {}, {{0xF0, 0x43, 0x10, 0xF7}}, {}},
        {"clock inside a message",
         {0x90, 0x3C, 0xF8, 0x64},
         {0xF8, 0x643C90},
         {},
         {zxZefraV9_7::zxMIDI::eMidiNoteOn}},
        {"one data byte", {0xC0, 0x05}, {0x05C0}, {}, {zxZefraV9_7::zxMIDI::eMidiProgramChange}},
        {"data before any status", {0x3C, 0x64}, {0x643C00}, {}, {}},
        {"a status cuts a half message",
         {0x90, 0x3C, 0xB0, 0x07, 0x7F},
         {0x3C90, 0x7F07B0},
         {},
         {zxZefraV9_7::zxMIDI::eMidiControlChange}},
        {"a status ends system exclusive",
         {0xF0, 0x43, 0x10, 0x90, 0x3C, 0x64},
         {0x643C90},
         {{0xF0, 0x43, 0x10, 0xF7}},
         {zxZefraV9_7::zxMIDI::eMidiNoteOn}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The client outlives the cases, while the manager and port are new each time, so no
        // running status is carried over.
        client.events.clear();
        ZCTQAGMIDIInPort* port = MakeActive();
        ASSERT_NE(nullptr, port);
        port->ProcessMIDIData(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(c.written, Written());
        EXPECT_EQ(c.sysEx, TQPortMidiLoopback::TakeWrittenSysEx(out));
        manager->DoIdle(0);
        std::vector<MidiEventType> delivered;
        for (const auto& e : client.events)
            delivered.push_back(e.m_eventType);
        EXPECT_EQ(c.delivered, delivered);
        // MakeActive overwrites the pointer in the next case, so this manager has to be released
        // here.
        ZUReleaseRef(manager);
    }
}

TEST_F(VirtualPort, RecordsReachTheQueueAsShortEvents)
{
    ZCTQAGMIDIInPort* port = MakeActive();
    ASSERT_NE(nullptr, port);
    const unsigned char noteOn[4] = {0x90, 0x3C, 0x64, 0x00};
    const unsigned char control[4] = {0xB5, 0x07, 0x7F, 0x00};
    const unsigned char keepAlive[4] = {0, 0, 0, 0};
    const unsigned char dataFirst[4] = {0x3C, 0x64, 0x00, 0x00};
    // The form without a length takes a four-byte record. A record of zeros and one that starts
    // with a data byte have no status and are skipped, which leaves two of the four.
    for (const unsigned char* record : {noteOn, keepAlive, control, dataFirst})
        port->ProcessMIDIData(record);
    EXPECT_EQ(2u, manager->QueuedCount());
    EXPECT_TRUE(Written().empty()); // records are not forwarded
    manager->DoIdle(0);
    ASSERT_EQ(2u, client.events.size());
    EXPECT_EQ(zxZefraV9_7::zxMIDI::eMidiNoteOn, client.events[0].m_eventType);
    EXPECT_EQ(0, client.events[0].m_channel);
    // The whole record is compared, including the unused fourth byte.
    EXPECT_EQ(0, memcmp(noteOn, client.events[0].m_message, 4));
    EXPECT_EQ(zxZefraV9_7::zxMIDI::eMidiControlChange, client.events[1].m_eventType);
    // The channel is the low half of the status byte: 0xB5 gives 5.
    EXPECT_EQ(5, client.events[1].m_channel);
    EXPECT_EQ(port, client.ports[0]);
}

TEST_F(VirtualPort, OneVirtualPortBesideADeviceOfTheSameName)
{
    // Added before the manager is made, so the device takes index 1, after "Keys".
    TQPortMidiLoopback::AddInput("Trelliq");
    manager = new ZCTQMIDIInPortManager(&client, ZCTQMIDIInPortManager::eNotifyQueued, false, 0);
    ASSERT_EQ(2u, manager->InPorts().size());
    ZCTQAGMIDIInPort* port = manager->CreateVirtualPort("Trelliq");
    ASSERT_NE(nullptr, port);
    // Asking again returns the existing port, and the list grows by one, not two.
    EXPECT_EQ(port, manager->CreateVirtualPort("Trelliq"));
    ASSERT_EQ(3u, manager->InPorts().size());
    EXPECT_EQ(port, manager->VirtualPort());
    EXPECT_TRUE(port->IsVirtualPort());
    EXPECT_FALSE(manager->InPorts()[1]->IsVirtualPort());
    EXPECT_EQ("Trelliq", port->PortName());

    // The device's state is not the virtual port's.
    ASSERT_EQ(0, manager->InPorts()[1]->SetActive(true));
    // The lookup must find the virtual port, which is inactive, and not the active device of the
    // same name.
    EXPECT_FALSE(manager->IsAGPortActive("Trelliq"));
    const unsigned char noteOn[3] = {0x90, 0x3C, 0x64};
    // Data for an inactive virtual port is dropped, not kept until it is activated.
    manager->ProcessAGMIDIEvent("Trelliq", noteOn, 3);
    EXPECT_EQ(0u, manager->QueuedCount());
    port->SetActive(true);
    EXPECT_TRUE(manager->IsAGPortActive("Trelliq"));
    EXPECT_FALSE(manager->IsAGPortActive("Keys"));
    manager->ProcessAGMIDIEvent("Trelliq", noteOn, 3);
    EXPECT_EQ(1u, manager->QueuedCount());

    // Destroying it takes its queued events along and leaves the device.
    manager->DestroyVirtualPort("Trelliq");
    EXPECT_EQ(0u, manager->QueuedCount());
    ASSERT_EQ(2u, manager->InPorts().size());
    EXPECT_EQ(nullptr, manager->VirtualPort());
    // Only the virtual port may be removed, although the name fits both.
    EXPECT_EQ("Trelliq", manager->InPorts()[1]->PortName());
    EXPECT_FALSE(manager->IsAGPortActive("Trelliq"));
}

TEST(PipeFedPort, ReverseByte)
{
    // The order of the eight bits is turned round: 0x12 is 00010010 and becomes 01001000, 0x48.
    // 0xA5 reads the same from both ends.
    const unsigned char cases[][2] = {{0x00, 0x00}, {0x01, 0x80}, {0x0F, 0xF0},
                                      {0x12, 0x48}, {0xA5, 0xA5}, {0xFF, 0xFF}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], ZCTQAGMIDIInPort::ReverseByte(c[0])) << int(c[0]);
}

TEST(PortMidiLoopback, RefusesToInitialiseWhenAsked)
{
    TQPortMidiLoopback::Install();
    TQPortMidiLoopback::SetInitializeFails(true);
    TQRecordingPortClient client;
    // The constructor throws an int when PortMidi does not start, so there is no manager to
    // release afterwards.
    EXPECT_THROW(ZCTQMIDIInPortManager(&client, ZCTQMIDIInPortManager::eNotifyQueued, false, 0), int);
    TQPortMidiLoopback::Install(); // forgets the refusal
    EXPECT_EQ(pmNoError, TQPortMidiLoopback::Calls().Pm_Initialize());
    TQPortMidiLoopback::Uninstall();
}

} // namespace
