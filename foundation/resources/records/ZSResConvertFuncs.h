// ZSResConvertFuncs: how a resource's bytes become the data a record holds, how that data becomes
// bytes again when the resource is written, and how the data is freed.
#pragma once

#include "foundation/base/ZCFourCC.h"
#include "foundation/base/ZTErr.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace RM
{

// (data, size, out data, out size, context). Loading: applied once to the bytes read from the
// container; the record then holds the output. Writing: applied to the record's data; the container
// writes the output. An output that differs from the input must be a block of NewZTPtr when it comes
// from the data-to-resource function: the container frees it with DisposeZTPtr once it is written.
typedef ZTErr (*ZTResConvertFunc)(void* data, unsigned long size, void*& outData, unsigned long& outSize,
                                  void* context);
// Frees a record's data.
typedef ZTErr (*ZTResReleaseFunc)(void* data, void* context);

// Kinds of conversion records: 'dflt' (the defaults), 'nada' (a record without conversions yet).
const uint32_t kResKindDefault = 0x64666C74;
const uint32_t kResKindNone = 0x6E616461;

struct ZSResConvertFuncs
{
    ZTResConvertFunc m_ResToData;
    ZTResConvertFunc m_DataToRes;
    ZTResReleaseFunc m_Release;
    void* m_Context;
    ZCFourCC m_Kind;
};

// The conversions used whenever a caller passes none: both return their input unchanged, the
// release frees the block with DisposeZTPtr, no context, kind 'dflt'. Data handed to a container with
// these must therefore be a block of NewZTPtr.
const ZSResConvertFuncs& GetDefaultResConvertFuncs();

} // namespace RM
} // namespace zxZefraV9_7
