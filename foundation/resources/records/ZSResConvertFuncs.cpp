// The default resource conversions.
#include "foundation/resources/records/ZSResConvertFuncs.h"

#include "foundation/memory/ZUMemory.h"

namespace zxZefraV9_7
{
namespace RM
{

namespace
{

ZTErr SameData(void* data, unsigned long size, void*& outData, unsigned long& outSize, void*)
{
    outData = data;
    outSize = size;
    return eNoErr;
}

ZTErr DisposeBlock(void* data, void*)
{
    Utils::DisposeZTPtr(data);
    return eNoErr;
}

// Built when first asked for, so that no other static initialiser can see it unfilled.
const ZSResConvertFuncs& MakeDefaults()
{
    static const ZSResConvertFuncs defaults = {SameData, SameData, DisposeBlock, nullptr,
                                               ZCFourCC(kResKindDefault)};
    return defaults;
}

} // namespace

const ZSResConvertFuncs& GetDefaultResConvertFuncs()
{
    return MakeDefaults();
}

} // namespace RM
} // namespace zxZefraV9_7
