// libFuzzer harness: a plug-in's "PNG_" resource decoded into tiled pictures, and the same bytes as a
// GUI-tree image list (still images, animations and their frames) read, written and read again.
// A damaged picture gives -3501 and no picture; a decoded one is 24 or 32 bits deep, its tiles
// cover it exactly and every alpha test stays inside them.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/images/OGLImage.h"
#include "framework/gui/images/PNGResToOGLImageConvertor.h"
#include "framework/gui/images/TexturedImage.h"
#include "framework/gui/images/ZCZXImagesVector.h"

#include <cstdint>
#include <cstdlib>

using namespace zxZefraV9_7;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OGLImage* image = nullptr;
    const ZTErr err = PNGResToOGLImageConvertor::Decode(data, size, image);
    if (image == nullptr)
    {
        if (err == eNoErr)
            std::abort();
    }
    else
    {
        if (image->GetBitsPerPixel() != 24 && image->GetBitsPerPixel() != 32)
            std::abort();
        int32_t covered = 0;
        for (int32_t c = 0; c < image->GetColumns(); ++c)
            covered += image->GetTexWidth(c);
        if (covered != image->GetWidth())
            std::abort();
        TexturedImage textured(image);
        for (short y = -1; y <= textured.GetHeight(); y = static_cast<short>(y + 97))
            for (short x = -1; x <= textured.GetWidth(); x = static_cast<short>(x + 89))
                (void)textured.GetAlpha(ZCPoint2D<short>(x, y));
    }

    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    builder.BuildFromSingleBuffer(reinterpret_cast<const char*>(data), size);
    ZTResContainerType container = nullptr;
    ZCZXImagesVector list(container, nullptr);
    list.ReadFromXML(&root);
    for (size_t i = 0; i < list.size() + 1; ++i)
        (void)list.GetImagePtr(i, 3);
    XML::CXMLElement written("ImageList");
    list.WriteToXML(&written);
    ZCZXImagesVector again(container, nullptr);
    again.ReadFromXML(&written);
    if (again.size() > list.size())
        std::abort();
    return 0;
}
