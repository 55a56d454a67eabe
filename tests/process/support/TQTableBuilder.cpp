// The byte layout of one process-table entry.
#include "tests/process/support/TQTableBuilder.h"

// Turns one entry into script commands at byte index * 68 of the table block, so entry 2 starts at
// 136; an empty function name gives 17 zero words instead.
void TQTableBuilder::Write(TQRackScript& script, const std::string& table, size_t index,
                           const TQTableEntry& entry)
{
    const size_t base = index * kEntryBytes;
    if (entry.function.empty())
    {
        script.Words(table, base, std::vector<uint32_t>(kEntryBytes / 4, 0u));
        return;
    }
    script.Function(table, base + 0, entry.function);
    script.Pointer(table, base + 8, entry.bank0, entry.bank0Offset);
    script.Pointer(table, base + 16, entry.bank1, entry.bank1Offset);
    script.Pointer(table, base + 24, entry.selector, entry.selectorOffset);
    script.Pointer(table, base + 32, entry.states, entry.statesOffset);
    script.Pointer(table, base + 40, entry.externs, 0);
    // Five words follow six 8-byte pointers: 48 + 5 * 4 = 68, the entry size.
    script.Ints(table, base + 48,
                {entry.numInputs, entry.sideChain, entry.inputIndex, entry.numOutputs, entry.outputIndex});
}
