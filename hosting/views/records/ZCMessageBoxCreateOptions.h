// ZCMessageBoxCreateOptions: the texts and buttons of a message box (DisplayMessageBox).
#pragma once

#include "foundation/base/ZCFixedString.h"

namespace zxZefraV9_7
{
namespace PVM
{

struct ZCMessageBoxCreateOptions
{
    ZCFixedString<1023> title; // kept, not shown
    ZCFixedString<1023> header;
    ZCFixedString<1023> message;
    ZCFixedString<1023> iconPath;
    ZCFixedString<63> defaultButtonTitle;
    ZCFixedString<63> alternateButtonTitle;
};

} // namespace PVM
} // namespace zxZefraV9_7
