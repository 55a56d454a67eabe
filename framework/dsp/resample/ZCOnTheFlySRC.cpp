// The on-the-fly sample-rate converter. The kernel is never evaluated while converting: a sinc
// table with 1000 entries per input-sample distance and a per-tap Kaiser window are built at
// initialisation, and the history is a power-of-two ring indexed with a mask. Whole-buffer
// conversion of one channel goes further: the window x table product of every tap is kept per
// table phase, the taps read a contiguous copy of the history two at a time, and eight outputs
// are summed side by side.
#include "framework/dsp/resample/ZCOnTheFlySRC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZEFRA_SRC_AVX 1
#endif

namespace zxZefraV9_7
{

namespace
{

constexpr int kRingMask = ZCOnTheFlySRC::kRingValues - 1;
// Zero frames kept between the filter and the first pushed frame, beyond the taps.
constexpr int kLeadFrames = 16;

// Modified Bessel function of the first kind, order 0.
double BesselI0(double x)
{
    const double half = 0.5 * x;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k < 200; ++k)
    {
        term *= half / k;
        const double t2 = term * term;
        sum += t2;
        if (t2 < sum * 1e-18)
            break;
    }
    return sum;
}

// Half Kaiser window with beta 20, from its edge (entry 0) towards its centre.
const float* KaiserHalfWindow()
{
    struct Table
    {
        float v[ZCOnTheFlySRC::kWindowTableLength];
        Table()
        {
            const double norm = BesselI0(20.0);
            for (int i = 0; i < ZCOnTheFlySRC::kWindowTableLength; ++i)
            {
                const double r = 1.0 - i / 5000.0;
                v[i] = static_cast<float>(BesselI0(20.0 * std::sqrt(1.0 - r * r)) / norm);
            }
        }
    };
    static const Table table;
    return table.v;
}

// Base tap count from the rates and flags, stretched by the rate ratio; false when the rates
// are not positive or the count does not fit an int.
bool HalfLengthFor(int inRate, int outRate, int flags, int* halfLength)
{
    if (inRate < 1 || outRate < 1)
        return false;
    const int lo = std::min(inRate, outRate);
    const int hi = std::max(inRate, outRate);
    const double ratio = static_cast<double>(hi) / lo;
    int base;
    if (outRate <= 44100 && flags == eSRC_LongFilter)
        base = 201;
    else if (lo <= 48000)
        base = 101;
    else if (lo <= 90000)
        base = 47;
    else
        base = 33;
    if (flags == eSRC_ShortFilter)
        base = 33;
    const double count = ratio * base + 0.5;
    if (!(count < 1073741824.0))
        return false;
    int n = static_cast<int>(count);
    if (n % 2 == 0)
        ++n;
    *halfLength = (n - 1) / 2;
    return true;
}

int CeilScaled(int n, int num, int den)
{
    return static_cast<int>(std::ceil(static_cast<double>(n) * num / den));
}

// The step from one output to the next: the whole input frames it passes are consumed. The phase
// is never negative and below 2 + the largest ratio a ring admits, so truncation is its floor.
inline int StepPhase(double step, double& phase, int& readPos, int& fill)
{
    phase += step;
    const int n = static_cast<int>(phase);
    const double whole = n;
    readPos = (readPos + ZCOnTheFlySRC::kFrameSlots * n) & kRingMask;
    fill -= n;
    phase -= whole;
    return n;
}

// Outputs of a one-channel converter before its gain, kOutputs at a time so that their sums run
// side by side: output i weighs frames x[i][0..2h] with the taps of one phase row c[i] (laid out
// by BuildPhaseTaps). Each sum is the one of Interpolate<1>, term for term and in the same order:
// two accumulators per side, for the odd and the even distances, here the two lanes of a vector
// per side. The products are the same too, so the results are.
template <int kOutputs> void PhaseDots(const double* const* c, const double* const* x, int h, double* acc)
{
    double l0[kOutputs], l1[kOutputs], r0[kOutputs], r1[kOutputs];
    int m = 1;
    int k = 0;
#if defined(__SSE2__)
    __m128d left[kOutputs];  // {l1, l0}: distances m + 1 and m, frames h - m - 1 and h - m
    __m128d right[kOutputs]; // {r0, r1}: distances m and m + 1, frames h + m and h + m + 1
    for (int i = 0; i < kOutputs; ++i)
        left[i] = right[i] = _mm_setzero_pd();
    for (; m + 1 <= h; m += 2, k += 4)
    {
        for (int i = 0; i < kOutputs; ++i)
        {
            left[i] = _mm_add_pd(left[i], _mm_mul_pd(_mm_load_pd(c[i] + k), _mm_loadu_pd(x[i] + h - m - 1)));
            right[i] =
                _mm_add_pd(right[i], _mm_mul_pd(_mm_load_pd(c[i] + k + 2), _mm_loadu_pd(x[i] + h + m)));
        }
    }
    for (int i = 0; i < kOutputs; ++i)
    {
        l1[i] = _mm_cvtsd_f64(left[i]);
        l0[i] = _mm_cvtsd_f64(_mm_unpackhi_pd(left[i], left[i]));
        r0[i] = _mm_cvtsd_f64(right[i]);
        r1[i] = _mm_cvtsd_f64(_mm_unpackhi_pd(right[i], right[i]));
    }
#else
    for (int i = 0; i < kOutputs; ++i)
        l0[i] = l1[i] = r0[i] = r1[i] = 0.0;
    for (; m + 1 <= h; m += 2, k += 4)
    {
        for (int i = 0; i < kOutputs; ++i)
        {
            l1[i] += c[i][k] * x[i][h - m - 1];
            l0[i] += c[i][k + 1] * x[i][h - m];
            r0[i] += c[i][k + 2] * x[i][h + m];
            r1[i] += c[i][k + 3] * x[i][h + m + 1];
        }
    }
#endif
    for (int i = 0; i < kOutputs; ++i)
    {
        if (m <= h)
        {
            l0[i] += c[i][k] * x[i][h - m];
            r0[i] += c[i][k + 1] * x[i][h + m];
        }
        double sum = c[i][2 * h] * x[i][h];
        sum += (l0[i] + l1[i]) + (r0[i] + r1[i]);
        acc[i] = sum;
    }
}

#if defined(ZEFRA_SRC_AVX)
// PhaseDots on processors with AVX: the four accumulators of an output, {l1, l0, r0, r1}, as
// the lanes of one vector; the same sums in the same order.
template <int kOutputs>
__attribute__((target("avx"))) void PhaseDotsAvx(const double* const* c, const double* const* x, int h,
                                                 double* acc)
{
    __m256d v[kOutputs];
    for (int i = 0; i < kOutputs; ++i)
        v[i] = _mm256_setzero_pd();
    int m = 1;
    int k = 0;
    for (; m + 1 <= h; m += 2, k += 4)
    {
        for (int i = 0; i < kOutputs; ++i)
        {
            const __m256d frames = _mm256_insertf128_pd(
                _mm256_castpd128_pd256(_mm_loadu_pd(x[i] + h - m - 1)), _mm_loadu_pd(x[i] + h + m), 1);
            v[i] = _mm256_add_pd(v[i], _mm256_mul_pd(_mm256_loadu_pd(c[i] + k), frames));
        }
    }
    for (int i = 0; i < kOutputs; ++i)
    {
        alignas(32) double lanes[4];
        _mm256_store_pd(lanes, v[i]);
        double l1 = lanes[0], l0 = lanes[1], r0 = lanes[2], r1 = lanes[3];
        if (m <= h)
        {
            l0 += c[i][k] * x[i][h - m];
            r0 += c[i][k + 1] * x[i][h + m];
        }
        double sum = c[i][2 * h] * x[i][h];
        sum += (l0 + l1) + (r0 + r1);
        acc[i] = sum;
    }
    // Upper halves left in use would slow every SSE routine that runs after this one.
    _mm256_zeroupper();
}

bool HaveAvx()
{
    static const bool have = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return have;
}
#endif

// Outputs found by Convert's loop and not yet computed, so that they are computed eight at a time.
struct PendingOutputs
{
    static constexpr int kBatch = 8;
    const double* rows[kBatch];
    const double* frames[kBatch];
    float* out[kBatch];
    int count = 0;

