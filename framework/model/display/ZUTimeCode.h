// Time code: frame rates, conversions between sub-frames (hundredths of a frame), samples and
// milliseconds, drop-frame numbering and SMPTE texts.
#pragma once

#include "foundation/base/ZCFixedStringBase.h"

namespace zxZefraV9_7
{

enum EZefraFrameRate
{
    kZefraFrameRate_24 = 1,
    kZefraFrameRate_25 = 2,
    kZefraFrameRate_2997 = 3,
    kZefraFrameRate_2997Drop = 4,
    kZefraFrameRate_30 = 5,
    kZefraFrameRate_30Drop = 6
};

// Frames per second in single precision (29.97 as the float nearest to 30000/1001); 0 for an unknown
// rate.
float ZUFrameRateToFloat(EZefraFrameRate rate);
// Rounded halves away from zero; 0 for a negative count or a frame rate of 0.
int ZUSubFramesToSamples(int subFrames, float frameRate, float sampleRate);
// Rounded; 0 for a negative count or a sample rate of 0 or less.
int ZUSamplesToSubFrames(int samples, float frameRate, float sampleRate);
int ZUMilisecToSubFrames(double milliseconds, float frameRate);

// From the 30 frames-per-second numbering that drop-frame time code shows to the real frame count,
// and back (two numbers dropped at each minute but every tenth).
int ZUDropFrames(int frames);
int ZUUnDropFrames(int frames);

// Appends "h:mm:ss:ff" (";ff" for the drop-frame rates), with ".ss" sub-frames when the count is in
// hundredths of a frame.
void ZUFramesToSMPTEString(int frames, bool withSubFrames, ZCFixedStringBase& text, EZefraFrameRate rate);
// The inverse: hours, minutes, seconds, frames and sub-frames separated by ':', ';' or '.'; missing
// fields count as 0.
int ZUSMPTEStringToFrames(const char* text, bool withSubFrames, EZefraFrameRate rate);

} // namespace zxZefraV9_7
