// An input source without a sampling rate of its own.
#include "audio/blocks/ZCInputSampleSource.h"

int ZCInputSampleSource::ChangeSampleRate(double)
{
    return 0;
}