    void Flush(int h, double gain)
    {
        double acc[kBatch];
        if (count == kBatch)
        {
#if defined(ZEFRA_SRC_AVX)
            if (HaveAvx())
                PhaseDotsAvx<kBatch>(rows, frames, h, acc);
            else
#endif
            {
                // Four at a time is what sixteen vector registers hold.
                PhaseDots<kBatch / 2>(rows, frames, h, acc);
                PhaseDots<kBatch / 2>(rows + kBatch / 2, frames + kBatch / 2, h, acc + kBatch / 2);
            }
        }
        else
            for (int i = 0; i < count; ++i)
                PhaseDots<1>(rows + i, frames + i, h, acc + i);
        for (int i = 0; i < count; ++i)
            *out[i] = static_cast<float>(gain * acc[i]);
        count = 0;
    }
};

} // namespace

ZCOnTheFlySRC::ZCOnTheFlySRC() : ownHistory()
{
    ResetFields();
}

ZCOnTheFlySRC::ZCOnTheFlySRC(int in, int out, E_SRC_Flags fl, int ch) : ownHistory()
{
    ResetFields();
    Init(in, out, fl, ch);
}

ZCOnTheFlySRC::ZCOnTheFlySRC(int in, int out, E_SRC_Flags fl) : ownHistory()
{
    ResetFields();
    if (!HalfLengthFor(in, out, fl, &halfLength))
    {
        m_LastErr = eFMWrongParameters;
        return;
    }
    inRate = in;
    outRate = out;
    channels = 1;
    ChooseOutSampleFunc();
    SetFilter(in, out, &halfLength, fl);
    taps = 2 * halfLength + 1;
    margin = halfLength + kLeadFrames;
    cutoff = CalcCutoffCorrection(in, out);
    tableLength = 1000 * (halfLength + 1);
    m_LastErr = eNoErr;
}

