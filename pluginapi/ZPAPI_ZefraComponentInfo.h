// ZPAPI_1::ZefraComponentInfo: a component description as it crosses to a plug-in. Zeroed before it
// is filled; the record-size word holds this build's size.
#pragma once

#include "pluginapi/ZPAPI_CProcCodeDesc.h"
#include "pluginapi/ZPAPI_ZefraVersion.h"

#include <stddef.h>
#include <stdint.h>

namespace ZPAPI_1
{

struct ZefraComponentInfo
{
    int32_t fRecordVersion; // 1
    int32_t fRecordSize;    // sizeof(ZefraComponentInfo)
    int32_t fShellType;     // 1 or 2; every other shell type is carried as 0
    char fPluginFilePath[1024];
    uint32_t fComponentType;
    uint32_t fComponentSubType;
    uint32_t fComponentAffiliation;
    char fShortName[64];
    ZefraVersion fInternalVersion;
    ZefraVersion fAPIVersion;
    int32_t fInstanceType; // read back as its low 16 bits
    CProcCodeDesc fProcCodeDesc;
    char fVendorName[64];
    char fCategoryName[64];
    unsigned char fVSTClassID[16];
    uint64_t fFlags;
};

static_assert(offsetof(ZefraComponentInfo, fShellType) == 8, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fPluginFilePath) == 12, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fComponentType) == 1036, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fComponentSubType) == 1040, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fComponentAffiliation) == 1044, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fShortName) == 1048, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fInternalVersion) == 1112, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fAPIVersion) == 1136, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fInstanceType) == 1160, "ZefraComponentInfo layout");
// The descriptor's pointers align it to 8 bytes: 1168 where the i386 record has 1164.
static_assert(offsetof(ZefraComponentInfo, fProcCodeDesc) == 1168, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fVendorName) == 1328, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fCategoryName) == 1392, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fVSTClassID) == 1456, "ZefraComponentInfo layout");
static_assert(offsetof(ZefraComponentInfo, fFlags) == 1472, "ZefraComponentInfo layout");
static_assert(sizeof(ZefraComponentInfo) == 1480, "ZefraComponentInfo layout");

} // namespace ZPAPI_1
