// The open panel through which a user picks an impulse-response file (".zir" or ".wav").
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZCStPath.h"

namespace zxZefraV9_7
{

// 0 with the chosen file in out; the panel's own error; -2 when closed without a choice (out left
// as it was). An empty text gives the title "Select Impulse Response".
ZTErr CustomBrowseIRFile(const char* text, const FM::ZCStPath& startFolder, FM::ZCStPath& out);

} // namespace zxZefraV9_7