ZCOnTheFlySRC::~ZCOnTheFlySRC()
{
    Dispose();
}

void ZCOnTheFlySRC::ResetFields()
{
    m_LastErr = eSomeThingNotInitailzed;
    outSample = &ZCOnTheFlySRC::OutSampleN;
    inRate = 0;
    outRate = 0;
    channels = 0;
    halfLength = 0;
    margin = 0;
    taps = 0;
    tableLength = 0;
    cutoff = 0.0;
    sincTable = nullptr;
    tapWindow = nullptr;
    history = nullptr;
    tableStep = 0;
    tableStepD = 0.0;
    gain = 0.0;
    step = 0.0;
    readPos = 0;
    fill = 0;
    phase = 0.0;
    flags = -1;
    phaseTaps.clear(); // keeps its storage for the next initialisation
}

ZTErr ZCOnTheFlySRC::CheckSettings(int in, int out, E_SRC_Flags fl, int ch) const
{
    int h = 0;
    if (!HalfLengthFor(in, out, fl, &h))
        return eFMWrongParameters;
    if (ch < 1 || ch > kMaxChannels)
        return eFMWrongParameters;
    // The filter's frames plus the lead of zero frames plus the frame being written must fit the
    // ring, or new frames overwrite the oldest ones still under the filter.
    if (2 * h + 1 + kLeadFrames + 2 > kRingFrames)
        return eMemBuffTooShort;
    return eNoErr;
}

bool ZCOnTheFlySRC::IsReady() const
{
    return m_LastErr == eNoErr && IsValidSelf() && sincTable != nullptr && tapWindow != nullptr &&
           history != nullptr;
}

