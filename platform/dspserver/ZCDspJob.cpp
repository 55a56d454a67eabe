// Parsing and running the DSP-server job script, one command per line.
#include "platform/dspserver/ZCDspJob.h"

#include <stdlib.h>
#include <string.h>
#include <xmmintrin.h>

#include <new>
#include <sstream>
#include <utility>

using namespace ZPAPI_1;

namespace
{

// Runs a text script that builds named, zeroed memory blocks, fills them with words, pointers and
// records, calls exported processing functions on them and appends chosen bytes to an output
// buffer. Run splits each line into words and hands them to Execute, which picks the command by
// the first word. Blocks are found by name in fObjects, while fAllocations owns their memory until
// the job is destroyed. Commands take effect in script order, so a block must be made before the
// line that fills it, and the first failing line ends the run.
bool ParseNumber(const std::string& text, long long& value, int base = 0)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = strtoll(text.c_str(), &end, base);
    return end != nullptr && *end == '\0';
}

// Reads hexadecimal with or without 0x, unlike the other numbers, where a plain 10 means ten: here
// 10 gives 16, and 3f800000 is the bit pattern of the float 1.0. Anything above 32 bits, such as
// 100000000, is refused, and the value is set only on success.
bool ParseWord(const std::string& text, uint32_t& value)
{
    long long v = 0;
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

// Writes 8 bytes, the length its callers ask Find for. Copying bytes lets the field sit at an
// offset that is not aligned for a pointer.
void WritePointerField(unsigned char* at, const void* p)
{
    const uint64_t v = reinterpret_cast<uintptr_t>(p);
    memcpy(at, &v, sizeof v);
}

} // namespace

ZCDspJob::ZCDspJob(SymbolResolver resolve) : fResolve(std::move(resolve)) {}

ZCDspJob::~ZCDspJob()
{
    // Goes by the list of allocations, not by name: a name defined twice has two blocks here but
    // only the newer one in fObjects.
    for (void* p : fAllocations)
        free(p);
}

