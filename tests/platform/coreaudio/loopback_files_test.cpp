// The loopback device's sample files: what the input file's reader refuses, and a program started
// with both files named, whose loopback plays the input over and over through a unit and keeps its
// latest output in the output file.
#include <CoreAudio/CoreAudio.h>

#include "platform/coreaudio/HALLoopbackFiles.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/platform/coreaudio/TQThroughUnit.h"
#include "tests/support/TQCommandLines.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

using namespace tq_coreaudio;

std::string Bytes(const std::vector<float>& samples)
{
    return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
}

TEST(LoopbackFilesTest, TheInputReaderTakesWholeFramesOfFiniteSamplesOnly)
{
    std::vector<float> samples;
    std::string error;
    ASSERT_TRUE(ParseLoopbackSamples(Bytes({0.5f, -0.25f, 16.0f, -16.0f}), 2, &samples, &error)) << error;
    EXPECT_EQ(samples, (std::vector<float>{0.5f, -0.25f, 16.0f, -16.0f}));

    const struct
    {
        std::string bytes;
        UInt32 channels;
    } refused[] = {
        {"", 2},
        {Bytes({0.5f, 0.5f, 0.5f}), 2},                                       // half a frame at the end
        {Bytes({0.5f}).substr(0, 3), 1},                                      // part of a sample
        {Bytes({0.5f, std::numeric_limits<float>::quiet_NaN()}), 2},          // not a number
        {Bytes({std::numeric_limits<float>::infinity(), 0.0f}), 2},           // infinite
        {Bytes({16.5f, 0.0f}), 2},                                            // beyond 16
        {Bytes({0.5f, 0.5f}), 0},                                             // no channels
        {std::string((kMaxLoopbackFrames + 1) * 2 * sizeof(float), '\0'), 2}, // too long
    };
    for (const auto& c : refused)
    {
        samples = {1.0f};
        error.clear();
        EXPECT_FALSE(ParseLoopbackSamples(c.bytes, c.channels, &samples, &error)) << c.bytes.size();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(samples, std::vector<float>{1.0f}) << "kept on a refusal";
    }
}

TEST(LoopbackFilesTest, TheInputPlaysOverAndOverAndTheLatestOutputIsInTheFile)
{
    tq_test::TQTempFolder folder;
    // 100 frames of a ramp, the right channel the left's negative.
    std::vector<float> ramp(200);
    for (size_t k = 0; k < 100; ++k)
    {
        ramp[2 * k] = float(k) / 100.0f;
        ramp[2 * k + 1] = -float(k) / 100.0f;
    }
    tq_test::WriteFile(folder / "in.raw", Bytes(ramp));
    setenv(kLoopbackInputVariable, (folder / "in.raw").c_str(), 1);
    setenv(kLoopbackOutputVariable, (folder / "out.raw").c_str(), 1);
    // The stand-in starts with this program's first hardware call.
    const AudioDeviceID loop = LoopbackDeviceID();
    unsetenv(kLoopbackInputVariable);
    unsetenv(kLoopbackOutputVariable);
    tq_test::Through through;
    AudioUnit unit = tq_test::OpenUnit(loop, through);
    ASSERT_EQ(AudioOutputUnitStart(unit), noErr);

    // Once the file holds its whole stretch of output, that stretch is the ramp twice as loud, going
    // on from wherever it starts.
    std::vector<float> out;
    ASSERT_TRUE(tq_test::Eventually(
        [&]
        {
            const std::string bytes = tq_test::ReadFile(folder / "out.raw");
            out.resize(bytes.size() / sizeof(float));
            std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
            return out.size() == HALLoopbackFiles::kOutputFrames * 2 && out[0] != 0.0f;
        }));
    EXPECT_EQ(AudioOutputUnitStop(unit), noErr);
    EXPECT_EQ(CloseComponent(unit), noErr);
    size_t phase = 0;
    while (phase < 100 && std::fabs(out[0] - 2.0f * ramp[2 * phase]) > 1e-6f)
        ++phase;
    ASSERT_LT(phase, 100u) << out[0];
    for (size_t k = 0; k < HALLoopbackFiles::kOutputFrames; ++k)
    {
        ASSERT_FLOAT_EQ(out[2 * k], 2.0f * ramp[2 * ((k + phase) % 100)]) << k;
        ASSERT_FLOAT_EQ(out[2 * k + 1], 2.0f * ramp[2 * ((k + phase) % 100) + 1]) << k;
    }
}

} // namespace