ZTErr ZCOnTheFlySRC::Init(int in, int out, E_SRC_Flags fl, int ch)
{
    if (IsReady() && in == inRate && out == outRate && fl == flags && ch == channels)
    {
        InitFilter();
        return m_LastErr;
    }
    const ZTErr err = CheckSettings(in, out, fl, ch);
    if (err != eNoErr)
    {
        m_LastErr = err;
        return err;
    }
    int h = 0;
    HalfLengthFor(in, out, fl, &h);
    const size_t needed = static_cast<size_t>(1000) * (h + 1) + h + 1;
    try
    {
        if (storage.size() < needed)
            storage.resize(needed, 0.0);
    }
    catch (const std::bad_alloc&)
    {
        m_LastErr = eMemNewFailed;
        return m_LastErr;
    }
    Setup(in, out, fl, ch, storage.data(), storage.data() + 1000 * (h + 1), ownHistory);
    return m_LastErr;
}

ZTErr ZCOnTheFlySRC::InitPreallocated(int in, int out, E_SRC_Flags fl, int ch, double* table, double* window,
                                      float* ring)
{
    if (table == nullptr || window == nullptr || ring == nullptr)
    {
        m_LastErr = eMemNullPointer;
        return m_LastErr;
    }
    const ZTErr err = CheckSettings(in, out, fl, ch);
    if (err != eNoErr)
    {
        m_LastErr = err;
        return err;
    }
    Setup(in, out, fl, ch, table, window, ring);
    return m_LastErr;
}

void ZCOnTheFlySRC::Setup(int in, int out, E_SRC_Flags fl, int ch, double* table, double* window, float* ring)
{
    ResetFields();
    inRate = in;
    outRate = out;
    channels = ch;
    ChooseOutSampleFunc();
    SetFilter(in, out, &halfLength, fl);
    m_LastErr = eNoErr;
    taps = 2 * halfLength + 1;
    margin = halfLength + kLeadFrames;
    cutoff = CalcCutoffCorrection(in, out);
    tableLength = 1000 * (halfLength + 1);
    sincTable = table;
    tapWindow = window;
    history = ring;
    CalcWindow(tapWindow, halfLength + 1);
    CalcTable(sincTable, tableLength);
    InitFilter();
    if (channels == 1)
        BuildPhaseTaps();
}

// Row j holds, for table phase j, the pairs of distances (m, m + 1) = (1, 2), (3, 4), ... as
// {left m + 1, left m, right m, right m + 1}, then the left and right taps of an odd last distance,
// then the centre tap at 2h and a zero; left taps weigh frame h - m, right taps frame h + m.
void ZCOnTheFlySRC::BuildPhaseTaps()
{
    const int h = halfLength;
    const int ts = tableStep;
    const size_t rowLength = static_cast<size_t>(2 * h + 2);
    try
    {
        phaseTaps.assign(rowLength * ts, 0.0);
        line.resize(kLineValues);
    }
    catch (const std::bad_alloc&)
    {
        phaseTaps.clear(); // Convert then reads the ring as the streaming calls do
        return;
    }
    const double* T = sincTable;
    const double* W = tapWindow;
    for (int j = 0; j < ts; ++j)
    {
        double* row = phaseTaps.data() + rowLength * j;
        int m = 1;
        int k = 0;
        for (; m + 1 <= h; m += 2, k += 4)
        {
            row[k] = W[h - m - 1] * T[(m + 1) * ts + j];
            row[k + 1] = W[h - m] * T[m * ts + j];
            row[k + 2] = W[h - m] * T[m * ts - j];
            row[k + 3] = W[h - m - 1] * T[(m + 1) * ts - j];
        }
        if (m <= h)
        {
            row[k] = W[h - m] * T[m * ts + j];
            row[k + 1] = W[h - m] * T[m * ts - j];
        }
        row[2 * h] = W[h] * T[j];
    }
}

