// Vocabulary of the DSP math library: the export mark, the foundation's error codes and
// validatable base, and the point type of curves and splines.
#pragma once

#include <cstdint>

#include "foundation/base/ZTErr.h"
#include "foundation/base/ZUValidatable.h"

// The framework library is built with hidden visibility; these functions are its public API.
#define ZEFRA_DSP_API __attribute__((visibility("default")))

// Curves and splines use the foundation's point type.
#include "foundation/types/ZCPoint2D.h"
