// ZCDSPCodeImage: a DSP code image read from its words: the positions of the code that hold output-
// and input-port numbers and relative addresses, then the code. Every count and position is checked
// against the image's size and the code length, so a short or damaged image is refused whole.
#pragma once

#include "foundation/base/ZTErr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{

class ZCDSPCodeImage
{
public:
    // The answer for an image that is short or whose lists do not fit its code.
    static constexpr ZTErr kDamagedImage = eInvalidFileFormatProblem;

    // The lists from a cursor on the first count word, each as its count then its entries, into one
    // vector; the cursor is left on L. kDamagedImage when a count is negative or runs past end.
    static ZTErr ExtractRelocationTable(const int32_t*& cursor, const int32_t* end, std::vector<int>& table);

    // Reads the bytes (a whole number of 32-bit words): 0, or kDamagedImage with the image empty.
    ZTErr Read(const void* bytes, size_t size);

    int32_t GetCodeLength() const { return static_cast<int32_t>(m_Code.size()); }
    const std::vector<int32_t>& GetCode() const { return m_Code; }
    const std::vector<int32_t>& GetOutputPortPositions() const { return m_OutputPorts; }
    const std::vector<int32_t>& GetInputPortPositions() const { return m_InputPorts; }
    const std::vector<int32_t>& GetRelocationPositions() const { return m_Relocations; }

private:
    void Clear();

    std::vector<int32_t> m_OutputPorts;
    std::vector<int32_t> m_InputPorts;
    std::vector<int32_t> m_Relocations;
    std::vector<int32_t> m_Code;
};

} // namespace zxZefraV9_7