void ZCOnTheFlySRC::InitFilter()
{
    const double ratio = static_cast<double>(outRate) / inRate;
    if (ratio < 1.0)
    {
        tableStep = static_cast<int>(1000.0 / (static_cast<double>(inRate) / outRate) + 0.5);
        gain = cutoff * ratio;
    }
    else
    {
        tableStep = 1000;
        gain = cutoff;
    }
    tableStepD = tableStep;
    if (history != nullptr)
        std::memset(history, 0, sizeof(float) * kRingValues);
    step = static_cast<double>(inRate) / outRate;
    readPos = 0;
    fill = taps + kLeadFrames;
    phase = 0.0;
}

int ZCOnTheFlySRC::SetFilter(int in, int out, int* h, E_SRC_Flags fl)
{
    flags = fl;
    if (!HalfLengthFor(in, out, fl, h))
    {
        *h = 0;
        return eFMWrongParameters;
    }
    return eNoErr;
}

double ZCOnTheFlySRC::CalcCutoffCorrection(int in, int out) const
{
    const double lo = std::min(in, out);
    double tw;
    if (lo >= 90000)
        tw = 16000.0;
    else if (lo >= 64000)
        tw = 10000.0;
    else if (lo >= 48000)
        tw = 2000.0;
    else
        tw = 1000.0;
    const double nyq = lo * 0.5;
    return (nyq - tw) / nyq;
}

void ZCOnTheFlySRC::CalcTable(double* table, int length) const
{
    if (table == nullptr || length < 1)
        return;
    table[0] = 1.0;
    const double d = cutoff * 3.141592653589793 / 1000.0;
    double x = d;
    for (int i = 1; i < length; ++i)
    {
        table[i] = std::sin(x) / x;
        x += d;
    }
}

void ZCOnTheFlySRC::CalcWindow(double* window, int count) const
{
    if (window == nullptr || count < 1)
        return;
    const int h = count - 1;
    const float* kaiser = KaiserHalfWindow();
    window[h] = 1.0;
    for (int i = 0; i < h; ++i)
    {
        int idx = static_cast<int>(i * (5000.0 / h) + 0.5);
        if (idx > kWindowTableLength - 1)
            idx = kWindowTableLength - 1;
        window[i] = kaiser[idx];
    }
}

void ZCOnTheFlySRC::ChooseOutSampleFunc()
{
    switch (channels)
    {
    case 1:
        outSample = &ZCOnTheFlySRC::OutSample1;
        break;
    case 2:
        outSample = &ZCOnTheFlySRC::OutSample2;
        break;
    case 3:
        outSample = &ZCOnTheFlySRC::OutSample3;
        break;
    case 4:
        outSample = &ZCOnTheFlySRC::OutSample4;
        break;
    default:
        outSample = &ZCOnTheFlySRC::OutSampleN;
        break;
    }
}

void ZCOnTheFlySRC::ReadSample(float value)
{
    if (history == nullptr)
        return;
    history[(readPos + kFrameSlots * fill + kFrameSlots) & kRingMask] = value;
    ++fill;
}

void ZCOnTheFlySRC::ReadSample(const float* frame)
{
    if (history == nullptr)
        return;
    const int base = (readPos + kFrameSlots * fill + kFrameSlots) & kRingMask;
    for (int c = 0; c < channels; ++c)
        history[base + c] = frame[c];
    ++fill;
}

