// A DSP code image ("zs56") from a plug-in's resources: read and checked, then relocated as the
// algorithm relocates it, into a code buffer of exactly its length. Every position the image names
// must lie in the code, every list must fit the image, and a refused image must leave nothing.
#include "framework/model/services/ZCDSPCodeImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zxZefraV9_7::ZCDSPCodeImage image;
    if (image.Read(data, size) != 0)
    {
        if (image.GetCodeLength() != 0 || !image.GetRelocationPositions().empty())
            std::abort();
        return 0;
    }
    const int32_t length = image.GetCodeLength();
    if (length < 0 || size_t(length) * 4 > size)
        std::abort();
    std::vector<int32_t> code = image.GetCode();
    const int32_t ports[2] = {0x51, 0x52};
    for (const std::vector<int32_t>* list : {&image.GetOutputPortPositions(), &image.GetInputPortPositions()})
        for (int32_t position : *list)
        {
            if (position < 0 || position >= length)
                std::abort();
            const int32_t port = code[size_t(position)];
            if (port >= 0 && port < 2)
                code[size_t(position)] = ports[port];
        }
    for (int32_t position : image.GetRelocationPositions())
    {
        if (position < 0 || position >= length)
            std::abort();
        code[size_t(position)] = int32_t(uint32_t(code[size_t(position)]) + 0x200u);
    }
    // The table the cursor reader gives back has the same lists.
    std::vector<int32_t> aligned(size / 4);
    for (size_t i = 0; i < aligned.size(); ++i)
        aligned[i] = int32_t(uint32_t(data[4 * i]) | uint32_t(data[4 * i + 1]) << 8 |
                             uint32_t(data[4 * i + 2]) << 16 | uint32_t(data[4 * i + 3]) << 24);
    const int32_t* cursor = aligned.data();
    std::vector<int> table;
    if (zxZefraV9_7::ZCDSPCodeImage::ExtractRelocationTable(cursor, aligned.data() + aligned.size(), table) !=
        0)
        std::abort();
    if (table.size() != 3 + image.GetOutputPortPositions().size() + image.GetInputPortPositions().size() +
                            image.GetRelocationPositions().size())
        std::abort();
    return 0;
}
