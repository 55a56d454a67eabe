// TexturedImage: a tiled picture with its textures, created on the first draw and drawn whole,
// clipped or scaled. A shared picture keeps its own texture list; an instance with a context of its
// own passes the list of the displaying object instead.
#pragma once

#include "foundation/base/ZURect.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/threads/sync/ThreadMutex.h"
#include "foundation/types/ZCPoint2D.h"
#include "framework/gui/images/ZCImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{

class OGLImage;

class TexturedImage : public ZCImage
{
public:
    typedef std::vector<uint32_t> TextureList;

    // Takes the picture over.
    explicit TexturedImage(OGLImage* image);
    TexturedImage(const TexturedImage&) = delete;
    TexturedImage& operator=(const TexturedImage&) = delete;
    ~TexturedImage() override;

    OGLImage* GetOGLImage() const { return m_Image; }
    void SetResRef(ZTResourceType ref) { m_ResRef = ref; }
    ZTResourceType GetResRef() const { return m_ResRef; }
    int32_t GetTexWidth(int32_t column) const;
    int32_t GetTexHeight(int32_t row) const;
    // The OpenGL pixel format: RGB for 24 bits, RGBA for anything else.
    static uint32_t GetImageDepth(int32_t bitsPerPixel);
    // The picture pixel's alpha; 0 without an alpha channel or outside the picture.
    uint8_t GetAlpha(const ZCPoint2D<short>& point) const;

    uint32_t SaveTexture(int32_t column, int32_t row, const uint8_t* data);
    void DrawTexture(uint32_t texture, int32_t column, int32_t row, const ZURect<double>& view,
                     const ZURect<short>& tile);
    // The source rectangle (picture pixels) into the destination; textures from the list (the own one
    // when null), created when it is empty. 0.
    int Draw(const ZURect<short>& destination, const ZURect<short>& source, TextureList* list);
    int Draw(const ZCPoint2D<short>& destination, const ZURect<short>& source, TextureList* list);
    // Deletes the list's textures (the own list when null) and empties it.
    void ReleaseTextures(TextureList* list);
    const TextureList& OwnTextures() const { return m_Textures; }

    // Called for every tile quad drawn (for tests).
    typedef void (*QuadObserver)(int32_t column, int32_t row);
    static void SetQuadObserver(QuadObserver observer);

private:
    OGLImage* m_Image;
    TextureList m_Textures;
    int32_t m_Columns;
    int32_t m_Rows;
    ZTResourceType m_ResRef = nullptr;
    zxThread::ThreadMutex m_Mutex;
};

} // namespace zxZefraV9_7
