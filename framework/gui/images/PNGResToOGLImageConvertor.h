// PNGResToOGLImageConvertor: decodes PNG data with libpng into a tiled picture, and the conversion
// pair through which the resource manager loads "PNG_" resources as such pictures.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/resources/records/ZSResConvertFuncs.h"
#include "foundation/resources/records/ZTResContainerType.h"

namespace zxZefraV9_7
{

class OGLImage;

class PNGResToOGLImageConvertor
{
public:
    // The picture (an OGLImage) as out object; -3501 for data libpng rejects or that ends early,
    // -4003 when libpng's structures cannot be made, -4001 when the picture cannot.
    static ZTErr PNGResToOGLImageConvert(void* data, unsigned long length, void*& out,
                                         unsigned long& outLength, void* context);
    // No conversion back: a null object of length 0.
    static ZTErr OGLImageToPNGResConvert(void* data, unsigned long length, void*& out,
                                         unsigned long& outLength, void* context);
    static ZTErr OGLImageRelease(void* object, void* context);
    // The "PNG_" resource of that id, converted once per container; the picture keeps its reference.
    static ZTErr GetImageFromResource(ZTResContainerType container, short id, OGLImage*& out);
    // Releases through the picture's reference; the pointer becomes null. A null picture is left alone.
    static ZTErr ReleaseImageFromResource(OGLImage*& image);

    // The "PNG_" resource of that id loaded through the conversions; its data (the converted object)
    // and reference. A record converted by other conversions (another kind of object) is refused.
    static ZTErr GetConvertedResource(ZTResContainerType container, short id,
                                      const RM::ZSResConvertFuncs& funcs, void*& data, ZTResourceType& ref);

    // Gives a loaded picture's resource back; the last user's release frees the picture.
    static ZTErr ReleaseConvertedResource(ZTResourceType ref);

    // Decodes to 8-bit RGB or RGBA rows of any PNG colour type (palette and grey expanded, tRNS to
    // alpha, 16 bits stripped).
    static ZTErr Decode(const void* data, unsigned long length, OGLImage*& out);
};

extern const RM::ZSResConvertFuncs PNGResToOGLImageConvertFuncs;

} // namespace zxZefraV9_7
