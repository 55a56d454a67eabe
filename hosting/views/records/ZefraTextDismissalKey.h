// ZefraTextDismissalKey: how an inline text box ended. The plug-in framework keeps the text for the
// codes from 3 up and discards it otherwise.
#pragma once

#include <cstdint>

namespace zxZefraV9_7
{
namespace PVM
{

enum ZefraTextDismissalKey : int32_t
{
    eTextDismissNone = 0,   // Cocoa Escape; the starting value
    eTextDismissCancel = 1, // a press outside; Carbon Escape
    eTextDismissEnter = 3,  // Carbon Enter
    eTextDismissReturn = 4, // Cocoa Return or Enter
    eTextDismissTab = 5,
    eTextDismissBackTab = 6,
    eTextDismissUp = 7,  // Carbon: Shift-Control-Tab
    eTextDismissDown = 8 // Carbon: Control-Tab
};

} // namespace PVM
} // namespace zxZefraV9_7
