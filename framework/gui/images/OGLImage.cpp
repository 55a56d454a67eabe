// The tiled picture.
#include "framework/gui/images/OGLImage.h"

#include <cstring>

namespace zxZefraV9_7
{

// Cuts a picture into tiles of at most kTileSize pixels a side, each in its own buffer whose sides
// are rounded by Pow2. One constructor copies all rows at once, and the other allocates the tiles
// for CopyRow to fill row by row. Tiles are stored row by row at column + row * m_Columns, and the
// image owns them until its destructor. The counts round up: if kTileSize were 256, a width of 600
// would give 3 columns, the last 88 pixels wide.
OGLImage::OGLImage(int32_t width, int32_t height, int32_t bitsPerPixel, const uint8_t* const* rows)
    : ZCImage(width, height, bitsPerPixel), m_Columns((width + kTileSize - 1) / kTileSize),
      m_Rows((height + kTileSize - 1) / kTileSize)
{
    m_Tiles.reserve(static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows));
    for (int32_t r = 0; r < m_Rows; ++r)
        for (int32_t c = 0; c < m_Columns; ++c)
            m_Tiles.push_back(CreateSubImage(rows, GetTileRect(c, r)));
}

// The tiles start uninitialised, so each row needs a CopyRow call before its pixels mean anything.
OGLImage::OGLImage(int32_t width, int32_t height, int32_t bitsPerPixel)
    : ZCImage(width, height, bitsPerPixel), m_Columns((width + kTileSize - 1) / kTileSize),
      m_Rows((height + kTileSize - 1) / kTileSize)
{
    const size_t bpp = static_cast<size_t>(BytesPerPixel());
    m_Tiles.reserve(static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows));
    for (int32_t r = 0; r < m_Rows; ++r)
        for (int32_t c = 0; c < m_Columns; ++c)
            m_Tiles.push_back(new uint8_t[static_cast<size_t>(Pow2(GetTexWidth(c))) *
                                          static_cast<size_t>(Pow2(GetTexHeight(r))) * bpp]);
}

void OGLImage::CopyRow(int32_t y, const uint8_t* row)
{
    // A row outside the picture is ignored.
    if (y < 0 || y >= m_Height)
        return;
    const size_t bpp = static_cast<size_t>(BytesPerPixel());
    const int32_t r = y / kTileSize;
    const size_t inTile = static_cast<size_t>(y % kTileSize);
    for (int32_t c = 0; c < m_Columns; ++c)
    {
        // The stride follows the Pow2 width, not the used width, and must match the one in
        // CreateSubImage. The row passed in must hold m_Width pixels.
        const size_t stride = static_cast<size_t>(Pow2(GetTexWidth(c))) * bpp;
        std::memcpy(m_Tiles[static_cast<size_t>(c + r * m_Columns)] + stride * inTile,
                    row + static_cast<size_t>(c) * kTileSize * bpp,
                    static_cast<size_t>(GetTexWidth(c)) * bpp);
    }
}

OGLImage::~OGLImage()
{
    for (uint8_t* tile : m_Tiles)
        delete[] tile;
}

int32_t OGLImage::GetTexWidth(int32_t column) const
{
    // A remainder of 0 means the last column is a full tile: with 256-pixel tiles, a width of 512
    // gives two columns of 256, not a last one of 0.
    if (column == m_Columns - 1 && m_Width % kTileSize != 0)
        return m_Width % kTileSize;
    return kTileSize;
}

int32_t OGLImage::GetTexHeight(int32_t row) const
{
    if (row == m_Rows - 1 && m_Height % kTileSize != 0)
        return m_Height % kTileSize;
    return kTileSize;
}

ZURect<short> OGLImage::GetTileRect(int32_t column, int32_t row) const
{
    const short left = static_cast<short>(column * kTileSize);
    const short top = static_cast<short>(row * kTileSize);
    return ZURect<short>(top, left, static_cast<short>(top + GetTexHeight(row)),
                         static_cast<short>(left + GetTexWidth(column)));
}

// The pointer stays owned by the image; a position outside the grid gives null.
const uint8_t* OGLImage::GetTile(int32_t column, int32_t row) const
{
    if (column < 0 || row < 0 || column >= m_Columns || row >= m_Rows)
        return nullptr;
    return m_Tiles[static_cast<size_t>(column + row * m_Columns)];
}

// Returns a new buffer that the caller must free with delete[]; here m_Tiles takes it over.
uint8_t* OGLImage::CreateSubImage(const uint8_t* const* rows, const ZURect<short>& rect) const
{
    const int32_t bpp = BytesPerPixel();
    const int32_t w = rect.right - rect.left;
    const int32_t h = rect.bottom - rect.top;
    const size_t stride = static_cast<size_t>(Pow2(w)) * static_cast<size_t>(bpp);
    uint8_t* buffer = new uint8_t[stride * static_cast<size_t>(Pow2(h))];
    // Just the w by h pixels of the tile are copied, and the padding up to the Pow2 size stays
    // unset.
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(buffer + stride * static_cast<size_t>(y),
                    rows[rect.top + y] + static_cast<size_t>(rect.left) * static_cast<size_t>(bpp),
                    static_cast<size_t>(w) * static_cast<size_t>(bpp));
    return buffer;
}

} // namespace zxZefraV9_7
