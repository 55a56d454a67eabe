// The chainer runner: walks a rack's processing table once over a block, or in chunks through an
// I/O buffer table whose internal rows ping-pong between two buffers, one chunk of delay apart.
#include "process/chainer/ChainerExports.h"
#include "process/chainer/ChainerMemory.h"
#include "process/common/CZefraDenormalizer.h"
#include "process/common/ZUProcessMemory.h"

#include <string.h>

using namespace ZPAPI_1;
using namespace ChainerMemory;
namespace M = ZUProcessMemory;

namespace
{

int32_t CoefficientWord(const char* coefficients, int word)
{
    return M::ReadInt(coefficients, 4 * size_t(word));
}

// The selector word of the ping-pong pair, read as 0 or 1 whatever the word holds.
int PingPongSelector(const char* states)
{
    return M::ReadInt(states, kStateSelector) != 0 ? 1 : 0;
}

void* ExternBuffer(const ExternStruct* externs, int32_t element)
{
    return externs[element].pData;
}

void* InternalBuffer(const char* states, const ExternStruct* externs, int which)
{
    return ExternBuffer(externs, M::ReadInt(states, kStateInternalBuffer0Element + 4 * size_t(which)));
}

const char* ProcessTable(const char* coefficients, const ExternStruct* externs)
{
    return static_cast<const char*>(
        ExternBuffer(externs, CoefficientWord(coefficients, kWordTableElement) + 1));
}

// Record number index of a buffer array, computed without arithmetic on a null array.
ZefraSoundBuf* Record(ZefraSoundBuf* array, int32_t index)
{
    return array != nullptr ? array + index : nullptr;
}

float* OffsetFloats(float* p, intptr_t bytes)
{
    return reinterpret_cast<float*>(reinterpret_cast<uintptr_t>(p) + uintptr_t(bytes));
}

// The entries of a rack's usual table (a few stages and eight slots), whose lines are asked for
// before any is read.
constexpr size_t kPrefetchEntries = 16;

// Asks for the line at p when there is one: a prefetch of a null pointer still walks the page
// tables for nothing and holds one of the few outstanding misses the core has.
void PrefetchSome(const void* p)
{
    if (p != nullptr)
        M::Prefetch(p);
}

// A rack's blocks come a period apart, and by then the rest of the machine had the caches: the
// lines each entry's call reads first are asked for ahead of it, so that they arrive while the
// entries before it run. At the start of the walk: every entry's bank selector (a word of its unit's
// memory object, which nothing else of the call reads), coefficient banks (the selector is not read
// for it; an entry with one bank names it twice), state block and extern table.
void PrefetchTable(const char* table)
{
    // The lines of the first entries themselves first, all at once: reading them one after the other
    // for their targets would wait for each in turn.
    const size_t lines = (kPrefetchEntries * kEntrySize + 63) / 64;
    for (size_t line = 0; line < lines; ++line)
        M::Prefetch(table + 64 * line);
    const char* entry = table;
    for (int counter = 0; counter < kMaxEntries; ++counter, entry += kEntrySize)
    {
        if (M::ReadPointer(entry, kEntryFunction) == nullptr)
            return;
        PrefetchSome(M::ReadPointer(entry, kEntrySelector));
        const void* bank0 = M::ReadPointer(entry, kEntryCoefficientBank0);
        const void* bank1 = M::ReadPointer(entry, kEntryCoefficientBank0 + 8);
        PrefetchSome(bank0);
        if (bank1 != bank0)
            PrefetchSome(bank1);
        PrefetchSome(M::ReadPointer(entry, kEntryStates));
        PrefetchSome(M::ReadPointer(entry, kEntryExterns));
    }
}

// One entry ahead, what those lines lead to: the first input and output records and, for a wrapped
// function, its own state block.
void PrefetchEntry(const char* entry, const ZefraSoundBuf* buffers)
{
    const ZTProcessFunc function = reinterpret_cast<ZTProcessFunc>(M::ReadPointer(entry, kEntryFunction));
    if (function == nullptr)
        return;
    if (buffers != nullptr)
    {
        M::Prefetch(buffers + M::ReadInt(entry, kEntryInputIndex));
        M::Prefetch(buffers + M::ReadInt(entry, kEntryOutputIndex));
    }
    const char* states = static_cast<const char*>(M::ReadPointer(entry, kEntryStates));
    if (function == &WrapperUtilityFunc && states != nullptr)
        PrefetchSome(M::ReadPointer(states, kWrapperStates));
}

void WalkTable(const char* table, ZefraSoundBuf* buffers, int32_t numSamples, int32_t* scratch,
               sNativeShellInfo* shellCopy)
{
    PrefetchTable(table);
    const char* entry = table;
    for (int counter = 0; counter < kMaxEntries; ++counter, entry += kEntrySize)
    {
        // A null function ends the table; in a 64-bit build that is all 8 bytes zero.
        ZTProcessFunc function = reinterpret_cast<ZTProcessFunc>(M::ReadPointer(entry, kEntryFunction));
        if (function == nullptr)
            return;
        if (counter + 1 < kMaxEntries)
            PrefetchEntry(entry + kEntrySize, buffers);
        shellCopy->fSideChainChannels = M::ReadInt(entry, kEntrySideChainCount);
        const int32_t* selector = static_cast<const int32_t*>(M::ReadPointer(entry, kEntrySelector));
        // The host switches a unit's bank from the control side while blocks run: the selector word
        // is read once, atomically, and the bank it names was written before the switch.
        const int bank = (selector != nullptr && __atomic_load_n(selector, __ATOMIC_ACQUIRE) != 0) ? 1 : 0;
        char* bankCoefficients =
            static_cast<char*>(M::ReadPointer(entry, kEntryCoefficientBank0 + 8 * size_t(bank)));
        function(Record(buffers, M::ReadInt(entry, kEntryInputIndex)), M::ReadInt(entry, kEntryInputCount),
                 numSamples, Record(buffers, M::ReadInt(entry, kEntryOutputIndex)),
                 M::ReadInt(entry, kEntryOutputCount), scratch, bankCoefficients,
                 static_cast<char*>(M::ReadPointer(entry, kEntryStates)),
                 static_cast<ExternStruct*>(M::ReadPointer(entry, kEntryExterns)), shellCopy);
    }
}

sNativeShellInfo CopyOfShellInfo(const sNativeShellInfo* shellInfo)
{
    return shellInfo != nullptr ? *shellInfo : sNativeShellInfo();
}

// The record a row gets when the caller has no array to copy it from.
ZefraSoundBuf EmptyRecord()
{
    ZefraSoundBuf record;
    memset(&record, 0, sizeof record);
    record.fStride = 1;
    record.fCount = 1;
    return record;
}

void CopyRows(ZefraSoundBuf* rows, int32_t numRows, const ZefraSoundBuf* source, int32_t numSource)
{
    for (int32_t i = 0; i < numRows; ++i)
        rows[i] = (source != nullptr && numSource > 0) ? source[i % numSource] : EmptyRecord();
}

void AdvanceRows(ZefraSoundBuf* rows, int32_t numRows, intptr_t bytesPerStride, int32_t chunk)
{
    for (int32_t i = 0; i < numRows; ++i)
        if (rows[i].fData != nullptr)
            rows[i].fData = OffsetFloats(rows[i].fData, intptr_t(rows[i].fStride) * chunk * bytesPerStride);
}

void ShiftRows(ZefraSoundBuf* rows, int32_t numRows, intptr_t delta)
{
    for (int32_t i = 0; i < numRows; ++i)
        if (rows[i].fData != nullptr)
            rows[i].fData = OffsetFloats(rows[i].fData, delta);
}

} // namespace

