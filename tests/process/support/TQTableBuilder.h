// Writes chainer process-table entries into a script block, 68 bytes each: the routine, two
// coefficient banks, the bank selector, states and externs as 8-byte pointer fields (high half
// zero), then the input count, side-chain count, input index, output count and output index.
#pragma once

#include "tests/process/support/TQRackScript.h"

struct TQTableEntry
{
    std::string function; // export name; empty for an all-zero (terminating) entry
    std::string bank0 = "-";
    size_t bank0Offset = 0;
    std::string bank1 = "-";
    size_t bank1Offset = 0;
    std::string selector = "-";
    size_t selectorOffset = 0;
    std::string states = "-";
    size_t statesOffset = 0;
    std::string externs = "-";
    int32_t numInputs = 0;
    int32_t sideChain = 0;
    int32_t inputIndex = 0;
    int32_t numOutputs = 0;
    int32_t outputIndex = 0;
};

class TQTableBuilder
{
public:
    static constexpr size_t kEntryBytes = 68;

    static size_t TableBytes(size_t numEntries) { return numEntries * kEntryBytes; }
    static void Write(TQRackScript& script, const std::string& table, size_t index,
                      const TQTableEntry& entry);
};
