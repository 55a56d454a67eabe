// ZCMeterManager: runs, the host's questions, display and auto-trim.
#include "framework/model/meters/ZCMeterManager.h"

#include "foundation/base/ZCFixedString.h"
#include "framework/dsp/filters/ZUFilterPrimitives.h"
#include "framework/model/extensions/ZCParamExtensionMeterWithClip.h"
#include "pluginapi/ZefraMeterInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace zxZefraV9_7;

// Keeps a list of meter records and moves data between them and one listener. Meters are added,
// given read offsets and sorted by them; ReadFromDSP then hands neighbouring offsets to the
// listener in batches, and UpdateDisplay passes on the marked meters and derives the trim amount
// from their peaks. AutoTrimExecute sends that amount out and requests a reset, which the next
// ReadFromDSP carries out. Index-based calls refer to the current list position, and most calls
// tolerate a missing listener by skipping the notification.
void ZCMeterManager::Listener::UpdateMeterDisplay(unsigned long, ZCParamExtensionMeter*) {}
void ZCMeterManager::Listener::ReadMeters(sMeter*, unsigned, bool) {}
void ZCMeterManager::Listener::Meters_ExecuteTrim(double) {}
void ZCMeterManager::Listener::GetParamLabelString(unsigned long, ZCFixedStringBase&) const {}
ZCMeterManager::Listener::~Listener() = default;

namespace
{

ZCParamExtensionMeterWithClip* WithClip(ZCParamExtensionMeter* meter)
{
    // The flag spares most meters the cast; the cast still yields null for a flagged meter of
    // another class.
    return meter != nullptr && meter->HasClipLight() ? dynamic_cast<ZCParamExtensionMeterWithClip*>(meter)
                                                     : nullptr;
}

} // namespace

ZCMeterManager::ZCMeterManager() : m_AutoTrimAmount(0), m_ResetPending(false), m_Listener(nullptr) {}

int ZCMeterManager::FinishCreate(Listener* listener)
{
    m_Listener = listener;
    return 0;
}

void ZCMeterManager::AddMeter(ZCParamExtensionMeter* meter, uint64_t paramIndex)
{
    if (meter == nullptr)
        return;
    // Puts the meter's values back to its origin, so anything it held before being added is lost.
    meter->FinishCreate();
    sMeter record;
    record.meter = meter;
    record.paramIndex = paramIndex;
    m_Meters.push_back(record);
}

void ZCMeterManager::OptimizeMeterOrder()
{
    // ReadFromDSP joins only neighbours in the list, so unsorted offsets cost extra transfers.
    // Sorting changes meter indexes: one obtained from GetMeterIndex earlier may now name another
    // meter. Equal offsets end up in no fixed order.
    std::sort(m_Meters.begin(), m_Meters.end(),
              [](const sMeter& a, const sMeter& b)
              { return a.meter->GetStatesReadOffset() < b.meter->GetStatesReadOffset(); });
}

int ZCMeterManager::GetMeterIndex(uint64_t paramIndex) const
{
    for (size_t i = 0; i < m_Meters.size(); ++i)
        if (m_Meters[i].paramIndex == paramIndex)
            return static_cast<int>(i);
    return -1;
}

ZCParamExtensionMeter* ZCMeterManager::GetExtensionMeter(unsigned meterIndex) const
{
    return InRange(meterIndex) ? m_Meters[meterIndex].meter : nullptr;
}

int ZCMeterManager::GetMeterInfo(unsigned meterIndex, ZefraMeterInfo& info) const
{
    if (!InRange(meterIndex) || m_Meters[meterIndex].meter == nullptr)
        return -1;
    const sMeter& record = m_Meters[meterIndex];
    record.meter->GetMeterInfo(info);
    info.fIndex = static_cast<int32_t>(meterIndex);
    if (m_Listener != nullptr)
    {
        ZCFixedString<63> label;
        m_Listener->GetParamLabelString(static_cast<unsigned long>(record.paramIndex), label);
        // Clearing first and copying one byte less than the size keeps the label terminated, even
        // when it has to be cut. Without a listener the caller's label stays untouched.
        std::memset(info.fLabel, 0, sizeof(info.fLabel));
        std::strncpy(info.fLabel, label.c_str(), sizeof(info.fLabel) - 1);
    }
    return 0;
}