TQ_CHAINER_ENTRY(MixerChainerProc)
{
    if (result != nullptr)
        *result = numSamples;
#ifndef TQ_CHAINER_NO_DENORMAL_GUARD
    CZefraDenormalizer guard;
#endif
    sNativeShellInfo shellCopy = CopyOfShellInfo(shellInfo);
    int32_t scratch = 0;
    WalkTable(ProcessTable(coefficients, externs), inputs, numSamples, &scratch, &shellCopy);
}

TQ_CHAINER_ENTRY(MixerChainerProcDefiningIOTable)
{
    if (result != nullptr)
        *result = numSamples;
    Chainer_PrepareIOBuffers(inputs, numInputs, numSamples, outputs, numOutputs, result, coefficients, states,
                             externs, shellInfo);
    int32_t scratch = 0;
    sNativeShellInfo shellCopy = CopyOfShellInfo(shellInfo);
    if (numSamples <= 0)
        return;
    // A chunk size that is not positive would never finish the block: run it whole instead.
    int32_t chunkSize = CoefficientWord(coefficients, kWordChunkSize);
    if (chunkSize <= 0)
        chunkSize = numSamples;
    int32_t remaining = numSamples;
    for (;;)
    {
        const int32_t chunk = chunkSize < remaining ? chunkSize : remaining;
        ZefraSoundBuf* ioTable = static_cast<ZefraSoundBuf*>(M::ReadPointer(states, kStateIOTable));
        WalkTable(ProcessTable(coefficients, externs), ioTable, chunk, &scratch, &shellCopy);
        remaining -= chunk;
        if (remaining <= 0)
            return;
        Chainer_AdvanceIOBuffers(inputs, numInputs, chunk, outputs, numOutputs, &scratch, coefficients,
                                 states, externs, shellInfo);
    }
}

