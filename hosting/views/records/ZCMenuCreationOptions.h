// ZCMenuCreationOptions: what the plug-in framework asks of a new pop-up menu: its font and whether
// it marks the current choice.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/types/TBitVector.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace PVM
{

enum : unsigned int
{
    kMenuCreateNoCheck = 0x01
};

struct ZCMenuCreationOptions
{
    ZCFixedString<63> fontName{"Geneva"};
    int16_t fontSize = 12;
    TBitVector<unsigned int> flags;
};

} // namespace PVM
} // namespace zxZefraV9_7
