// Parsing and running the DSP-server job script, one command per line.
#include "peers/dspserver/ZCDspJob.h"

#include <stdlib.h>
#include <string.h>
#include <xmmintrin.h>

#include <new>
#include <sstream>
#include <utility>

using namespace ZPAPI_1;

namespace
{

// Runs a text script that builds named memory blocks, fills them with words, pointers and records,
// calls exported functions on them and appends chosen bytes to an output. Run() splits each line
// into words, Execute() finds the command in kCommands and checks the word count, and the handler
// works through Allocate(), Find() and Address(). The handlers share the object table and the
// control word, so a line can use only what earlier lines have set up. Numbers must fill their
// whole word: 12 parses, 12x and empty text do not.
bool ParseNumber(const std::string& text, long long& value, int base = 0)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = strtoll(text.c_str(), &end, base);
    return end != nullptr && *end == '\0';
}

bool ParseWord(const std::string& text, uint32_t& value)
{
    long long v = 0;
    // Base 16 takes the digits with or without 0x. The range test refuses 100000000, one past the
    // largest word, and also overflowing text, which strtoll clamps to its limits.
    if (!ParseNumber(text, v, 16) || v < 0 || v > 0xffffffffLL)
        return false;
    value = uint32_t(v);
    return true;
}

void AppendBytes(std::vector<unsigned char>& output, const void* p, size_t bytes)
{
    const unsigned char* b = static_cast<const unsigned char*>(p);
    output.insert(output.end(), b, b + bytes);
}

// Word i of the line as a number (decimal, 0x hexadecimal or 0 octal).
bool Number(const std::vector<std::string>& w, size_t i, long long& v, std::string& error)
{
    if (!ParseNumber(w[i], v))
    {
        error = "bad number " + w[i];
        return false;
    }
    return true;
}

void WritePointerField(unsigned char* at, const void* p)
{
    // The field is 8 bytes wide whatever the pointer size, matching the 8 bytes the callers have
    // Find() check; memcpy lets it lie at an unaligned offset.
    const uint64_t v = reinterpret_cast<uintptr_t>(p);
    memcpy(at, &v, sizeof v);
}

} // namespace

ZCDspJob::ZCDspJob(SymbolResolver resolve) : fResolve(std::move(resolve)) {}

ZCDspJob::~ZCDspJob()
{
    // Blocks live until the job itself goes, so addresses written into other blocks stay valid
    // between commands.
    for (void* p : fAllocations)
        free(p);
}

bool ZCDspJob::Run(std::istream& script, std::vector<unsigned char>& output, std::string& error)
{
    std::string line;
    int lineNumber = 0;
    while (std::getline(script, line))
    {
        ++lineNumber;
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        // Extraction never yields an empty word, so words[0] has a first character. Skipped lines
        // have already been counted, which keeps reported line numbers true to the script.
        if (words.empty() || words[0][0] == '#')
            continue;
        if (!Execute(words, output, error))
        {
            error = "line " + std::to_string(lineNumber) + " (" + words[0] + "): " + error;
            return false;
        }
    }
    return true;
}

bool ZCDspJob::Find(const std::string& name, size_t offset, size_t bytes, unsigned char*& at,
                    std::string& error) const
{
    auto it = fObjects.find(name);
    if (it == fObjects.end())
    {
        error = "unknown object " + name;
        return false;
    }
    // Subtracting instead of adding avoids wrap-around, and the first test keeps the subtraction
    // from going below zero. In a block of 16 bytes, offset 12 with 8 bytes fails because only 4
    // are left.
    if (offset > it->second.size || bytes > it->second.size - offset)
    {
        error = "range outside " + name;
        return false;
    }
    at = it->second.base + offset;
    return true;
}

void* ZCDspJob::Address(const std::string& name) const
{
    auto it = fObjects.find(name);
    // An unknown name gives null without an error; callers that need the object must test for it
    // themselves.
    return it != fObjects.end() ? it->second.base : nullptr;
}

