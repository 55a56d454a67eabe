// ZCGetUserTextCreateOpts: the texts, limits and answer of an alert or of the preset-name panel.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace PVM
{

struct ZCGetUserTextCreateOpts
{
    void* reserved = nullptr; // the caller's; the view managers do not read it
    ZCFixedString<63> message;
    ZCFixedString<255> information;
    ZCFixedString<255> legalCharacters;
    int32_t maximumLength = 255;
    ZCFixedString<255> text;
    bool withCancel = false;
    int32_t result = 0; // alert: 0 closed with OK, -2 with Cancel
};

} // namespace PVM
} // namespace zxZefraV9_7
