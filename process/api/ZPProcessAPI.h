// The plain records of the plug-in process API that cross between the host, the plug-ins and the
// process libraries, and the form of a process function. Compiled into both sides, native and i386.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Entry points of a process library: unmangled and visible although the build hides symbols.
#define ZP_PROCESS_EXPORT extern "C" __attribute__((visibility("default")))

namespace ZPAPI_1
{

// The stored value of a four-character code, read in the usual big-endian way ('LMEM').
constexpr uint32_t MakeFourCC(char a, char b, char c, char d)
{
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}

constexpr uint32_t X_SPACE_4CC = MakeFourCC('X', 'M', 'E', 'M');
constexpr uint32_t Y_SPACE_4CC = MakeFourCC('Y', 'M', 'E', 'M');
constexpr uint32_t L_SPACE_4CC = MakeFourCC('L', 'M', 'E', 'M');
constexpr uint32_t E_SPACE_4CC = MakeFourCC('E', 'M', 'E', 'M');
constexpr uint32_t UNDEFINED_SPACE_4CC = MakeFourCC('?', '?', '?', '?');

// One channel's buffer in a block: sample k is at fData[k * fStride].
struct ZefraSoundBuf
{
    float* fData;
    int32_t fStride;
    int32_t fCount; // 1 for every channel the host sets up
    int32_t fReserved1;
    int32_t fReserved2;
};

// One external buffer of a process unit; the entries of a unit are contiguous, in request order.
struct ExternStruct
{
    void* pData;  // null when the size is 0
    int32_t size; // bytes
    int32_t offset;
    int32_t reserved;
};

// Shell information of a block. The constructor sets the defaults; the processing chain fills the
// per-block words before each call. Process modules copy it whole and touch only the side-chain count.
struct sNativeShellInfo
{
    int32_t fElementID;          // word 0: identifier of the processing element
    int32_t fWords1To2[2];       // words 1, 2
    int32_t fWord3;              // word 3: -1 per block
    int32_t fStreamTimeWords[2]; // words 4, 5: the stream's sample time when it carries one, else -1
    int32_t fSampleTime;         // word 6
    int32_t fBlockSize;          // word 7: samples in the block
    int32_t fWords8To9[2];       // words 8, 9
    int32_t fSideChainChannels;  // word 10: side-chain channel count, 0 without a side-chain source
    int32_t fWord11;             // word 11
    int32_t fWords12To13[2];     // words 12, 13
    int32_t fStreamFlagBit1;     // word 14
    int32_t fStreamMode;         // word 15
    int32_t fWord16;             // word 16
    int32_t fWord17;             // word 17
    int32_t fWords18To19[2];     // words 18, 19
    float fWords20To21[2];       // words 20, 21
    int32_t fWords22To24[3];     // words 22 to 24
    int32_t fWords25To26[2];     // words 25, 26
    int32_t fWords27To28[2];     // words 27, 28
    void* fMIDIEvents;           // word 29: the block's MIDI events (28-byte records)
    int32_t fNumMIDIEvents;      // word 30: at most 100

