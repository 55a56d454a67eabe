// cALGORITHM: its meters: registration, reading runs from DSP state memory, the display of a meter
// parameter, peak and clip resets, and the single-value reader.
#include "framework/model/algorithm/cALGORITHM.h"

#include "foundation/system/ZUSystemUtils.h"
#include "framework/dsp/filters/ZUFilterPrimitives.h"
#include "framework/model/extensions/ZCParamExtensionMeterWithClip.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace zxZefraV9_7;

namespace
{

// Moves meter values from DSP state memory to the meter objects and on to the parameters that
// display them. InitializeMeterManager collects the meters and sets the display floor; ReadMeters
// then fetches a run of words, and UpdateMeterDisplay turns a meter's value and peak into
// decibels. Native and other processes take different paths, since a native buffer is the state
// memory itself while other buffers are filled by the send. The ReadVU functions do the same for a
// single word without a meter object, and ReleaseVU smooths a value over time.
enum ESelector
{
    kExecuteStandBy = 1,
    kClipsReset = 30
};

} // namespace

void cALGORITHM::InitializeMeterManager()
{
    // The parameter index is stored with the meter, so a reading can be handed on with its
    // parameter. A null extension or one of another type fails the cast and is left out.
    for (size_t i = 0; i < m_Params.size(); ++i)
        if (ZCParamExtensionMeter* meter = dynamic_cast<ZCParamExtensionMeter*>(m_Params[i].extension))
            m_MeterManager.AddMeter(meter, i);
    // UpdateMeterDisplay needs this positive floor: the logarithm of a silent meter's 0 would be
    // minus infinity.
    m_MeterFloor = dbToGain(-144);
}

void cALGORITHM::ReadMeters(ZCMeterManager::sMeter* run, unsigned count, bool allResetOnRead)
{
    if (!m_ProcessActive || run == nullptr || count == 0 || run[0].meter == nullptr)
        return;
    // A longer run is read in parts of the manager's run size.
    if (count > ZCMeterManager::kRunBufferSize)
    {
        // The second call splits again until the rest fits the fixed values array. Each part takes
        // its offset from its own first meter.
        ReadMeters(run, ZCMeterManager::kRunBufferSize, allResetOnRead);
        ReadMeters(run + ZCMeterManager::kRunBufferSize, count - ZCMeterManager::kRunBufferSize,
                   allResetOnRead);
        return;
    }
    ZCParamExtensionMeter* first = run[0].meter;
    // This offset marks a meter without a state word: nothing is fetched, and ReadMeterSelf
    // supplies the value, starting from 0.
    if (first->GetStatesReadOffset() == 0xFFFFFFFFu)
    {
        double value = 0;
        ReadMeterSelf(static_cast<unsigned long>(run[0].paramIndex), first, value);
        first->SetValueFromProcess(value);
        return;
    }
    // Only the first meter's offset is used, so the run must lie in consecutive words, in the
    // order of the records.
    const int offset = static_cast<int>(first->GetStatesReadOffset());
    const int words = static_cast<int>(count);
    double values[ZCMeterManager::kRunBufferSize];
    BUFFER_HEADER* chain = nullptr;
    if (allResetOnRead)
    {
        // One exchange: the reset values go in, the meter values come back.
        chain = PrepareStatesReadWriteBuffer(offset, words);
        if (chain == nullptr || chain->data == nullptr)
        {
            FreeBuffers(chain);
            return;
        }
        char* at = reinterpret_cast<char*>(chain->data);
        // The converter returns the number of bytes it wrote, which puts the next reset value
        // directly behind.
        for (unsigned i = 0; i < count; ++i)
            at += m_Converters.fFracToDSP(run[i].meter->GetReadResetValue(m_IsNative), at);
        SendBuffers(chain, kExecuteStandBy);
        ReadWords(chain->data, count, values);
    }
    else
    {
        chain = PrepareStatesReadBuffer(offset, words);
        if (chain == nullptr || chain->data == nullptr)
        {
            FreeBuffers(chain);
            return;
        }
        // A native read buffer is the memory itself, and so is a native write buffer: the values are
        // taken before the reset writes are made, or a meter that resets would read its reset value.
        if (m_IsNative)
            ReadWords(chain->data, count, values);
        for (unsigned i = 0; i < count && chain != nullptr; ++i)
        {
            // Meters in a mixed run are reset one by one, each through a one-word write at its own
            // place; the others keep their word.
            if (!run[i].meter->IsResetOnRead())
                continue;
            BUFFER_HEADER* reset = PrepareStatesWriteBuffer(offset + int(i), 1);
            if (reset == nullptr)
                continue;
            if (reset->data != nullptr)
                m_Converters.fFracToDSP(run[i].meter->GetReadResetValue(m_IsNative), reset->data);
            // A failed chaining frees both chains: nothing is read this pass.
            chain = ChainBufs(chain, reset);
        }
        if (chain == nullptr)
            return;
        SendBuffers(chain, kExecuteStandBy);
        // Outside a native process the words are there only after the send, so they cannot be
        // converted earlier.
        if (!m_IsNative)
            ReadWords(chain->data, count, values);
    }
    for (unsigned i = 0; i < count; ++i)
    {
        ZCParamExtensionMeter* meter = run[i].meter;
        double value = values[i];
        // An illegal reading is dropped and the meter keeps its previous value.
        if ((!allResetOnRead || m_IsNative) && !meter->IsLegalValue(value))
            continue;
        // The plug-in's hook runs before the value is stored, so what it leaves in value is what
        // the meter gets.
        ReadMeterSelf(static_cast<unsigned long>(run[i].paramIndex), meter, value);
        meter->SetValueFromProcess(value);
    }
    FreeBuffers(chain);
}

