// sZefraTimeCodeType: the host's time-code record handed to a plug-in ('tcda'): six 32-bit values,
// which the framework stores and hands on as they are.
#pragma once

#include <cstdint>

struct sZefraTimeCodeType
{
    int32_t fValues[6];
};

static_assert(sizeof(sZefraTimeCodeType) == 24, "sZefraTimeCodeType layout");
