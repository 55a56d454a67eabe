// The fake host the framework tests drive plug-ins against: its buffers address the simulated
// process memory as the host's do, its bank switch, its bounded header pool and its failures.
#include "tests/framework/support/TQFakeFrameworkHost.h"

#include <gtest/gtest.h>

namespace tq_framework_test
{
namespace
{

// The tests talk to the host as a plug-in does, through its static CallBack with a selector and
// the host's RefCon, and then look straight into the simulated memory. Selector 5 makes a buffer,
// 3 chains two, 0 and 1 complete a chain with and without a bank switch, and 4 gives it back.
typedef TQFakeFrameworkHost::BUFFER_HEADER Header;

// Describes the wanted buffer in a pattern and asks the host for a header. The result stays null
// when the host refuses; otherwise it occupies a place in the host's pool until selector 4 returns
// it.
Header* NewBuffer(TQFakeFrameworkHost& host, int kind, int mode, int offset, int count, int switchFlag = 0,
                  long external = 0)
{
    Header pattern{};
    pattern.memorySpace = kind;
    pattern.accessMode = mode;
    pattern.switchFlag = switchFlag;
    pattern.allocationID = host.RefCon();
    pattern.externalIndex = external;
    pattern.offset = offset;
    pattern.count = count;
    Header* header = nullptr;
    TQFakeFrameworkHost::CallBack(5, host.RefCon(), &pattern, nullptr, &header);
    return header;
}

TEST(FakeHost, CoefficientWritesGoToThePassiveBankAndASwitchMakesThemActive)
{
    TQFakeFrameworkHost host;
    host.SetUpMemory(8, 4);
    Header* write = NewBuffer(host, 1, 0, 2, 2, 1);
    ASSERT_NE(write, nullptr);
    // The buffer addresses the passive bank itself, so writes through it need no copying.
    EXPECT_EQ(write->data, host.PassiveBankWords().data() + 2);
    write->data[0] = 11;
    write->data[1] = 12;
    EXPECT_EQ(host.ActiveBank(), 0);
    TQFakeFrameworkHost::CallBack(1, host.RefCon(), write, nullptr, nullptr); // stand-by: no switch
    EXPECT_EQ(host.BankSwitches(), 0);
    // Selector 0 switches because the buffer was made with switchFlag 1.
    TQFakeFrameworkHost::CallBack(0, host.RefCon(), write, nullptr, nullptr);
    EXPECT_EQ(host.BankSwitches(), 1);
    EXPECT_EQ(host.ActiveBank(), 1);
    EXPECT_EQ(host.Bank(1)[2], 11);
    EXPECT_EQ(host.Bank(0)[3], 12); // the active bank copied to the passive one
    TQFakeFrameworkHost::CallBack(4, host.RefCon(), write, nullptr, nullptr);
    EXPECT_EQ(host.LiveHeaders(), 0u);
}

TEST(FakeHost, FillAndExchangeDataLieInTheHeaderAndReadsOfStatesComeFromTheSavedCopy)
{
    TQFakeFrameworkHost host;
    host.SetUpMemory(4, 16);
    host.AddExternalX(4);
    host.AddExternalY(4);
    Header* fill = NewBuffer(host, 0, 4, 0, 12); // above the words a header holds
    ASSERT_NE(fill, nullptr);
    fill->data[0] = 7;
    Header* exchange = NewBuffer(host, 100, 2, 1, 2, 0, 0);
    ASSERT_NE(exchange, nullptr);
    exchange->data[0] = 5;
    // Word 1 is where the exchange buffer starts, so completing it must swap this 9 with the 5 in
    // the header.
    host.ExternalX(0)[1] = 9;
    Header* chained = nullptr;
    TQFakeFrameworkHost::CallBack(3, host.RefCon(), fill, exchange, &chained);
    EXPECT_EQ(chained, fill);
    TQFakeFrameworkHost::CallBack(1, host.RefCon(), chained, nullptr, nullptr);
    // The fill repeats its one value over 12 words, 0 to 11, and leaves word 12 alone.
    EXPECT_EQ(host.States()[11], 7);
    EXPECT_EQ(host.States()[12], 0);
    EXPECT_EQ(host.ExternalX(0)[1], 5);
    EXPECT_EQ(exchange->data[0], 9);
    EXPECT_EQ(host.LiveHeaders(), 2u);
    // Giving back the head of the chain frees both headers.
    TQFakeFrameworkHost::CallBack(4, host.RefCon(), chained, nullptr, nullptr);
    EXPECT_EQ(host.LiveHeaders(), 0u);

    host.SetDoubleBufferedStates(true);
    host.SaveStates();
    Header* read = NewBuffer(host, 0, 1, 0, 1);
    EXPECT_EQ(read->data, host.SavedStates().data());
    Header* y = NewBuffer(host, 500, 0, 0, 4, 0, 0);
    EXPECT_EQ(y->data, host.ExternalY(0).data());
}

TEST(FakeHost, RefusesWhatItCannotGive)
{
    TQFakeFrameworkHost host(2);
    host.SetUpMemory(4, 4);
    // Offset 3 plus 2 words would end at 5, but the bank has 4.
    EXPECT_EQ(NewBuffer(host, 1, 0, 3, 2), nullptr);   // past the bank
    EXPECT_EQ(NewBuffer(host, 100, 0, 0, 1), nullptr); // no external buffer 0
    EXPECT_EQ(NewBuffer(host, 7, 0, 0, 1), nullptr);   // no such memory
    // The refused requests used up no header, so both places in the pool are still free.
    EXPECT_NE(NewBuffer(host, 0, 0, 0, 1), nullptr);
    EXPECT_NE(NewBuffer(host, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(NewBuffer(host, 0, 0, 2, 1), nullptr); // the pool is used up
    EXPECT_EQ(host.LiveHeaders(), 2u);

    // Makes the host answer -3 to this selector; the call is still recorded, along with its
    // answer.
    host.FailSelector(13, -3);
    void* converter = nullptr;
    EXPECT_EQ(TQFakeFrameworkHost::CallBack(13, host.RefCon(), nullptr, nullptr, &converter), -3);
    EXPECT_EQ(converter, nullptr);
    EXPECT_EQ(TQFakeFrameworkHost::CallBack(99, host.RefCon(), nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(TQFakeFrameworkHost::CallBack(11, 0, nullptr, nullptr, nullptr), -1); // no host
    EXPECT_EQ(host.CallsOf(13).size(), 1u);
    EXPECT_EQ(host.CallsOf(13)[0].answer, -3);
}

} // namespace
} // namespace tq_framework_test
