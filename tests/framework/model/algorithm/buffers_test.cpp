// DSP buffers through the fake host's exec callback: coefficient banks and the bank switch, header
// pool accounting, states, external memory, ports and the processing conditions.
#include "tests/framework/model/AlgorithmTestSupport.h"

#include <gtest/gtest.h>

#include "pluginapi/ZSProcessMemoryRequest.h"

#include <cstring>
#include <functional>

namespace tq_framework_test
{
namespace
{

using ZPAPI_1::BUFFER_HEADER;
using ZPAPI_1::sEXT_BUFF;

// Runs the buffer builders of a connected algorithm against the fake host and reads the results
// back from the host's own coefficient, state and external memory. SetUp connects two parameters
// and leaves processing inactive, so a test that needs real buffers calls SetProcessActive(true)
// first. Headers come from the host's pool and go back through SendAndFreeBuffers or FreeBuffers;
// LiveHeaders() returning to 0 shows that none was left behind.
class BuffersTest : public ConnectedAlgorithmTest
{
protected:
    void SetUp() override
    {
        ConnectedAlgorithmTest::SetUp();
        // The order of this list fixes the coefficient indexes used below: Gain is 0 and Pan is 1.
        // States run from 0 to 1000 across the range, so state 250 of Gain is 0.25.
        Connect({LinearParam("Gain", 0, 1, 0.001), LinearParam("Pan", -1, 1, 0.001)}, false);
    }
};

TEST_F(BuffersTest, ActivationSendsTheBlockAndAChangeGoesThroughThePassiveBank)
{
    // Inactive: the change only reaches the algorithm's block.
    EXPECT_EQ(algorithm->UpdateParamState(0, 250), nullptr);
    EXPECT_TRUE(host.CallsOf(5).empty());
    EXPECT_EQ(host.CallsOf(36).size(), 1u); // the host hears of the modified preset

    algorithm->SetProcessActive(true);
    // Activation sends the block with a single bank switch. It carries the Gain change made while
    // inactive (0.25) and Pan at its initial state 0, which is -1.
    EXPECT_EQ(host.BankSwitches(), 1);
    EXPECT_FLOAT_EQ(ActiveCoef(0), 0.25f);
    EXPECT_FLOAT_EQ(ActiveCoef(1), -1.0f);
    EXPECT_EQ(host.LiveHeaders(), 0u);

    // State 750 on the range -1..1 is -1 + 2 * 0.75 = 0.5. While active, the change comes back as
    // a chain that the caller has to send.
    BUFFER_HEADER* chain = algorithm->UpdateParamState(1, 750);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->memorySpace, 1);
    EXPECT_EQ(chain->switchFlag, 1);
    // The coefficients start at word 4 in the fake host's memory, and Pan is coefficient 1. The
    // states below use the same base of 4.
    EXPECT_EQ(chain->offset, 4 + 1);
    EXPECT_EQ(chain->count, 1);
    EXPECT_FLOAT_EQ(ActiveCoef(1), -1.0f); // written to the passive bank only
    // Sending triggers the switch, because the header carries the switch flag. The chain is taken
    // by reference and set to null, so the caller cannot reuse headers that have gone back to the
    // pool.
    EXPECT_EQ(algorithm->SendAndFreeBuffers(chain, 0, true), 0);
    EXPECT_EQ(chain, nullptr);
    EXPECT_EQ(host.BankSwitches(), 2);
    EXPECT_FLOAT_EQ(ActiveCoef(1), 0.5f);
    // Gain was not part of the chain, yet it still reads 0.25 after the switch: the bank that has
    // just become active must already hold the unchanged coefficients too.
    EXPECT_FLOAT_EQ(ActiveCoef(0), 0.25f);
    EXPECT_EQ(host.LiveHeaders(), 0u);
}

TEST_F(BuffersTest, TheHeaderPoolComesBackWhenChainingFailsOrThePoolRunsOut)
{
    algorithm->SetProcessActive(true);
    BUFFER_HEADER* a = algorithm->PrepareStatesWriteBuffer(0, 1);
    BUFFER_HEADER* b = algorithm->PrepareStatesWriteBuffer(1, 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The failure stays in force for the rest of this host's use, so it also hits the chaining
    // inside InitOneExternalByPtr further down.
    host.FailSelector(3, -1);
    // A failed chaining frees both arguments as well as answering null. After this call a and b
    // must be neither sent nor freed.
    EXPECT_EQ(algorithm->ChainBufs(a, b), nullptr);
    EXPECT_EQ(host.LiveHeaders(), 0u);

    // A meter run whose reset write cannot be chained.
    EXPECT_EQ(algorithm->InitOneExternalByPtr(nullptr), nullptr);
    // An L record covers X and Y memory and so needs two fills chained together. That makes it the
    // record that reaches the failing call after one header has already been built.
    sEXT_BUFF both{};
    both.MemSpace = ZPAPI_1::L_SPACE_4CC;
    both.Count = 4;
    host.AddExternalX(4);
    host.AddExternalY(4);
    EXPECT_EQ(algorithm->InitOneExternalByPtr(&both), nullptr);
    EXPECT_EQ(host.LiveHeaders(), 0u);

    // Pool exhausted: every builder answers null and nothing is left behind.
    TQFakeFrameworkHost small(2);
    small.SetUpMemory(64, 64);
    algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, small.RefCon());
    BUFFER_HEADER* first = algorithm->PrepareStatesWriteBuffer(0, 1);
    BUFFER_HEADER* second = algorithm->PrepareStatesWriteBuffer(1, 1);
    EXPECT_EQ(algorithm->PrepareStatesWriteBuffer(2, 1), nullptr);
    // The new host has no failing selector, so the chaining succeeds and one SendAndFreeBuffers
    // returns both headers.
    BUFFER_HEADER* chain = algorithm->ChainBufs(first, second);
    algorithm->SendAndFreeBuffers(chain, 0, true);
    EXPECT_EQ(small.LiveHeaders(), 0u);
    // The local host is destroyed at the end of this test while the fixture's algorithm lives on,
    // so the callback has to point back at the fixture's host before that.
    algorithm->SetExecCallBack(&TQFakeFrameworkHost::CallBack, host.RefCon());
}

// The checks share one algorithm and run in table order, so the order matters. The inactive case
// has to come before the bypass case, which switches processing on and leaves it on for the later
// ones.
TEST_F(BuffersTest, EdgeCases)
{
    struct Check
    {
        const char* what;
        std::function<void()> run;
    };
    sEXT_BUFF emem{};
    emem.MemSpace = ZPAPI_1::E_SPACE_4CC;
    emem.Count = 8;
    sEXT_BUFF ymem{};
    ymem.MemSpace = ZPAPI_1::Y_SPACE_4CC;
    ymem.Count = 8;
    ymem.refCon = 0;
    sEXT_BUFF lmem{};
    lmem.MemSpace = ZPAPI_1::L_SPACE_4CC;
    lmem.Count = 16;
    host.AddExternalX(16);
    host.AddExternalY(16);
    // Filled with a non-zero value so that the LMEM case can tell cleared memory from memory that
    // was never written.
    host.ExternalX(0).assign(16, 7);
    host.ExternalY(0).assign(16, 7);

    const Check checks[] = {
        {"a null chain is sent and freed without a call",
         [&]
         {
             // A named variable is needed because SendAndFreeBuffers takes the pointer by
             // reference.
             BUFFER_HEADER* none = nullptr;
             host.ClearCalls();
             EXPECT_EQ(algorithm->SendAndFreeBuffers(none, 0, true), 0);
             EXPECT_EQ(algorithm->SendBuffers(nullptr, 0), 0);
             EXPECT_TRUE(host.Calls().empty());
         }},
        {"builders give null while inactive",
         [&]
         {
             // Three different builders are asked, for states, coefficients and external memory,
             // because the inactive rule has to hold for each of these paths.
             EXPECT_EQ(algorithm->PrepareStatesReadBuffer(0, 1), nullptr);
             EXPECT_EQ(algorithm->PrepareCoefBufferWithBypass(0, 1, true), nullptr);
             EXPECT_EQ(algorithm->PrepareExtReadBuffer(&ymem, 0, 1), nullptr);
         }},
        {"bypassed: the plain coefficient buffer is null, the bypass one is not",
         [&]
         {
             algorithm->SetProcessActive(true);
             algorithm->SetBypass(true);
             EXPECT_EQ(algorithm->PrepareCoefBuffer(0, 1, nullptr, true), nullptr);
             // The bypass variant still builds a header here, so that coefficients can be sent
             // while the plain path is shut.
             BUFFER_HEADER* bypass = algorithm->PrepareCoefBufferWithBypass(0, 2, true);
             ASSERT_NE(bypass, nullptr);
             EXPECT_EQ(algorithm->PrepareCoefBufferWithBypass(31, 2, true), nullptr); // beyond the block
             // Freed without being sent: FreeBuffers alone must return the header to the pool.
             algorithm->FreeBuffers(bypass);
             algorithm->SetBypass(false);
             EXPECT_EQ(algorithm->PrepareCoefBuffer(0, 1, nullptr, false), nullptr);
         }},
        {"SetBypass twice calls the plug-in once",
         [&]
         {
             // The counter is compared as a difference because the case before has already toggled
             // the bypass.
             const int before = algorithm->BypassCalls();
             algorithm->SetBypass(true);
             algorithm->SetBypass(true);
             EXPECT_EQ(algorithm->BypassCalls() - before, 1);
             algorithm->SetBypass(false);
         }},
        {"external buffers: EMEM and an oversized Y count give null",
         [&]
         {
             // EMEM is refused for its memory space alone; one word would fit its count of 8.
             EXPECT_EQ(algorithm->PrepareExtReadBuffer(&emem, 0, 1), nullptr);
             // Nine words from offset 0 exceed the record's count of 8. The write below asks for
             // words 2 to 4 and fits.
             EXPECT_EQ(algorithm->PrepareExtReadBuffer(&ymem, 0, 9), nullptr);
             EXPECT_EQ(algorithm->PrepareExtReadBuffer(nullptr, 0, 1), nullptr);
             BUFFER_HEADER* y = algorithm->PrepareExtWriteBuffer(&ymem, 2, 3);
             ASSERT_NE(y, nullptr);
             // Memory spaces seen in the headers: 500 for external Y, 100 for external X.
             EXPECT_EQ(y->memorySpace, 500);
             EXPECT_EQ(y->offset, 2);
             algorithm->FreeBuffers(y);
         }},
        {"an LMEM record is cleared by an X and a Y fill of its size",
         [&]
         {
             // One record gives two headers, X first and then Y, each with the full count of 16
             // and not half of it.
             BUFFER_HEADER* chain = algorithm->InitOneExternalByPtr(&lmem);
             ASSERT_NE(chain, nullptr);
             ASSERT_NE(chain->next, nullptr);
             EXPECT_EQ(chain->memorySpace, 100);
             EXPECT_EQ(chain->next->memorySpace, 500);
             EXPECT_EQ(chain->accessMode, 4);
             EXPECT_EQ(chain->count, 16);
             EXPECT_EQ(chain->next->count, 16);
             EXPECT_EQ(chain->next->next, nullptr);
             // Sending carries out both fills, which turns the sevens set at the top of the test
             // into zeros.
             algorithm->SendAndFreeBuffers(chain, 0, true);
             EXPECT_EQ(host.ExternalX(0), std::vector<int32_t>(16, 0));
             EXPECT_EQ(host.ExternalY(0), std::vector<int32_t>(16, 0));
         }},
        {"sample rates: above the maximum -5026, the same rate asks nothing",
         [&]
         {
             algorithm->GetDSPReqResRef().fMaxSampleRate = 48000;
             const int before = algorithm->SampleRateCalls();
             // A refused rate leaves the current one in place and never reaches the plug-in's
             // hook, as the unchanged call count below shows.
             EXPECT_EQ(algorithm->ChangeSampleRate(96000), -5026);
             EXPECT_EQ(algorithm->GetSampleRate(), 44100);
             // Setting the current rate again succeeds at once, without asking the plug-in.
             EXPECT_EQ(algorithm->ChangeSampleRate(44100), 0);
             EXPECT_EQ(algorithm->SampleRateCalls(), before);
             // The maximum itself is allowed: 48000 passes against a limit of 48000.
             EXPECT_EQ(algorithm->ChangeSampleRate(48000), 0);
             EXPECT_EQ(algorithm->GetSampleRate(), 48000);
             EXPECT_EQ(algorithm->SampleRateCalls(), before + 1);
         }},
        {"ports",
         [&]
         {
             // This has to run before SetNumOutputs, while the algorithm still has no output port
             // to describe.
             EXPECT_EQ(algorithm->RefreshOutputPORTInfo(nullptr), nullptr); // no outputs
             algorithm->SetNumInputs(2);
             algorithm->SetNumOutputs(1);
             // The port counts are set first and InitData follows, before the port records are
             // refreshed.
             algorithm->InitData();
             const int in[] = {0x100, 0x101};
             sIO_PORT* inputs = algorithm->RefreshInputPORTInfo(in);
             ASSERT_NE(inputs, nullptr);
             EXPECT_EQ(inputs[1].fAddress, 0x101);
             EXPECT_EQ(inputs[1].fStatus, 0x11);
             // Refreshing again updates the same records, so the pointer obtained above still
             // shows the new content. Without addresses a port gets 0xFFFF and loses status bit
             // 0x10: 0x11 becomes 0x01.
             algorithm->RefreshInputPORTInfo(nullptr);
             EXPECT_EQ(inputs[0].fAddress, 0xFFFF);
             EXPECT_EQ(inputs[0].fStatus, 0x01);
             const int out[] = {0x200};
             EXPECT_EQ(algorithm->RefreshOutputPORTInfo(out)[0].fStatus, 0x10);
             // The 0x4 passed in reads back as 0x6, with bit 0x2 beside it.
             algorithm->SetIOPortStatus(2, 0, 0x4);
             int status = 0;
             algorithm->GetIOPortStatus(2, 0, &status);
             EXPECT_EQ(status, 0x6);
         }},
        {"mute sends the plug-in's buffers at once",
         [&]
         {
             algorithm->SetMuteStateOffset(3);
             algorithm->SetMute(true);
             // The state word is already in host memory when SetMute returns; the caller has no
             // chain to send. State 3 lies at word 4 + 3.
             EXPECT_EQ(host.States()[4 + 3], 1);
             algorithm->SetMuteStateOffset(-1);
         }},
        {"delay info defaults to the through delay",
         [&]
         {
             // Prefilled with nines so that the zeros must come from GetDelayInfo.
             ZCDelayInfo info{{9, 9, 9}};
             algorithm->GetDelayInfo(info);
             EXPECT_EQ(info.fValues[0], 0);
             EXPECT_EQ(info.fValues[2], 0);
         }},
        {"states are written through the converters",
         [&]
         {
             const int words[] = {5, 6, 7};
             algorithm->InitStatesBuffer(10, words, 3);
             // Three words from state 10 fill states 10 to 12, so the last word, 7, is at state
             // 12.
             EXPECT_EQ(host.States()[4 + 12], 7);
             algorithm->InitOneState(20, 0.5f);
             double value = 0;
             // The host holds the word in DSP format, so it goes back through the converter before
             // the comparison. 0.5 survives both ways exactly.
             algorithm->GetConverters().fDSPToFrac(&host.States()[4 + 20], &value);
             EXPECT_EQ(value, 0.5);
         }},
    };
    for (const Check& check : checks)
    {
        // Names the running case in a failure message. An ASSERT inside a lambda leaves just that
        // lambda, so the remaining cases still run.
        SCOPED_TRACE(check.what);
        check.run();
        EXPECT_EQ(host.LiveHeaders(), 0u);
    }
}

// The alert hook below captures nothing, so the text has to land in a variable outside the test.
std::string g_Alert;

TEST_F(BuffersTest, DebugDumpsShowDSPMemoryInTheAlert)
{
    cALGORITHM::SetDumpAlertFunc([](const char* text) { g_Alert = text; });
    algorithm->SetProcessActive(true);
    // State 1 lies at word 5 of the host memory, but the dump numbers the states from 0 and shows
    // it as "1: 7".
    host.States()[4 + 1] = 7;
    algorithm->DumpDSPToScreen(0, 0, 3);
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
    EXPECT_EQ(g_Alert.rfind(" ===  index: int32_t = double  ====\n", 0), 0u);
    EXPECT_NE(g_Alert.find("1: 7 = "), std::string::npos);
    EXPECT_EQ(g_Alert.find("3: "), std::string::npos); // one page of three words
    algorithm->DumpDSPToScreen(1, 0, 2);
    EXPECT_EQ(g_Alert.rfind(" ===  index: int32_t = double = hex   ====\n", 0), 0u);
    // The unsupported types 2 and 9 also answer through the alert, each with its own text and no
    // dump.
    algorithm->DumpDSPToScreen(2, 0, 2);
    EXPECT_EQ(g_Alert, "Invalid request to read program memory in native\n");
    algorithm->DumpDSPToScreen(9, 0, 2);
    EXPECT_EQ(g_Alert, "Invalid DSP type to dump");
    algorithm->DumpAllDSPExternalsToScreen(0);
    EXPECT_EQ(g_Alert.rfind("===== Dumping Externals 0..", 0), 0u);
    EXPECT_EQ(host.LiveHeaders(), 0u);
    // The hook is static and shared by all algorithms, so it is removed before another test can
    // call into it.
    cALGORITHM::SetDumpAlertFunc(nullptr);
}

TEST_F(BuffersTest, TheProcessMemoryRequestAndTheCoefficientCopy)
{
    sEXT_BUFF record{};
    record.MemSpace = ZPAPI_1::X_SPACE_4CC;
    record.Count = 8;
    record.lNumAccessesPerSample = 3;
    algorithm->GetDSPReqResRef().fExternalBuffers = {record, record};
    // Two records of 3 accesses per sample add up to 6. Valid record indexes are therefore 0 and
    // 1, and index 2 gives null.
    EXPECT_EQ(algorithm->GetExtAccessCount(), 6);
    EXPECT_EQ(algorithm->GetExternalBuffer(2), nullptr);
    ZSProcessMemoryRequest request{};
    EXPECT_EQ(algorithm->GetProcessMemoryRequest(&request), 0);
    EXPECT_EQ(request.fCoefficientWords, kCoefs);
    EXPECT_EQ(request.fStateWords, kStates);
    EXPECT_EQ(request.fNumExternalRequests, 2);
    EXPECT_EQ(request.fAllocationID, host.RefCon());

    // Processing is inactive, so this changes the block without a transfer and makes the copy
    // differ from its initial zeros.
    algorithm->UpdateParamState(0, 1000);
    // Each coefficient takes 4 bytes in the copy, which GetDSPCoefs fills without being told the
    // size.
    std::vector<char> copy(size_t(4 * kCoefs), 0);
    EXPECT_EQ(algorithm->GetDSPCoefs(copy.data()), 0);
    EXPECT_EQ(copy, algorithm->GetCoefsBlock(eActiveSetup));
}

} // namespace
} // namespace tq_framework_test
