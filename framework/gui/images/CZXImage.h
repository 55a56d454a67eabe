// CZXImage: a still image of a "PNG_" resource. Its picture is shared with every other image of the
// resource in the same container, loaded on the first draw or size query and given back on release.
#pragma once

#include "framework/gui/images/CZXImageDisplayer.h"

namespace zxZefraV9_7
{

class TexturedImage;

class CZXImage : public CZXImageDisplayer
{
public:
    CZXImage(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master, short resID = -1);
    // The same displayer data and resource id; no picture yet.
    CZXImage(const CZXImage& other);
    CZXImage& operator=(const CZXImage& other);
    ~CZXImage() override;

    CZXImageDisplayer* Duplicate() const override { return new CZXImage(*this); }
    bool IsValidSelf() const override { return m_ResID != -1; }
    void FinishCreate() override { CheckValidOrLoad(); }
    uint32_t GetImageSize() override;
    int32_t GetWidth() override;
    int32_t GetHeight() override;
    bool IsPixelTransparent(const ZCPoint2D<short>& point) const override;
    void DrawImage() override;
    void DrawImage(const ZCPoint2D<short>& point) override;
    void DrawImageClipped(const ZCPoint2D<short>& point, const ZURect<short>& clip) override;
    void DrawImageScaled(const ZURect<short>& rect) override;
    void ReadFromXML(const XML::CXMLElement* element) override;
    void WriteToXML(XML::CXMLElement* element) const override;

    virtual void ReleaseRef();
    // True when a picture is held, loading it first when there is none.
    virtual bool CheckValidOrLoad();
    virtual void DrawImageClipped(const ZURect<short>& clip);

    void SetResID(short id);
    short GetResID() const { return m_ResID; }
    TexturedImage* GetPicture() const { return m_Picture; }

protected:
    zxZefraV9_7::ZTErr ReleaseTexturesSelf() override;
    // The client's own list when it has a registry, else none (the picture's own).
    std::vector<uint32_t>* TextureListForDraw();

    TexturedImage* m_Picture = nullptr;
    short m_ResID;
};

} // namespace zxZefraV9_7
