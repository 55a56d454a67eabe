// PNG decoding into tiled pictures.
#include "framework/gui/images/PNGResToOGLImageConvertor.h"

#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/resources/records/ZCResInfo.h"
#include "framework/gui/images/OGLImage.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace zxZefraV9_7
{

namespace
{

// Pictures beyond this side are refused before any row is allocated.
const png_uint_32 kMaxSide = 16384;

struct ReadState
{
    const png_byte* data;
    png_size_t length;
    png_size_t position;
};

void ReadDataToPNGStruct(png_structp png, png_bytep destination, png_size_t length)
{
    ReadState* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (state == nullptr || length > state->length - state->position)
        png_error(png, "PNG data ends early");
    std::memcpy(destination, state->data + state->position, length);
    state->position += length;
}

void ReportError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Runs libpng; false when it rejected the data. No C++ object with a destructor lives here, since
// an error jumps out.
bool ReadPicture(png_structp png, png_infop info, ReadState* state)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, state, ReadDataToPNGStruct);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_png(png, info,
                 PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_PACKING | PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_GRAY_TO_RGB,
                 nullptr);
    return true;
}

} // namespace

const RM::ZSResConvertFuncs PNGResToOGLImageConvertFuncs = {
    PNGResToOGLImageConvertor::PNGResToOGLImageConvert, PNGResToOGLImageConvertor::OGLImageToPNGResConvert,
    PNGResToOGLImageConvertor::OGLImageRelease, nullptr, ZCFourCC(0x504E475F)};

ZTErr PNGResToOGLImageConvertor::Decode(const void* data, unsigned long length, OGLImage*& out)
{
    out = nullptr;
    if (data == nullptr)
        return eGMInvalidImage;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ReportError, IgnoreWarning);
    if (png == nullptr)
        return eMemNullPointer;
    png_infop info = png_create_info_struct(png);
    png_infop end = info ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || end == nullptr)
    {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return eMemNullPointer;
    }
    ReadState state{static_cast<const png_byte*>(data), static_cast<png_size_t>(length), 0};
    ZTErr err = eGMInvalidImage;
    if (ReadPicture(png, info, &state))
    {
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        const int channels = png_get_channels(png, info);
        const int depth = png_get_bit_depth(png, info);
        png_bytepp rows = png_get_rows(png, info);
        if (rows != nullptr && width > 0 && height > 0 && depth == 8 && (channels == 3 || channels == 4))
        {
            out = new (std::nothrow) OGLImage(static_cast<int32_t>(width), static_cast<int32_t>(height),
                                              channels * 8, rows);
            err = out ? eNoErr : eMemNewFailed;
        }
    }
    png_destroy_read_struct(&png, &info, &end);
    return err;
}

ZTErr PNGResToOGLImageConvertor::PNGResToOGLImageConvert(void* data, unsigned long length, void*& out,
                                                         unsigned long& outLength, void*)
{
    OGLImage* image = nullptr;
    ZTErr err = Decode(data, length, image);
    out = image;
    outLength = image ? sizeof(OGLImage) : 0;
    return err;
}

ZTErr PNGResToOGLImageConvertor::OGLImageToPNGResConvert(void*, unsigned long, void*& out,
                                                         unsigned long& outLength, void*)
{
    out = nullptr;
    outLength = 0;
    return eNoErr;
}

ZTErr PNGResToOGLImageConvertor::OGLImageRelease(void* object, void*)
{
    delete static_cast<OGLImage*>(object);
    return eNoErr;
}

ZTErr PNGResToOGLImageConvertor::GetConvertedResource(ZTResContainerType container, short id,
                                                      const RM::ZSResConvertFuncs& funcs, void*& data,
                                                      ZTResourceType& ref)
{
    data = nullptr;
    ref = nullptr;
    ZTErr err = RM::GetAResource(container, "PNG_", id, ref, &funcs);
    if (err != eNoErr)
        return err;
    err = RM::GetResData(ref, data);
    // The record may hold the resource as another kind of object, loaded by other conversions.
    if (err == eNoErr && ref->m_Funcs.m_Release != funcs.m_Release)
        err = eGMInvalidImage;
    if (err != eNoErr || data == nullptr)
    {
        RM::ReleaseResource(ref);
        data = nullptr;
        return err != eNoErr ? err : eGMInvalidImage;
    }
    return eNoErr;
}

ZTErr PNGResToOGLImageConvertor::GetImageFromResource(ZTResContainerType container, short id, OGLImage*& out)
{
    void* data = nullptr;
    ZTResourceType ref = nullptr;
    ZTErr err = GetConvertedResource(container, id, PNGResToOGLImageConvertFuncs, data, ref);
    out = static_cast<OGLImage*>(data);
    if (out != nullptr)
        out->SetResRef(ref);
    return err;
}

ZTErr PNGResToOGLImageConvertor::ReleaseImageFromResource(OGLImage*& image)
{
    if (image == nullptr)
        return eNoErr;
    ZTResourceType ref = image->GetResRef();
    image = nullptr;
    return RM::ReleaseResource(ref);
}

} // namespace zxZefraV9_7
