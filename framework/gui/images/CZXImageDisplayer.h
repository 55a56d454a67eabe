// CZXImageDisplayer: base of what shows a picture in a plug-in GUI (a still image of a resource or a
// file, an animation): its bound rectangle and origin, the container its pictures come from and its
// place in the texture registry.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZURect.h"
#include "foundation/base/ZUValidatable.h"
#include "foundation/resources/scope/ZCResContainerUser.h"
#include "foundation/types/ZCPoint2D.h"
#include "framework/model/textures/ZCNonSharedTexturesClient.h"

#include <cstdint>

namespace zxZefraV9_7
{

class CZXImageDisplayer : public ZUValidatable,
                          public RM::ZCResContainerUser,
                          public CXMLable,
                          public zxOGL::Draw::ZCNonSharedTexturesClient
{
public:
    CZXImageDisplayer(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    // No container and no registry.
    CZXImageDisplayer();
    CZXImageDisplayer(const CZXImageDisplayer& other);
    CZXImageDisplayer& operator=(const CZXImageDisplayer& other);
    ~CZXImageDisplayer() override;

    bool IsValidSelf() const override { return true; }
    // A copy of the same kind the caller owns; null in the base.
    virtual CZXImageDisplayer* Duplicate() const { return nullptr; }
    virtual void UpdateFromXML(const XML::CXMLElement* element) { ReadFromXML(element); }
    virtual void FinishCreate() {}
    virtual bool IsSequence() const { return false; }
    virtual uint32_t GetImageSize() = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual bool IsPixelTransparent(const ZCPoint2D<short>& point) const = 0;
    virtual void DrawImage() = 0;
    virtual void DrawImage(const ZCPoint2D<short>& point) = 0;
    virtual void DrawImageClipped(const ZCPoint2D<short>& point, const ZURect<short>& clip) = 0;
    virtual void DrawImageScaled(const ZURect<short>& rect) = 0;

    // Bound rectangle = the rectangle; origin = its top-left corner.
    void UpdateBoundRect(const ZURect<short>& rect);
    // Origin = the point; the bound rectangle moves there with its size.
    void UpdatePosition(const ZCPoint2D<short>& point);
    const ZURect<short>& GetBoundRect() const { return m_BoundRect; }
    const ZCPoint2D<short>& GetOrigin() const { return m_Origin; }

protected:
    ZCFixedString<63> m_Name;
    ZURect<short> m_BoundRect;
    ZCPoint2D<short> m_Origin;
};

} // namespace zxZefraV9_7
