// The textured picture.
#include "framework/gui/images/TexturedImage.h"

#include "foundation/threads/sync/ZCStMutexLock.h"
#include "framework/gui/images/OGLImage.h"
#include "framework/gui/ogl/ZUOGLContextCheck.h"
#include "framework/model/textures/ZUTextureTrace.h"

#include <GL/gl.h>

#include <iostream>

namespace zxZefraV9_7
{

namespace
{

// Uploads the tiles of a decoded picture as OpenGL textures and draws a rectangle of it as one
// textured quad per tile it touches. A Draw that finds its list empty sends the tiles through
// SaveTexture row by row, so a tile's texture sits at column + row x columns; later draws reuse
// the names. The pixels stay in memory after the upload, for GetAlpha and for filling a released
// list again. Draw needs the context current to which the list's textures belong.
TexturedImage::QuadObserver g_QuadObserver = nullptr;

} // namespace

// One observer serves all pictures, and null switches it off. It runs inside Draw, while that
// picture's mutex is held.
void TexturedImage::SetQuadObserver(QuadObserver observer)
{
    g_QuadObserver = observer;
}

TexturedImage::TexturedImage(OGLImage* image)
    : ZCImage(image->GetWidth(), image->GetHeight(), image->GetBitsPerPixel()), m_Image(image),
      m_Columns(image->GetColumns()), m_Rows(image->GetRows())
{
}

TexturedImage::~TexturedImage()
{
    // ReleaseTextures locks m_Mutex again on this thread, so the mutex has to be recursive. Just
    // the picture's own list is emptied here; a list passed to Draw stays with its owner.
    zxThread::ZCStMutexLock hold(m_Mutex);
    ReleaseTextures(nullptr);
    delete m_Image;
    m_Image = nullptr;
}

int32_t TexturedImage::GetTexWidth(int32_t column) const
{
    // This is the width before padding; the texture itself is Pow2 of it. In a picture 700 pixels
    // wide, column 1 has 188 pixels and a texture 256 wide.
    return m_Image->GetTexWidth(column);
}

int32_t TexturedImage::GetTexHeight(int32_t row) const
{
    return m_Image->GetTexHeight(row);
}

uint32_t TexturedImage::GetImageDepth(int32_t bitsPerPixel)
{
    return bitsPerPixel == 24 ? GL_RGB : GL_RGBA;
}

uint8_t TexturedImage::GetAlpha(const ZCPoint2D<short>& p) const
{
    if (BytesPerPixel() != 4 || p.h < 0 || p.v < 0 || p.h >= m_Width || p.v >= m_Height)
        return 0;
    const int32_t column = p.h / OGLImage::kTileSize;
    const int32_t row = p.v / OGLImage::kTileSize;
    const uint8_t* tile = m_Image->GetTile(column, row);
    // Rows are as far apart as the padded width, not the visible one. With a width of 700, the
    // point h = 600, v = 20 lies in column 1 at x = 88, y = 20 with stride 256, so its alpha is
    // byte (20 x 256 + 88) x 4 + 3 = 20835.
    const size_t stride = static_cast<size_t>(Pow2(m_Image->GetTexWidth(column)));
    const size_t x = static_cast<size_t>(p.h % OGLImage::kTileSize);
    const size_t y = static_cast<size_t>(p.v % OGLImage::kTileSize);
    return tile[(y * stride + x) * 4 + 3];
}

uint32_t TexturedImage::SaveTexture(int32_t column, int32_t row, const uint8_t* data)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    if (zxOGL::Draw::IsTracingTextures())
        std::cout << "TexturedImage glGenTextures [" << name << "]" << std::endl;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Nearest filtering keeps the unset padding from bleeding into the picture's edge. The
    // minifying filter must be set in any case: its default wants mipmaps, and just level 0 is
    // uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Tile rows are tightly packed: RGB rows of one or two pixels are no multiple of four bytes.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Zero makes OpenGL take the row length from the width passed below, which is the padded one
    // the buffer was laid out with.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Pow2(GetTexWidth(column)), Pow2(GetTexHeight(row)), 0,
                 GetImageDepth(m_BitsPerPixel), GL_UNSIGNED_BYTE, data);
    glPopClientAttrib();
    return name;
}

