// The automixer algorithm and the process module together: the coefficient bank the algorithm fills on
// the fake host drives the dlopen'ed nativeTamselMixer (ProcessFunc32 / ProcessFunc64) on a
// two-channel signal in the host's state block; the louder channel gets the higher gain, each
// output is its input times that gain, and the meters ReadGainVUs reads back through the stand-by
// buffers the host fills are the state block's words.
#include "tests/plugins/automixer/TamselTestSupport.h"
#include "tests/process/support/TQProcessRun.h"

#include "pluginapi/ZPPluginAPIConstants.h"
#include "process/api/TamselBlockLayout.h"

#include <dlfcn.h>

#include <cmath>
#include <string>
#include <vector>

namespace tq_automixer_test
{
namespace
{

namespace L = TamselBlockLayout;
using A = cTamselMixer_ALG;

constexpr int kBlock = 64;
constexpr double kLoud = 0.5;   // channel 0
constexpr double kQuiet = 0.05; // channel 1, 20 dB below
constexpr int kFirstBuffer = 3; // the automixer's channels start at buffer record 3

template <class Alg> class AutomixerProcessTest : public TamselAlgorithmTest<Alg>
{
protected:
    static constexpr int N = TamselAlgorithmTest<Alg>::N;

    void SetUp() override
    {
        TamselAlgorithmTest<Alg>::SetUp();
        m_Module = ::dlopen(TQProcessPaths::NativeMixer(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_Module, nullptr) << ::dlerror();
        m_Process = reinterpret_cast<ZPAPI_1::ZTProcessFunc>(
            ::dlsym(m_Module, N == 32 ? "ProcessFunc32" : "ProcessFunc64"));
        ASSERT_NE(m_Process, nullptr);

        // Two connected channels in auto mode, group 0, weight 0 dB; the others have no name.
        for (int c = 0; c < 2; ++c)
        {
            this->Name(c, c == 0 ? "Lead" : "Room");
            Set(A::ChannelParam(A::kBlockMode, c), 1);
            Set(A::ChannelParam(A::kBlockWeight, c), 0);
            Set(A::ChannelParam(A::kBlockGroup, c), 0);
        }
        Set(A::kOn, 1);
        Set(A::kWeightingFrequency, 1000);
        Set(A::kAttack, 5);
        Set(A::kRelease, 100);
        Set(A::kLeak, -60);
        Set(A::kBypassTimeConstant, 10);
        // The engine gives the output offset before the automixer joins the processing, then the
        // host initialises it (zero states) and asks for the whole coefficient block, as its loader does.
        ASSERT_EQ(this->algorithm->SetPluginInfo_int32_t(TQTAMSEL::kSetPluginInfo_OutputOffset.GetCode(),
                                                         kFirstBuffer, 0),
                  0);
        this->algorithm->InitAlg(true);
        this->algorithm->UpdateDSPCoefs(true);
        ASSERT_EQ(this->host.Bank(this->host.ActiveBank())[size_t(L::FirstBuffer(N))], kFirstBuffer);
        ASSERT_EQ(this->host.Bank(this->host.ActiveBank())[size_t(L::On(N))], 1);

        m_Samples.assign(size_t(kFirstBuffer + N), std::vector<float>(kBlock, 0.0f));
        m_Buffers.resize(m_Samples.size());
        for (size_t b = 0; b < m_Samples.size(); ++b)
            m_Buffers[b] = ZPAPI_1::ZefraSoundBuf{m_Samples[b].data(), 1, 1, 0, 0};
    }
    void TearDown() override
    {
        if (m_Module != nullptr)
            ::dlclose(m_Module);
    }

    void Set(unsigned long index, double value) { this->algorithm->GetParams()[index].realWorld[0] = value; }

    // Blocks of two sines, 2 kHz on channel 0 and 3 kHz on channel 1, through the process function on
    // the host's active coefficient bank and its state block; the last block's inputs are kept.
    void Process(int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            for (int k = 0; k < kBlock; ++k, ++m_Time)
            {
                const double t = double(m_Time) / this->kSampleRate;
                In(0)[k] = Out(0)[k] = float(kLoud * std::sin(2 * M_PI * 2000 * t));
                In(1)[k] = Out(1)[k] = float(kQuiet * std::sin(2 * M_PI * 3000 * t));
            }
            int32_t result = -1;
            m_Process(m_Buffers.data(), int32_t(m_Buffers.size()), kBlock, m_Buffers.data(),
                      int32_t(m_Buffers.size()), &result,
                      reinterpret_cast<char*>(this->host.Bank(this->host.ActiveBank()).data()),
                      reinterpret_cast<char*>(this->host.States().data()), nullptr, nullptr);
            ASSERT_EQ(result, kBlock);
        }
    }
    float* In(int c) { return m_Inputs[c]; }
    float* Out(int c) { return m_Samples[size_t(kFirstBuffer + c)].data(); }

    // One meter pass as the display update runs it: the read trigger's update.
    void Poll(int meterMode)
    {
        Set(A::kMeterMode, meterMode);
        const unsigned long trigger = A::ChannelParam(A::kBlockActivity, 0);
        this->algorithm->SetParamToUpdateFlag(trigger, 1);
        this->host.ClearCalls();
        this->algorithm->UpdateDisplay(trigger);
        EXPECT_EQ(this->host.CallsOf(1).size(), 1u) << "one stand-by execution per pass";
        EXPECT_EQ(this->host.LiveHeaders(), 0u);
    }
    double Meter(int block, int c) { return this->Value(A::ChannelParam(block, c)); }
    static double Db(double linear) { return 20 * std::log10(std::max(linear, 0.00001)); }

    void* m_Module = nullptr;
    ZPAPI_1::ZTProcessFunc m_Process = nullptr;
    std::vector<std::vector<float>> m_Samples;
    std::vector<ZPAPI_1::ZefraSoundBuf> m_Buffers;
    float m_Inputs[2][kBlock] = {};
    long m_Time = 0;
};

typedef ::testing::Types<cTamselMixer_TMX4, cTamselMixer_TMX8> Variants;
TYPED_TEST_SUITE(AutomixerProcessTest, Variants);

TYPED_TEST(AutomixerProcessTest, TheLouderChannelGetsTheHigherGainAndTheMetersReadTheStateBlock)
{
    constexpr int N = TestFixture::N;
    this->Process(375); // half a second at 48 kHz
    if (this->HasFatalFailure())
        return;

    const double loudGain = this->State(L::AppliedGain(N, 0));
    const double quietGain = this->State(L::AppliedGain(N, 1));
    EXPECT_GT(loudGain, 0.7);
    EXPECT_LT(quietGain, 0.3);
    EXPECT_GT(loudGain, 4 * quietGain) << "20 dB louder";
    EXPECT_LE(loudGain, 1.0);
    EXPECT_GE(quietGain, 0.0);
    // Each output sample is its input times the gain the process applied to it; the last one's is in
    // the state block. Channels without a name pass silence on.
    for (int c = 0; c < 2; ++c)
    {
        const int last = kBlock - 1;
        ASSERT_NE(this->In(c)[last], 0.0f);
        EXPECT_FLOAT_EQ(this->Out(c)[last], this->In(c)[last] * float(this->State(L::AppliedGain(N, c))))
            << c;
        for (int k = 0; k < kBlock; ++k)
            EXPECT_LE(std::fabs(this->Out(c)[k]), std::fabs(this->In(c)[k])) << c << " " << k;
    }
    for (int c = 2; c < N; ++c)
        EXPECT_EQ(this->Out(c)[kBlock - 1], 0.0f) << c;
    // The buffer records before the automixer's first one are not touched.
    for (int b = 0; b < kFirstBuffer; ++b)
        EXPECT_EQ(this->m_Samples[size_t(b)][kBlock - 1], 0.0f) << b;

    // Meter mode 1: gains, activity and input peaks, the peaks exchanged with zeros.
    const double inputPeak[2] = {this->State(L::InputPeak(N, 0)), this->State(L::InputPeak(N, 1))};
    const double outputPeak[2] = {this->State(L::OutputPeak(N, 0)), this->State(L::OutputPeak(N, 1))};
    EXPECT_NEAR(inputPeak[0], kLoud, 0.01);
    EXPECT_NEAR(inputPeak[1], kQuiet, 0.001);
    this->Poll(1);
    for (int c = 0; c < 2; ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_NEAR(this->Meter(A::kBlockGain, c), TestFixture::Db(this->State(L::AppliedGain(N, c))), 1e-4);
        EXPECT_NEAR(this->Meter(A::kBlockInputPeak, c), TestFixture::Db(inputPeak[c]), 1e-4);
        EXPECT_EQ(this->Meter(A::kBlockActivity, c), 1) << "the envelope is above the leak";
        EXPECT_EQ(this->State(L::InputPeak(N, c)), 0.0);
        EXPECT_EQ(this->State(L::OutputPeak(N, c)), outputPeak[c]) << "not read in mode 1";
    }
    EXPECT_GT(this->Meter(A::kBlockGain, 0), this->Meter(A::kBlockGain, 1));
    EXPECT_EQ(this->Meter(A::kBlockActivity, 2), 0) << "a silent channel";

    // More audio, then meter mode 2: the output peaks since the last clear, and the gain meters of
    // block 8 are left as they were.
    const double gainMeter = this->Meter(A::kBlockGainMeter, 0);
    this->Process(20);
    const double newOutputPeak[2] = {this->State(L::OutputPeak(N, 0)), this->State(L::OutputPeak(N, 1))};
    EXPECT_NEAR(newOutputPeak[0], kLoud * loudGain, 0.05);
    EXPECT_LT(newOutputPeak[1], newOutputPeak[0]);
    this->Poll(2);
    for (int c = 0; c < 2; ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_NEAR(this->Meter(A::kBlockOutputPeak, c), TestFixture::Db(newOutputPeak[c]), 1e-4);
        EXPECT_NEAR(this->Meter(A::kBlockGain, c), TestFixture::Db(this->State(L::AppliedGain(N, c))), 1e-4);
        EXPECT_EQ(this->State(L::OutputPeak(N, c)), 0.0);
    }
    EXPECT_EQ(this->Meter(A::kBlockGainMeter, 0), gainMeter);

    // Switched off: the on word goes to the bank at once and the process leaves audio and states
    // alone; the meters show their state-0 values without a read.
    this->Change(A::kOn, 0);
    const std::vector<int32_t> states = this->host.States();
    this->Process(2);
    EXPECT_EQ(this->host.States(), states);
    EXPECT_EQ(this->Out(0)[kBlock - 1], this->In(0)[kBlock - 1]);
    const unsigned long trigger = A::ChannelParam(A::kBlockActivity, 0);
    this->algorithm->SetParamToUpdateFlag(trigger, 1);
    this->host.ClearCalls();
    this->algorithm->UpdateDisplay(trigger);
    EXPECT_TRUE(this->host.CallsOf(1).empty());
    EXPECT_EQ(this->Meter(A::kBlockActivity, 0), 0);
}

} // namespace
} // namespace tq_automixer_test
