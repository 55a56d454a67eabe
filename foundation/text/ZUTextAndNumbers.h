// All text, number and timing utilities of the foundation library in one include.
#pragma once

#include "UMicroseconds.h"
#include "UMicrosecondsAccumulator.h"
#include "ZUAlphanumeric.h"
#include "ZUNumberText.h"
#include "ZUShortName.h"
#include "ZUTextUtils.h"
#include "ZUWildcard.h"
