// The sine tone.
#include "audio/chain/ZCSinSampleSource.h"

#include <math.h>

namespace
{
// Writes one sine value per frame to all described channels, computed from a running sample count
// times a phase step. The count carries on from block to block, which keeps the tone continuous,
// and both setters recompute the step through SetSinePhase.
const double kTwoPi = 6.283185307179586;
}

ZCSinSampleSource::ZCSinSampleSource(double sampleRate, double frequency)
    : m_PhaseStep(0.0), m_SampleCount(0), m_SampleRate(sampleRate), m_Frequency(frequency)
{
    SetSinePhase();
}

void ZCSinSampleSource::SetSinePhase()
{
    // Radians per sample: 12000 Hz at 48000 gives a quarter turn, about 1.571. A rate of 0 gives
    // step 0, which is silence instead of a division by zero.
    m_PhaseStep = m_SampleRate > 0.0 ? m_Frequency * kTwoPi / m_SampleRate : 0.0;
}

int ZCSinSampleSource::SetFrequency(double frequency)
{
    // Written as a negation so that NaN is refused too.
    if (!(frequency > 0.0))
        return -1;
    m_Frequency = frequency;
    SetSinePhase();
    return 0;
}

int ZCSinSampleSource::ChangeSampleRate(double rate)
{
    if (!(rate > 0.0))
        return -1;
    m_SampleRate = rate;
    SetSinePhase();
    return 0;
}

int ZCSinSampleSource::GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info)
{
    const unsigned int frames = chunk.Frames();
    if (frames >= kMaxFrames)
        return -1;
    const bool muted = (info.fFlags & ZSStreamInfo::kMuted) != 0;
    const unsigned int channels = chunk.Channels() < chunk.Capacity() ? chunk.Channels() : chunk.Capacity();
    ZPAPI_1::ZefraSoundBuf* table = chunk.Descriptors();
    for (unsigned int f = 0; f < frames; ++f)
    {
        // Wraps instead of overflowing after about 12 hours at 48 kHz.
        m_SampleCount = static_cast<int>(static_cast<unsigned int>(m_SampleCount) + 1u);
        const float value = muted ? 0.0f : static_cast<float>(sin(m_SampleCount * m_PhaseStep));
        for (unsigned int c = 0; c < channels; ++c)
        {
            // With stride 2, frame 3 lands at index 6 from the channel's own start.
            if (table[c].fData != nullptr)
                table[c].fData[static_cast<long>(f) * table[c].fStride] = value;
        }
    }
    return 0;
}
