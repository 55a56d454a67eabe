// The still image of a resource.
#include "framework/gui/images/CZXImage.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/images/PNGResToTexturedImageConvertor.h"
#include "framework/gui/images/TexturedImage.h"

#include <cstdlib>
#include <string>

namespace zxZefraV9_7
{

// Shows one resource picture, fetched lazily through CheckValidOrLoad, which the draw and size
// calls go through first. The converter hands out the picture and takes it back in ReleaseRef, so
// m_Picture is a borrowed reference and is never deleted here. Changing the resource id drops the
// held picture, and the next use loads the new one. Draw calls pass either this image's own
// texture list or null.
CZXImage::CZXImage(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master, short resID)
    : CZXImageDisplayer(container, master), m_ResID(resID)
{
}

// m_Picture keeps its null default instead of being copied. Two images holding one reference would
// each give it back; the copy fetches its own on first use.
CZXImage::CZXImage(const CZXImage& other) : CZXImageDisplayer(other), m_ResID(other.m_ResID) {}

CZXImage& CZXImage::operator=(const CZXImage& other)
{
    if (this != &other)
    {
        CZXImageDisplayer::operator=(other);
        // The picture is dropped even when both ids are equal, since the assignment above also
        // takes over the other image's container.
        ReleaseRef();
        m_ResID = other.m_ResID;
    }
    return *this;
}

CZXImage::~CZXImage()
{
    // Not virtual here: a derived picture has released its own before.
    CZXImage::ReleaseRef();
}

void CZXImage::SetResID(short id)
{
    if (id == m_ResID)
        return;
    ReleaseRef();
    m_ResID = id;
}

void CZXImage::ReleaseRef()
{
    // Textures go before the picture, because ReleaseTexturesSelf needs m_Picture to free the ones
    // in the list.
    ReleaseTextures();
    if (m_Picture != nullptr)
        PNGResToTexturedImageConvertor::ReleaseTexturedImageFromResource(m_Picture);
    m_Picture = nullptr;
}

bool CZXImage::CheckValidOrLoad()
{
    if (m_Picture != nullptr)
        return true;
    // An id of -1 means no resource. After a load that yields no picture, m_Picture is still null,
    // so the next call tries again.
    if (m_ResID == -1)
        return false;
    PNGResToTexturedImageConvertor::GetTexturedImageFromResource(ResourceContainer(), m_ResID, m_Picture);
    return m_Picture != nullptr;
}

ZTErr CZXImage::ReleaseTexturesSelf()
{
    if (m_Picture != nullptr)
        m_Picture->ReleaseTextures(&Textures());
    Textures().clear();
    return eNoErr;
}

std::vector<uint32_t>* CZXImage::TextureListForDraw()
{
    return IsNonSharedTextures() ? &Textures() : nullptr;
}

uint32_t CZXImage::GetImageSize()
{
    return CheckValidOrLoad() ? m_Picture->GetImageSize() : 0;
}

int32_t CZXImage::GetWidth()
{
    return CheckValidOrLoad() ? m_Picture->GetWidth() : 0;
}

int32_t CZXImage::GetHeight()
{
    return CheckValidOrLoad() ? m_Picture->GetHeight() : 0;
}

// Being const, this does not load: until a picture is held, every point counts as opaque.
bool CZXImage::IsPixelTransparent(const ZCPoint2D<short>& point) const
{
    return m_Picture != nullptr && m_Picture->GetAlpha(point) == 0;
}

void CZXImage::DrawImage()
{
    DrawImage(m_Origin);
}

void CZXImage::DrawImage(const ZCPoint2D<short>& point)
{
    if (!CheckValidOrLoad())
        return;
    // ZURect takes top, left, bottom, right, which is why height comes before width.
    const ZURect<short> whole(0, 0, static_cast<short>(m_Picture->GetHeight()),
                              static_cast<short>(m_Picture->GetWidth()));
    m_Picture->Draw(point, whole, TextureListForDraw());
}

void CZXImage::DrawImageClipped(const ZCPoint2D<short>& point, const ZURect<short>& clip)
{
    if (!CheckValidOrLoad())
        return;
    // The destination gets the clip's size, so nothing is scaled. A clip of top 10, left 20,
    // bottom 30, right 60 drawn at v 100, h 200 fills top 100, left 200, bottom 120, right 240.
    const ZURect<short> destination(point.v, point.h, static_cast<short>(point.v + clip.Height()),
                                    static_cast<short>(point.h + clip.Width()));
    m_Picture->Draw(destination, clip, TextureListForDraw());
}

void CZXImage::DrawImageClipped(const ZURect<short>& clip)
{
    DrawImageClipped(m_Origin, clip);
}

void CZXImage::DrawImageScaled(const ZURect<short>& rect)
{
    if (!CheckValidOrLoad())
        return;
    const ZURect<short> whole(0, 0, static_cast<short>(m_Picture->GetHeight()),
                              static_cast<short>(m_Picture->GetWidth()));
    // Source is the whole picture and destination the given rectangle, so a different size
    // stretches or shrinks it.
    m_Picture->Draw(rect, whole, TextureListForDraw());
}

void CZXImage::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    ZCFixedString<127> text;
    if (element->GetAttrib("ResID", text))
    {
        // The number is narrowed to 16 bits and read as signed: "40000" becomes -25536 and "65535"
        // becomes -1, the id for no resource. Text without a leading number gives 0, not -1.
        const short id = static_cast<short>(static_cast<uint16_t>(std::strtol(text.c_str(), nullptr, 10)));
        if (id != m_ResID)
            ReleaseRef();
        m_ResID = id;
    }
    // Children apply in document order. An "Origin" after "PositionRect" moves that rectangle and
    // keeps its size, while a "PositionRect" coming last sets both anew.
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() == "PositionRect")
        {
            ZURect<short> rect;
            XML::ReadFromXML_ZURect(child, rect);
            UpdateBoundRect(rect);
        }
        else if (child->GetName() == "Origin")
        {
            ZCPoint2D<short> point;
            XML::ReadFromXML_ZCPoint(child, point);
            UpdatePosition(point);
        }
    }
}

void CZXImage::WriteToXML(XML::CXMLElement* element) const
{
    // The id -1 is left out, and ReadFromXML keeps its current id when the attribute is missing.
    // Position is not written.
    if (element != nullptr && m_ResID != -1)
        element->AddAttrib("ResID", static_cast<int>(m_ResID));
}

} // namespace zxZefraV9_7
