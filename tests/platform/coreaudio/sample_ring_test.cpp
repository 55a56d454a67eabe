// The virtual devices' sample ring: order through wraps, drops and growth, and silence that takes no
// memory until a sound has passed.
#include "platform/coreaudio/HALSampleRing.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace
{

using tq_coreaudio::HALSampleRing;

std::vector<float> Ramp(float from, size_t count)
{
    std::vector<float> v(count);
    for (size_t k = 0; k < count; ++k)
        v[k] = from + float(k);
    return v;
}

std::vector<float> PopAll(HALSampleRing& ring)
{
    std::vector<float> out(ring.Size());
    EXPECT_EQ(ring.Pop(out.data(), out.size()), out.size());
    return out;
}

TEST(HALSampleRing, KeepsTheNewestInOrderThroughWrapsDropsAndGrowth)
{
    HALSampleRing ring;
    const std::vector<float> none = Ramp(1, 4);
    ring.Push(none.data(), none.size()); // no storage yet: nothing kept
    EXPECT_EQ(ring.Size(), 0u);

    ring.Reserve(10);
    ring.Push(Ramp(1, 7).data(), 7);
    float three[3];
    ASSERT_EQ(ring.Pop(three, 3), 3u);
    EXPECT_EQ(three[0], 1.0f);
    ring.Push(Ramp(8, 9).data(), 9); // 4..16 is 13: the oldest three go
    EXPECT_EQ(ring.Size(), 10u);
    ring.Reserve(4); // smaller: kept as it is
    EXPECT_EQ(ring.Capacity(), 10u);
    ring.Reserve(5000); // grows across pages, what it held (wrapped) stays in order
    EXPECT_EQ(ring.Capacity(), 5000u);
    EXPECT_EQ(PopAll(ring), Ramp(7, 10));

    ring.Push(Ramp(0, 12000).data(), 12000); // more than it holds: the last 5000
    EXPECT_EQ(PopAll(ring), Ramp(7000, 5000));
    ring.Push(Ramp(0, 3).data(), 3);
    ring.Drop(2);
    EXPECT_EQ(PopAll(ring), Ramp(2, 1));
    EXPECT_EQ(ring.Pop(three, 3), 0u);
}

size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

uint32_t Bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// A ring kept full of silence (an output nobody reads) holds none of its 16 MB; what was once
// sound stays resident and is silenced when silence follows; -0.0 and tiny values are sound.
TEST(HALSampleRing, SilenceTakesNoMemoryUntilASoundHasPassed)
{
    const size_t kSamples = size_t(4) << 20;
    const std::vector<float> silence(65536, 0.0f);
    HALSampleRing ring;
    const size_t before = ResidentBytes();
    ring.Reserve(kSamples);
    for (size_t pushed = 0; pushed < 2 * kSamples; pushed += silence.size())
        ring.Push(silence.data(), silence.size());
    EXPECT_EQ(ring.Size(), kSamples);
    std::vector<float> out(silence.size(), 1.0f);
    ASSERT_EQ(ring.Pop(out.data(), out.size()), out.size());
    EXPECT_EQ(out, silence);
    const size_t idle = ResidentBytes();
    EXPECT_LT(idle, before + (size_t(2) << 20)) << "silence made " << idle - before << " bytes resident";

    // One block of sound into the full ring, then silence over it on the next round.
    std::vector<float> sound(silence.size(), 0.0f);
    sound[5] = -0.0f;
    sound[6] = 1e-30f;
    sound[40000] = 0.5f;
    ring.Push(sound.data(), sound.size());
    for (size_t pushed = 0; pushed + silence.size() < kSamples; pushed += silence.size())
        ring.Push(silence.data(), silence.size());
    ASSERT_EQ(ring.Pop(out.data(), out.size()), out.size());
    EXPECT_EQ(Bits(out[5]), Bits(-0.0f));
    EXPECT_EQ(out[6], 1e-30f);
    EXPECT_EQ(out[40000], 0.5f);
    ring.Push(silence.data(), silence.size());            // where the sound was, now silence
    EXPECT_LT(ResidentBytes(), idle + (size_t(2) << 20)); // the sound's pages alone
    const std::vector<float> rest = PopAll(ring);
    EXPECT_EQ(rest, std::vector<float>(rest.size(), 0.0f));
}

} // namespace
