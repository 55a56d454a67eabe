// ZSParamArrayInfo: a parameter array, consecutive parameters declared by one description element;
// copies of batch controls take its parameters one after the other.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>

namespace zxZefraV9_7
{

struct ZSParamArrayInfo
{
    ZCFixedString<127> name;
    uint64_t firstIndex = ~uint64_t(0);
    // Elements already given out; all ones until the array is declared.
    uint64_t nextFreeElement = ~uint64_t(0);
    uint32_t size = 0;

    void CopyStruct(const ZSParamArrayInfo& other) { *this = other; }
};

} // namespace zxZefraV9_7
