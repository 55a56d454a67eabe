// Word layout of the automixer's coefficient and state blocks, shared by the automixer plug-in
// that writes them and the automixer process that reads them. N is the channel count (32 or 64),
// three groups. Words are 4 bytes: byte offset = word * 4. All words are floats except the two
// integer coefficient words (first buffer, on).
#pragma once

namespace TamselBlockLayout
{

constexpr int kGroups = 3;

// Coefficient block, 6N + 9 words.
constexpr int SumGain(int /*n*/, int c)
{
    return c;
}
constexpr int Weight(int n, int g, int c)
{
    return n + g * n + c;
}
constexpr int BypassTarget(int n, int c)
{
    return 4 * n + c;
}
constexpr int MuteTarget(int n, int c)
{
    return 5 * n + c;
}
constexpr int FilterA(int n)
{
    return 6 * n;
}
constexpr int FilterM(int n)
{
    return 6 * n + 1;
}
constexpr int FilterD(int n)
{
    return 6 * n + 2;
}
constexpr int Leak(int n)
{
    return 6 * n + 3;
}
constexpr int Attack(int n)
{
    return 6 * n + 4;
}
constexpr int Release(int n)
{
    return 6 * n + 5;
}
constexpr int Glide(int n)
{
    return 6 * n + 6;
}
constexpr int FirstBuffer(int n)
{
    return 6 * n + 7;
} // int
constexpr int On(int n)
{
    return 6 * n + 8;
} // int
constexpr int CoefficientWords(int n)
{
    return 6 * n + 9;
}

// State block, 7N + 3 words.
constexpr int FilterMemory(int /*n*/, int c)
{
    return c;
}
constexpr int Envelope(int n, int c)
{
    return n + c;
}
constexpr int AppliedGain(int n, int c)
{
    return 2 * n + c;
}
constexpr int BypassGlide(int n, int c)
{
    return 3 * n + c;
}
constexpr int MuteGlide(int n, int c)
{
    return 4 * n + c;
}
constexpr int InputPeak(int n, int c)
{
    return 5 * n + c;
}
constexpr int OutputPeak(int n, int c)
{
    return 6 * n + c;
}
constexpr int GroupLevel(int n, int g)
{
    return 7 * n + g;
}
constexpr int StateWords(int n)
{
    return 7 * n + kGroups;
}

static_assert(CoefficientWords(32) == 201 && StateWords(32) == 227, "TMX4 block sizes");
static_assert(CoefficientWords(64) == 393 && StateWords(64) == 451, "TMX8 block sizes");
static_assert(4 * FirstBuffer(64) == 1564 && 4 * GroupLevel(64, 0) == 1792, "TMX8 byte offsets");

} // namespace TamselBlockLayout
