// The image displayer base.
#include "framework/gui/images/CZXImageDisplayer.h"

namespace zxZefraV9_7
{

namespace
{

// What a displayer made without a container refers to.
ZTResContainerType g_NoContainer = nullptr;

} // namespace

CZXImageDisplayer::CZXImageDisplayer(ZTResContainerType& container,
                                     zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : RM::ZCResContainerUser(container), zxOGL::Draw::ZCNonSharedTexturesClient(master)
{
}

CZXImageDisplayer::CZXImageDisplayer() : RM::ZCResContainerUser(g_NoContainer) {}

CZXImageDisplayer::CZXImageDisplayer(const CZXImageDisplayer& other)
    : ZUValidatable(other), RM::ZCResContainerUser(other),
      CXMLable(other), zxOGL::Draw::ZCNonSharedTexturesClient(other), m_Name(other.m_Name),
      m_BoundRect(other.m_BoundRect), m_Origin(other.m_Origin)
{
}

// The textures client base is not assigned, so the target keeps its own place in the registry
// while taking the other's container, name and geometry.
CZXImageDisplayer& CZXImageDisplayer::operator=(const CZXImageDisplayer& other)
{
    if (this != &other)
    {
        RM::ZCResContainerUser::operator=(other);
        m_Name = other.m_Name;
        m_BoundRect = other.m_BoundRect;
        m_Origin = other.m_Origin;
    }
    return *this;
}

CZXImageDisplayer::~CZXImageDisplayer() = default;

void CZXImageDisplayer::UpdateBoundRect(const ZURect<short>& rect)
{
    m_BoundRect = rect;
    // The point takes its horizontal part first, the reverse of ZURect's top-first order.
    m_Origin = ZCPoint2D<short>(rect.left, rect.top);
}

void CZXImageDisplayer::UpdatePosition(const ZCPoint2D<short>& point)
{
    m_Origin = point;
    // The size must be read before the rectangle is overwritten. Top 10, left 20, bottom 40, right
    // 70 moved to v 0, h 5 becomes top 0, left 5, bottom 30, right 55.
    const short w = m_BoundRect.Width();
    const short h = m_BoundRect.Height();
    m_BoundRect =
        ZURect<short>(point.v, point.h, static_cast<short>(point.v + h), static_cast<short>(point.h + w));
}

} // namespace zxZefraV9_7