// Stops at the first failing line. Bytes dumped by earlier lines stay in the output.
bool ZCDspJob::Run(std::istream& script, std::vector<unsigned char>& output, std::string& error)
{
    std::string line;
    int lineNumber = 0;
    while (std::getline(script, line))
    {
        // Blank and comment lines are counted too, so the number in an error matches the script as
        // an editor shows it.
        ++lineNumber;
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        // Only a # that starts the first word makes a comment; later in a line it is part of an
        // argument.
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
    // Compares with the room left instead of adding offset and bytes, a sum that could wrap
    // around. With a size of 16, an offset of 12 and 8 bytes, only 4 are left and the range is
    // refused. An empty range at the very end is accepted.
    if (offset > it->second.size || bytes > it->second.size - offset)
    {
        error = "range outside " + name;
        return false;
    }
    at = it->second.base + offset;
    return true;
}

// An unknown name gives null and sets no error, so a command that must refuse one tests for it
// itself, as ptr does.
void* ZCDspJob::Address(const std::string& name) const
{
    auto it = fObjects.find(name);
    return it != fObjects.end() ? it->second.base : nullptr;
}

bool ZCDspJob::Execute(const std::vector<std::string>& w, std::vector<unsigned char>& output, std::string& error)
{
    const std::string& command = w[0];
    // The count includes the command word: need(3) asks for two arguments. It has to come first in
    // each condition, since the tests after it index the words without checking.
    auto need = [&](size_t n) {
        if (w.size() < n)
            error = "too few arguments";
        return w.size() >= n;
    };
    auto number = [&](size_t i, long long& v) {
        if (!ParseNumber(w[i], v))
        {
            error = "bad number " + w[i];
            return false;
        }
        return true;
    };
    // 64-byte aligned and exactly as long as asked, so a memory checker sees every overrun.
    auto allocate = [&](const std::string& name, size_t bytes) -> unsigned char* {
        void* p = nullptr;
        // A block of 0 bytes still gets 1 byte of memory, but its recorded size stays 0, so no
        // byte of it can be addressed through Find.
        if (posix_memalign(&p, 64, bytes == 0 ? 1 : bytes) != 0)
        {
            error = "out of memory";
            return nullptr;
        }
        memset(p, 0, bytes == 0 ? 1 : bytes);
        fAllocations.push_back(p);
        // Defining a name again points it to the new block. The old one stays allocated, so
        // pointers already written into other blocks remain valid.
        fObjects[name] = Object{static_cast<unsigned char*>(p), bytes};
        return static_cast<unsigned char*>(p);
    };

    long long a = 0, b = 0, c = 0;
    unsigned char* at = nullptr;
    if (command == "block")
    {
        if (!need(3) || !number(2, a) || a < 0)
            return false;
        return allocate(w[1], size_t(a)) != nullptr;
    }
    if (command == "words")
    {
        // The whole range is checked before the first write: two words at offset 8 need bytes 8 to
        // 15. need(3) also keeps the subtraction from going below zero.
        if (!need(3) || !number(2, a) || a < 0 || !Find(w[1], size_t(a), 4 * (w.size() - 3), at, error))
            return false;
        for (size_t i = 3; i < w.size(); ++i, at += 4)
        {
            uint32_t v = 0;
            if (!ParseWord(w[i], v))
            {
                error = "bad word " + w[i];
                return false;
            }
            // Words before a bad one have already been stored when the command fails.
            memcpy(at, &v, 4);
        }
        return true;
    }
    if (command == "ptr")
    {
        if (!need(5) || !number(2, a) || !number(4, b) || a < 0 || !Find(w[1], size_t(a), 8, at, error))
            return false;
        unsigned char* target = static_cast<unsigned char*>(Address(w[3]));
        // A name of "-" stands for a null pointer; any other name must exist.
        if (w[3] != "-" && target == nullptr)
        {
            error = "unknown object " + w[3];
            return false;
        }
        WritePointerField(at, target != nullptr ? target + b : nullptr);
        return true;
    }
    if (command == "fptr")
    {
        if (!need(4) || !number(2, a) || a < 0 || !Find(w[1], size_t(a), 8, at, error))
            return false;
        // The address comes from the resolver given to the constructor, which lets a block hold a
        // table of functions.
        void* f = fResolve(w[3]);
        if (f == nullptr)
        {
            error = "module does not export " + w[3];
            return false;
        }
        WritePointerField(at, f);
        return true;
    }
    if (command == "bufs")
    {
        if (!need(3) || !number(2, a) || a < 0)
            return false;
        ZefraSoundBuf* records =
            reinterpret_cast<ZefraSoundBuf*>(allocate(w[1], size_t(a) * sizeof(ZefraSoundBuf)));
        if (records == nullptr)
            return false;
        // The block starts zeroed, so only the two fields that should begin at 1 are set; the data
        // pointers stay null until a buf command fills them.
        for (long long i = 0; i < a; ++i)
        {
            records[i].fStride = 1;
            records[i].fCount = 1;
        }
        return true;
    }
    if (command == "buf")
    {
        // The index becomes a byte offset that Find checks. With 4 records, index 4 starts at the
        // end of the block and has no room left, so it is refused.
        if (!need(6) || !number(2, a) || !number(4, b) || !number(5, c) || a < 0 ||
            !Find(w[1], size_t(a) * sizeof(ZefraSoundBuf), sizeof(ZefraSoundBuf), at, error))
            return false;
        ZefraSoundBuf* record = reinterpret_cast<ZefraSoundBuf*>(at);
        unsigned char* data = static_cast<unsigned char*>(Address(w[3]));
        // The offset is added before the cast, so it counts bytes: 8 skips two floats.
        record->fData = data != nullptr ? reinterpret_cast<float*>(data + b) : nullptr;
        record->fStride = int32_t(c);
        record->fCount = 1;
        return true;
    }
    if (command == "externs")
    {
        if (!need(3) || !number(2, a) || a < 0)
            return false;
        return allocate(w[1], size_t(a) * sizeof(ExternStruct)) != nullptr;
    }
    if (command == "extern")
    {
        if (!need(6) || !number(2, a) || !number(4, b) || !number(5, c) || a < 0 ||
            !Find(w[1], size_t(a) * sizeof(ExternStruct), sizeof(ExternStruct), at, error))
            return false;
        ExternStruct* element = reinterpret_cast<ExternStruct*>(at);
        unsigned char* data = static_cast<unsigned char*>(Address(w[3]));
        // As with buf, the offset is in bytes, and a name that is not found leaves the pointer
        // null.
        element->pData = data != nullptr ? data + b : nullptr;
        element->size = int32_t(c);
        return true;
    }
    if (command == "shell")
    {
        if (!need(2))
            return false;
        unsigned char* p = allocate(w[1], sizeof(sNativeShellInfo));
        if (p == nullptr)
            return false;
        // Runs the type's constructor on the zeroed block, so any defaults it defines are in
        // place.
        new (p) sNativeShellInfo();
        return true;
    }
    if (command == "sidechain")
    {
        // Asks for a whole record from offset 0, so a smaller block is refused.
        if (!need(3) || !number(2, a) || !Find(w[1], 0, sizeof(sNativeShellInfo), at, error))
            return false;
        reinterpret_cast<sNativeShellInfo*>(at)->fSideChainChannels = int32_t(a);
        return true;
    }
    if (command == "mxcsr")
    {
        // Only stores the word; it is loaded into the register at each later call.
        if (!need(2) || !ParseWord(w[1], fControlWord))
            return false;
        fHaveControlWord = true;
        return true;
    }
    if (command == "call")
    {
        // call EXPORT inputs numInputs numSamples outputs numOutputs coefficients states externs shell
        if (!need(11))
            return false;
        ZTProcessFunc function = reinterpret_cast<ZTProcessFunc>(fResolve(w[1]));
        if (function == nullptr)
        {
            error = "module does not export " + w[1];
            return false;
        }
        long long numInputs = 0, numSamples = 0, numOutputs = 0;
        if (!number(3, numInputs) || !number(4, numSamples) || !number(6, numOutputs))
            return false;
        // Starts at 0, so a function that does not write its result reports 0.
        int32_t result = 0;
        // Set after all parsing, directly before the call, so the function runs with exactly these
        // rounding and denormal settings.
        if (fHaveControlWord)
            _mm_setcsr(fControlWord);
        function(static_cast<ZefraSoundBuf*>(Address(w[2])), int32_t(numInputs), int32_t(numSamples),
                 static_cast<ZefraSoundBuf*>(Address(w[5])), int32_t(numOutputs), &result,
                 static_cast<char*>(Address(w[7])), static_cast<char*>(Address(w[8])),
                 static_cast<ExternStruct*>(Address(w[9])), static_cast<sNativeShellInfo*>(Address(w[10])));
        // Read straight after the call, before other code can raise more of the register's sticky
        // exception flags.
        fControlWordAfterCall = _mm_getcsr();
        fLastResult = result;
        return true;
    }
    if (command == "dump")
    {
        if (!need(4) || !number(2, a) || !number(3, b) || a < 0 || b < 0 || !Find(w[1], size_t(a), size_t(b), at, error))
            return false;
        // Raw bytes with no header or separator: the reader has to know the order and lengths from
        // the script.
        AppendBytes(output, at, size_t(b));
        return true;
    }
    if (command == "dumpmxcsr")
    {
        // Four bytes in the machine's own byte order, taken from the latest call.
        AppendBytes(output, &fControlWordAfterCall, 4);
        return true;
    }
    if (command == "dumpresult")
    {
        AppendBytes(output, &fLastResult, 4);
        return true;
    }
    error = "unknown command";
    return false;
}