void TexturedImage::DrawTexture(uint32_t texture, int32_t column, int32_t row, const ZURect<double>& view,
                                const ZURect<short>& tile)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // White leaves the texels' colours unchanged even if the texture environment has since been
    // set to modulate.
    glColor4f(1, 1, 1, 1);
    const double tw = Pow2(GetTexWidth(column));
    const double th = Pow2(GetTexHeight(row));
    // Texture coordinates are fractions of the padded size: a tile 188 pixels wide in a 256
    // texture ends at 188 / 256 = 0.734, short of the padding.
    const double l = tile.left / tw, r = tile.right / tw, t = tile.top / th, b = tile.bottom / th;
    glBegin(GL_QUADS);
    glTexCoord2d(l, t);
    glVertex2d(view.left, view.top);
    glTexCoord2d(l, b);
    glVertex2d(view.left, view.bottom);
    glTexCoord2d(r, b);
    glVertex2d(view.right, view.bottom);
    glTexCoord2d(r, t);
    glVertex2d(view.right, view.top);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    if (g_QuadObserver)
        g_QuadObserver(column, row);
}

int TexturedImage::Draw(const ZURect<short>& destination, const ZURect<short>& source, TextureList* list)
{
    zxThread::ZCStMutexLock hold(m_Mutex);
    TextureList& textures = list ? *list : m_Textures;
    // Just an empty list is filled. A caller's list must therefore belong to this picture alone,
    // as names left from another one would be drawn as they are.
    if (textures.empty())
        for (int32_t r = 0; r < m_Rows; ++r)
            for (int32_t c = 0; c < m_Columns; ++c)
                textures.push_back(SaveTexture(c, r, m_Image->GetTile(c, r)));
    if (m_Width <= 0 || m_Height <= 0 || textures.size() < static_cast<size_t>(m_Rows * m_Columns))
        return 0;
    // The source rectangle fills the destination: a part of the picture drawn clipped keeps its scale.
    const int sourceWidth = source.right - source.left;
    const int sourceHeight = source.bottom - source.top;
    // Also keeps the divisions below from dividing by zero.
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return 0;
    const double sx = static_cast<double>(destination.right - destination.left) / sourceWidth;
    const double sy = static_cast<double>(destination.bottom - destination.top) / sourceHeight;
    for (int32_t r = 0; r < m_Rows; ++r)
        for (int32_t c = 0; c < m_Columns; ++c)
        {
            const ZURect<short> tileRect = m_Image->GetTileRect(c, r);
            ZURect<short> inter;
            if (!source.GetIntersection(tileRect, inter))
                continue;
            ZURect<double> view;
            // Example: source 400 to 600 across, destination 10 to 410, so sx = 2. The part in
            // column 1 starts at 512, giving view.left = 112 x 2 + 10 = 234 and view.right = 234 +
            // 88 x 2 = 410, while inTile runs from 0 to 88.
            view.left = (inter.left - source.left) * sx + destination.left;
            view.top = (inter.top - source.top) * sy + destination.top;
            view.right = view.left + (inter.right - inter.left) * sx;
            view.bottom = view.top + (inter.bottom - inter.top) * sy;
            const ZURect<short> inTile(static_cast<short>(inter.top - tileRect.top),
                                       static_cast<short>(inter.left - tileRect.left),
                                       static_cast<short>(inter.bottom - tileRect.top),
                                       static_cast<short>(inter.right - tileRect.left));
            DrawTexture(textures[static_cast<size_t>(c + r * m_Columns)], c, r, view, inTile);
        }
    return 0;
}

int TexturedImage::Draw(const ZCPoint2D<short>& destination, const ZURect<short>& source, TextureList* list)
{
    // The destination has the size of the whole picture, so a smaller source is stretched to it.
    // The rectangle's arguments go top, left, bottom, right.
    const ZURect<short> rect(destination.v, destination.h, static_cast<short>(destination.v + m_Height),
                             static_cast<short>(destination.h + m_Width));
    return Draw(rect, source, list);
}

void TexturedImage::ReleaseTextures(TextureList* list)
{
    zxThread::ZCStMutexLock hold(m_Mutex);
    TextureList& textures = list ? *list : m_Textures;
    // Once the list is empty, the next Draw with it uploads the tiles again.
    zxOGL::Draw::DeleteTextureList(textures);
}

} // namespace zxZefraV9_7
