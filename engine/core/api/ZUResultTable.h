// The one table from the engine's ZTErr codes to the API's TQ_ERROR_CODES results.
#pragma once

#include "foundation/base/ZTErr.h"

// 0 to 0, -15501 to 55, -12001 to 14, -4005 to 16, -1002 to 54, -15 to 17, -8 to 13, -7 to 52,
// -2 to 15; anything else to 1.
int MapEngineResult(zxZefraV9_7::ZTErr err);
