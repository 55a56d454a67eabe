// The rules for converting between the engine's channel-stem formats (codes 105 to 122): which
// formats convert into each other, and where a channel lands in the target format.
#pragma once

// True for equal codes and for the convertible pairs, in either order.
bool ZefraCanConvertStem(int from, int to);
// The channel's position (from 1) in the target format; -1 for a pair that does not convert.
int ConvertInternalStem(int from, int to, int channel);
