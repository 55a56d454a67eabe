// ZCImage: the size and depth of a decoded picture.
#pragma once

#include <cstdint>

namespace zxZefraV9_7
{

class ZCImage
{
public:
    ZCImage(int32_t width, int32_t height, int32_t bitsPerPixel)
        : m_Width(width), m_Height(height), m_BitsPerPixel(bitsPerPixel)
    {
    }
    virtual ~ZCImage();

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetBitsPerPixel() const { return m_BitsPerPixel; }
    // 3 for 24 bits, 4 for 32.
    int32_t BytesPerPixel() const { return ((m_BitsPerPixel - 1) / 8) + 1; }
    // The height in the upper 16 bits, the width in the lower 16.
    uint32_t GetImageSize() const
    {
        return (static_cast<uint32_t>(m_Height & 0xFFFF) << 16) | static_cast<uint32_t>(m_Width & 0xFFFF);
    }

    // The smallest power of two not below n, at least 1.
    static int32_t Pow2(int32_t n)
    {
        int32_t p = 1;
        while (p < n)
            p <<= 1;
        return p;
    }

protected:
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_BitsPerPixel;
};

} // namespace zxZefraV9_7
