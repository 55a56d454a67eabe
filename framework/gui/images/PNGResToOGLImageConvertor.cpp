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
const png_uint_32 kMaxSide = 8192;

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

// The picture being decoded: its size and channels, and the blocks libpng fills (png_malloc'ed,
// freed by the caller): one row for a picture read row by row straight into its tiles, or every row
// for an interlaced one, whose passes need the whole picture.
struct Decoding
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
    png_bytep pixels = nullptr;
    png_bytepp rows = nullptr;
    OGLImage* image = nullptr;
    bool noMemory = false;
};

// Runs libpng; false when it rejected the data. No C++ object with a destructor lives here, since
// an error jumps out; what was allocated is in the record, freed by the caller whatever happened.
bool ReadPicture(png_structp png, png_infop info, ReadState* state, Decoding* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, state, ReadDataToPNGStruct);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    // Every picture becomes 8-bit RGB or RGBA: palettes and grey expanded, tRNS to alpha, 16 bits
    // stripped, so each tile holds 3 or 4 bytes a pixel as its upload reads them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_gray_to_rgb(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    out->channels = png_get_channels(png, info);
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    if (out->width == 0 || out->height == 0 || png_get_bit_depth(png, info) != 8 ||
        (out->channels != 3 && out->channels != 4) ||
        rowBytes != static_cast<png_size_t>(out->width) * static_cast<png_size_t>(out->channels))
        return false;
    try
    {
        out->image = new OGLImage(static_cast<int32_t>(out->width), static_cast<int32_t>(out->height),
                                  out->channels * 8);
    }
    catch (const std::bad_alloc&)
    {
        out->image = nullptr;
    }
    if (out->image == nullptr)
    {
        out->noMemory = true;
        return false;
    }
    if (passes > 1)
    {
        out->pixels =
            static_cast<png_bytep>(png_malloc(png, static_cast<png_alloc_size_t>(rowBytes) * out->height));
        out->rows = static_cast<png_bytepp>(png_malloc(png, sizeof(png_bytep) * out->height));
        for (png_uint_32 y = 0; y < out->height; ++y)
            out->rows[y] = out->pixels + rowBytes * y;
        png_read_image(png, out->rows);
        for (png_uint_32 y = 0; y < out->height; ++y)
            out->image->CopyRow(static_cast<int32_t>(y), out->rows[y]);
    }
    else
    {
        out->pixels = static_cast<png_bytep>(png_malloc(png, rowBytes));
        for (png_uint_32 y = 0; y < out->height; ++y)
        {
            png_read_row(png, out->pixels, nullptr);
            out->image->CopyRow(static_cast<int32_t>(y), out->pixels);
        }
    }
    png_read_end(png, nullptr);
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
    Decoding decoding;
    ZTErr err = eGMInvalidImage;
    if (ReadPicture(png, info, &state, &decoding))
    {
        out = decoding.image;
        err = eNoErr;
    }
    else
    {
        delete decoding.image;
        if (decoding.noMemory)
            err = eMemNewFailed;
    }
    png_free(png, decoding.rows);
    png_free(png, decoding.pixels);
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
    const ZTResourceType ref = image->GetResRef();
    image = nullptr;
    return ReleaseConvertedResource(ref);
}

ZTErr PNGResToOGLImageConvertor::ReleaseConvertedResource(ZTResourceType ref)
{
    return RM::ReleaseResource(ref);
}

} // namespace zxZefraV9_7