// 64-byte aligned and exactly as long as asked, so a memory checker sees every overrun.
unsigned char* ZCDspJob::Allocate(const std::string& name, size_t bytes, std::string& error)
{
    void* p = nullptr;
    // An empty block still gets one byte, so that its name has an address; the size recorded below
    // stays 0, and Find() refuses any byte of it.
    if (posix_memalign(&p, 64, bytes == 0 ? 1 : bytes) != 0)
    {
        error = "out of memory";
        return nullptr;
    }
    memset(p, 0, bytes == 0 ? 1 : bytes);
    fAllocations.push_back(p);
    // Reusing a name points it at the new block. The old one stays in fAllocations, so pointers
    // already written to it remain good.
    fObjects[name] = Object{static_cast<unsigned char*>(p), bytes};
    return static_cast<unsigned char*>(p);
}

// The number is the least count of words including the command itself, so ptr with its four
// arguments has 5. Handlers index up to that count without checking, so it must grow with the
// arguments they read.
const ZCDspJob::Command ZCDspJob::kCommands[] = {
    {"block", 3, &ZCDspJob::Block},
    {"words", 3, &ZCDspJob::Words},
    {"ptr", 5, &ZCDspJob::Pointer},
    {"fptr", 4, &ZCDspJob::FunctionPointer},
    {"bufs", 3, &ZCDspJob::Buffers},
    {"buf", 6, &ZCDspJob::Buffer},
    {"externs", 3, &ZCDspJob::Externs},
    {"extern", 6, &ZCDspJob::Extern},
    {"shell", 2, &ZCDspJob::Shell},
    {"sidechain", 3, &ZCDspJob::SideChain},
    {"mxcsr", 2, &ZCDspJob::ControlWord},
    {"call", 11, &ZCDspJob::Call},
    {"dump", 4, &ZCDspJob::Dump},
    {"dumpmxcsr", 1, &ZCDspJob::DumpControlWord},
    {"dumpresult", 1, &ZCDspJob::DumpResult},
};

bool ZCDspJob::Execute(const Line& w, std::vector<unsigned char>& output, std::string& error)
{
    for (const Command& command : kCommands)
    {
        // The whole word has to match, so buf and bufs do not clash and the order of the table is
        // free.
        if (w[0] != command.name)
            continue;
        if (w.size() < command.leastWords)
        {
            error = "too few arguments";
            return false;
        }
        return (this->*command.run)(w, output, error);
    }
    error = "unknown command";
    return false;
}

// block NAME BYTES
bool ZCDspJob::Block(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    long long a = 0;
    // A negative size is refused before the cast to size_t, which would turn it into a huge one.
    if (!Number(w, 2, a, error) || a < 0)
        return false;
    return Allocate(w[1], size_t(a), error) != nullptr;
}

// words NAME OFFSET HEX...
bool ZCDspJob::Words(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    long long a = 0;
    unsigned char* at = nullptr;
    // The room for all words is checked before the first is written: three words need 12 bytes.
    // The table guarantees three words in the line, so the subtraction cannot wrap.
    if (!Number(w, 2, a, error) || a < 0 || !Find(w[1], size_t(a), 4 * (w.size() - 3), at, error))
        return false;
    for (size_t i = 3; i < w.size(); ++i, at += 4)
    {
        uint32_t v = 0;
        if (!ParseWord(w[i], v))
        {
            error = "bad word " + w[i];
            return false;
        }
        // Stored in the machine's own byte order, so 3f800000 reads back as the float 1.0.
        memcpy(at, &v, 4);
    }
    return true;
}

