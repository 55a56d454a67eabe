// The host callback: every message -1 to 72 decoded into its operation, answered by the process
// memory or passed to a recording listener; the converters; bad messages.
#include "hosting/callback/ZCCallBackNativeProxy.h"
#include "hosting/shared/converters/ZUDSPConverters.h"
#include "hosting/memory/ZCProcessMemoryNative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace zxZefraV9_7;
using ZPAPI_1::BUFFER_HEADER;

namespace
{
// Turns each call into one string, the operation's name plus its plain number arguments, which the
// tests compare exactly. Pointer arguments are left out of the string and out values are not
// written, so a test cannot expect an answer through them.
struct RecordingListener : CPluginInterface::CListener
{
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call); }
    void GetChainerAudioAssignmentsNum(char*, unsigned long*) override
    {
        Add("GetChainerAudioAssignmentsNum");
    }
    void GetChainerAudioAssignments(char*, char*) override { Add("GetChainerAudioAssignments"); }
    void SetMixerStructToMixer(char*, bool*) override { Add("SetMixerStructToMixer"); }
    void SetCInfoToMixer(char*, char*) override { Add("SetCInfoToMixer"); }
    void IsLegalAssignment(char*, bool*) override { Add("IsLegalAssignment"); }
    void ChangeSkinRequest() override { Add("ChangeSkinRequest"); }
    void ResizeWindowRequest(const ZURect<short>&) override { Add("ResizeWindowRequest"); }
    // The function is not run, only its argument noted, which lets the test send message 53 with a
    // null function.
    void DoInGraphicContext(long (*)(long), long argument) override
    {
        Add("DoInGraphicContext " + std::to_string(argument));
    }
    void FinishCreateRequest(ZCPluginInstanceProxy*) override { Add("FinishCreateRequest"); }
    void MIDIEvent(ZPAPI_1::ZefraMidiEvent*) override { Add("MIDIEvent"); }
    void RewireActive(int*) override { Add("RewireActive"); }
    void ChangeLoopCycleActive(bool active) override
    {
        Add(std::string("ChangeLoopCycleActive ") + (active ? "1" : "0"));
    }
    void TouchControl(int control) override { Add("TouchControl " + std::to_string(control)); }
    // std::to_string prints a double with six decimals, so 0.75 is expected as "0.750000".
    void ControlValueWasChanged(int control, double value) override
    {
        Add("ControlValueWasChanged " + std::to_string(control) + " " + std::to_string(value));
    }
    void ReleaseControl(int control) override { Add("ReleaseControl " + std::to_string(control)); }
    void NotifyParamChange() override { Add("NotifyParamChange"); }
    void NotifyPresetMessage(unsigned int a, int b) override
    {
        Add("NotifyPresetMessage " + std::to_string(a) + " " + std::to_string(b));
    }
    void NotifyChainerInfoChanged(unsigned int selector, void*) override
    {
        Add("NotifyChainerInfoChanged " + std::to_string(selector));
    }
    void ProvideShellInfo(unsigned int selector, void*) override
    {
        Add("ProvideShellInfo " + std::to_string(selector));
    }
    // Positions are cut to whole numbers before printing, so expected strings carry no decimals; a
    // fraction in the converted position would go unnoticed.
    void ChangeLoopPosition(double a, double b) override
    {
        Add("ChangeLoopPosition " + std::to_string(long(a)) + " " + std::to_string(long(b)));
    }
    void ChangePlaybackPosition(double a) override
    {
        Add("ChangePlaybackPosition " + std::to_string(long(a)));
    }
};

// Counts the messages nothing decodes.
struct Callback : ZCCallBackNativeProxy
{
    using ZCCallBackNativeProxy::ZCCallBackNativeProxy;
    std::vector<int> unknown;
    // Notes the number, then lets the base class answer, so the value the caller sees is still the
    // real one.
    int UnknownMessage(int message, long refCon, void* a, void* b, void* c) override
    {
        unknown.push_back(message);
        return ZCCallBackNativeProxy::UnknownMessage(message, refCon, a, b, c);
    }
};

// The member order matters: callback is built from memory and listener, so they must be declared
// before it to be constructed first and destroyed last.
struct HostCallbackTest : ::testing::Test
{
    ZCProcessMemoryNative memory;
    RecordingListener listener;
    Callback callback{memory, &listener};

