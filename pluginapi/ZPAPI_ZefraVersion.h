// ZPAPI_1::ZefraVersion: a four-part version number as it crosses between the host and a plug-in.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace ZPAPI_1
{

struct ZefraVersion
{
    int32_t fRecordVersion; // 1
    int32_t fRecordSize;    // sizeof(ZefraVersion)
    uint32_t fMajor;
    uint32_t fMinor;
    uint32_t fThird;
    uint32_t fFourth;
};

static_assert(sizeof(ZefraVersion) == 24, "ZefraVersion layout");
static_assert(offsetof(ZefraVersion, fRecordSize) == 4, "ZefraVersion layout");
static_assert(offsetof(ZefraVersion, fMajor) == 8, "ZefraVersion layout");
static_assert(offsetof(ZefraVersion, fFourth) == 20, "ZefraVersion layout");

} // namespace ZPAPI_1