// Converts consecutive words to doubles. The step is the byte count reported by the converter, or
// 4 if it reports none, so the walk moves on and that entry stays at whatever the converter left,
// 0 by default.
void cALGORITHM::ReadWords(const int32_t* data, unsigned count, double* values) const
{
    const char* at = reinterpret_cast<const char*>(data);
    for (unsigned i = 0; i < count; ++i)
    {
        values[i] = 0;
        const unsigned used = m_Converters.fDSPToFrac(const_cast<char*>(at), &values[i]);
        at += used != 0 ? used : 4;
    }
}

void cALGORITHM::UpdateMeterDisplay(unsigned long paramIndex, ZCParamExtensionMeter* meter)
{
    if (meter == nullptr || paramIndex >= m_Params.size())
        return;
    sCONTROL_PARAM& param = m_Params[paramIndex];
    const int setup = m_ActiveSetup;
    // A value of 0.5 gives about -6 dB, and one at or below the floor gives the floor's level.
    double decibels = 20 * std::log10(std::max(meter->GetValue(kMeterCallerGUI), m_MeterFloor));
    param.LimitRealWorld(decibels);
    param.state[setup] = param.RealWorldToState(decibels);
    // The two fields differ on purpose: state carries the current level, while realWorld carries
    // the peak, which is not limited to the parameter's range.
    param.realWorld[setup] = 20 * std::log10(std::max(meter->GetPeak(), m_MeterFloor));
    if (meter->HasClipLight())
        if (const ZCParamExtensionMeterWithClip* clip =
                dynamic_cast<const ZCParamExtensionMeterWithClip*>(meter))
        {
            // Image 1 shows the lit clip light and image 0 the dark one.
            param.currentImageIndex = clip->GetClip() ? 1 : 0;
            param.currentImageSubIndex = -1;
        }
    param.updateFlag = 3;
    meter->ClearRefresh();
}

int cALGORITHM::ResetPeak(unsigned meterIndex)
{
    return m_MeterManager.ResetPeak(meterIndex);
}

void cALGORITHM::ResetAllPeak()
{
    // Peaks are reset directly on the meters, after which the manager's pending request is cleared
    // as it has been met.
    for (const ZCMeterManager::sMeter& record : m_MeterManager.GetMeters())
        if (record.meter != nullptr)
            record.meter->ResetPeak();
    m_MeterManager.ClearResetPending();
}