    void SetUp() override
    {
        // Cleared first so that fields not named here are zero. Allocation ID 1 and the 4
        // coefficient words are what the header pattern of the buffer test has to match.
        ZSProcessMemoryRequest request;
        std::memset(&request, 0, sizeof request);
        request.fCoefficientWords = 4;
        request.fStateWords = 4;
        request.fAllocationID = 1;
        memory.SetProcessMemoryRequest(request);
        ASSERT_EQ(0, memory.AllocateProcessMemory());
    }
    // Sends a message as a plug-in would, through the static entry point; the object's address
    // travels in the long and is how the call finds this fixture's callback.
    int Call(int message, void* a = nullptr, void* b = nullptr, void* c = nullptr)
    {
        return CommonCallBack(message, reinterpret_cast<long>(&callback), a, b, c);
    }
    // Some messages carry an integer in a pointer slot; this packs one by value, sign included, so
    // W(-3) arrives as -3. The result must not be dereferenced.
    static void* W(long v) { return reinterpret_cast<void*>(v); }
};
} // namespace

TEST_F(HostCallbackTest, ListenerMessagesReachTheirOperations)
{
    double value = 0.75, start = 250, end = 1000, ms = 500;
    ZURect<short> rect;
    char text[8] = "x";
    bool flag = false;
    unsigned long count = 0;
    int rewire = 0;
    // The slot an argument goes in depends on the message: 25 takes its pointer in c and 53 its
    // argument in b. Integers are packed with W, while doubles are passed by address.
    struct Case
    {
        int message;
        void *a, *b, *c;
        const char* expected;
    } cases[] = {
        {16, W(3), &value, nullptr, "ControlValueWasChanged 3 0.750000"},
        {17, W(4), nullptr, nullptr, "TouchControl 4"},
        {18, W(5), nullptr, nullptr, "ReleaseControl 5"},
        {19, nullptr, nullptr, nullptr, "NotifyParamChange"},
        {22, &ms, nullptr, nullptr, "ChangePlaybackPosition 24000"},
        {23, &start, &end, nullptr, "ChangeLoopPosition 12000 48000"},
        {24, W(1), nullptr, nullptr, "ChangeLoopCycleActive 1"},
        {25, nullptr, nullptr, &rewire, "RewireActive"},
        {27, W(1), nullptr, nullptr, "MIDIEvent"},
        {28, &rect, nullptr, nullptr, "ResizeWindowRequest"},
        {31, &rect, nullptr, nullptr, "ChangeSkinRequest"},
        {36, W(2), W(-3), nullptr, "NotifyPresetMessage 2 -3"},
        {51, W(9), text, nullptr, "NotifyChainerInfoChanged 9"},
        {52, &rect, nullptr, nullptr, "ResizeWindowRequest"},
        {53, nullptr, W(12), nullptr, "DoInGraphicContext 12"},
        {55, text, nullptr, text, "GetChainerAudioAssignments"},
        {56, W(7), text, nullptr, "ProvideShellInfo 7"},
        {59, text, nullptr, &flag, "IsLegalAssignment"},
        {62, text, nullptr, &count, "GetChainerAudioAssignmentsNum"},
        {63, text, text, nullptr, "SetCInfoToMixer"},
        {71, text, &flag, nullptr, "SetMixerStructToMixer"},
    };
    // Must come before the loop, because messages 22 and 23 turn milliseconds into samples: 500 ms
    // at 48000 is 24000, and 250 to 1000 ms is 12000 to 48000.
    callback.SetSampleRate(48000);
    for (const Case& c : cases)
    {
        listener.calls.clear();
        EXPECT_EQ(0, Call(c.message, c.a, c.b, c.c)) << c.message;
        // Exactly one call per message; the assertion also stops the test before calls[0] is read
        // from an empty list.
        ASSERT_EQ(1u, listener.calls.size()) << c.message;
        EXPECT_EQ(c.expected, listener.calls[0]);
    }
}

