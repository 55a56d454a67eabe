// Which component types an algorithm runs natively, and which are network shells.
#pragma once

#include "foundation/base/ZCFourCC.h"

// 'raPI', 'ofPI', 'nsPI', 'vxDS', 'vxNT' and 'vxTI'.
bool DecideIsNativeFromComponentType(zxZefraV9_7::ZCFourCC type);
// 'nsPI', 'vxDS', 'vxNT' and 'vxTI'.
bool DecideIsNetShellFromComponentType(zxZefraV9_7::ZCFourCC type);
