// The loopback device, stepped by the test, with a mixer path over a small matrix, for a chainer
// unit: one processing group runs it, and a 1 kHz sine on both device inputs streams through.
#pragma once

#include "audio/coreaudio/ZCTQCoreAudioDevice.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/audio/TQMixerRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Both device channels as fed and as they came out.
struct ShellStreamed
{
    std::vector<float> in[2], out[2];
};

class ShellLoopbackRig : public tq_test::TQLoopbackRig
{
public:
    static constexpr int kBlock = 256;

    // Use under ASSERT_NO_FATAL_FAILURE.
    void Open() { ASSERT_TRUE(TQLoopbackRig::Open(kBlock, true)); }

    // The unit in the first group, both device channels in and out, streaming.
    void Run(ZCNativeProcessMemoryAndFuncPtrs& unit)
    {
        ASSERT_EQ(0, path.connection->AddProcessUnit(&unit, 0));
        path.connection->AddInputChannel(-1);
        path.connection->AddOutputChannel(-1);
        ASSERT_EQ(0, device->SetStreaming(true));
    }

    // `blocks` blocks of the sine, continuing where the last call ended.
    ShellStreamed Stream(int blocks, float amplitude)
    {
        ShellStreamed s;
        std::vector<float> input(size_t(blocks) * kBlock * 2);
        for (size_t k = 0; k < size_t(blocks) * kBlock; ++k)
            for (int c = 0; c < 2; ++c)
            {
                const double phase = 2.0 * 3.14159265358979323846 * 1000.0 * double(m_Fed + k) / 48000.0 + c;
                input[2 * k + size_t(c)] = float(amplitude * std::sin(phase));
                s.in[c].push_back(input[2 * k + size_t(c)]);
            }
        m_Fed += size_t(blocks) * kBlock;
        EXPECT_TRUE(tq_coreaudio::FeedInput(loop, input));
        EXPECT_TRUE(tq_coreaudio::Step(loop, unsigned(blocks)));
        const std::vector<float> output = tq_coreaudio::TakeOutput(loop);
        EXPECT_EQ(output.size(), input.size());
        for (size_t k = 0; 2 * k + 1 < output.size(); ++k)
            for (int c = 0; c < 2; ++c)
                s.out[c].push_back(output[2 * k + size_t(c)]);
        return s;
    }

    // Samples of both channels that are not in[n - delay] x gain within the tolerance.
    static size_t Wrong(const ShellStreamed& s, size_t delay, double gain, double tolerance)
    {
        size_t wrong = 0;
        for (int c = 0; c < 2; ++c)
        {
            if (s.out[c].size() != s.in[c].size())
                return s.in[c].size();
            for (size_t n = 0; n < s.out[c].size(); ++n)
            {
                const double expected = n < delay ? 0.0 : double(s.in[c][n - delay]) * gain;
                if (std::fabs(double(s.out[c][n]) - expected) > tolerance)
                    ++wrong;
            }
        }
        return wrong;
    }

    static float Peak(const std::vector<float>& v, size_t from = 0)
    {
        float p = 0.0f;
        for (size_t n = from; n < v.size(); ++n)
            p = std::max(p, std::fabs(v[n]));
        return p;
    }

private:
    size_t m_Fed = 0;
};