TEST_F(HostCallbackTest, EveryMessageIsDecodedOrUnknown)
{
    // Messages that only exist for a networked host or a target: decoded, answered with nothing.
    // Room for whatever an out value is (a word, a function pointer).
    void* words[4] = {};
    for (int message = -1; message <= 72; ++message)
    {
        listener.calls.clear();
        callback.unknown.clear();
        // The same set as the table in ListenerMessagesReachTheirOperations. A message newly
        // routed to the listener belongs in both, or the check below that no listener call was
        // made fails.
        const bool listenerMessage = (message >= 16 && message <= 19) || (message >= 22 && message <= 25) ||
                                     message == 27 || message == 28 || message == 31 || message == 36 ||
                                     message == 51 || message == 52 || message == 53 || message == 55 ||
                                     message == 56 || message == 59 || message == 62 || message == 63 ||
                                     message == 71;
        if (listenerMessage || message == 0 || message == 1 || message == 3 || message == 4 || message == 5 ||
            message == 38 || message == 40 || message == 41)
            continue; // pointers they need are covered by their own tests
        // Message 26 and those from 44 up get null in all three slots; the others get words as
        // their out value. Messages 39 and 42 stay in the sweep, so a child ID of 0 and a null
        // header must also be answered with 0.
        EXPECT_EQ(0, Call(message, nullptr, nullptr, message == 26 || message >= 44 ? nullptr : words))
            << message;
        // Four gaps inside the range, plus whatever lies outside 0 to 71; the sweep runs from -1
        // to 72 to touch both edges.
        const bool unknown =
            message == 33 || message == 54 || message == 58 || message == 60 || message < 0 || message > 71;
        // Comparing whole lists checks that an unknown message is reported once and a decoded one
        // not at all.
        EXPECT_EQ(unknown ? std::vector<int>{message} : std::vector<int>{}, callback.unknown) << message;
        EXPECT_TRUE(listener.calls.empty()) << message;
    }
    unsigned int hardware = 0;
    int wordSize = 0;
    EXPECT_EQ(0, Call(11, nullptr, nullptr, &hardware));
    EXPECT_EQ(0, Call(12, nullptr, nullptr, &wordSize));
    EXPECT_EQ(3504u, hardware);
    EXPECT_EQ(4, wordSize);
    // The sweep sent 69 with a null first argument; this covers a nonzero one.
    EXPECT_EQ(0, Call(69, W(1), nullptr, nullptr));
    // An unknown number is still answered with 0, even far beyond the range; the -1 below is for a
    // missing object.
    EXPECT_EQ(0, Call(200));
    EXPECT_EQ(-1, CommonCallBack(12, 0, nullptr, nullptr, &wordSize)); // no callback object
}

// Each message writes a function pointer through its third argument, and the test then calls that
// function directly. The converters return the number of bytes they handled: 4 for a fixed-point
// word or a float, 8 for a double.
TEST_F(HostCallbackTest, Converters)
{
    ZCCallBackCommon::ZTConvert fix = nullptr;
    ZCCallBackCommon::ZTUnConvert unfix = nullptr;
    ZCCallBackCommon::ZTConvert frac = nullptr;
    ZCCallBackCommon::ZTConvertD dfrac = nullptr;
    ZCCallBackCommon::ZTUnConvertD undfrac = nullptr;
    EXPECT_EQ(0, Call(13, nullptr, nullptr, &fix));
    EXPECT_EQ(0, Call(14, nullptr, nullptr, &unfix));
    EXPECT_EQ(0, Call(7, nullptr, nullptr, &frac));
    EXPECT_EQ(0, Call(20, nullptr, nullptr, &dfrac));
    EXPECT_EQ(0, Call(21, nullptr, nullptr, &undfrac));
    ASSERT_EQ(&Double_to_DSPFix, fix);
    // Values are scaled by 2 to the 31st and clamped: 0.5 gives 1073741824, while 1.0 would give
    // 2147483648, one more than an int32_t holds, and so stops at 2147483647. -1.0 is exactly
    // INT32_MIN, which is also the result for anything lower and for NaN.
    struct
    {
        double in;
        int32_t out;
    } fixes[] = {{0.5, 1073741824}, {1.0, 2147483647}, {3.0, 2147483647},
                 {-1.0, INT32_MIN}, {-7.5, INT32_MIN}, {std::numeric_limits<double>::quiet_NaN(), INT32_MIN},
                 {0.0, 0}};
    for (const auto& f : fixes)
    {
        // Starts at 1, which no row expects, so a converter that writes nothing fails even on the
        // 0.0 row.
        int32_t word = 1;
        EXPECT_EQ(4u, fix(f.in, &word));
        EXPECT_EQ(f.out, word) << f.in;
    }
    int32_t half = 1073741824;
    double back = 0;
    EXPECT_EQ(4u, unfix(&half, &back));
    EXPECT_EQ(0.5, back);
    // Message 7 has the same function type as the fixed-point converter but stores a float, so the
    // result is 0.1 rounded to single precision.
    float single = 0;
    EXPECT_EQ(4u, frac(0.1, &single));
    EXPECT_EQ(0.1f, single);
    char buffer[8];
    // 2.25 is exact in binary, so the round trip through the raw bytes can be compared for
    // equality.
    EXPECT_EQ(8u, dfrac(2.25, buffer, nullptr));
    EXPECT_EQ(8u, undfrac(buffer, nullptr, &back));
    EXPECT_EQ(2.25, back);
}

