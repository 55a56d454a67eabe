// ZCFourCC: four-character codes and their text form.
#include "foundation/base/ZCFourCC.h"

namespace zxZefraV9_7
{

ZCFixedString<4> ZCFourCC::GetString() const
{
    ZCFixedString<4> text;
    // The shifts run 24, 16, 8, 0, so 0x54455854 yields "TEXT".
    for (int i = 0; i < 4; ++i)
        text.m_begin[i] = static_cast<char>((m_value >> (24 - 8 * i)) & 0xFF);
    // The bytes were written directly, so the end is set by hand; length() depends on it.
    text.m_end = text.m_begin + 4;
    *text.m_end = '\0';
    return text;
}

ZCFourCC ZCFourCC::stored_from_iter(const char* text)
{
    uint32_t value = 0;
    bool ended = text == nullptr;
    for (int i = 0; i < 4; ++i)
    {
        uint32_t byte = 0;
        if (!ended)
        {
            byte = static_cast<unsigned char>(text[i]);
            // Once the NUL is seen, no later byte of the text is read and zeros fill the rest:
            // "AB" gives 0x41420000.
            ended = byte == 0;
        }
        value = (value << 8) | byte;
    }
    return ZCFourCC(value);
}

ZCFourCC ZCFourCC::stored_from_iter(const ZCFixedStringBase& text)
{
    return stored_from_iter(text.c_str());
}

} // namespace zxZefraV9_7
