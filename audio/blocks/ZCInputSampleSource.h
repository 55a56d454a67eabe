// ZCInputSampleSource: the first source of a chain, the one that produces audio.
#pragma once

#include "audio/blocks/ZCSampleSource.h"

class ZCInputSampleSource : public ZCSampleSource
{
public:
    // 0, changing nothing, unless the source has a sampling rate of its own.
    virtual int ChangeSampleRate(double rate);
};