TEST_F(HostCallbackTest, BufferAndMemoryMessagesReachTheProcessMemory)
{
    BUFFER_HEADER pattern;
    std::memset(&pattern, 0, sizeof pattern);
    pattern.memorySpace = 1;
    pattern.switchFlag = 1;
    // Has to name the allocation made in SetUp, and the count of 4 fills its 4 coefficient words.
    pattern.allocationID = 1;
    pattern.count = 4;
    BUFFER_HEADER* first = nullptr;
    BUFFER_HEADER* second = nullptr;
    EXPECT_EQ(0, Call(5, &pattern, nullptr, &first));
    EXPECT_EQ(0, Call(5, &pattern, nullptr, &second));
    ASSERT_NE(nullptr, first);
    // A non-null marker, so that the checks show the message really wrote its answer.
    BUFFER_HEADER* joined = reinterpret_cast<BUFFER_HEADER*>(1);
    // Message 3 joins two chains: with one side null the answer is the other side, and with both
    // given the second is hung on the first's next.
    EXPECT_EQ(0, Call(3, nullptr, second, &joined));
    EXPECT_EQ(second, joined);
    EXPECT_EQ(0, Call(3, first, nullptr, &joined));
    EXPECT_EQ(first, joined);
    EXPECT_EQ(0, Call(3, first, second, &joined));
    EXPECT_EQ(second, first->next);
    for (int i = 0; i < 4; ++i)
        first->data[i] = 11;
    // Hands the filled chain to the process memory; afterwards bank 1 is active and its last
    // coefficient word, index 3, holds the 11 written above.
    EXPECT_EQ(0, Call(0, first));
    EXPECT_EQ(1, memory.GetActiveBankIndex());
    EXPECT_EQ(11, reinterpret_cast<int32_t*>(memory.GetActiveCoefsPtr())[3]);
    EXPECT_EQ(0, Call(4, first));

    // A pool with no free slot answers null.
    std::vector<BUFFER_HEADER*> all;
    // Takes headers straight from the memory until it gives null, keeping each one so that it can
    // be given back below. The loop ends only because the pool is finite.
    for (BUFFER_HEADER* h = nullptr; (h = memory.CreateNewBuffer(&pattern)) != nullptr;)
        all.push_back(h);
    BUFFER_HEADER* none = reinterpret_cast<BUFFER_HEADER*>(1);
    // Running out is not an error code: the message still returns 0 and the null header is the
    // only sign, so a caller must check the pointer.
    EXPECT_EQ(0, Call(5, &pattern, nullptr, &none));
    EXPECT_EQ(nullptr, none);
    for (BUFFER_HEADER* h : all)
        memory.DisposeBufferSingle(h);

    // Children: allocation, its headers, its switch and its removal.
    ZSProcessMemoryRequest child;
    std::memset(&child, 0, sizeof child);
    child.fCoefficientWords = 2;
    child.fAllocationID = 5;
    ZSProcessMemoryAllocationResult result;
    // Cleared so that the 5 checked below can only come from the call.
    std::memset(&result, 0, sizeof result);
    EXPECT_EQ(0, Call(38, &child, nullptr, &result));
    EXPECT_EQ(5, result.fAllocationID);
    // The pattern is reused for the child, so its ID and count must now fit the child's allocation
    // of 2 words.
    pattern.allocationID = 5;
    pattern.count = 2;
    BUFFER_HEADER* h = nullptr;
    // The child messages take the allocation ID first and the pattern or header second, whereas
    // message 5 takes the pattern first.
    EXPECT_EQ(0, Call(40, W(5), &pattern, &h));
    ASSERT_NE(nullptr, h);
    h->data[0] = h->data[1] = 21;
    EXPECT_EQ(0, Call(42, W(5), h));
    EXPECT_EQ(21, reinterpret_cast<int32_t*>(memory.FindChildByAllocationID(5)->GetActiveCoefsPtr())[1]);
    // The header goes back before message 39 removes the child it was made for.
    EXPECT_EQ(0, Call(41, W(5), h));
    EXPECT_EQ(0, Call(39, W(5)));
    EXPECT_EQ(nullptr, memory.FindChildByAllocationID(5));
    // ID 0 names no unit: the call returns 0 but adds no child, and with child 5 already removed
    // the list must be empty.
    child.fAllocationID = 0;
    EXPECT_EQ(0, Call(38, &child, nullptr, &result)); // no unit: nothing made
    EXPECT_TRUE(memory.GetActiveChildrenVec().empty());
}
