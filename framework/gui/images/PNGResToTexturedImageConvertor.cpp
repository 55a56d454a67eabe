// "PNG_" resources as textured pictures.
#include "framework/gui/images/PNGResToTexturedImageConvertor.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "framework/gui/images/OGLImage.h"
#include "framework/gui/images/PNGResToOGLImageConvertor.h"
#include "framework/gui/images/TexturedImage.h"

#include <new>

namespace zxZefraV9_7
{

// Turns PNG bytes into a picture that OpenGL can draw, in two steps: the plain PNG convertor
// decodes them into tiles, then a TexturedImage takes the tiles over. Textures are not made here
// but on the first draw. Loading leaves the resource reference in the picture, and releasing reads
// it back from there, so each successful load needs one release.
const RM::ZSResConvertFuncs PNGResToTexturedImageConvertFuncs = {
    PNGResToTexturedImageConvertor::PNGResToTexturedImageConvert,
    PNGResToTexturedImageConvertor::TexturedImageToPNGResConvert,
    PNGResToTexturedImageConvertor::TexturedImageRelease, nullptr, ZCFourCC(0x54585452)};

ZTErr PNGResToTexturedImageConvertor::PNGResToTexturedImageConvert(void* data, unsigned long length,
                                                                   void*& out, unsigned long& outLength,
                                                                   void*)
{
    out = nullptr;
    outLength = 0;
    OGLImage* image = nullptr;
    ZTErr err = PNGResToOGLImageConvertor::Decode(data, length, image);
    // Decode leaves image null on every error, so there is nothing to free here. After eNoErr it
    // is non-null, as the TexturedImage constructor requires.
    if (err != eNoErr)
        return err;
    TexturedImage* textured = new (std::nothrow) TexturedImage(image);
    if (textured == nullptr)
    {
        // No TexturedImage was constructed, so the picture still belongs to this function.
        delete image;
        return eMemNewFailed;
    }
    out = textured;
    outLength = sizeof(TexturedImage);
    return eNoErr;
}

ZTErr PNGResToTexturedImageConvertor::TexturedImageToPNGResConvert(void* data, unsigned long length,
                                                                   void*& out, unsigned long& outLength,
                                                                   void* context)
{
    // No conversion back, as for the plain pictures.
    return PNGResToOGLImageConvertor::OGLImageToPNGResConvert(data, length, out, outLength, context);
}

ZTErr PNGResToTexturedImageConvertor::TexturedImageRelease(void* object, void*)
{
    delete static_cast<TexturedImage*>(object);
    return eNoErr;
}

ZTErr PNGResToTexturedImageConvertor::GetTexturedImageFromResource(ZTResContainerType container, short id,
                                                                   TexturedImage*& out)
{
    void* data = nullptr;
    ZTResourceType ref = nullptr;
    // The table's release function also identifies the kind of object: a record already loaded as
    // a plain OGLImage is refused with eGMInvalidImage, so the cast below does not meet one.
    ZTErr err = PNGResToOGLImageConvertor::GetConvertedResource(container, id,
                                                                PNGResToTexturedImageConvertFuncs, data, ref);
    out = static_cast<TexturedImage*>(data);
    if (out != nullptr)
        out->SetResRef(ref);
    return err;
}

ZTErr PNGResToTexturedImageConvertor::ReleaseTexturedImageFromResource(TexturedImage*& image)
{
    if (image == nullptr)
        return eNoErr;
    // Read first, because the release may destroy the picture that holds the reference.
    const ZTResourceType ref = image->GetResRef();
    image = nullptr;
    return PNGResToOGLImageConvertor::ReleaseConvertedResource(ref);
}

} // namespace zxZefraV9_7
