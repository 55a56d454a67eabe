// ZCSinSampleSource: an input source that writes a sine tone to every channel of a block.
#pragma once

#include "audio/blocks/ZCInputSampleSource.h"

class ZCSinSampleSource : public ZCInputSampleSource
{
public:
    // Blocks of this many frames or more are refused.
    static constexpr unsigned int kMaxFrames = 65536;

    ZCSinSampleSource(double sampleRate, double frequency);

    // -1 for a value not above 0; otherwise 0.
    int SetFrequency(double frequency);
    int ChangeSampleRate(double rate) override;
    void SetSinePhase();

    // Sample n of the tone (counted from 1) is sin(n x step); a muted block gets zeros but still
    // counts. -1 (nothing written) for a block of kMaxFrames frames or more.
    int GetSampleData(ZUSampleChunk<float*>& chunk, ZSStreamInfo& info) override;

    double PhaseStep() const { return m_PhaseStep; }
    int SampleCount() const { return m_SampleCount; }

private:
    double m_PhaseStep;
    int m_SampleCount;
    double m_SampleRate;
    double m_Frequency;
};
