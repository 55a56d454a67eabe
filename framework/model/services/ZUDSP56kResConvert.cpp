// The pass-through converters of DSP code images.
#include "framework/model/services/ZUDSP56kResConvert.h"

#include "foundation/memory/ZUMemory.h"

namespace zxZefraV9_7
{

// Passes DSP code images through the resource converter interface without copying or changing
// them. Both directions return the caller's own block, so input and output share one allocation.
ZTErr ResToDSP56kAsLittleConvert(void* data, unsigned long size, void*& outData, unsigned long& outSize,
                                 void*)
{
    outData = data;
    outSize = size;
    return eNoErr;
}

ZTErr DSP56kAsLittleToResConvert(void* data, unsigned long size, void*& outData, unsigned long& outSize,
                                 void*)
{
    outData = data;
    outSize = size;
    return eNoErr;
}

ZTErr ReleaseDSP56kAsLittleConvert(void* data, void*)
{
    // The converted block is the original one, so this frees the data that was passed in, and it
    // must be released only once.
    Utils::DisposeZTPtr(data);
    return eNoErr;
}

const RM::ZSResConvertFuncs DSP56kAsLittleResConvertFuncs = {
    ResToDSP56kAsLittleConvert, DSP56kAsLittleToResConvert, ReleaseDSP56kAsLittleConvert, nullptr,
    ZCFourCC(0x44535035) /* 'DSP5' */};

} // namespace zxZefraV9_7
