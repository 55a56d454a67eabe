// The resource converters DSP code images are read through: their words are stored as the host
// reads them, so conversion hands the bytes back unchanged, and the release frees the block.
#pragma once

#include "foundation/resources/records/ZSResConvertFuncs.h"

namespace zxZefraV9_7
{

ZTErr ResToDSP56kAsLittleConvert(void* data, unsigned long size, void*& outData, unsigned long& outSize,
                                 void* context);
ZTErr DSP56kAsLittleToResConvert(void* data, unsigned long size, void*& outData, unsigned long& outSize,
                                 void* context);
// Frees the block with DisposeZTPtr.
ZTErr ReleaseDSP56kAsLittleConvert(void* data, void* context);

// The three above, no context, kind 'DSP5'.
extern const RM::ZSResConvertFuncs DSP56kAsLittleResConvertFuncs;

} // namespace zxZefraV9_7
