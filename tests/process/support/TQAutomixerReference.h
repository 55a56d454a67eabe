// A plain scalar statement of the automixer's per-sample steps, one channel at a time, in the
// single-precision form and order of operations the process must follow; the group sums follow
// the summation order of the build being checked. Runs with flush-to-zero and
// denormals-are-zero set, as the process does.
#pragma once

#include "tests/process/support/TQAutomixerBlocks.h"

#include <vector>

enum class TQGroupSumOrder
{
    kBlocksOfFour,  // (c0 + c1) + (c2 + c3) per block, blocks left to right (SSE build)
    kBlocksOfEight, // ((c0 + c2) + (c1 + c3)) + ((c4 + c6) + (c5 + c7)) per block (AVX build)
};

// Processes numSamples samples of every channel in place and updates the state words; does
// nothing when the on word is 0.
void TQAutomixerReference(TQGroupSumOrder order, const TQAutomixerBlocks& blocks,
                          std::vector<uint32_t>& states, std::vector<std::vector<float>>& channels,
                          int numSamples);
