// ZCDSPCodeImage: reading and checking an image.
#include "framework/model/services/ZCDSPCodeImage.h"

#include <cstring>

namespace zxZefraV9_7
{

// Parses a DSP code image made of three counted position lists, a code length and the code words.
// Read copies the bytes into words, lets ExtractRelocationTable flatten the lists into one table,
// then walks that table to check and sort the positions into the members. The code is stored last,
// once every position has passed.
ZTErr ZCDSPCodeImage::ExtractRelocationTable(const int32_t*& cursor, const int32_t* end,
                                             std::vector<int>& table)
{
    table.clear();
    for (int list = 0; list < 3; ++list)
    {
        if (cursor >= end)
            return kDamagedImage;
        const int32_t count = *cursor++;
        // The cursor already stands behind the count, so end - cursor is exactly the number of
        // words left for entries.
        if (count < 0 || count > end - cursor)
            return kDamagedImage;
        // The count stays in the table ahead of its entries; Read needs it to find where each list
        // ends.
        table.push_back(count);
        table.insert(table.end(), cursor, cursor + count);
        cursor += count;
    }
    return eNoErr;
}

void ZCDSPCodeImage::Clear()
{
    m_OutputPorts.clear();
    m_InputPorts.clear();
    m_Relocations.clear();
    m_Code.clear();
}

ZTErr ZCDSPCodeImage::Read(const void* bytes, size_t size)
{
    Clear();
    if (bytes == nullptr || size % sizeof(int32_t) != 0)
        return kDamagedImage;
    std::vector<int32_t> words(size / sizeof(int32_t));
    // Copying into words means the caller's bytes need no particular alignment.
    if (!words.empty())
        std::memcpy(words.data(), bytes, size);
    const int32_t* cursor = words.data();
    const int32_t* end = cursor + words.size();
    std::vector<int> table;
    if (ExtractRelocationTable(cursor, end, table) != eNoErr || cursor >= end)
        return kDamagedImage;
    const int32_t length = *cursor++;
    if (length < 0 || length > end - cursor)
        return kDamagedImage;
    // Every position must name a word of the code.
    size_t at = 0;
    std::vector<int32_t>* lists[] = {&m_OutputPorts, &m_InputPorts, &m_Relocations};
    for (std::vector<int32_t>* list : lists)
    {
        const int count = table[at++];
        for (int i = 0; i < count; ++i)
        {
            const int position = table[at++];
            if (position < 0 || position >= length)
            {
                // Earlier positions may already be in the members, so they are emptied before the
                // refusal.
                Clear();
                return kDamagedImage;
            }
            list->push_back(position);
        }
    }
    // Words behind the code are accepted and ignored.
    m_Code.assign(cursor, cursor + length);
    return eNoErr;
}

} // namespace zxZefraV9_7
