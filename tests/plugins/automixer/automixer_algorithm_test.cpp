// The automixer algorithm on the fake host, both channel counts: parameters to coefficient words at
// the block layout's offsets and the buffers that carry them, the channel and group logic, host
// messages, the engine's plug-in information and the meters read back from the state block.
#include "tests/plugins/automixer/TamselTestSupport.h"

#include "plugins/automixer/ZCTamselMixerGUIInterface.h"
#include "plugins/automixer/ZUGainStage.h"

#include "framework/dsp/filters/ZUFilterPrimitives.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <cmath>
#include <string>

namespace tq_automixer_test
{
namespace
{

namespace L = TamselBlockLayout;
using A = cTamselMixer_ALG;
// Runs the real algorithm object against the fake host and compares three views of each change:
// the plug-in's own coefficient block, the words that reached the host's active bank, and the
// recorded buffer requests and messages. Change drives the full path from parameter to sent
// buffer, while Set writes just the value, so a following call has to do the recomputation under
// test. The recorders and the grant budget are static and shared by both variants, so the counts
// depend on ClearAll having run first. Request kind 1 is coefficient memory and kind 0 is state
// memory, from which the meters are read.
typedef std::pair<int, int> Range;

// The fake host behind a budget of buffer grants: beyond it every request is refused.
struct GrantLimit
{
    // Buffer requests still to be granted. It is static because the callback is a plain function
    // without an object, so a test sets it before it installs the callback.
    static inline int s_Left = 0;
    static int CallBack(int selector, long refCon, void* first, void* second, void* third)
    {
        // The selector is compared first, so sends, frees and messages do not use up the budget.
        // With s_Left at 2 the first two requests pass and the third is refused. Refusals keep
        // decrementing, so the count goes below zero and stays refusing until a test sets it
        // again.
        if (selector == 5 && s_Left-- <= 0)
        {
            *static_cast<ZPAPI_1::BUFFER_HEADER**>(third) = nullptr;
            // The refusal is carried by the null pointer written through third, not by the return
            // value, which stays 0. A refused request does not reach MessageRecorder, so it is
            // missing from Requests too.
            return 0;
        }
        return MessageRecorder::CallBack(selector, refCon, first, second, third);
    }
};

// Adds shortcuts that prepare parameter values without running the update path. ConnectAll and Set
// touch neither the coefficient words nor the recorders, so what a test sees afterwards comes from
// its own next call.
template <class Alg> class AutomixerTest : public TamselAlgorithmTest<Alg>
{
protected:
    // Repeated here because the base class depends on Alg, and an unqualified N would not be
    // looked up in it. The same rule is why inherited members are reached through this->.
    static constexpr int N = TamselAlgorithmTest<Alg>::N;
    // Every channel connected ("Ch n") and in auto mode, group 0.
    void ConnectAll()
    {
        // Runs to 64 for both variants, since the parameter blocks have 64 entries even where the
        // coefficient block has room for 32 channels.
        for (int c = 0; c < 64; ++c)
        {
            this->Name(c, ("Ch " + std::to_string(c + 1)).c_str());
            // Auto mode together with a non-empty name is what lets a channel sum; the "no name"
            // row of the truth table shows the sum word at 0 without one.
            this->algorithm->GetParams()[A::ChannelParam(A::kBlockMode, c)].realWorld[0] = 1;
        }
    }
    // Writes the value of setup 0 directly: no word is computed, no buffer requested and no
    // message sent. It also lets a test store a value outside the parameter's scale, such as group
    // 5 or meter mode 5.
    void Set(unsigned long index, double value) { this->algorithm->GetParams()[index].realWorld[0] = value; }
};

typedef ::testing::Types<cTamselMixer_TMX4, cTamselMixer_TMX8> Variants;
TYPED_TEST_SUITE(AutomixerTest, Variants);

// Checks that a global parameter sends just its own words. The weighting frequency is the one row
// with several: three filter words derived from a single all-pass coefficient and carried by one
// buffer.
TYPED_TEST(AutomixerTest, GlobalParametersWriteTheirWordsAndSendOneBuffer)
{
    constexpr int N = TestFixture::N;
    constexpr double rate = TestFixture::kSampleRate;
    // At 1 kHz and 48 kHz d is about -0.877, so the A word is (1 + 0.877) / 2, about 0.938, the M
    // word is its negative and the D word is d itself.
    const double d = O1_Allp_90deg(Translate_Frequency(1000, 48000));
    struct Row
    {
        unsigned long param;
        double value;
        std::vector<std::pair<int, double>> words;
    };
    const std::vector<Row> rows = {
        {A::kWeightingFrequency,
         1000,
         {{L::FilterA(N), (1 - d) * 0.5}, {L::FilterM(N), -(1 - d) * 0.5}, {L::FilterD(N), d}}},
        {A::kLeak, -40, {{L::Leak(N), dbToGain(-40)}}},
        {A::kAttack, 10, {{L::Attack(N), msToDspCoef(10, rate)}}},
        {A::kRelease, 250, {{L::Release(N), msToDspCoef(250, rate)}}},
        {A::kBypassTimeConstant, 50, {{L::Glide(N), msToDspCoef(50, rate)}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.param);
        this->ClearAll();
        this->Change(row.param, row.value);
        // One request must start at the row's first word and span as many words as the row lists,
        // so the lowest offset has to come first in words.
        EXPECT_EQ(this->Requests(1), (std::vector<Range>{{row.words.front().first, int(row.words.size())}}));
        for (const auto& word : row.words)
        {
            // Host shows that the buffer carried the value, Own that the plug-in kept it for later
            // full updates. Checking one alone would miss a word that was stored but not sent, or
            // the reverse.
            EXPECT_FLOAT_EQ(this->Host(word.first), float(word.second));
            EXPECT_FLOAT_EQ(this->Own(word.first), float(word.second));
        }
        EXPECT_EQ(this->host.LiveHeaders(), 0u);
    }
    // The first-order all-pass coefficient of 1 kHz at 48 kHz, as the DSP math gives it.
    EXPECT_NEAR(d, (std::tan(M_PI * 1000 / 48000) - 1) / (std::tan(M_PI * 1000 / 48000) + 1), 1e-3);
}

// Switching on sends message 2 and switching off message 3, both without data, so the receiver
// tells them apart by code alone.
TYPED_TEST(AutomixerTest, OnWordAndItsHostMessages)
{
    constexpr int N = TestFixture::N;
    this->Change(A::kOn, 1);
    EXPECT_EQ(this->Requests(1), (std::vector<Range>{{L::On(N), 1}}));
    // Compared raw, without the converter, because this word holds an integer. A float 1.0 would
    // have the bit pattern 0x3F800000 and fail here.
    EXPECT_EQ(this->host.Bank(this->host.ActiveBank())[L::On(N)], 1);
    this->Change(A::kOn, 0);
    EXPECT_EQ(this->host.Bank(this->host.ActiveBank())[L::On(N)], 0);
    ASSERT_EQ(this->Messages().size(), 2u);
    EXPECT_EQ(this->Messages()[0].code, 2u);
    EXPECT_EQ(this->Messages()[1].code, 3u);
    EXPECT_TRUE(this->Messages()[0].data.empty());
    // Both setups follow.
    EXPECT_EQ(this->algorithm->GetParams()[A::kOn].realWorld[1], 0);
}

// A channel has one weight word per group, and just the word of its own group carries the gain.
// All three are sent on a weight change, so the zeros for the other groups reach the host as well.
TYPED_TEST(AutomixerTest, OneWeightIsThreeOneWordBuffersGroupZeroFirst)
{
    constexpr int N = TestFixture::N;
    this->ConnectAll();
    this->Set(A::ChannelParam(A::kBlockGroup, 3), 1);
    this->Change(A::ChannelParam(A::kBlockWeight, 3), 6);
    EXPECT_EQ(
        this->Requests(1),
        (std::vector<Range>{{L::Weight(N, 0, 3), 1}, {L::Weight(N, 1, 3), 1}, {L::Weight(N, 2, 3), 1}}));
    EXPECT_FLOAT_EQ(this->Host(L::Weight(N, 0, 3)), 0);
    EXPECT_FLOAT_EQ(this->Host(L::Weight(N, 1, 3)), float(dbToGain(6)));
    EXPECT_FLOAT_EQ(this->Host(L::Weight(N, 2, 3)), 0);
    // A group outside 0..2 weighs the channel in none.
    this->Change(A::ChannelParam(A::kBlockGroup, 3), 2);
    // The preceding change to group 2 left a non-zero weight there, so the zeros below prove that
    // the old word is cleared. Set stores 5 without the update path, and SetOneWeight then
    // recomputes the channel from it.
    this->Set(A::ChannelParam(A::kBlockGroup, 3), 5);
    this->algorithm->SetOneWeight(3, false);
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(this->Own(L::Weight(N, g, 3)), 0) << g;
}

// Bypass, group and member each influence the same derived words, so a change of one resends the
// channel's six words as single-word buffers: bypass, sum, three weights, mute.
TYPED_TEST(AutomixerTest, ChannelSwitchesSendTheChannelsWordsInOrder)
{
    constexpr int N = TestFixture::N;
    this->ConnectAll();
    for (int block : {A::kBlockBypass, A::kBlockGroup, A::kBlockMember})
    {
        SCOPED_TRACE(block);
        this->ClearAll();
        this->Change(A::ChannelParam(block, 2), 1);
        EXPECT_EQ(this->Requests(1), (std::vector<Range>{{L::BypassTarget(N, 2), 1},
                                                         {L::SumGain(N, 2), 1},
                                                         {L::Weight(N, 0, 2), 1},
                                                         {L::Weight(N, 1, 2), 1},
                                                         {L::Weight(N, 2, 2), 1},
                                                         {L::MuteTarget(N, 2), 1}}));
        // The mode button's picture also depends on these switches, so the mode parameter must be
        // flagged for redisplay although its own value did not change.
        EXPECT_EQ(this->algorithm->GetParams()[A::ChannelParam(A::kBlockMode, 2)].updateFlag, 1);
        // Puts the switch back so that the next block starts from the same channel state; the
        // requests this makes are dropped by ClearAll at the top of the loop.
        this->Change(A::ChannelParam(block, 2), 0);
    }
}

// Channel 40 has parameters in both variants but no words in the 32-channel block. Computing an
// offset for it would land on words of other channels or globals, so the update has to stop before
// writing.
TYPED_TEST(AutomixerTest, ChannelsBeyondTheVariantWriteNoWords)
{
    constexpr int N = TestFixture::N;
    if (N == 64)
        GTEST_SKIP() << "every block index is a channel of the 64-channel variant";
    this->ConnectAll();
    // A copy taken before the changes, so the comparison at the end covers every byte of the block
    // and not just the words a channel 40 might hit.
    const std::vector<char> before = this->algorithm->GetCoefsBlock(eSetupA);
    for (int block : {A::kBlockBypass, A::kBlockWeight, A::kBlockMode, A::kBlockGroup, A::kBlockMember})
        this->Change(A::ChannelParam(block, 40), 1);
    EXPECT_TRUE(this->Requests(1).empty());
    EXPECT_EQ(this->algorithm->GetCoefsBlock(eSetupA), before);
}

// Choosing a mode ends a channel's bypass. Mode 2 mutes, so the bypass, sum and mute words go out;
// the weights are not resent, since they depend on group and weight rather than on mode.
TYPED_TEST(AutomixerTest, ModeChangeClearsBypassAndAsksForThePresetWrite)
{
    constexpr int N = TestFixture::N;
    this->ConnectAll();
    this->Change(A::ChannelParam(A::kBlockBypass, 4), 1);
    // Confirms that the host really held 1, so the 0 expected after the mode change shows a sent
    // update and not an untouched word.
    EXPECT_FLOAT_EQ(this->Host(L::BypassTarget(N, 4)), 1);
    this->ClearAll();
    this->Change(A::ChannelParam(A::kBlockMode, 4), 2);
    // The bypass parameter itself must fall back to 0. Clearing just the word would let the next
    // recomputation switch the bypass on again.
    EXPECT_EQ(this->Value(A::ChannelParam(A::kBlockBypass, 4)), 0);
    EXPECT_EQ(
        this->Requests(1),
        (std::vector<Range>{{L::BypassTarget(N, 4), 1}, {L::SumGain(N, 4), 1}, {L::MuteTarget(N, 4), 1}}));
    EXPECT_FLOAT_EQ(this->Host(L::BypassTarget(N, 4)), 0);
    EXPECT_FLOAT_EQ(this->Host(L::MuteTarget(N, 4)), 0);
    ASSERT_EQ(this->Messages().size(), 1u);
    // Message 14 is the request to write the preset. It is the single message here, so clearing
    // the bypass on the way adds none.
    EXPECT_EQ(this->Messages()[0].code, 14u);
}

// bypass, mode, group, group mute, group override, member, named -> sum, bypass, mute words, image.
struct LogicRow
{
    const char* what;
    double bypass, mode, group, mute, override, member;
    bool named;
    // A mute word of 1 lets the channel through and 0 silences it, the reverse of what the name
    // suggests. A bypass word of 1 passes the channel by the automatic gain, which is also how
    // manual mode is made.
    double sum, bypassWord, muteWord;
    // Picture index: 0 manual, 1 auto, 2 muted, 3 bypassed. A member of an overriding group shows
    // 0 even while its group is muted.
    int image;
};

// Fixes the precedence of the switches. Bypass beats mode and group mute; an active override then
// replaces the channel's mode, making members manual and muting the rest; a group mute silences
// members as well.
TYPED_TEST(AutomixerTest, ChannelLogicTruthTable)
{
    constexpr int N = TestFixture::N;
    // In "override, member of group 1 off" the channel's mode is mute, yet the picture is 0
    // because override treats it as manual; the group's mute still sets the mute word to 0. A
    // missing name takes the channel out of the sum and weights but leaves its picture at auto.
    const LogicRow rows[] = {
        {"bypassed", 1, 1, 0, 0, 0, 0, true, 0, 1, 1, 3},
        {"bypass wins over mute mode", 1, 2, 0, 1, 0, 0, true, 0, 1, 1, 3},
        {"manual", 0, 0, 0, 0, 0, 0, true, 0, 1, 1, 0},
        {"auto", 0, 1, 0, 0, 0, 0, true, 1, 0, 1, 1},
        {"muted", 0, 2, 0, 0, 0, 0, true, 0, 0, 0, 2},
        {"group muted", 0, 1, 0, 1, 0, 0, true, 0, 0, 0, 2},
        {"override, not a member", 0, 1, 0, 0, 1, 0, true, 0, 0, 0, 2},
        {"override, member", 0, 1, 0, 0, 1, 1, true, 0, 1, 1, 0},
        {"override, member, group muted", 0, 1, 0, 1, 1, 1, true, 0, 0, 0, 0},
        {"override, member of group 1 off", 0, 2, 1, 1, 1, 1, true, 0, 0, 0, 0},
        {"no name", 0, 1, 0, 0, 0, 0, false, 0, 0, 1, 1},
        {"no group", 0, 1, 7, 1, 1, 0, true, 1, 0, 1, 1},
    };
    for (const LogicRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const int c = 5;
        this->Set(A::ChannelParam(A::kBlockBypass, c), row.bypass);
        this->Set(A::ChannelParam(A::kBlockMode, c), row.mode);
        this->Set(A::ChannelParam(A::kBlockGroup, c), row.group);
        this->Set(A::ChannelParam(A::kBlockMember, c), row.member);
        for (int g = 0; g < 3; ++g)
        {
            // For the group 7 row the switches of all three groups are turned on. The channel must
            // still run in auto with sum 1 and mute word 1, which shows that no real group is
            // picked by mistake.
            this->Set(A::kGroupMute + g, g == row.group || row.group > 2 ? row.mute : 0);
            this->Set(A::kGroupOverride + g, g == row.group || row.group > 2 ? row.override : 0);
        }
        this->Name(c, row.named ? "Vox" : "");
        // Set left the words untouched, so these four calls recompute them for all channels. The
        // results are then read from the plug-in's own block.
        this->algorithm->SetAllBypass(false);
        this->algorithm->SetAllRSumGains(false);
        this->algorithm->SetAllMute(false);
        this->algorithm->SetAllWeights(false);
        EXPECT_EQ(this->Own(L::SumGain(N, c)), row.sum);
        EXPECT_EQ(this->Own(L::BypassTarget(N, c)), row.bypassWord);
        EXPECT_EQ(this->Own(L::MuteTarget(N, c)), row.muteWord);
        EXPECT_EQ(this->algorithm->GetManAutoMuteBitmapIndex(c), row.image);
        // The mode button is locked when the channel's group decides in its place. Group 7 has
        // both values at 1 in its row but is beyond the three groups, so it stays usable; a
        // bypassed channel in a muted group is locked too.
        const bool ruled = row.group <= 2 && (row.override == 1 || row.mute == 1);
        EXPECT_EQ(this->algorithm->GetParamDisabledMode(A::ChannelParam(A::kBlockMode, c)) != 0, ruled);
        // The loop condition includes the missing name, so the body runs just for the unnamed row,
        // where all three weights must be 0.
        for (int g = 0; g < 3 && !row.named; ++g)
            EXPECT_EQ(this->Own(L::Weight(N, g, c)), 0);
    }
}

// A group switch affects up to all channels, so each kind of word is sent as one range of N
// instead of word by word. Weights are left out because mute and override do not change group
// membership.
TYPED_TEST(AutomixerTest, GroupSwitchesSendThreeRangesAndEnableEachOther)
{
    constexpr int N = TestFixture::N;
    this->ConnectAll();
    this->Change(A::kGroupMute + 0, 1);
    EXPECT_EQ(
        this->Requests(1),
        (std::vector<Range>{{L::BypassTarget(N, 0), N}, {L::SumGain(N, 0), N}, {L::MuteTarget(N, 0), N}}));
    EXPECT_EQ(this->algorithm->GetParams()[A::kGroupMute].realWorld[1], 1);
    // Group 0 (every channel's) muted: its override is disabled, its mute not; groups 1 and 2 are
    // used by no channel: both disabled.
    EXPECT_NE(this->algorithm->GetParamDisabledMode(A::kGroupOverride + 0), 0);
    EXPECT_EQ(this->algorithm->GetParamDisabledMode(A::kGroupMute + 0), 0);
    for (int g = 1; g < 3; ++g)
    {
        EXPECT_NE(this->algorithm->GetParamDisabledMode(A::kGroupOverride + g), 0);
        EXPECT_NE(this->algorithm->GetParamDisabledMode(A::kGroupMute + g), 0);
    }
    // The mute is released before the override is set, so the two switches are seen taking turns:
    // the active one stays usable, so that it can be turned off, and locks the other.
    this->Change(A::kGroupMute + 0, 0);
    this->Change(A::kGroupOverride + 0, 1);
    EXPECT_EQ(this->algorithm->GetParamDisabledMode(A::kGroupOverride + 0), 0);
    EXPECT_NE(this->algorithm->GetParamDisabledMode(A::kGroupMute + 0), 0);
    // Override on without members: every channel of the group muted.
    for (int c = 0; c < N; ++c)
        EXPECT_FLOAT_EQ(this->Host(L::MuteTarget(N, c)), 0) << c;
    // Three changes, three messages: group 0 mute on and off share code 8 and differ in their
    // data, while the override uses code 11.
    ASSERT_EQ(this->Messages().size(), 3u);
    EXPECT_EQ(this->Messages()[0].code, 8u);
    EXPECT_EQ(this->Messages()[0].Int(), 1);
    EXPECT_EQ(this->Messages()[1].Int(), 0);
    EXPECT_EQ(this->Messages()[2].code, 11u);
}

// Each parameter change must give exactly one message with the right code and payload. Group 0's
// codes 8 and 11, the channel name's 4 and the window's 6 are checked apart from the table.
TYPED_TEST(AutomixerTest, HostMessageTable)
{
    this->ConnectAll();
    struct Row
    {
        unsigned long param;
        double value;
        unsigned code;
        int data; // -1: no data
    };
    // The data is not simply the new value: selecting channel 5 sends the channel index 5,
    // although the parameter became 1. Groups 1 and 2 have codes of their own, so their data is
    // the switch state.
    const Row rows[] = {
        {A::ChannelParam(A::kBlockSelect, 5), 1, 1, 5},
        {A::kOn, 1, 2, -1},
        {A::kOn, 0, 3, -1},
        {A::kRecallSafe, 1, 5, 1},
        {A::kRecallSafe, 0, 5, 0},
        {A::kMeterMode, 2, 7, 2},
        {A::kGroupMute + 1, 1, 9, 1},
        {A::kGroupMute + 2, 1, 10, 1},
        {A::kGroupOverride + 1, 1, 12, 1},
        {A::kGroupOverride + 2, 1, 13, 1},
        {A::ChannelParam(A::kBlockMode, 0), 2, 14, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.code);
        this->ClearAll();
        this->Change(row.param, row.value);
        ASSERT_EQ(this->Messages().size(), 1u);
        EXPECT_EQ(this->Messages()[0].code, row.code);
        EXPECT_EQ(this->Messages()[0].data.empty(), row.data < 0);
        if (row.data >= 0)
        {
            EXPECT_EQ(this->Messages()[0].Int(), row.data);
        }
    }
    this->ClearAll();
    this->algorithm->MaximizeTamselWindow();
    ASSERT_EQ(this->Messages().size(), 1u);
    EXPECT_EQ(this->Messages()[0].code, 6u);
    EXPECT_TRUE(this->Messages()[0].data.empty());
    // Every message goes out through selector 51 with the instance's reference value.
    for (const TQFakeFrameworkHost::Call& call : this->host.CallsOf(51))
        EXPECT_EQ(call.refCon, this->host.RefCon());
}

// The text is stored first and the toggle change then triggers the record. The name is cut to 31
// characters, and the channel is sent zero-based as 9. No coefficient buffer is requested on this
// path.
TYPED_TEST(AutomixerTest, NameChangeSendsTheChannelNameRecordCut)
{
    const unsigned long param = A::ChannelParam(A::kBlockName, 9);
    this->algorithm->SetParamValueString(
        param, zxZefraV9_7::ZCFixedString<127>("A very long channel name over 31 chars"));
    this->Change(param, 1);
    ASSERT_EQ(this->Messages().size(), 1u);
    EXPECT_EQ(this->Messages()[0].code, 4u);
    const TQTAMSEL::sTamselRackEntry& entry = this->Messages()[0].Entry();
    EXPECT_EQ(entry.fKind, 1);
    EXPECT_STREQ(entry.fName, "A very long channel name over 3");
    EXPECT_EQ(entry.fNumChannels, 1);
    EXPECT_EQ(entry.fChannel, 9);
    EXPECT_EQ(entry.fReserved, 0);
    EXPECT_EQ(entry.fReserved2, 0);
    EXPECT_TRUE(this->Requests(1).empty());
}

// A rack names a run of channels, and the part of the run outside 0..63 is ignored. Starting at 63
// with two channels renames 63 alone; starting at -1 with two renames channel 0.
TYPED_TEST(AutomixerTest, RackNamesRenameAndResendTheFourRanges)
{
    constexpr int N = TestFixture::N;
    struct Row
    {
        int channel, count;
        std::vector<int> renamed;
    };
    const Row rows[] = {{3, 1, {3}}, {3, 2, {3, 4}}, {63, 2, {63}}, {64, 1, {}}, {-5, 1, {}}, {-1, 2, {0}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.channel);
        for (int c = 0; c < 64; ++c)
            this->Name(c, "");
        this->ClearAll();
        TQTAMSEL::sTamselRackEntry entry;
        std::strcpy(entry.fName, "Guitar");
        entry.fChannel = row.channel;
        entry.fNumChannels = row.count;
        EXPECT_EQ(this->algorithm->SetPluginInfo_struct(TQTAMSEL::kSetPluginInfo_TamselSingleRack.GetCode(),
                                                        &entry, 0),
                  0);
        for (int c = 0; c < 64; ++c)
        {
            zxZefraV9_7::ZCFixedString<127> name;
            this->algorithm->GetParamValueString(A::ChannelParam(A::kBlockName, c), name);
            const bool renamed = std::find(row.renamed.begin(), row.renamed.end(), c) != row.renamed.end();
            EXPECT_EQ(std::string(name.c_str()), renamed ? "Guitar" : "") << c;
            if (renamed)
            {
                EXPECT_EQ(this->algorithm->GetParams()[A::ChannelParam(A::kBlockName, c)].updateFlag, 1);
            }
        }
        // The ranges are resent even for rows that rename nothing. The weights of the three groups
        // lie next to each other, so 3 * N words fit in one request.
        EXPECT_EQ(this->Requests(1), (std::vector<Range>{{L::BypassTarget(N, 0), N},
                                                         {L::SumGain(N, 0), N},
                                                         {L::Weight(N, 0, 0), 3 * N},
                                                         {L::MuteTarget(N, 0), N}}));
        // The four buffers are chained and handed over in a single send, so the host receives the
        // bypass, sum, weight and mute words together.
        EXPECT_EQ(this->host.CallsOf(0).size(), 1u);
        EXPECT_EQ(this->host.LiveHeaders(), 0u);
    }
}

TYPED_TEST(AutomixerTest, AllRacksNameEverySixtyFourChannels)
{
    constexpr int N = TestFixture::N;
    // Both variants take 64 entries, as the name parameters number 64 regardless of N; a shorter
    // array would be read past its end.
    std::vector<TQTAMSEL::sTamselRackEntry> entries(64);
    for (int i = 0; i < 64; ++i)
        std::snprintf(entries[size_t(i)].fName, sizeof entries[0].fName, "Rack %d", i);
    // Stored without an update, so the sum word stays as it was until the rack names arrive and
    // recompute it with the channel now named.
    this->algorithm->GetParams()[A::ChannelParam(A::kBlockMode, 1)].realWorld[0] = 1;
    EXPECT_EQ(this->algorithm->SetPluginInfo_struct(TQTAMSEL::kSetPluginInfo_TamselAllRacks.GetCode(),
                                                    entries.data(), 0),
              0);
    for (int i = 0; i < 64; ++i)
    {
        zxZefraV9_7::ZCFixedString<127> name;
        this->algorithm->GetParamValueString(A::ChannelParam(A::kBlockName, i), name);
        EXPECT_EQ(std::string(name.c_str()), "Rack " + std::to_string(i));
    }
    // A named channel in auto mode now sums.
    EXPECT_FLOAT_EQ(this->Host(L::SumGain(N, 1)), 1);
    // An unknown record selector only resends the ranges; a null record renames nothing.
    this->ClearAll();
    EXPECT_EQ(this->algorithm->SetPluginInfo_struct(0x41424344, nullptr, 0), 0);
    EXPECT_EQ(
        this->algorithm->SetPluginInfo_struct(TQTAMSEL::kSetPluginInfo_TamselAllRacks.GetCode(), nullptr, 0),
        0);
    // Two calls at four ranges each: the unknown selector and the null record both still resend.
    EXPECT_EQ(this->Requests(1).size(), 8u);
}

// The engine's settings arrive outside the parameter path, so the algorithm has to send and free
// its buffer itself, without the caller's SendAndFreeBuffers.
TYPED_TEST(AutomixerTest, OutputOffsetIsSentAtOnceAndAudioStateKept)
{
    constexpr int N = TestFixture::N;
    EXPECT_EQ(this->algorithm->GetOutputOffset(), -1);
    EXPECT_EQ(this->algorithm->SetPluginInfo_int32_t(TQTAMSEL::kSetPluginInfo_OutputOffset.GetCode(), 17, 0),
              0);
    EXPECT_EQ(this->algorithm->GetOutputOffset(), 17);
    EXPECT_EQ(this->Requests(1), (std::vector<Range>{{L::FirstBuffer(N), 1}}));
    EXPECT_EQ(this->host.Bank(this->host.ActiveBank())[L::FirstBuffer(N)], 17);
    // The order matters: request (5), send (0), then free (4). Freeing before the send would hand
    // the host a released buffer.
    EXPECT_EQ(this->host.Selectors(), (std::vector<int>{5, 0, 4}));
    EXPECT_EQ(this->host.LiveHeaders(), 0u);

    EXPECT_TRUE(this->algorithm->IsHostAudioOn());
    EXPECT_EQ(this->algorithm->SetPluginInfo_bool(TQTAMSEL::kSetPluginInfo_HostAudioOn.GetCode(), false, 0),
              0);
    EXPECT_FALSE(this->algorithm->IsHostAudioOn());
    // Uses true on purpose: the flag is false at this point, so an unknown selector that was
    // wrongly accepted would show.
    EXPECT_EQ(this->algorithm->SetPluginInfo_bool(0x41424344, true, 0), 0);
    EXPECT_FALSE(this->algorithm->IsHostAudioOn());
    EXPECT_EQ(this->algorithm->SetPluginInfo_int32_t(0x41424344, 3, 0), 0);
    EXPECT_EQ(this->algorithm->GetOutputOffset(), 17);
}

// Stands in for the plug-in window and writes its calls into one list, so a test can check their
// order as well as their content.
class RecordingGUI : public ZCTamselMixerGUIInterface
{
public:
    int ReplaceSubView(const std::vector<unsigned long>& from, const std::vector<unsigned long>& to) override
    {
        // The cast to long turns the unsigned "no view yet" value into a readable -1.
        calls.push_back(std::to_string(long(from.at(0))) + ">" + std::to_string(to.at(0)));
        return 0;
    }
    void ShowMaximizeButton(int state) override { calls.push_back("max " + std::to_string(state)); }
    std::vector<std::string> calls;
};

// A repeated display of the same view must not switch again, hence two replacements for three
// passes. Without a GUI the last view is still tracked.
TYPED_TEST(AutomixerTest, ViewParameterSwitchesSubViewsAndWindowStateReachesTheGUI)
{
    RecordingGUI gui;
    this->algorithm->SetTamselGUI(&gui);
    this->Set(A::kView, 2);
    this->algorithm->UpdateDisplay(A::kView);
    this->algorithm->UpdateDisplay(A::kView);
    this->Set(A::kView, 3);
    this->algorithm->UpdateDisplay(A::kView);
    this->algorithm->SetPluginInfo_int32_t(TQTAMSEL::kSetPluginInfo_WindowSize.GetCode(), 1, 0);
    EXPECT_EQ(gui.calls, (std::vector<std::string>{"-1>2", "2>3", "max 1"}));
    EXPECT_EQ(this->algorithm->GetLastView(), 3);
    // Also needed for lifetime: gui is local and is destroyed before the fixture's algorithm,
    // which would otherwise keep a dangling pointer.
    this->algorithm->SetTamselGUI(nullptr);
    this->Set(A::kView, 1);
    this->algorithm->UpdateDisplay(A::kView);
    EXPECT_EQ(this->algorithm->GetLastView(), 1);
}

TYPED_TEST(AutomixerTest, DisplayPassSetsModePicturesAndOverview)
{
    this->ConnectAll();
    const unsigned long mode = A::ChannelParam(A::kBlockMode, 6);
    this->Set(A::ChannelParam(A::kBlockBypass, 6), 1);
    this->algorithm->UpdateDisplay(mode);
    // Starts at -9, which is neither a picture nor the -1 expected for the second index, so an
    // output left unwritten is noticed.
    int image = -9;
    int second = -9;
    this->algorithm->GetParamCurrentImageIndex(mode, image, second);
    EXPECT_EQ(image, 3);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(this->Value(A::ChannelParam(A::kBlockOverviewImage, 6)), 3);
    EXPECT_EQ(this->Value(A::ChannelParam(A::kBlockOverviewBypass, 6)), 1);
    EXPECT_EQ(this->algorithm->GetParams()[mode].updateFlag, 0);
    // The bypass's own display copies it to the overview.
    this->Set(A::ChannelParam(A::kBlockBypass, 6), 0);
    this->algorithm->UpdateDisplay(A::ChannelParam(A::kBlockBypass, 6));
    EXPECT_EQ(this->Value(A::ChannelParam(A::kBlockOverviewBypass, 6)), 0);
    EXPECT_EQ(this->algorithm->GetParams()[A::ChannelParam(A::kBlockOverviewBypass, 6)].updateFlag, 3);
    // The meter mode's display disables the meters it does not show.
    this->Set(A::kMeterMode, 1);
    this->algorithm->UpdateDisplay(A::kMeterMode);
    EXPECT_EQ(this->algorithm->GetParamDisabledMode(A::ChannelParam(A::kBlockInputPeak, 0)), 0);
    EXPECT_NE(this->algorithm->GetParamDisabledMode(A::ChannelParam(A::kBlockOutputPeak, 0)), 0);
    EXPECT_NE(this->algorithm->GetParamDisabledMode(A::ChannelParam(A::kBlockGainMeter, 0)), 0);
    // Mode 5 is outside the scale, and then no meter counts as shown: all three blocks are
    // disabled.
    this->Set(A::kMeterMode, 5);
    this->algorithm->UpdateDisplay(A::kMeterMode);
    for (int block : {A::kBlockGainMeter, A::kBlockInputPeak, A::kBlockOutputPeak})
        EXPECT_NE(this->algorithm->GetParamDisabledMode(A::ChannelParam(block, 0)), 0) << block;
}

// An empty select button gets the channel's one-based number, so channel 7 shows "8". A text that
// is already there is kept, and displaying a name must not erase it, since the name is what marks
// the channel as connected.
TYPED_TEST(AutomixerTest, DisplayPassNumbersSelectButtonsAndKeepsNames)
{
    const unsigned long select = A::ChannelParam(A::kBlockSelect, 7);
    this->algorithm->UpdateDisplay(select);
    zxZefraV9_7::ZCFixedString<127> text;
    this->algorithm->GetParamValueString(select, text);
    EXPECT_STREQ(text.c_str(), "8");
    this->algorithm->SetParamValueString(select, zxZefraV9_7::ZCFixedString<127>("Kick"));
    this->algorithm->UpdateDisplay(select);
    this->algorithm->GetParamValueString(select, text);
    EXPECT_STREQ(text.c_str(), "Kick");
    this->Name(7, "Snare");
    this->algorithm->UpdateDisplay(A::ChannelParam(A::kBlockName, 7));
    EXPECT_TRUE(this->algorithm->IsChannelConnected(7));
}

// The mode is copied to the channels' scale parameters and to the second setup. It concerns
// display alone, so no coefficient buffer may be requested.
TYPED_TEST(AutomixerTest, MeterModeCopiesIntoTheMeterScales)
{
    constexpr int N = TestFixture::N;
    this->Change(A::kMeterMode, 2);
    for (int c = 0; c < N; ++c)
        EXPECT_EQ(this->Value(A::ChannelParam(A::kBlockMeterScale, c)), 2) << c;
    EXPECT_EQ(this->algorithm->GetParams()[A::kMeterMode].realWorld[1], 2);
    EXPECT_TRUE(this->Requests(1).empty());
}

// Reset ends in one request for the whole block from word 0, even when there is no preset to take
// values from.
TYPED_TEST(AutomixerTest, ResetWithoutFactoryPresetStillSendsTheWholeBlock)
{
    constexpr int N = TestFixture::N;
    this->Change(A::kReset, 1);
    EXPECT_EQ(this->Requests(1), (std::vector<Range>{{0, L::CoefficientWords(N)}}));
    EXPECT_EQ(this->host.LiveHeaders(), 0u);
    EXPECT_EQ(this->algorithm->GetParams()[A::ChannelParam(A::kBlockMode, 0)].updateFlag, 1);
}

TYPED_TEST(AutomixerTest, LoadedPresetRecomputesGroupSwitchesAtTheNextDisplay)
{
    // Stored without the update path, so the override is not locked yet. Loading marks the work as
    // pending, and displaying an unrelated parameter, the attack, carries it out and clears the
    // mark.
    this->Set(A::kGroupMute + 0, 1);
    EXPECT_EQ(
        this->algorithm->LoadFromPresetSelf(static_cast<zxZefraV9_7::XML::CXMLElement*>(nullptr), eSetupA),
        0);
    EXPECT_TRUE(this->algorithm->IsPresetLoaded());
    this->algorithm->UpdateDisplay(A::kAttack);
    EXPECT_FALSE(this->algorithm->IsPresetLoaded());
    EXPECT_NE(this->algorithm->GetParamDisabledMode(A::kGroupOverride + 0), 0);
}

// Meters.

template <class Alg> class AutomixerMeterTest : public AutomixerTest<Alg>
{
protected:
    static constexpr int N = AutomixerTest<Alg>::N;
    // The base has to run first, as it creates the algorithm and the host memory written below.
    // Channel 0 gets readable values and channel 1 very small ones.
    void SetUp() override
    {
        AutomixerTest<Alg>::SetUp();
        this->ConnectAll();
        this->Set(A::kOn, 1);
        this->Set(A::kLeak, -60);
        // Taken as amplitudes, 0.01 is -40 dB and 0.0001 is -80 dB, on either side of the -60 dB
        // leak. Channel 0 is expected to show activity and channel 1 none.
        this->SetState(L::Envelope(N, 0), 0.01);
        this->SetState(L::Envelope(N, 1), 0.0001);
        this->SetState(L::AppliedGain(N, 0), 0.5);
        // 0.000001 is -120 dB, below the gain meter's range, so the reading must stop at -100.
        this->SetState(L::AppliedGain(N, 1), 0.000001);
        this->SetState(L::InputPeak(N, 0), 0.25);
        this->SetState(L::OutputPeak(N, 0), 0.125);
    }
    // Displaying channel 0's activity parameter stands for one meter cycle: that single trigger
    // reads the blocks and updates the meters of the other channels too.
    void Poll()
    {
        const unsigned long trigger = A::ChannelParam(A::kBlockActivity, 0);
        this->algorithm->SetParamToUpdateFlag(trigger, 1);
        this->algorithm->UpdateDisplay(trigger);
    }
    double Meter(int block, int c) { return this->Value(A::ChannelParam(block, c)); }
};
TYPED_TEST_SUITE(AutomixerMeterTest, Variants);

TYPED_TEST(AutomixerMeterTest, ModesReadTheirBlocksOnStandBy)
{
    constexpr int N = TestFixture::N;
    struct Row
    {
        int mode;
        std::vector<Range> reads; // in the order asked for: the peak block first
        int block;                // where the mode's meter lands (-1 none)
        double expected;          // its value for channel 0
    };
    // The envelope and gain blocks are read in all four modes; modes 1 and 2 put their peak block
    // in front. The gains 0.5, 0.25 and 0.125 give about -6, -12 and -18 dB.
    const Row rows[] = {
        {0, {{L::Envelope(N, 0), N}, {L::AppliedGain(N, 0), N}}, A::kBlockGainMeter, 20 * std::log10(0.5)},
        {1,
         {{L::InputPeak(N, 0), N}, {L::Envelope(N, 0), N}, {L::AppliedGain(N, 0), N}},
         A::kBlockInputPeak,
         20 * std::log10(0.25)},
        {2,
         {{L::OutputPeak(N, 0), N}, {L::Envelope(N, 0), N}, {L::AppliedGain(N, 0), N}},
         A::kBlockOutputPeak,
         20 * std::log10(0.125)},
        {3, {{L::Envelope(N, 0), N}, {L::AppliedGain(N, 0), N}}, A::kBlockGainMeter, 20 * std::log10(0.5)},
    };
    // The seeded peaks survive one read, because reading exchanges them with zeros. It works here
    // since each peak block is used by a single row.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.mode);
        this->ClearAll();
        this->Set(A::kMeterMode, row.mode);
        this->Poll();
        EXPECT_EQ(this->Requests(0), row.reads);
        EXPECT_EQ(this->host.CallsOf(1).size(), 1u);
        EXPECT_EQ(this->host.LiveHeaders(), 0u);
        EXPECT_EQ(this->Meter(A::kBlockActivity, 0), 1);
        EXPECT_EQ(this->Meter(A::kBlockActivity, 1), 0);
        EXPECT_NEAR(this->Meter(A::kBlockGain, 0), 20 * std::log10(0.5), 1e-5);
        EXPECT_NEAR(this->Meter(A::kBlockGain, 1), -100, 1e-9);
        EXPECT_NEAR(this->Meter(row.block, 0), row.expected, 1e-5);
        EXPECT_EQ(this->algorithm->GetParams()[A::ChannelParam(A::kBlockGain, 0)].updateFlag, 1);
        EXPECT_EQ(this->algorithm->GetParams()[A::ChannelParam(A::kBlockActivity, 0)].updateFlag, 1);
    }
    // The peak blocks were exchanged with zeros.
    EXPECT_EQ(this->State(L::InputPeak(N, 0)), 0);
    EXPECT_EQ(this->State(L::OutputPeak(N, 0)), 0);
    // Neither envelope nor gains are touched.
    EXPECT_FLOAT_EQ(this->State(L::AppliedGain(N, 0)), 0.5f);
}

// A bypassed channel, or all channels when host audio is off, must show idle values of -15 and -60
// instead of what is in the state block; channel 0's gain of 0.5 would otherwise read about -6.
TYPED_TEST(AutomixerMeterTest, HostAudioOffAndBypassShowIdleValues)
{
    this->Set(A::kMeterMode, 1);
    this->Set(A::ChannelParam(A::kBlockBypass, 1), 1);
    this->Poll();
    EXPECT_EQ(this->Meter(A::kBlockGain, 1), -15);
    EXPECT_EQ(this->Meter(A::kBlockInputPeak, 1), -60);
    this->algorithm->SetPluginInfo_bool(TQTAMSEL::kSetPluginInfo_HostAudioOn.GetCode(), false, 0);
    // The first poll replaced the peak with 0. Seeding it again makes sure that -60 comes from the
    // audio flag and not from an empty peak.
    this->SetState(TamselBlockLayout::InputPeak(TestFixture::N, 0), 0.25);
    this->Poll();
    EXPECT_EQ(this->Meter(A::kBlockGain, 0), -15);
    EXPECT_EQ(this->Meter(A::kBlockInputPeak, 0), -60);
    EXPECT_EQ(this->Meter(A::kBlockActivity, 0), 0);
}

TYPED_TEST(AutomixerMeterTest, AutomixerOffReadsNothingAndResetsTheMeters)
{
    this->Poll();
    // Makes sure the first poll moved the meter away from its rest position; otherwise the reset
    // checked below could pass without having happened.
    ASSERT_NE(this->Meter(A::kBlockGain, 0),
              this->algorithm->GetParams()[A::ChannelParam(A::kBlockGain, 0)].StateToRealWorld(0));
    this->ClearAll();
    this->Set(A::kOn, 0);
    this->Poll();
    EXPECT_TRUE(this->Requests(0).empty());
    for (int block :
         {A::kBlockActivity, A::kBlockGainMeter, A::kBlockInputPeak, A::kBlockOutputPeak, A::kBlockGain})
    {
        // State and real-world value must be reset together, and the update flag set so that the
        // display redraws the meter.
        const zxZefraV9_7::sCONTROL_PARAM& param = this->algorithm->GetParams()[A::ChannelParam(block, 0)];
        EXPECT_EQ(param.state[0], 0) << block;
        EXPECT_EQ(param.realWorld[0], param.StateToRealWorld(0)) << block;
        EXPECT_EQ(param.updateFlag, 1) << block;
    }
}

// A meter read is all or nothing. With one of three buffers missing there is no exchange, the two
// granted ones are freed, and the output peak keeps its 0.125 for a later poll.
TYPED_TEST(AutomixerMeterTest, RefusedReadDecodesNothingAndFreesTheChain)
{
    constexpr int N = TestFixture::N;
    this->Set(A::kMeterMode, 2);
    const double before = this->Meter(A::kBlockGain, 0);
    // The host grants two buffers, then refuses: the gain buffer is missing.
    GrantLimit::s_Left = 2;
    this->algorithm->SetExecCallBack(&GrantLimit::CallBack, this->host.RefCon());
    this->ClearAll();
    this->Poll();
    EXPECT_TRUE(this->host.CallsOf(1).empty());
    EXPECT_EQ(this->Meter(A::kBlockGain, 0), before);
    EXPECT_EQ(this->host.LiveHeaders(), 0u);
    EXPECT_FLOAT_EQ(this->State(L::OutputPeak(N, 0)), 0.125f);
}

TYPED_TEST(AutomixerTest, RefusedBuffersKeepTheWordsForTheNextFullUpdate)
{
    constexpr int N = TestFixture::N;
    GrantLimit::s_Left = 0;
    this->algorithm->SetExecCallBack(&GrantLimit::CallBack, this->host.RefCon());
    // Called directly instead of through Change so that the returned chain can be checked: null
    // when the request was refused. The plug-in's own word is updated all the same.
    EXPECT_EQ(this->algorithm->UpdateParamRealWorld(A::kLeak, -20), nullptr);
    EXPECT_FLOAT_EQ(this->Own(L::Leak(N)), float(dbToGain(-20)));
    // The host still has the word of the full update that made processing active.
    EXPECT_FLOAT_EQ(this->Host(L::Leak(N)), float(dbToGain(-100)));
    EXPECT_EQ(this->algorithm->SetPluginInfo_int32_t(TQTAMSEL::kSetPluginInfo_OutputOffset.GetCode(), 9, 0),
              0);
    EXPECT_EQ(this->host.LiveHeaders(), 0u);
    GrantLimit::s_Left = 1000;
    this->ClearAll();
    // Sends the whole block, so both words held back by the refusals, the leak and the output
    // offset 9, reach the host.
    this->algorithm->UpdateDSPCoefs(true);
    EXPECT_EQ(this->Requests(1), (std::vector<Range>{{0, L::CoefficientWords(N)}}));
    EXPECT_FLOAT_EQ(this->Host(L::Leak(N)), float(dbToGain(-20)));
    EXPECT_EQ(this->host.Bank(this->host.ActiveBank())[L::FirstBuffer(N)], 9);
    // Nothing is asked for while processing is off or the plug-in is bypassed.
    this->algorithm->SetProcessActive(false);
    this->ClearAll();
    // Null alone could also mean a refusal. The budget still has room, so the empty request list
    // shows that no buffer was asked for.
    EXPECT_EQ(this->algorithm->SetLeak(true), nullptr);
    EXPECT_TRUE(this->Requests(1).empty());
}

TYPED_TEST(AutomixerTest, FullUpdateWritesEveryWord)
{
    constexpr int N = TestFixture::N;
    this->ConnectAll();
    this->Set(A::kOn, 1);
    this->Set(A::kWeightingFrequency, 1000);
    this->Set(A::kAttack, 5);
    this->Set(A::kBypassTimeConstant, 20);
    this->Set(A::ChannelParam(A::kBlockWeight, 1), -6);
    this->Set(A::ChannelParam(A::kBlockGroup, 1), 2);
    // The values above were stored with Set, so this one call has to derive all the words from
    // them.
    this->algorithm->UpdateDSPCoefs(true);
    EXPECT_EQ(this->host.Bank(this->host.ActiveBank())[L::On(N)], 1);
    // With no output offset given, the word holds the default -1, written as an integer.
    EXPECT_EQ(this->host.Bank(this->host.ActiveBank())[L::FirstBuffer(N)], -1);
    EXPECT_FLOAT_EQ(this->Host(L::FilterD(N)), float(O1_Allp_90deg(Translate_Frequency(1000, 48000))));
    EXPECT_FLOAT_EQ(this->Host(L::Attack(N)), float(msToDspCoef(5, 48000)));
    EXPECT_FLOAT_EQ(this->Host(L::Glide(N)), float(msToDspCoef(20, 48000)));
    EXPECT_FLOAT_EQ(this->Host(L::Weight(N, 2, 1)), float(dbToGain(-6)));
    EXPECT_FLOAT_EQ(this->Host(L::Weight(N, 0, 1)), 0);
    for (int c = 0; c < N; ++c)
    {
        EXPECT_FLOAT_EQ(this->Host(L::SumGain(N, c)), 1) << c;
        EXPECT_FLOAT_EQ(this->Host(L::MuteTarget(N, c)), 1) << c;
        EXPECT_EQ(this->algorithm->GetParams()[A::ChannelParam(A::kBlockMode, c)].updateFlag, 1);
    }
    // A bypassed automixer runs with its current coefficients.
    this->algorithm->SetBypass(true);
    EXPECT_EQ(this->algorithm->GetBypassCoefsBlock(eSetupA), this->algorithm->GetCoefsBlock(eSetupA));
}

// Fills the state with a non-zero pattern first, so that zeros afterwards prove the initialisation
// wrote them.
TYPED_TEST(AutomixerTest, InitialisationZeroesEveryStateWordAndSizesTheProcess)
{
    constexpr int N = TestFixture::N;
    for (int32_t& word : this->host.States())
        word = 0x3F800000;
    this->algorithm->InitAlg(true);
    EXPECT_EQ(this->Requests(0), (std::vector<Range>{{0, L::StateWords(N)}}));
    for (size_t k = 0; k < this->host.States().size(); ++k)
        EXPECT_EQ(this->host.States()[k], 0) << k;
    EXPECT_EQ(this->algorithm->GetParams()[A::ChannelParam(A::kBlockGainMeter, 0)].updateFlag, 1);
    EXPECT_EQ(this->host.LiveHeaders(), 0u);

    // Two entries are made by hand, to see that the sizes go into more than the first description.
    this->algorithm->GetProcessCodeManagerRef().fDescriptions.resize(2);
    this->algorithm->AdjustProcessCodeDescriptions();
    for (const zxZefraV9_7::CProcCodeDesc& description :
         this->algorithm->GetProcessCodeManager().fDescriptions)
    {
        // For 32 channels this is 227 state and 201 coefficient words, for 64 channels 451 and
        // 393. The 201 is also what the fixture uses to recognise the 32-channel variant.
        EXPECT_EQ(description.fStates, 7 * N + 3);
        EXPECT_EQ(description.fCoefs, 6 * N + 9);
    }
    EXPECT_EQ(this->algorithm->GetNumGroups(), 3);
    EXPECT_EQ(this->algorithm->GetNumChannels(), N);
    EXPECT_EQ(this->algorithm->GetNumInputs(), 2);
    EXPECT_EQ(this->algorithm->GetNumOutputs(), 2);
}

// The gain is halved at least once and again while the result is above one: 3.0 becomes 1.5, then
// 0.75, in two stages, while 0.25 still takes one stage to 0.125.
TEST(AutomixerGainStage, HalvesWhileAboveOne)
{
    struct Row
    {
        double gain, fraction;
        int stages;
    };
    for (const Row& row : {Row{3.0, 0.75, 2}, Row{1.0, 0.5, 1}, Row{0.25, 0.125, 1}})
    {
        double gain = row.gain;
        // A starting value of -7 shows that the count is set and not added to.
        int stages = -7;
        TamselMixer::gainToGainStage(&gain, &stages);
        EXPECT_EQ(gain, row.fraction) << row.gain;
        EXPECT_EQ(stages, row.stages) << row.gain;
    }
    double nan = std::nan("");
    int stages = 0;
    // Comparisons with NaN are false, so the halving ends after its first stage instead of looping
    // forever.
    TamselMixer::gainToGainStage(&nan, &stages);
    EXPECT_EQ(stages, 1);
}

} // namespace
} // namespace tq_automixer_test
