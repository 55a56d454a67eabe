// The image-list extension.
#include "framework/gui/extensions/ZCParamExtensionImage.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/images/ZCAnimation.h"

#include <cstdlib>

namespace zxZefraV9_7
{

// Turns the children of an XML element into a list of pictures and writes that list back. The
// constructor gives the base and m_Images the same container and textures master, and ReadFromXML
// makes its animations with the ones the base returns. Entries are added in the order of the
// children, which is the order GetImagePtr's index relies on. Reading doesn't empty the list
// first, so a second read adds to it.
ZCParamExtensionImage::ZCParamExtensionImage(ZTResContainerType& container,
                                             zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCParamExtension(container, master), m_Images(container, master)
{
}

ZCParamExtensionImage::~ZCParamExtensionImage() = default;

void ZCParamExtensionImage::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() == "Image")
        {
            ZCFixedString<127> text;
            if (!child->GetAttrib("ResID", text))
                continue;
            // The number is cut to 16 bits and taken as signed: "65535" becomes -1 and is skipped
            // below, "40000" becomes -25536, and text without leading digits gives 0.
            const short id =
                static_cast<short>(static_cast<uint16_t>(std::strtol(text.c_str(), nullptr, 10)));
            if (id != -1)
                m_Images.LoadBitmap(id);
        }
        else if (child->GetName() == "Animation")
        {
            ZCAnimation* animation = new ZCAnimation(ResourceContainer(), TexturesMaster());
            animation->ReadFromXML(child);
            // A started animation is handed to the list; one that fails to start is held by
            // nothing else and is deleted here.
            if (animation->StartAnimation() == eNoErr)
                m_Images.push_back(animation);
            else
                delete animation;
        }
    }
    // One usable entry is enough for the list to count as read, so its last error is reset; an
    // empty list keeps the error it has.
    if (!m_Images.empty())
        m_Images.SetLastErr(eNoErr);
}

void ZCParamExtensionImage::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    // The same text is the key under which AddToolkitParamExtensions enters this class, so the two
    // must change together.
    element->SetAttrib("Type", "ImageList");
    m_Images.WriteToXML(element);
}

CZXImageDisplayer* ZCParamExtensionImage::GetImagePtr(uint64_t index, uint64_t subIndex) const
{
    if (index == ZCZXImagesVector::kNoImage)
        return nullptr;
    return m_Images.GetImagePtr(index, subIndex);
}

} // namespace zxZefraV9_7