// ptr NAME OFFSET TARGET TARGET_OFFSET (TARGET "-" writes null)
bool ZCDspJob::Pointer(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    long long a = 0, b = 0;
    unsigned char* at = nullptr;
    if (!Number(w, 2, a, error) || !Number(w, 4, b, error) || a < 0 || !Find(w[1], size_t(a), 8, at, error))
        return false;
    unsigned char* target = static_cast<unsigned char*>(Address(w[3]));
    // Only "-" may stand for null here; any other unknown name is taken for a mistake in the
    // script.
    if (w[3] != "-" && target == nullptr)
    {
        error = "unknown object " + w[3];
        return false;
    }
    WritePointerField(at, target != nullptr ? target + b : nullptr);
    return true;
}

// fptr NAME OFFSET EXPORT
bool ZCDspJob::FunctionPointer(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    long long a = 0;
    unsigned char* at = nullptr;
    if (!Number(w, 2, a, error) || a < 0 || !Find(w[1], size_t(a), 8, at, error))
        return false;
    void* f = fResolve(w[3]);
    if (f == nullptr)
    {
        error = "module does not export " + w[3];
        return false;
    }
    WritePointerField(at, f);
    return true;
}

// bufs NAME COUNT: buffer records of stride 1 and count 1, without data
bool ZCDspJob::Buffers(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    long long a = 0;
    if (!Number(w, 2, a, error) || a < 0)
        return false;
    ZefraSoundBuf* records =
        reinterpret_cast<ZefraSoundBuf*>(Allocate(w[1], size_t(a) * sizeof(ZefraSoundBuf), error));
    if (records == nullptr)
        return false;
    // Allocate() has zeroed the records, so fData is already null and only the two fields that
    // start at 1 are set.
    for (long long i = 0; i < a; ++i)
    {
        records[i].fStride = 1;
        records[i].fCount = 1;
    }
    return true;
}

// buf NAME INDEX DATA DATA_OFFSET STRIDE
bool ZCDspJob::Buffer(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    long long a = 0, b = 0, c = 0;
    unsigned char* at = nullptr;
    // The index is scaled to a byte offset, so Find() also refuses an index equal to the COUNT
    // given to bufs.
    if (!Number(w, 2, a, error) || !Number(w, 4, b, error) || !Number(w, 5, c, error) || a < 0 ||
        !Find(w[1], size_t(a) * sizeof(ZefraSoundBuf), sizeof(ZefraSoundBuf), at, error))
        return false;
    ZefraSoundBuf* record = reinterpret_cast<ZefraSoundBuf*>(at);
    unsigned char* data = static_cast<unsigned char*>(Address(w[3]));
    // The offset counts bytes, not samples: 16 points at the fifth float. A name that is no object
    // leaves the data null without an error.
    record->fData = data != nullptr ? reinterpret_cast<float*>(data + b) : nullptr;
    record->fStride = int32_t(c);
    record->fCount = 1;
    return true;
}

// externs NAME COUNT
bool ZCDspJob::Externs(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    long long a = 0;
    if (!Number(w, 2, a, error) || a < 0)
        return false;
    // The zeroed elements have a null pData and a size of 0 until an extern line fills them.
    return Allocate(w[1], size_t(a) * sizeof(ExternStruct), error) != nullptr;
}

// extern NAME INDEX DATA DATA_OFFSET SIZE
bool ZCDspJob::Extern(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    long long a = 0, b = 0, c = 0;
    unsigned char* at = nullptr;
    if (!Number(w, 2, a, error) || !Number(w, 4, b, error) || !Number(w, 5, c, error) || a < 0 ||
        !Find(w[1], size_t(a) * sizeof(ExternStruct), sizeof(ExternStruct), at, error))
        return false;
    ExternStruct* element = reinterpret_cast<ExternStruct*>(at);
    unsigned char* data = static_cast<unsigned char*>(Address(w[3]));
    element->pData = data != nullptr ? data + b : nullptr;
    element->size = int32_t(c);
    return true;
}

