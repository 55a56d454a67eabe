// PNGResToTexturedImageConvertor: the conversion pair through which the resource manager loads
// "PNG_" resources as textured pictures, shared by every image of one resource of one container.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/resources/records/ZSResConvertFuncs.h"
#include "foundation/resources/records/ZTResContainerType.h"

namespace zxZefraV9_7
{

class TexturedImage;

class PNGResToTexturedImageConvertor
{
public:
    static ZTErr PNGResToTexturedImageConvert(void* data, unsigned long length, void*& out,
                                              unsigned long& outLength, void* context);
    static ZTErr TexturedImageToPNGResConvert(void* data, unsigned long length, void*& out,
                                              unsigned long& outLength, void* context);
    static ZTErr TexturedImageRelease(void* object, void* context);
    static ZTErr GetTexturedImageFromResource(ZTResContainerType container, short id, TexturedImage*& out);
    static ZTErr ReleaseTexturedImageFromResource(TexturedImage*& image);
};

extern const RM::ZSResConvertFuncs PNGResToTexturedImageConvertFuncs;

} // namespace zxZefraV9_7