// The output interpolates the input h + phase frames after the read position. Frames h - m and
// h + m share the window value W[h - m]; their table entries lie at m*tableStep + j and
// m*tableStep - j.
template <int kChannels> void ZCOnTheFlySRC::Interpolate(int& consumed, float* out)
{
    const int nch = kChannels > 0 ? kChannels : channels;
    if (sincTable == nullptr || tapWindow == nullptr || history == nullptr || nch < 1 || nch > kMaxChannels)
    {
        consumed = 0;
        for (int c = 0; c < nch && c < kMaxChannels; ++c)
            out[c] = 0.0f;
        return;
    }
    const int h = halfLength;
    const int ts = tableStep;
    const int j = static_cast<int>(phase * tableStepD);
    const double* T = sincTable;
    const double* W = tapWindow;
    const float* x = history;
    const int rp = readPos;

    double acc[kMaxChannels];
    {
        const double wc = W[h] * T[j];
        const int ic = (rp + kFrameSlots * h) & kRingMask;
        for (int c = 0; c < nch; ++c)
            acc[c] = wc * x[ic + c];
    }
    if (kChannels == 1)
    {
        // Two accumulators per side keep the additions from waiting on each other.
        double l0 = 0.0, l1 = 0.0, r0 = 0.0, r1 = 0.0;
        int m = 1;
        for (; m + 1 <= h; m += 2)
        {
            const double wa = W[h - m];
            const double wb = W[h - m - 1];
            const int ka = m * ts;
            const int kb = ka + ts;
            l0 += wa * T[ka + j] * x[(rp + kFrameSlots * (h - m)) & kRingMask];
            r0 += wa * T[ka - j] * x[(rp + kFrameSlots * (h + m)) & kRingMask];
            l1 += wb * T[kb + j] * x[(rp + kFrameSlots * (h - m - 1)) & kRingMask];
            r1 += wb * T[kb - j] * x[(rp + kFrameSlots * (h + m + 1)) & kRingMask];
        }
        for (; m <= h; ++m)
        {
            const double wa = W[h - m];
            const int ka = m * ts;
            l0 += wa * T[ka + j] * x[(rp + kFrameSlots * (h - m)) & kRingMask];
            r0 += wa * T[ka - j] * x[(rp + kFrameSlots * (h + m)) & kRingMask];
        }
        acc[0] += (l0 + l1) + (r0 + r1);
    }
    else
    {
        for (int m = 1; m <= h; ++m)
        {
            const double w = W[h - m];
            const double tl = w * T[m * ts + j];
            const double tr = w * T[m * ts - j];
            const int il = (rp + kFrameSlots * (h - m)) & kRingMask;
            const int ir = (rp + kFrameSlots * (h + m)) & kRingMask;
            for (int c = 0; c < nch; ++c)
                acc[c] += tl * x[il + c] + tr * x[ir + c];
        }
    }
    for (int c = 0; c < nch; ++c)
        out[c] = static_cast<float>(gain * acc[c]);
    AdvancePhase(consumed);
}

void ZCOnTheFlySRC::AdvancePhase(int& consumed)
{
    consumed = StepPhase(step, phase, readPos, fill);
}

void ZCOnTheFlySRC::OutSampleN(int& consumed, float* out)
{
    Interpolate<0>(consumed, out);
}
void ZCOnTheFlySRC::OutSample1(int& consumed, float* out)
{
    Interpolate<1>(consumed, out);
}
void ZCOnTheFlySRC::OutSample2(int& consumed, float* out)
{
    Interpolate<2>(consumed, out);
}
void ZCOnTheFlySRC::OutSample3(int& consumed, float* out)
{
    Interpolate<3>(consumed, out);
}
void ZCOnTheFlySRC::OutSample4(int& consumed, float* out)
{
    Interpolate<4>(consumed, out);
}

int ZCOnTheFlySRC::Convert(const float* input, float* output, int length, int* delay)
{
    // Input and output advance one value per frame, so only a one-channel converter can do this.
    if (!IsReady() || channels != 1 || output == nullptr || (input == nullptr && length > 0))
        return 0;
    if (length < 0)
        length = 0;
    const int maxOut = RateConvertLength(length);
    int produced = 0;
    if (ConvertsFromLine())
        produced = ConvertFromLine(input, output, length, maxOut);
    else
    {
        int pending = 0;
        const int total = length + 2 * margin; // the input, then zeros to flush the filter
        for (int i = 0; i < total; ++i)
        {
            ReadSample(i < length ? input[i] : 0.0f);
            while (produced < maxOut && pending == 0)
            {
                OutSample(pending, &output[produced]);
                ++produced;
            }
            --pending;
        }
    }
    if (delay != nullptr)
        *delay = static_cast<int>(std::round((margin + 2) * static_cast<double>(outRate) / inRate));
    return produced;
}

