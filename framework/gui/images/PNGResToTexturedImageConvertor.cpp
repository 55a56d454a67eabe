// "PNG_" resources as textured pictures.
#include "framework/gui/images/PNGResToTexturedImageConvertor.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/resources/records/ZCResInfo.h"
#include "framework/gui/images/OGLImage.h"
#include "framework/gui/images/PNGResToOGLImageConvertor.h"
#include "framework/gui/images/TexturedImage.h"

#include <new>

namespace zxZefraV9_7
{

const RM::ZSResConvertFuncs PNGResToTexturedImageConvertFuncs = {
    PNGResToTexturedImageConvertor::PNGResToTexturedImageConvert,
    PNGResToTexturedImageConvertor::TexturedImageToPNGResConvert,
    PNGResToTexturedImageConvertor::TexturedImageRelease, nullptr, ZCFourCC(0x54585452)};

ZTErr PNGResToTexturedImageConvertor::PNGResToTexturedImageConvert(void* data, unsigned long length, void*& out,
                                                                   unsigned long& outLength, void*)
{
    out = nullptr;
    outLength = 0;
    OGLImage* image = nullptr;
    ZTErr err = PNGResToOGLImageConvertor::Decode(data, length, image);
    if (err != eNoErr)
        return err;
    TexturedImage* textured = new (std::nothrow) TexturedImage(image);
    if (textured == nullptr)
    {
        delete image;
        return eMemNewFailed;
    }
    out = textured;
    outLength = sizeof(TexturedImage);
    return eNoErr;
}

ZTErr PNGResToTexturedImageConvertor::TexturedImageToPNGResConvert(void*, unsigned long, void*& out,
                                                                   unsigned long& outLength, void*)
{
    out = nullptr;
    outLength = 0;
    return eNoErr;
}

ZTErr PNGResToTexturedImageConvertor::TexturedImageRelease(void* object, void*)
{
    delete static_cast<TexturedImage*>(object);
    return eNoErr;
}

ZTErr PNGResToTexturedImageConvertor::GetTexturedImageFromResource(ZTResContainerType container, short id,
                                                                   TexturedImage*& out)
{
    out = nullptr;
    ZTResourceType ref = nullptr;
    ZTErr err = RM::GetAResource(container, "PNG_", id, ref, &PNGResToTexturedImageConvertFuncs);
    if (err != eNoErr)
        return err;
    void* data = nullptr;
    err = RM::GetResData(ref, data);
    // The record may hold the resource as another kind of object, loaded by other conversions.
    if (err == eNoErr && ref->m_Funcs.m_Release != TexturedImageRelease)
        err = eGMInvalidImage;
    if (err != eNoErr || data == nullptr)
    {
        RM::ReleaseResource(ref);
        return err != eNoErr ? err : eGMInvalidImage;
    }
    out = static_cast<TexturedImage*>(data);
    out->SetResRef(ref);
    return eNoErr;
}

ZTErr PNGResToTexturedImageConvertor::ReleaseTexturedImageFromResource(TexturedImage*& image)
{
    if (image == nullptr)
        return eNoErr;
    ZTResourceType ref = image->GetResRef();
    image = nullptr;
    return RM::ReleaseResource(ref);
}

} // namespace zxZefraV9_7