TQ_CHAINER_ENTRY(Chainer_PrepareIOBuffers)
{
    ZefraSoundBuf* rows =
        static_cast<ZefraSoundBuf*>(ExternBuffer(externs, M::ReadInt(states, kStateIOTableElement)));
    M::WritePointer(states, kStateIOTable, rows);

    const int b = PingPongSelector(states);
    float* readBuffer = static_cast<float*>(InternalBuffer(states, externs, b));
    float* writeBuffer = static_cast<float*>(InternalBuffer(states, externs, 1 - b));
    M::WriteInt(states, kStateSelector, 1 - b);

    const int32_t numIn = CoefficientWord(coefficients, kWordInputRows);
    const int32_t numOut = CoefficientWord(coefficients, kWordOutputRows);
    const int32_t numRead = CoefficientWord(coefficients, kWordInternalReadRows);
    const int32_t numWrite = CoefficientWord(coefficients, kWordInternalWriteRows);
    if (numIn > 0)
        CopyRows(rows, numIn, inputs, numInputs);
    ZefraSoundBuf* row = rows + (numIn > 0 ? numIn : 0);
    if (numOut > 0)
        CopyRows(row, numOut, outputs, numOutputs);
    row += numOut > 0 ? numOut : 0;
    int offsetWord = kWordRowOffsets;
    for (int32_t i = 0; i < numRead; ++i, ++row, ++offsetWord)
    {
        row->fData = OffsetFloats(readBuffer, intptr_t(CoefficientWord(coefficients, offsetWord)) * 4);
        row->fStride = 1;
        row->fCount = 1;
    }
    offsetWord = kWordRowOffsets + (numRead > 0 ? numRead : 0);
    for (int32_t i = 0; i < numWrite; ++i, ++row, ++offsetWord)
    {
        row->fData = OffsetFloats(writeBuffer, intptr_t(CoefficientWord(coefficients, offsetWord)) * 4);
        row->fStride = 1;
        row->fCount = 1;
    }
}

TQ_CHAINER_ENTRY(Chainer_AdvanceIOBuffers)
{
    const int b = PingPongSelector(states);
    const intptr_t delta = intptr_t(reinterpret_cast<uintptr_t>(InternalBuffer(states, externs, b)) -
                                    reinterpret_cast<uintptr_t>(InternalBuffer(states, externs, 1 - b)));
    M::WriteInt(states, kStateSelector, 1 - b);

    const int32_t chunk = numSamples;
    const int32_t numIn = CoefficientWord(coefficients, kWordInputRows);
    const int32_t numOut = CoefficientWord(coefficients, kWordOutputRows);
    const int32_t numRead = CoefficientWord(coefficients, kWordInternalReadRows);
    const int32_t numWrite = CoefficientWord(coefficients, kWordInternalWriteRows);
    ZefraSoundBuf* row = static_cast<ZefraSoundBuf*>(M::ReadPointer(states, kStateIOTable));
    const int32_t numIO = (numIn > 0 ? numIn : 0) + (numOut > 0 ? numOut : 0);
    AdvanceRows(row, numIO, sizeof(float), chunk);
    row += numIO;
    ShiftRows(row, numRead, delta);
    row += numRead > 0 ? numRead : 0;
    ShiftRows(row, numWrite, -delta);
}

TQ_CHAINER_ENTRY(Chainer_AdjustMatrixB)
{
    M::WritePointer(states, kStateIOTable, ExternBuffer(externs, M::ReadInt(states, kStateIOTableElement)));
    const int32_t blockLength = numSamples;
    const int32_t chunkLength = CoefficientWord(coefficients, kWordChunkSize);
    if (blockLength < 0 || chunkLength - blockLength <= 0)
        return;
    const int32_t k = chunkLength - blockLength;
    const int b = PingPongSelector(states);
    float* a = static_cast<float*>(InternalBuffer(states, externs, b));
    const float* other = static_cast<const float*>(InternalBuffer(states, externs, 1 - b));
    const int32_t numRead = CoefficientWord(coefficients, kWordInternalReadRows);
    const int32_t numWrite = CoefficientWord(coefficients, kWordInternalWriteRows);
    // The internal-write offsets follow the internal-read ones, as the I/O table lays them out.
    const int firstWriteOffset = kWordRowOffsets + (numRead > 0 ? numRead : 0);
    for (int32_t i = 0; i < numWrite; ++i)
    {
        const int32_t o = CoefficientWord(coefficients, firstWriteOffset + i);
        memmove(a + o + k, a + o, size_t(blockLength) * sizeof(float));
        memcpy(a + o, other + o + blockLength, size_t(k) * sizeof(float));
    }
}
