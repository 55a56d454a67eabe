// Component names with their channel format appended ("Comp Mono/Stereo"), as the scanner lists them.
#pragma once

#include "foundation/base/ZCFixedStringBase.h"

namespace zxZefraV9_7
{

// Appends " " and the input and output formats (Mono, Stereo, 5.0, 5.1, ? for others), shortened
// to "[M/S]" form when the name has little room; a name with fewer than 3 characters of room is left
// as it is. Returns the name.
ZCFixedStringBase& AddMonoStereoToPluginName(ZCFixedStringBase& name, unsigned inputs, unsigned outputs);

} // namespace zxZefraV9_7