int ZCMeterManager::GetMeterValue(unsigned meterIndex, double* value, int* overClip) const
{
    if (overClip != nullptr)
        *overClip = 0;
    if (!InRange(meterIndex) || m_Meters[meterIndex].meter == nullptr)
        return -1;
    ZCParamExtensionMeter* meter = m_Meters[meterIndex].meter;
    // Reading restarts the meter's hold, so this const method still changes the meter and a second
    // call may answer a lower value. The one result therefore serves both the value and the clip
    // test.
    const double read = meter->GetValue(kMeterCallerControlSurface);
    if (value != nullptr)
        *value = read;
    if (overClip != nullptr)
        if (ZCParamExtensionMeterWithClip* clip = WithClip(meter))
            if (clip->IsValueOverClipLevel(read))
                *overClip = 1;
    return 0;
}

int ZCMeterManager::GetMeterPeak(unsigned meterIndex, double* peak) const
{
    if (!InRange(meterIndex) || m_Meters[meterIndex].meter == nullptr)
        return -1;
    if (peak != nullptr)
        *peak = m_Meters[meterIndex].meter->GetPeak();
    return 0;
}

int ZCMeterManager::ResetClip(unsigned meterIndex)
{
    ZCParamExtensionMeterWithClip* clip =
        InRange(meterIndex) ? WithClip(m_Meters[meterIndex].meter) : nullptr;
    if (clip == nullptr)
        return -1;
    clip->ResetClip();
    return 0;
}

void ZCMeterManager::ResetAllClip()
{
    for (sMeter& record : m_Meters)
        if (ZCParamExtensionMeterWithClip* clip = WithClip(record.meter))
            clip->ResetClip();
}

int ZCMeterManager::ResetPeak(unsigned meterIndex)
{
    if (!InRange(meterIndex) || m_Meters[meterIndex].meter == nullptr)
        return -1;
    m_Meters[meterIndex].meter->ResetPeak();
    return 0;
}

void ZCMeterManager::ResetAllPeak()
{
    for (sMeter& record : m_Meters)
        if (record.meter != nullptr)
            record.meter->ResetPeak();
    m_AutoTrimAmount = 0;
}

void ZCMeterManager::ResetAllValue()
{
    for (sMeter& record : m_Meters)
        if (record.meter != nullptr)
            record.meter->ResetValue();
    m_AutoTrimAmount = 0;
}

void ZCMeterManager::SetRefresh()
{
    for (sMeter& record : m_Meters)
        if (record.meter != nullptr)
            record.meter->SetRefresh();
}

int ZCMeterManager::SetMeterReadOffset(unsigned meterIndex, uint32_t offset)
{
    if (!InRange(meterIndex) || m_Meters[meterIndex].meter == nullptr)
        return -1;
    m_Meters[meterIndex].meter->SetStatesReadOffset(offset);
    return 0;
}

int ZCMeterManager::SetMeterReadMultiplier(unsigned meterIndex, double multiplier)
{
    if (!InRange(meterIndex) || m_Meters[meterIndex].meter == nullptr)
        return -1;
    m_Meters[meterIndex].meter->SetMultiplier(multiplier);
    return 0;
}

int ZCMeterManager::AutoTrimRegister(unsigned meterIndex, double rangeDb)
{
    if (!InRange(meterIndex))
        return -1;
    sMeter& record = m_Meters[meterIndex];
    record.autoTrim = true;
    // The sign of the range does not matter: 6 and -6 both give one limit below unity gain and one
    // above.
    record.lowerGain = dbToGain(-std::fabs(rangeDb));
    record.upperGain = dbToGain(std::fabs(rangeDb));
    return 0;
}