// Convert reads a copy of the history when every output reads only frames already written (from
// the read position up to the newest frame, which stays at the fill when outputs are due) and no
// frame written meanwhile lands on one still to be read. A converter that streaming calls left
// elsewhere converts through the ring.
bool ZCOnTheFlySRC::ConvertsFromLine() const
{
    return !phaseTaps.empty() && static_cast<int>(line.size()) == kLineValues && fill >= 2 * halfLength &&
           fill + 2 <= kRingFrames;
}

// The loop of Convert, with the same pushes into the ring and the same steps of the read position,
// but each output read from the line: frames from the read position on, contiguous, as doubles.
int ZCOnTheFlySRC::ConvertFromLine(const float* input, float* output, int length, int maxOut)
{
    // The converter's position in locals for the loop, stored back at the end.
    double ph = phase;
    int rp = readPos;
    int fl = fill;
    float* ring = history;
    double* x = line.data();
    int lp = 0; // the read position in the line
    int wp = 0; // where the next frame goes
    for (int r = 0; r <= fl; ++r)
        x[wp++] = ring[(rp + kFrameSlots * r) & kRingMask];
    const int h = halfLength;
    const size_t rowLength = static_cast<size_t>(2 * h + 2);
    const double* rows = phaseTaps.data();
    const int lastRow = tableStep - 1;
    const double phaseScale = tableStepD;
    const double stepBy = step;
    const double scale = gain;
    PendingOutputs queue;
    int pending = 0;
    int produced = 0;
    const int total = length + 2 * margin; // the input, then zeros to flush the filter
    for (int i = 0; i < total; ++i)
    {
        const float v = i < length ? input[i] : 0.0f;
        ring[(rp + kFrameSlots * fl + kFrameSlots) & kRingMask] = v; // as ReadSample
        ++fl;
        if (produced < maxOut)
        {
            if (wp == kLineValues)
            {
                queue.Flush(h, scale); // before its frames move
                std::memmove(x, x + lp, sizeof(double) * (wp - lp));
                wp -= lp;
                lp = 0;
            }
            x[wp++] = v;
            while (produced < maxOut && pending == 0)
            {
                int j = static_cast<int>(ph * phaseScale);
                if (j > lastRow) // a phase a rounding below 1: the table has no row past the last
                    j = lastRow;
                queue.rows[queue.count] = rows + rowLength * j;
                queue.frames[queue.count] = x + lp;
                queue.out[queue.count] = output + produced;
                if (++queue.count == PendingOutputs::kBatch)
                    queue.Flush(h, scale);
                ++produced;
                pending = StepPhase(stepBy, ph, rp, fl);
                lp += pending;
            }
        }
        --pending;
    }
    queue.Flush(h, scale);
    phase = ph;
    readPos = rp;
    fill = fl;
    return produced;
}

int ZCOnTheFlySRC::RateConvertLength(int n) const
{
    if (inRate == outRate)
        return n;
    return CeilScaled(n + 2 * margin, outRate, inRate);
}

int ZCOnTheFlySRC::RateUnConvertLength(int n) const
{
    if (inRate == outRate)
        return n;
    return CeilScaled(n, inRate, outRate) - 2 * margin;
}

void ZCOnTheFlySRC::Dispose()
{
    ResetFields();
}

ZTErr RateConvertFIR(const float* input, float* output, int length, int in, int out, E_SRC_Flags fl,
                     int* delay, double* table, double* window, float* history)
{
    ZCOnTheFlySRC src;
    if (table != nullptr)
        src.InitPreallocated(in, out, fl, 1, table, window, history);
    else
        src.Init(in, out, fl, 1);
    if (src.IsValidSelf() && src.GetLastErr() == eNoErr)
        src.Convert(input, output, length, delay);
    return src.GetLastErr();
}

int SampleRateConvertLength(int length, int in, int out, E_SRC_Flags fl)
{
    if (in == out)
        return length;
    int h = 0;
    if (!HalfLengthFor(in, out, fl, &h))
        return 0;
    return CeilScaled(length + 2 * (h + kLeadFrames), out, in);
}

} // namespace zxZefraV9_7
