// ZCRMUtils: resource helpers built on the manager's functions.
#pragma once

#include "foundation/resources/records/ZCResKey.h"
#include "foundation/base/ZTErr.h"
#include "foundation/resources/records/ZTResContainerType.h"

namespace zxZefraV9_7
{
namespace RM
{

class ZCRMUtils
{
public:
    // Copies a resource's bytes (default conversions) into the destination under its own key (added or
    // replacing, default conversions, the flags) and writes that record, which stays loaded. The first
    // failure, else the write's result.
    static ZTErr DuplicateResToRes(ZTResContainerType source, const ZTResTypeText& sourceType, short sourceID,
                                   ZTResContainerType destination, const ZTResTypeText& destinationType,
                                   short destinationID, unsigned flags);
};

} // namespace RM
} // namespace zxZefraV9_7