int ZCMeterManager::ReadFromDSP()
{
    // The listener receives copies of the records; changes to their fields do not reach m_Meters,
    // but the meter pointers are the real ones.
    sMeter run[kRunBufferSize];
    unsigned length = 0;
    bool allResetOnRead = true;
    for (size_t i = 0; i < m_Meters.size(); ++i)
    {
        const sMeter& record = m_Meters[i];
        run[length++] = record;
        // A single meter that does not reset on read makes the flag false for its whole run.
        allResetOnRead = allResetOnRead && record.meter != nullptr && record.meter->IsResetOnRead();
        // Must be settled before the next record is looked at, since i + 1 is past the end on the
        // last one.
        bool endOfRun = i + 1 == m_Meters.size() || length == kRunBufferSize;
        if (!endOfRun)
        {
            const ZCParamExtensionMeter* next = m_Meters[i + 1].meter;
            // Offsets 4, 5, 6, 9 give a run of three and a run of one. A repeated offset also ends
            // the run.
            endOfRun = record.meter == nullptr || next == nullptr ||
                       uint32_t(record.meter->GetStatesReadOffset() + 1) != next->GetStatesReadOffset();
        }
        if (endOfRun)
        {
            if (m_Listener != nullptr)
                m_Listener->ReadMeters(run, length, allResetOnRead);
            for (unsigned k = 0; k < length; ++k)
                run[k] = sMeter();
            length = 0;
            allResetOnRead = true;
        }
    }
    // Done after the transfer, so peaks and clips raised by this read are cleared as well.
    if (m_ResetPending)
    {
        ResetAllClip();
        ResetAllPeak();
        m_ResetPending = false;
    }
    return 0;
}

void ZCMeterManager::UpdateDisplay()
{
    // Stands for no auto-trim meter seen in this pass; the old amount is then kept.
    double running = -1.0;
    for (sMeter& record : m_Meters)
    {
        if (record.meter == nullptr || !record.meter->NeedsRefresh())
            continue;
        if (m_Listener != nullptr)
            m_Listener->UpdateMeterDisplay(static_cast<unsigned long>(record.paramIndex), record.meter);
        if (record.autoTrim)
        {
            const double p = std::max(record.meter->GetPeak(), running);
            // Clamps the highest peak so far to this meter's limits. With limits 0.5 and 2.0, a
            // peak of 0.25 gives 0.5, a following 1.5 gives 1.5 and a following 3.0 gives 2.0. A
            // later meter with a smaller upper limit can lower the result, so list order counts.
            running = record.lowerGain > p ? record.lowerGain : std::min(record.upperGain, p);
        }
    }
    // Zero gain has no finite dB value. The sign is turned so that a peak above unity gives a
    // negative amount.
    if (running != -1.0 && running != 0)
        m_AutoTrimAmount = -GainTodb(running);
}

int ZCMeterManager::AutoTrimExecute()
{
    if (m_AutoTrimAmount != 0)
    {
        // The stored amount itself is lowered: -2.0 goes out as -2.1, and a repeat before the
        // amount is recalculated or reset sends -2.2. An amount of 0 means there is nothing to
        // trim.
        m_AutoTrimAmount -= 0.1;
        if (m_Listener != nullptr)
            m_Listener->Meters_ExecuteTrim(m_AutoTrimAmount);
        m_ResetPending = true;
    }
    return 0;
}

void ZCMeterManager::AutoTrimReset(bool alsoClearClips)
{
    if (alsoClearClips)
        ResetAllClip();
    ResetAllPeak();
    // Otherwise the next ReadFromDSP would reset again and drop the peaks gathered since.
    m_ResetPending = false;
}
