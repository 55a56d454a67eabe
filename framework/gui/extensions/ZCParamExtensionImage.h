// ZCParamExtensionImage: the "ImageList" parameter extension: the parameter's value shown as one of
// a list of pictures (still images and animations).
#pragma once

#include "framework/gui/images/ZCZXImagesVector.h"
#include "framework/model/extensions/ZCParamExtension.h"

namespace zxZefraV9_7
{

class CZXImageDisplayer;

class ZCParamExtensionImage : public ZCParamExtension
{
public:
    ZCParamExtensionImage(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    ZCParamExtensionImage(const ZCParamExtensionImage& other) = default;
    ~ZCParamExtensionImage() override;

    ZCParamExtension* CreateCopy() const override { return new ZCParamExtensionImage(*this); }
    // "Image" children with a "ResID" other than -1 add still images; "Animation" children add
    // animations that start.
    void ReadFromXML(const XML::CXMLElement* element) override;
    // "Type" = "ImageList", then one "Animation" or "Image" (with its "ResID") child per entry.
    void WriteToXML(XML::CXMLElement* element) const override;
    // Null for index -1.
    CZXImageDisplayer* GetImagePtr(uint64_t index, uint64_t subIndex) const;

    ZCZXImagesVector& Images() { return m_Images; }
    const ZCZXImagesVector& Images() const { return m_Images; }

private:
    ZCZXImagesVector m_Images;
};

} // namespace zxZefraV9_7
