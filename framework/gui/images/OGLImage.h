// OGLImage: a decoded picture cut into tiles of at most 512 x 512 pixels, each in a buffer padded to
// power-of-two sides so that it uploads as one texture.
#pragma once

#include "foundation/base/ZURect.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "framework/gui/images/ZCImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{

class OGLImage : public ZCImage
{
public:
    static constexpr int32_t kTileSize = 512;

    // Rows: one pointer per picture row, width x bytes-per-pixel bytes each.
    OGLImage(int32_t width, int32_t height, int32_t bitsPerPixel, const uint8_t* const* rows);
    // Tiles whose pixels come row by row through CopyRow.
    OGLImage(int32_t width, int32_t height, int32_t bitsPerPixel);
    OGLImage(const OGLImage&) = delete;
    OGLImage& operator=(const OGLImage&) = delete;
    ~OGLImage() override;

    // A buffer of pow2(width) x pow2(height) pixels holding the rectangle's pixels in its top-left
    // corner; the rest is left as it comes.
    uint8_t* CreateSubImage(const uint8_t* const* rows, const ZURect<short>& rect) const;

    // Picture row y (width x bytes-per-pixel bytes) into the tiles it crosses.
    void CopyRow(int32_t y, const uint8_t* row);

    int32_t GetColumns() const { return m_Columns; }
    int32_t GetRows() const { return m_Rows; }
    int32_t GetTexWidth(int32_t column) const;
    int32_t GetTexHeight(int32_t row) const;
    // The tile's buffer (column + row x columns), or null.
    const uint8_t* GetTile(int32_t column, int32_t row) const;
    // The tile's rectangle in picture pixels.
    ZURect<short> GetTileRect(int32_t column, int32_t row) const;

    void SetResRef(ZTResourceType ref) { m_ResRef = ref; }
    ZTResourceType GetResRef() const { return m_ResRef; }

private:
    int32_t m_Columns;
    int32_t m_Rows;
    std::vector<uint8_t*> m_Tiles;
    ZTResourceType m_ResRef = nullptr;
};

} // namespace zxZefraV9_7
