// Time-code conversions.
#include "framework/model/display/ZUTimeCode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zxZefraV9_7
{

namespace
{

bool IsDropFrame(EZefraFrameRate rate)
{
    return rate == kZefraFrameRate_2997Drop || rate == kZefraFrameRate_30Drop;
}

// Frames are numbered 0 to 29 at 29.97 as well, so the four rates other than 24 and 25 share 30.
int NominalRate(EZefraFrameRate rate)
{
    if (rate == kZefraFrameRate_24)
        return 24;
    if (rate == kZefraFrameRate_25)
        return 25;
    return 30;
}

// Truncated to an int, values beyond its range held at its ends (NaN gives 0).
int TruncateToInt(double value)
{
    // NaN is the one value that differs from itself. It is sorted out first because converting it
    // to int is undefined.
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

// Rounded, halves away from zero.
int RoundToInt(double value)
{
    return TruncateToInt(std::round(value));
}

} // namespace

float ZUFrameRateToFloat(EZefraFrameRate rate)
{
    switch (rate)
    {
    case kZefraFrameRate_24:
        return 24.0f;
    case kZefraFrameRate_25:
        return 25.0f;
    case kZefraFrameRate_2997:
    case kZefraFrameRate_2997Drop:
        // Drop and non-drop share this speed, about 29.97; they differ in how frames are numbered.
        return static_cast<float>(30000.0 / 1001.0);
    case kZefraFrameRate_30:
    case kZefraFrameRate_30Drop:
        return 30.0f;
    }
    return 0.0f;
}

int ZUSubFramesToSamples(int subFrames, float frameRate, float sampleRate)
{
    if (subFrames < 0 || frameRate == 0)
        return 0;
    // A sub-frame is a hundredth of a frame: 100 of them at 25 frames and 48000 samples per second
    // give 100 * 48000 / 2500 = 1920 samples.
    return RoundToInt(static_cast<double>(subFrames) * sampleRate / (static_cast<double>(frameRate) * 100.0));
}

int ZUSamplesToSubFrames(int samples, float frameRate, float sampleRate)
{
    if (samples < 0 || !(sampleRate > 0))
        return 0;
    return RoundToInt(static_cast<double>(samples) * 100.0 * frameRate / sampleRate);
}

int ZUMilisecToSubFrames(double milliseconds, float frameRate)
{
    // 0.1 is 100 sub-frames over 1000 ms, so 1000 ms at 25 gives 2500. The result is truncated,
    // not rounded as in the sample conversions.
    return TruncateToInt((milliseconds * 0.1) * frameRate);
}

// Turns a frame number from a drop-frame label into a count of real frames. Two numbers are
// skipped each minute except every tenth, 18 per 18000: label 0:01:00;02 is number 1802 and gives
// 1800.
int ZUDropFrames(int frames)
{
    const int block = frames % 18000;
    const int dropped = 2 * (block / 1800);
    return frames - 18 * (frames / 18000) - dropped;
}

int ZUUnDropFrames(int frames)
{
    const int block = frames % 17982;
    int added = 0;
    if (block >= 1800)
    {
        // The first minute of a ten-minute block has 1800 real frames and the others 1798. Frame
        // 1800 therefore gets 2 added and becomes 1802, shown as 0:01:00;02.
        int minutes = 1 + (block - 1800) / 1798;
        added = 2 * (minutes > 9 ? 9 : minutes);
    }
    return frames + 18 * (frames / 17982) + added;
}

void ZUFramesToSMPTEString(int frames, bool withSubFrames, ZCFixedStringBase& text, EZefraFrameRate rate)
{
    int sub = 0;
    // Split off first, because the drop-frame numbering below works on whole frames.
    if (withSubFrames)
    {
        sub = frames % 100;
        frames /= 100;
    }
    const int perSecond = NominalRate(rate);
    if (IsDropFrame(rate))
        frames = ZUUnDropFrames(frames);
    int hours = frames / (perSecond * 3600);
    if (hours > 23)
        hours -= 24;
    const int minutes = (frames / (perSecond * 60)) % 60;
    const int seconds = (frames / perSecond) % 60;
    const int frame = frames % perSecond;
    char buffer[64];
    if (withSubFrames)
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d%c%02d.%02d", hours, minutes, seconds,
                      IsDropFrame(rate) ? ';' : ':', frame, sub);
    else
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d%c%02d", hours, minutes, seconds,
                      IsDropFrame(rate) ? ';' : ':', frame);
    // Appended, so the caller must clear the text if it should hold only the time code.
    text += buffer;
}

int ZUSMPTEStringToFrames(const char* text, bool withSubFrames, EZefraFrameRate rate)
{
    // Frames per hour, minute, second, frame and sub-frame at 30 per second.
    double weights[5] = {108000, 1800, 30, 1, 0.01};
    if (rate == kZefraFrameRate_24)
    {
        const double w[5] = {86400, 1440, 24, 1, 0.01};
        std::memcpy(weights, w, sizeof w);
    }
    else if (rate == kZefraFrameRate_25)
    {
        const double w[5] = {90000, 1500, 25, 1, 0.01};
        std::memcpy(weights, w, sizeof w);
    }
    double fields[5] = {0, 0, 0, 0, 0};
    if (text != nullptr)
    {
        // Fields are the runs between separators; empty runs are skipped, as strtok does.
        const char* separators = ":;.";
        const char* p = text;
        int field = 0;
        while (*p != 0 && field < 5)
        {
            p += std::strspn(p, separators);
            if (*p == 0)
                break;
            const size_t length = std::strcspn(p, separators);
            char piece[64];
            const size_t kept = length < sizeof piece - 1 ? length : sizeof piece - 1;
            std::memcpy(piece, p, kept);
            piece[kept] = 0;
            // Fields fill from the left, so "1:00" is read as one hour and zero minutes. A piece
            // that is not a number counts as 0.
            fields[field++] = std::strtod(piece, nullptr);
            p += length;
        }
    }
    double sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += fields[i] * weights[i];
    // Rounded to whole sub-frames, so that floating-point error in the sum cannot push the floor
    // below one frame down.
    double value = std::floor(sum * 100 + 0.5) / 100;
    if (IsDropFrame(rate))
    {
        // Only whole frames are renumbered and the fraction is added back: 0:01:00;02.50 is
        // 1802.5, becomes 1800.5 and returns 180050 with sub-frames or 1800 without.
        const double whole = std::floor(value);
        value = ZUDropFrames(TruncateToInt(whole)) + (value - whole);
    }
    if (withSubFrames)
        return TruncateToInt(std::floor(value * 100 + 0.5));
    return TruncateToInt(std::floor(value));
}

} // namespace zxZefraV9_7
