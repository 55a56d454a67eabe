// Messages between the instances of the process, host events and MIDI input.
#include "tests/framework/model/AlgorithmTestSupport.h"

#include <gtest/gtest.h>

namespace tq_framework_test
{
namespace
{

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZCFourCC;

// Sends messages through the static listener list of cALGORITHM to two algorithms and checks which
// of them get a copy. The list outlives a test, so TearDown takes both algorithms off it before
// they are destroyed. One call removes one registration, and a test may register the same
// algorithm more than once, hence the three rounds; a call for an absent algorithm does nothing.
class MessagesTest : public ModelTest
{
protected:
    void TearDown() override
    {
        for (auto* algorithm : {first.get(), second.get()})
            for (int i = 0; i < 3; ++i)
                cALGORITHM::UnregisterMessageListener(algorithm);
        ModelTest::TearDown();
    }

    std::unique_ptr<TQTestAlgorithm> first = MakeAlgorithm();
    std::unique_ptr<TQTestAlgorithm> second = MakeAlgorithm();
};

TEST_F(MessagesTest, RegisteredAlgorithmsOfTheTypeReceiveEachMessage)
{
    first->SetAlgType(Code("EQ  "));
    second->SetAlgType(Code("Dyn "));
    char data[] = "payload";
    cALGORITHM::RegisterMessageListener(first.get());
    cALGORITHM::RegisterMessageListener(first.get());
    cALGORITHM::RegisterMessageListener(second.get());
    // A null listener must leave the list usable: the sends below still reach the others with the
    // expected counts.
    cALGORITHM::RegisterMessageListener(nullptr);

    cALGORITHM::SendMessageToInstances(Code("EQ  "), Code("Ping"), data);
    ASSERT_EQ(first->Messages().size(), 2u); // registered twice
    EXPECT_EQ(first->Messages()[0].first, uint32_t(Code("Ping")));
    EXPECT_EQ(first->Messages()[0].second, data);
    EXPECT_TRUE(second->Messages().empty());

    // The type AllP reaches every registered algorithm whatever its own type. The first one gets
    // two more copies (2 + 2 = 4) for its double registration, the second gets one.
    cALGORITHM::SendMessageToInstances(Code("AllP"), Code("Pong"), data);
    EXPECT_EQ(first->Messages().size(), 4u);
    EXPECT_EQ(second->Messages().size(), 1u);

    // Removes one of the two registrations, so the next message adds a single copy: 4 + 1 = 5.
    cALGORITHM::UnregisterMessageListener(first.get());
    cALGORITHM::SendMessageToInstances(Code("EQ  "), Code("Ping"), data);
    EXPECT_EQ(first->Messages().size(), 5u); // once now
    cALGORITHM::UnregisterMessageListener(first.get());
    cALGORITHM::UnregisterMessageListener(first.get()); // absent: nothing
    cALGORITHM::SendMessageToInstances(Code("AllP"), Code("Ping"), data);
    EXPECT_EQ(first->Messages().size(), 5u);
    EXPECT_EQ(second->Messages().size(), 2u);

    // The host's message entry reaches the hook of that instance only.
    EXPECT_EQ(second->ReceiveMessage(data, Code("Host")), 0);
    EXPECT_EQ(second->Messages().back().first, uint32_t(Code("Host")));
}

TEST_F(MessagesTest, MidiThePluginLeavesReachesTheGUI)
{
    FakeGUI gui;
    // The event itself is only passed by reference.
    auto& event = *reinterpret_cast<zxZefraV9_7::zxMIDI::ZefraMidiEvent*>(&gui);
    EXPECT_EQ(first->MidiProcessInput(event), 0); // no GUI: nothing else happens
    first->SetGUI(&gui);
    EXPECT_EQ(first->MidiProcessInput(event), 0);
    EXPECT_EQ(gui.midiEvents, 1);
    // The arguments are the hook's return value and its passOn flag. The GUI gets the event when
    // the answer is 0 and passOn stays true, so either one is enough to stop it.
    first->SetMidiAnswer(0, false); // consumed by clearing passOn
    first->MidiProcessInput(event);
    first->SetMidiAnswer(3, true); // consumed by a non-zero answer
    EXPECT_EQ(first->MidiProcessInput(event), 3);
    EXPECT_EQ(gui.midiEvents, 1);
    // The plug-in's hook runs for each of the four events, including the first one without a GUI;
    // the GUI saw just one of them.
    EXPECT_EQ(first->MidiCalls(), 4);
    // The GUI is a local object, so the algorithm must let go of it before the test ends.
    first->SetGUI(nullptr);
}

TEST_F(MessagesTest, HostEventsReachTheHooks)
{
    ZCFixedString<31> text;
    first->GetPreScanString(text);
    EXPECT_STREQ(text.c_str(), "Pre-scan");
    EXPECT_EQ(first->TransportChange(true, false, 10, 20), 0);
    first->SetTempo(90);
    EXPECT_EQ(first->GetTempo(), 90);
    sZefraTimeCodeType timeCode{};
    timeCode.fValues[0] = 7;
    first->SetTimeCodeData(timeCode);
    sZefraTimeCodeType back{};
    first->GetTimeCodeData(back);
    // The second structure starts zeroed, so the 7 must have come through the algorithm.
    EXPECT_EQ(back.fValues[0], 7);
}

} // namespace
} // namespace tq_framework_test
