// The chainer's AVX-512 table rows and peaks leave no vector register's upper half in use: the
// plug-ins that run after them are SSE code, which runs at about half speed while that state is
// dirty. The processor says which state is in use (XGETBV with ECX = 1), so no time is measured.
#include "process/chainer/AccumulatingCores.h"
#include "process/chainer/ShortRowCores.h"

#include <gtest/gtest.h>
#include <cpuid.h>

#include <vector>

namespace
{

#if defined(TQ_SHORT_ROWS_AVX512)
bool CanReadStateInUse()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid_max(0, nullptr) < 0xD)
        return false;
    __cpuid_count(0xD, 1, a, b, c, d);
    return (a & (1u << 2)) != 0;
}

// The AVX state (bit 2: the upper halves of ymm0-15) and the AVX-512 one (bit 6: the
// upper halves of zmm0-15) the processor holds as in use: the state SSE code pays for.
uint64_t UpperStateInUse()
{
    uint32_t lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return ((uint64_t(hi) << 32) | lo) & ((1u << 2) | (1u << 6));
}

void PutWord(std::vector<char>& block, int word, uint32_t value)
{
    memcpy(block.data() + 4 * word, &value, 4);
}

TEST(ShortRowsUpperState, TheTableRowsGiveTheUpperHalvesBack)
{
    if (!ShortRowCores::HaveAvx512() || !CanReadStateInUse())
        GTEST_SKIP() << "no AVX-512, or the processor does not tell its state in use";
    std::vector<float> x(64, 0.25f), y(64, 0.0f);
    ZPAPI_1::ZefraSoundBuf buffers[2] = {{x.data(), 1, 1, 0, 0}, {y.data(), 1, 1, 0, 0}};
    std::vector<char> gains(16, 0), copies(12, 0);
    const float two = 2.0f;
    uint32_t twoBits = 0;
    memcpy(&twoBits, &two, 4);
    PutWord(gains, 0, 1);
    PutWord(gains, 1, 0);
    PutWord(gains, 2, 1);
    PutWord(gains, 3, twoBits);
    PutWord(copies, 0, 1);
    PutWord(copies, 1, 1);
    PutWord(copies, 2, 0);

    ShortRowCores::GainTableAvx512(buffers, 64, gains.data(), false, false);
    EXPECT_EQ(UpperStateInUse(), 0u) << "after the gain table";
    EXPECT_EQ(y[63], 0.5f);
    ShortRowCores::CopyTableAvx512(buffers, 64, copies.data());
    EXPECT_EQ(UpperStateInUse(), 0u) << "after the copy table";
    EXPECT_EQ(x[0], 0.5f);
    y[40] = -3.0f;
    EXPECT_EQ(AccumulatingCores::ContiguousPeak(y.data(), 64, 0.0f), 3.0f);
    EXPECT_EQ(UpperStateInUse(), 0u) << "after a peak";
}
#endif

} // namespace