void cALGORITHM::ResetAllClip()
{
    // The meters' own clip flags are cleared first, then the host is told through the exec
    // callback.
    m_MeterManager.ResetAllClip();
    int zero = 0;
    unsigned answer = 0;
    CallExecCallBack(kClipsReset, &zero, nullptr, &answer);
}

namespace
{

// One state word read (and with reset, replaced) through the converters of its type.
template <class T, class ToDSP, class FromDSP>
T ReadOneStateWord(cALGORITHM& algorithm, int offset, bool reset, T resetValue, ToDSP toDSP, FromDSP fromDSP)
{
    // The reset value doubles as the answer when nothing can be read: for an inactive process, a
    // missing buffer or a buffer without data.
    if (!algorithm.IsProcessActive())
        return resetValue;
    T value = resetValue;
    ZPAPI_1::BUFFER_HEADER* chain = nullptr;
    if (!algorithm.IsNative())
    {
        // The read-write buffer exchanges the reset value with the word.
        chain = reset ? algorithm.PrepareStatesReadWriteBuffer(offset, 1)
                      : algorithm.PrepareStatesReadBuffer(offset, 1);
        if (chain == nullptr)
            return resetValue;
        // The reset value must be in the buffer before the send, which swaps it for the word in
        // memory.
        if (reset && chain->data != nullptr)
            toDSP(resetValue, chain->data);
        algorithm.SendBuffers(chain, kExecuteStandBy);
        if (chain->data != nullptr)
            fromDSP(chain->data, &value);
    }
    else
    {
        // A native read buffer is the memory itself: the value is there at once.
        chain = algorithm.PrepareStatesReadBuffer(offset, 1);
        if (chain == nullptr)
            return resetValue;
        if (chain->data != nullptr)
            fromDSP(chain->data, &value);
        // The value has been taken by now; writing the reset value earlier would overwrite it, as
        // both buffers address the same memory.
        if (reset)
        {
            ZPAPI_1::BUFFER_HEADER* write = algorithm.PrepareStatesWriteBuffer(offset, 1);
            if (write != nullptr && write->data != nullptr)
                toDSP(resetValue, write->data);
            if (write != nullptr)
                chain = algorithm.ChainBufs(chain, write);
            algorithm.SendBuffers(chain, kExecuteStandBy);
        }
    }
    algorithm.FreeBuffers(chain);
    return value;
}

} // namespace

// This overload uses the fractional converters, the next one the integer converters; the type of
// resetValue selects between them.
double cALGORITHM::ReadVU(int offset, short reset, double resetValue)
{
    return ReadOneStateWord(*this, offset, reset != 0, resetValue, m_Converters.fFracToDSP,
                            m_Converters.fDSPToFrac);
}

int cALGORITHM::ReadVU(int offset, short reset, int resetValue)
{
    return ReadOneStateWord(*this, offset, reset != 0, resetValue, m_Converters.fIntToDSP,
                            m_Converters.fDSPToInt);
}

double cALGORITHM::ReleaseVU(double current, double target, double* lastTime, double riseBase,
                             double fallBase)
{
    // Within 0.0001 of the target the value is returned unchanged, and lastTime is not advanced.
    if (std::fabs(current - target) <= 1e-4 || lastTime == nullptr)
        return current;
    const double now = static_cast<double>(Utils::GetTickCount());
    // The direction selects the base: riseBase below the target, fallBase above it. A base that is
    // not positive is ignored and leaves 0.
    double base = 0;
    if (riseBase > 0 && current < target)
        base = riseBase;
    else if (fallBase > 0 && target < current)
        base = fallBase;
    // The exponent is the time in ticks since the last step. DBL_MIN keeps the factor from
    // becoming zero or denormal.
    const double factor = std::max(std::pow(base, now - *lastTime), DBL_MIN);
    *lastTime = now;
    return current + factor * (target - current);
}