// shell NAME
bool ZCDspJob::Shell(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    unsigned char* p = Allocate(w[1], sizeof(sNativeShellInfo), error);
    if (p == nullptr)
        return false;
    // Constructed in place so that the type's own initial values apply. The block is later
    // released by free() alone, so the type must not come to need its destructor.
    new (p) sNativeShellInfo();
    return true;
}

// sidechain NAME CHANNELS
bool ZCDspJob::SideChain(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    long long a = 0;
    unsigned char* at = nullptr;
    // Find() checks only that the object is large enough, so the name has to be one made by shell.
    if (!Number(w, 2, a, error) || !Find(w[1], 0, sizeof(sNativeShellInfo), at, error))
        return false;
    reinterpret_cast<sNativeShellInfo*>(at)->fSideChainChannels = int32_t(a);
    return true;
}

// mxcsr HEX: the control word set before every later call
bool ZCDspJob::ControlWord(const Line& w, std::vector<unsigned char>&, std::string&)
{
    // ParseWord() stores its result only on success, so a bad word leaves the earlier control word
    // as it was.
    if (!ParseWord(w[1], fControlWord))
        return false;
    // A separate flag is needed because 0 is a word the script may ask for; until it is set, calls
    // run with the control word already in force.
    fHaveControlWord = true;
    return true;
}

// call EXPORT inputs numInputs numSamples outputs numOutputs coefficients states externs shell
bool ZCDspJob::Call(const Line& w, std::vector<unsigned char>&, std::string& error)
{
    ZTProcessFunc function = reinterpret_cast<ZTProcessFunc>(fResolve(w[1]));
    if (function == nullptr)
    {
        error = "module does not export " + w[1];
        return false;
    }
    long long numInputs = 0, numSamples = 0, numOutputs = 0;
    if (!Number(w, 3, numInputs, error) || !Number(w, 4, numSamples, error) ||
        !Number(w, 6, numOutputs, error))
        return false;
    // Starts at 0, so dumpresult gives 0 after a function that does not write its result.
    int32_t result = 0;
    if (fHaveControlWord)
        _mm_setcsr(fControlWord);
    // Names that are no object arrive as null, which lets a script write "-" for an argument it
    // does not supply.
    function(static_cast<ZefraSoundBuf*>(Address(w[2])), int32_t(numInputs), int32_t(numSamples),
             static_cast<ZefraSoundBuf*>(Address(w[5])), int32_t(numOutputs), &result,
             static_cast<char*>(Address(w[7])), static_cast<char*>(Address(w[8])),
             static_cast<ExternStruct*>(Address(w[9])), static_cast<sNativeShellInfo*>(Address(w[10])));
    // Read straight after the call, before other floating-point work can add to the status flags
    // the function left.
    fControlWordAfterCall = _mm_getcsr();
    fLastResult = result;
    return true;
}

// dump NAME OFFSET BYTES
bool ZCDspJob::Dump(const Line& w, std::vector<unsigned char>& output, std::string& error)
{
    long long a = 0, b = 0;
    unsigned char* at = nullptr;
    // A length of 0 passes even at the very end of the object and appends nothing.
    if (!Number(w, 2, a, error) || !Number(w, 3, b, error) || a < 0 || b < 0 ||
        !Find(w[1], size_t(a), size_t(b), at, error))
        return false;
    AppendBytes(output, at, size_t(b));
    return true;
}

// dumpmxcsr: the control word as the last call left it
bool ZCDspJob::DumpControlWord(const Line&, std::vector<unsigned char>& output, std::string&)
{
    // Dumps follow one another without any separator, so the reader of the output must know the
    // order of the dump lines.
    AppendBytes(output, &fControlWordAfterCall, 4);
    return true;
}

// dumpresult: the result word of the last call
bool ZCDspJob::DumpResult(const Line&, std::vector<unsigned char>& output, std::string&)
{
    // Appended as four bytes in the machine's own order, and replaced by each later call, so it
    // must be dumped before the next one.
    AppendBytes(output, &fLastResult, 4);
    return true;
}
