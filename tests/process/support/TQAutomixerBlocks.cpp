// The automixer block builder's word writes.
#include "tests/process/support/TQAutomixerBlocks.h"

#include <string.h>

// Both blocks start as all-zero words, sized 6N + 9 and 7N + 3. Floats go in and out as raw bits
// through memcpy, and the word index is not checked, so callers must keep channel and group
// numbers in range.
TQAutomixerBlocks::TQAutomixerBlocks(int numChannels)
    : fN(numChannels), fCoefficients(size_t(6 * numChannels + 9), 0u),
      fStates(size_t(7 * numChannels + 3), 0u)
{
}

void TQAutomixerBlocks::SetFilter(float a, float m, float d)
{
    SetC(6 * fN, a);
    SetC(6 * fN + 1, m);
    SetC(6 * fN + 2, d);
}

void TQAutomixerBlocks::SetC(int word, float v)
{
    memcpy(&fCoefficients[size_t(word)], &v, 4);
}

void TQAutomixerBlocks::SetS(int word, float v)
{
    memcpy(&fStates[size_t(word)], &v, 4);
}

float TQAutomixerBlocks::Get(const std::vector<uint32_t>& words, int word)
{
    float v;
    memcpy(&v, &words[size_t(word)], 4);
    return v;
}