    sNativeShellInfo()
        : fElementID(0), fWords1To2{0, 0}, fWord3(0), fStreamTimeWords{-1, -1}, fSampleTime(0),
          fBlockSize(0), fWords8To9{0, 0}, fSideChainChannels(0), fWord11(0), fWords12To13{-1, -1},
          fStreamFlagBit1(0), fStreamMode(0), fWord16(1), fWord17(0), fWords18To19{0, 0},
          fWords20To21{4.0f, 4.0f}, fWords22To24{0, 0, 0}, fWords25To26{-1, -1}, fWords27To28{0, 0},
          fMIDIEvents(nullptr), fNumMIDIEvents(0)
    {
    }
};

// A request to read or write a range of a unit's process memory, chained into lists.
struct BUFFER_HEADER
{
    int32_t* data;
    BUFFER_HEADER* next;
    int32_t memorySpace; // 0 states, 1 coefficients, 2 program code, 100-1299 an external buffer
    int32_t accessMode;  // 0 write, 1 read, 2 read and write (exchange), 4 fill with one value
    int32_t switchFlag;  // 1 on a coefficient write that asks for a bank switch
    long allocationID;
    long externalIndex;
    int32_t offset; // first word addressed
    int32_t count;  // number of 32-bit words
};

// Description of one external buffer, as a plug-in requests it and the host returns it.
struct sEXT_BUFF
{
    uint32_t MemSpace; // X_SPACE_4CC, Y_SPACE_4CC, L_SPACE_4CC, E_SPACE_4CC or UNDEFINED_SPACE_4CC
    int32_t Count;     // 32-bit words (per half for 'LMEM')
    int32_t Flags;     // bit 0 cyclic, bit 1 in DRAM
    int32_t Offset;
    long refCon;   // index in the unit's ExternStruct table after allocation
    long localOfs; // byte distance from the ExternStruct table to the buffer; -1 when empty
    int32_t lNumAccessesPerSample;
    int32_t lNumWaitStates;
    int32_t memAlign;
};

// The common process form: every process entry and every chainer table routine has it.
// Argument 6 is a result word preset to 0 by the caller.
typedef void (*ZTProcessFunc)(ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples,
                              ZefraSoundBuf* outputs, int32_t numOutputs, int32_t* result, char* coefficients,
                              char* states, ExternStruct* externs, sNativeShellInfo* shellInfo);

// The optional allocation and deallocation companions of a process function.
typedef int (*ZTProcessCompanionFunc)(int, int, char* coefficients, char* states, ExternStruct* externs,
                                      sNativeShellInfo* shellInfo);

#if defined(__i386__)
// The DSP servers exchange these records with the i386 modules byte for byte.
static_assert(sizeof(ZefraSoundBuf) == 20, "i386 ZefraSoundBuf layout");
static_assert(sizeof(ExternStruct) == 16, "i386 ExternStruct layout");
static_assert(offsetof(ExternStruct, size) == 4, "i386 ExternStruct layout");
static_assert(sizeof(sNativeShellInfo) == 124, "i386 sNativeShellInfo layout");
static_assert(offsetof(sNativeShellInfo, fSideChainChannels) == 40, "i386 sNativeShellInfo layout");
static_assert(offsetof(sNativeShellInfo, fWords20To21) == 80, "i386 sNativeShellInfo layout");
static_assert(offsetof(sNativeShellInfo, fMIDIEvents) == 116, "i386 sNativeShellInfo layout");
static_assert(offsetof(sNativeShellInfo, fNumMIDIEvents) == 120, "i386 sNativeShellInfo layout");
static_assert(sizeof(BUFFER_HEADER) == 36, "i386 BUFFER_HEADER layout");
static_assert(offsetof(BUFFER_HEADER, allocationID) == 20, "i386 BUFFER_HEADER layout");
static_assert(offsetof(BUFFER_HEADER, count) == 32, "i386 BUFFER_HEADER layout");
static_assert(sizeof(sEXT_BUFF) == 36, "i386 sEXT_BUFF layout");
static_assert(offsetof(sEXT_BUFF, refCon) == 16, "i386 sEXT_BUFF layout");
static_assert(offsetof(sEXT_BUFF, memAlign) == 32, "i386 sEXT_BUFF layout");
#elif defined(__x86_64__)
static_assert(sizeof(ZefraSoundBuf) == 24, "x86_64 ZefraSoundBuf layout");
static_assert(sizeof(ExternStruct) == 24, "x86_64 ExternStruct layout");
static_assert(offsetof(sNativeShellInfo, fSideChainChannels) == 40, "x86_64 sNativeShellInfo layout");
static_assert(sizeof(BUFFER_HEADER) == 56, "x86_64 BUFFER_HEADER layout");
static_assert(sizeof(sEXT_BUFF) == 48, "x86_64 sEXT_BUFF layout");
#endif

} // namespace ZPAPI_1
