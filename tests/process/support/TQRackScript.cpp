// Writing the job script's commands.
#include "tests/process/support/TQRackScript.h"

#include <stdio.h>
#include <string.h>

// Builds a job script as plain text, one command per line, in the order the methods are called.
// Nothing is run or checked here; the text is carried out later by whoever receives it, so a block
// should be declared before the commands that use it. Fields are split by single spaces without
// quoting, so names must hold no spaces. Nearly every method returns the script itself, which lets
// calls be chained.
uint32_t TQFloatBits(float f)
{
    uint32_t bits;
    memcpy(&bits, &f, 4);
    return bits;
}

float TQBitsFloat(uint32_t bits)
{
    float f;
    memcpy(&f, &bits, 4);
    return f;
}

TQRackScript& TQRackScript::Block(const std::string& name, size_t bytes)
{
    fText += "block " + name + " " + std::to_string(bytes) + "\n";
    return *this;
}

TQRackScript& TQRackScript::Words(const std::string& name, size_t offset, const std::vector<uint32_t>& words)
{
    // Long runs go out as several lines so no line grows without bound.
    const size_t perLine = 256;
    // Each line carries its own byte offset. With offset 0, 600 words become three lines at 0,
    // 1024 and 2048, and an empty list writes no line at all.
    for (size_t first = 0; first < words.size(); first += perLine)
    {
        fText += "words " + name + " " + std::to_string(offset + 4 * first);
        // Room for the space, up to eight hex digits and the terminator, ten characters in all.
        char hex[16];
        for (size_t i = first; i < words.size() && i < first + perLine; ++i)
        {
            snprintf(hex, sizeof hex, " %x", words[i]);
            fText += hex;
        }
        fText += "\n";
    }
    return *this;
}

TQRackScript& TQRackScript::Ints(const std::string& name, size_t offset, const std::vector<int32_t>& values)
{
    // Negative values wrap to their two's complement bits, so -1 is written as ffffffff.
    std::vector<uint32_t> words(values.begin(), values.end());
    return Words(name, offset, words);
}

TQRackScript& TQRackScript::Floats(const std::string& name, size_t offset, const std::vector<float>& values)
{
    std::vector<uint32_t> words;
    words.reserve(values.size());
    // Floats travel as bit patterns, so 1.0f becomes 3f800000 and no value is rounded by a trip
    // through decimal text.
    for (float f : values)
        words.push_back(TQFloatBits(f));
    return Words(name, offset, words);
}

TQRackScript& TQRackScript::Pointer(const std::string& name, size_t offset, const std::string& target,
                                    size_t targetOffset)
{
    // The target is written as a name and a byte offset, never as an address, so the same script
    // can serve both a 64-bit and a 32-bit run.
    fText += "ptr " + name + " " + std::to_string(offset) + " " + target + " " +
             std::to_string(targetOffset) + "\n";
    return *this;
}

TQRackScript& TQRackScript::Function(const std::string& name, size_t offset, const std::string& exportName)
{
    // The function is also given by name and looked up at run time, which lets a test's local
    // function stand where an export would.
    fText += "fptr " + name + " " + std::to_string(offset) + " " + exportName + "\n";
    return *this;
}

TQRackScript& TQRackScript::SoundBufs(const std::string& name, int count)
{
    fText += "bufs " + name + " " + std::to_string(count) + "\n";
    return *this;
}

TQRackScript& TQRackScript::SoundBuf(const std::string& name, int index, const std::string& block,
                                     size_t offset, int stride)
{
    // The offset is in bytes, while the stride counts floats from one sample to the next.
    fText += "buf " + name + " " + std::to_string(index) + " " + block + " " + std::to_string(offset) + " " +
             std::to_string(stride) + "\n";
    return *this;
}

TQRackScript& TQRackScript::Externs(const std::string& name, int count)
{
    fText += "externs " + name + " " + std::to_string(count) + "\n";
    return *this;
}

TQRackScript& TQRackScript::Extern(const std::string& name, int index, const std::string& block,
                                   size_t offset, int32_t size)
{
    fText += "extern " + name + " " + std::to_string(index) + " " + block + " " + std::to_string(offset) +
             " " + std::to_string(size) + "\n";
    return *this;
}

TQRackScript& TQRackScript::Shell(const std::string& name)
{
    fText += "shell " + name + "\n";
    return *this;
}

TQRackScript& TQRackScript::SideChain(const std::string& name, int32_t channels)
{
    fText += "sidechain " + name + " " + std::to_string(channels) + "\n";
    return *this;
}

TQRackScript& TQRackScript::ControlWord(uint32_t mxcsr)
{
    char hex[16];
    snprintf(hex, sizeof hex, "%x", mxcsr);
    // Written in hex without a prefix, like the data words.
    fText += std::string("mxcsr ") + hex + "\n";
    return *this;
}

TQRackScript& TQRackScript::Call(const std::string& exportName, const std::string& inputs, int32_t numInputs,
                                 int32_t numSamples, const std::string& outputs, int32_t numOutputs,
                                 const std::string& coefficients, const std::string& states,
                                 const std::string& externs, const std::string& shell)
{
    // The fields follow the parameter order of a process function, except that the result pointer
    // has no field. A "-" in place of a name passes a null pointer.
    fText += "call " + exportName + " " + inputs + " " + std::to_string(numInputs) + " " +
             std::to_string(numSamples) + " " + outputs + " " + std::to_string(numOutputs) + " " +
             coefficients + " " + states + " " + externs + " " + shell + "\n";
    return *this;
}

TQRackScript& TQRackScript::Dump(const std::string& name, size_t offset, size_t bytes)
{
    // Dumps have no header or separator, so a reader must know their order and sizes: 16 bytes and
    // then 4 bytes read back as five floats.
    fText += "dump " + name + " " + std::to_string(offset) + " " + std::to_string(bytes) + "\n";
    return *this;
}

TQRackScript& TQRackScript::DumpControlWord()
{
    fText += "dumpmxcsr\n";
    return *this;
}

TQRackScript& TQRackScript::DumpResult()
{
    fText += "dumpresult\n";
    return *this;
}

TQRackScript& TQRackScript::Append(const TQRackScript& other)
{
    // Copies the other script's commands as they are at this moment; both then share one set of
    // names.
    fText += other.fText;
    return *this;
}
