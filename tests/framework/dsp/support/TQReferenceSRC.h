// The converter's whole-buffer conversion as it was first written, kept to check later versions
// against: a history ring read through a mask per tap and window x table products per tap.
#pragma once

#include "framework/dsp/resample/ZCOnTheFlySRC.h"

namespace TQReferenceSRC
{

// Converts length values from a rewound state, with the filter, table and window of a ready
// one-channel converter (which is not touched); output holds settings.RateConvertLength(length)
// values. Returns the number written, 0 when the converter is not ready or not one channel.
int Convert(const zxZefraV9_7::ZCOnTheFlySRC& settings, const float* input, float* output, int length);

} // namespace TQReferenceSRC
