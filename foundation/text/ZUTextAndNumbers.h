// All text, number and timing utilities of the foundation library in one include.
#pragma once

#include "foundation/text/time/UMicroseconds.h"
#include "foundation/text/time/UMicrosecondsAccumulator.h"
#include "foundation/text/ZUAlphanumeric.h"
#include "foundation/text/ZUNumberText.h"
#include "foundation/text/ZUShortName.h"
#include "foundation/text/ZUTextUtils.h"
#include "foundation/text/ZUWildcard.h"
