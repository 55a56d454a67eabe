// Byte layouts of the chainer's own memory: the 68-byte process-table entry and the chainer's
// coefficient and state blocks, plus the one-chunk limit of the accumulating routines.
#pragma once

#include <stddef.h>

namespace ChainerMemory
{

// Process-table entry
constexpr size_t kEntrySize = 68;
constexpr size_t kEntryFunction = 0;
constexpr size_t kEntryCoefficientBank0 = 8;
constexpr size_t kEntrySelector = 24;
constexpr size_t kEntryStates = 32;
constexpr size_t kEntryExterns = 40;
constexpr size_t kEntryInputCount = 48;
constexpr size_t kEntrySideChainCount = 52;
constexpr size_t kEntryInputIndex = 56;
constexpr size_t kEntryOutputCount = 60;
constexpr size_t kEntryOutputIndex = 64;
constexpr int kMaxEntries = 100;

// Chainer coefficient block, 32-bit words
constexpr int kWordTableElement = 0; // extern element of the process table, minus one
constexpr int kWordChunkSize = 1;
constexpr int kWordInputRows = 2;
constexpr int kWordOutputRows = 3;
constexpr int kWordInternalReadRows = 4;
constexpr int kWordInternalWriteRows = 5;
constexpr int kWordRowOffsets = 6; // internal-read offsets, then internal-write offsets

// Chainer state block, byte offsets
constexpr size_t kStateIOTable = 0;
constexpr size_t kStateSelector = 8;
constexpr size_t kStateIOTableElement = 12;
constexpr size_t kStateInternalBuffer0Element = 16;

// WrapperUtilityFunc's state block: the wrapped function and its states, then the counts and the
// index list (inputs, outputs, and from the peak position on one float peak per output).
constexpr size_t kWrapperFunction = 0;
constexpr size_t kWrapperStates = 8;
constexpr size_t kWrapperInputCount = 16;
constexpr size_t kWrapperSideChainLimit = 20;
constexpr size_t kWrapperOutputCount = 24;
constexpr size_t kWrapperPeakPosition = 28; // in words of the index list; 0 or less: no peaks
constexpr size_t kWrapperIndexList = 32;
constexpr int kWrapperMaxRecords = 10; // inputs, and outputs, the routine passes on

// Accumulating routines keep one chunk of this many samples on the stack.
constexpr int kAccumulatorSamples = 512;

} // namespace ChainerMemory
