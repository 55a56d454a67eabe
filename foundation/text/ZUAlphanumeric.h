// Stepping characters of four-character codes through the letters and digits; used to derive the
// codes of related sub-components from one component code.
#pragma once

#include "foundation/base/ZCFourCC.h"

namespace zxZefraV9_7
{

// The next letter or digit after c, wrapping from 127 to 32: after z comes 0, after 9 A, after Z a.
char NextAlphanumeric(char c);
// c - 1 when that is a letter or digit; otherwise a gives Z, A gives 9, 0 gives z, anything else c - 1.
char PrevAlphanumeric(char c);

// Steps the character at index (0 is the most significant) count times forward (count > 0) or
// -count times backward. An index outside 0 to 3 leaves the code as it is.
ZCFourCC OffsetOSTypeAlphanumerically(ZCFourCC code, int index, int count);
// Steps each of the four characters by count.
ZCFourCC OffsetOSTypeAlphanumerically(ZCFourCC code, int count);

} // namespace zxZefraV9_7
