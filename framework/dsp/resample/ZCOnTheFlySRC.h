// Sample-by-sample conversion between two integer sample rates by windowed-sinc interpolation:
// input frames go into a history ring, output frames are computed at a fractional position.
#pragma once

#include <vector>

#include "framework/dsp/support/ZUDspBase.h"

namespace zxZefraV9_7
{

// Filter-length choice.
enum E_SRC_Flags : int
{
    eSRC_Default = 0,
    eSRC_LongFilter = 1,
    eSRC_ShortFilter = 2,
};

// Streaming use: ReadSample pushes one frame (up to 8 interleaved channels), OutSample computes
// one output frame and reports how many more input frames it needs before the next one.
// Whole-buffer use: Convert (one channel). The converter must be initialised (Init or
// InitPreallocated, error 0) before it converts; settings it cannot honour are refused.
class ZEFRA_DSP_API ZCOnTheFlySRC : public ZUValidatable
{
public:
    typedef void (ZCOnTheFlySRC::*OutSampleFunc)(int& consumed, float* out);

    static constexpr int kRingValues = 4096; // the history ring: 512 frames of 8 slots
    static constexpr int kFrameSlots = 8;
    static constexpr int kRingFrames = kRingValues / kFrameSlots;
    static constexpr int kMaxChannels = 8;
    static constexpr int kWindowTableLength = 5000;
    // Whole-buffer conversion reads its taps from a contiguous copy of channel 0 of this length.
    static constexpr int kLineValues = 4096;

    // Empty object: last error eSomeThingNotInitailzed, no ring.
    ZCOnTheFlySRC();
    // Own ring, then Init.
    ZCOnTheFlySRC(int inRate, int outRate, E_SRC_Flags flags, int channels);
    // Light object for length queries only: filter sizes are set, no table, window or ring.
    ZCOnTheFlySRC(int inRate, int outRate, E_SRC_Flags flags);
    ~ZCOnTheFlySRC() override;
    ZCOnTheFlySRC(const ZCOnTheFlySRC&) = delete;
    ZCOnTheFlySRC& operator=(const ZCOnTheFlySRC&) = delete;

    // Full initialisation on the converter's own storage; with unchanged settings on a ready
    // converter it only rewinds. Refuses rates below 1, channel counts outside 1..8 and filters
    // that do not fit the ring (error set, converter not ready, everything else unchanged).
    ZTErr Init(int inRate, int outRate, E_SRC_Flags flags, int channels);
    // As Init on the caller's storage (not owned): table of GetTableLength() doubles, window of
    // h + 1 doubles, history of 4096 floats. A missing buffer gives eMemNullPointer.
    ZTErr InitPreallocated(int inRate, int outRate, E_SRC_Flags flags, int channels, double* table,
                           double* window, float* history);
    // Rewinds to silence.
    void InitFilter();
    // Stores the flags and computes the half length h (2h + 1 taps).
    int SetFilter(int inRate, int outRate, int* halfLength, E_SRC_Flags flags);
    // Pass-band edge as a fraction of the lower rate's Nyquist frequency.
    double CalcCutoffCorrection(int inRate, int outRate) const;
    void CalcTable(double* table, int length) const;
    void CalcWindow(double* window, int count) const;
    void ChooseOutSampleFunc();

    // One-channel converters also keep, per table phase, the window x table products of every
    // tap in the order Convert sums them (2h + 2 values a phase); null when there are none.
    const double* GetPhaseTaps() const { return phaseTaps.empty() ? nullptr : phaseTaps.data(); }

    // Writes channel 0 of the next input frame.
    void ReadSample(float value);
    // Writes the next input frame, one value per channel.
    void ReadSample(const float* frame);
    // One output frame through the routine chosen for the channel count.
    void OutSample(int& consumed, float* out) { (this->*outSample)(consumed, out); }
    void OutSampleN(int& consumed, float* out);
    void OutSample1(int& consumed, float* out);
    void OutSample2(int& consumed, float* out);
    void OutSample3(int& consumed, float* out);
    void OutSample4(int& consumed, float* out);

    // One-channel whole-buffer conversion into RateConvertLength(length) values; the delay, when
    // asked for, is the number of leading outputs that belong to the converter's latency.
    // Returns the number of values written (0 when not ready or not one channel).
    int Convert(const float* input, float* output, int length, int* delay);
    int RateConvertLength(int n) const;
    int RateUnConvertLength(int n) const;
    // Back to uninitialised; the own storage stays allocated.
    void Dispose();

    // Initialised with tables and a ring, and error 0.
    bool IsReady() const;

    int GetInRate() const { return inRate; }
    int GetOutRate() const { return outRate; }
    int GetChannels() const { return channels; }
    int GetHalfLength() const { return halfLength; }
    int GetMargin() const { return margin; }
    int GetTaps() const { return taps; }
    int GetTableLength() const { return tableLength; }
    double GetCutoff() const { return cutoff; }
    const double* GetSincTable() const { return sincTable; }
    const double* GetTapWindow() const { return tapWindow; }
    const float* GetHistory() const { return history; }
    int GetTableStep() const { return tableStep; }
    double GetGain() const { return gain; }
    double GetStep() const { return step; }
    int GetReadPos() const { return readPos; }
    int GetFill() const { return fill; }
    double GetPhase() const { return phase; }
    int GetFlags() const { return flags; }
    OutSampleFunc GetOutSampleFunc() const { return outSample; }

private:
    void ResetFields();
    ZTErr CheckSettings(int inRate, int outRate, E_SRC_Flags flags, int channels) const;
    void Setup(int inRate, int outRate, E_SRC_Flags flags, int channels, double* table, double* window,
               float* ring);
    template <int kChannels> void Interpolate(int& consumed, float* out);
    void BuildPhaseTaps();
    bool ConvertsFromLine() const;
    int ConvertFromLine(const float* input, float* output, int length, int maxOut);
    void AdvancePhase(int& consumed);

    OutSampleFunc outSample;
    int inRate;
    int outRate;
    int channels;
    int halfLength;
    int margin;
    int taps;
    int tableLength;
    double cutoff;
    double* sincTable;
    double* tapWindow;
    std::vector<double> storage;
    // Per-phase products and the contiguous history of Convert; built at initialisation.
    std::vector<double> phaseTaps;
    std::vector<double> line;
    float* history;
    float ownHistory[kRingValues];
    int tableStep;
    double tableStepD;
    double gain;
    double step;
    int readPos;
    int fill;
    double phase;
    int flags;
};

// Converts one buffer with a temporary one-channel converter, on the caller's table, window and
// history when a table is given. Returns the converter's error after initialisation.
ZEFRA_DSP_API ZTErr RateConvertFIR(const float* input, float* output, int length, int inRate, int outRate,
                                   E_SRC_Flags flags, int* delay, double* table, double* window,
                                   float* history);
// Output length of a conversion of length input values (0 for rates below 1).
ZEFRA_DSP_API int SampleRateConvertLength(int length, int inRate, int outRate, E_SRC_Flags flags);

} // namespace zxZefraV9_7
