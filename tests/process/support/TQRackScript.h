// Builds a DSP job script: process memory laid out by name (blocks, buffer records, extern
// elements, shell information, 8-byte pointer fields), calls of module exports and memory dumps.
// The same script runs natively in this process and on the i386 DSP-server stand-in.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

class TQRackScript
{
public:
    TQRackScript& Block(const std::string& name, size_t bytes);
    TQRackScript& Words(const std::string& name, size_t offset, const std::vector<uint32_t>& words);
    TQRackScript& Ints(const std::string& name, size_t offset, const std::vector<int32_t>& values);
    TQRackScript& Floats(const std::string& name, size_t offset, const std::vector<float>& values);
    // An 8-byte pointer field holding the address of target + targetOffset ("-" for null).
    TQRackScript& Pointer(const std::string& name, size_t offset, const std::string& target,
                          size_t targetOffset = 0);
    // An 8-byte pointer field holding the address of a module export.
    TQRackScript& Function(const std::string& name, size_t offset, const std::string& exportName);
    // An array of count buffer records: null data, stride 1, count 1, zeros.
    TQRackScript& SoundBufs(const std::string& name, int count);
    TQRackScript& SoundBuf(const std::string& name, int index, const std::string& block, size_t offset = 0,
                           int stride = 1);
    TQRackScript& Externs(const std::string& name, int count);
    TQRackScript& Extern(const std::string& name, int index, const std::string& block, size_t offset,
                         int32_t size);
    TQRackScript& Shell(const std::string& name);
    TQRackScript& SideChain(const std::string& name, int32_t channels);
    // The SSE control word set before every following call.
    TQRackScript& ControlWord(uint32_t mxcsr);
    // Argument 6 is a result word of the runner's; "-" passes a null pointer.
    TQRackScript& Call(const std::string& exportName, const std::string& inputs, int32_t numInputs,
                       int32_t numSamples, const std::string& outputs, int32_t numOutputs,
                       const std::string& coefficients, const std::string& states, const std::string& externs,
                       const std::string& shell);
    TQRackScript& Dump(const std::string& name, size_t offset, size_t bytes);
    TQRackScript& DumpControlWord();
    TQRackScript& DumpResult();
    // Appends the commands of another script.
    TQRackScript& Append(const TQRackScript& other);

    const std::string& Text() const { return fText; }

private:
    std::string fText;
};

// Bit patterns of floats, for scripts and for exact comparisons.
uint32_t TQFloatBits(float f);
float TQBitsFloat(uint32_t bits);
