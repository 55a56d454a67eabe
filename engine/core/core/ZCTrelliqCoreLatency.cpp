// Latency alignment: conversions between samples, milliseconds, metres and feet, the largest plug-in
// latency of a group, applying the group table to the racks and the speed of sound.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/rack/ZCTrelliqRack.h"

#include <cmath>

using namespace zxZefraV9_7;

namespace
{
// Converts latencies between units coded 0 for samples, 1 for milliseconds, 2 for metres and 3 for
// feet, and delays the racks as the group table asks. A full update asks the racks once for their
// own latency, then works through the table with those answers and sets each rack it covers. The
// answers are matched to m_Racks by position, so the rack list must not change between asking and
// using them. Updates can be held back between a begin and an end call, which then run them once.
const char* const kLatencySource = "engine/core/core/ZCTrelliqCoreLatency";
// Metres per second, so metres and feet convert to time by a plain division.
const float kDefaultSpeed = 343.0f;
const int kDefaultRate = 44100;
const float kFeet = 0.3048f;
// The table entry that covers the racks of all groups. Groups 0 to 15 come before it, and -1
// stands for a rack without a group.
const int kAllEntry = 16;

// Exactly 0 counts as not set; without the fallback the conversions from metres and feet would
// divide by zero.
float Speed(float speed)
{
    return speed == 0.0f ? kDefaultSpeed : speed;
}

double Rate(int rate)
{
    return rate == 0 ? kDefaultRate : rate;
}

// Halves away from zero.
float RoundHalfAway(double value)
{
    // The cast cuts toward zero, so the half is added with the sign of the value: 2.4 becomes 2.9
    // and then 2, while -2.5 becomes -3.0 and then -3.
    return static_cast<float>(static_cast<long long>(value >= 0 ? value + 0.5 : value - 0.5));
}
} // namespace

// The samples of a latency given in tenths of its unit.
int ConvertToSamples(int unit, int value, int rate, float speed)
{
    // Dividing by 10.0f keeps the tenth. A value of 125 in unit 1 is 12.5 ms, which at 48000 Hz
    // gives 600 samples.
    return static_cast<int>(ZCTrelliqCore::ConvertLatencyToSamples(unit, value / 10.0f, rate, speed));
}

// The only one of the four converters that rounds, because racks take whole samples. Unit 0 and
// unknown units are rounded as they stand.
float ZCTrelliqCore::ConvertLatencyToSamples(int fromUnit, float value, int rate, float speed)
{
    const double r = Rate(rate);
    const double s = Speed(speed);
    double samples = value;
    switch (fromUnit)
    {
    case 3:
        // Feet become metres, then seconds, then samples. With 10 feet, 343 m/s and 48000 Hz that
        // is 3.048 m, about 0.00889 s and 426.5 samples, rounded to 427.
        samples = r * (value * kFeet / s);
        break;
    case 2:
        samples = r * (value / s);
        break;
    case 1:
        samples = r * value / 1000.0;
        break;
    default:
        break;
    }
    return RoundHalfAway(samples);
}

// Keeps the fraction; milliseconds and unknown units come back unchanged. For example, 441 samples
// at 44100 Hz are 10 ms.
float ZCTrelliqCore::ConvertLatencyToMilliSeconds(int fromUnit, float value, int rate, float speed)
{
    const double r = Rate(rate);
    const double s = Speed(speed);
    switch (fromUnit)
    {
    case 0:
        return static_cast<float>(value / r * 1000.0);
    case 2:
        return static_cast<float>(value / s * 1000.0);
    case 3:
        return static_cast<float>(value * kFeet / s * 1000.0);
    default:
        return value;
    }
}

float ZCTrelliqCore::ConvertLatencyToMeters(int fromUnit, float value, int rate, float speed)
{
    const double r = Rate(rate);
    const double s = Speed(speed);
    switch (fromUnit)
    {
    case 0:
        // Samples become seconds and then metres: 480 samples at 48000 Hz are 0.01 s, or 3.43 m at
        // 343 m/s.
        return static_cast<float>(value / r * s);
    case 1:
        return static_cast<float>(value / 1000.0 * s);
    case 3:
        return static_cast<float>(value * kFeet);
    default:
        return value;
    }
}

float ZCTrelliqCore::ConvertLatencyToFeet(int fromUnit, float value, int rate, float speed)
{
    const double r = Rate(rate);
    const double s = Speed(speed);
    switch (fromUnit)
    {
    case 0:
        return static_cast<float>(value / r * s / kFeet);
    case 1:
        return static_cast<float>(value / 1000.0 * s / kFeet);
    case 2:
        return static_cast<float>(value / kFeet);
    default:
        return value;
    }
}

// An unknown target unit returns -1 with 0 in out. An unknown source unit is not refused: its
// value is taken to be in the target unit already.
ZTErr ZCTrelliqCore::ConvertLatencyToRequestedUnit(int fromUnit, float value, int toUnit, unsigned rate,
                                                   float speed, float* out)
{
    if (out == nullptr)
        return -1;
    *out = 0;
    const int r = static_cast<int>(rate);
    switch (toUnit)
    {
    case 0:
        *out = ConvertLatencyToSamples(fromUnit, value, r, speed);
        return eNoErr;
    case 1:
        *out = ConvertLatencyToMilliSeconds(fromUnit, value, r, speed);
        return eNoErr;
    case 2:
        *out = ConvertLatencyToMeters(fromUnit, value, r, speed);
        return eNoErr;
    case 3:
        *out = ConvertLatencyToFeet(fromUnit, value, r, speed);
        return eNoErr;
    default:
        return -1;
    }
}

ZTErr ZCTrelliqCore::ConvertLatencyToRequestedUnitEx(int fromUnit, float value, int toUnit, float* out)
{
    const double rate = GetCurrentSampleRate();
    // Without a running rate there is nothing to convert with. The call fails here instead of
    // passing 0 on, which would silently use 44100 Hz.
    if (rate <= 0)
    {
        LogString(3, "TQCGetAudioDeviceInfo() failed, unable to get audio device information", kLatencySource,
                  __LINE__);
        return -1;
    }
    return ConvertLatencyToRequestedUnit(fromUnit, value, toUnit, static_cast<unsigned>(rate), m_SpeedOfSound,
                                         out);
}

// Groups -1 and 16 both look at all racks. When no rack has a latency above 0, the call succeeds
// with latency 0 and rack index -1.
ZTErr ZCTrelliqCore::GetGroupMaxPluginLatency(int group, int* latency, int* rackIndex)
{
    if (rackIndex != nullptr)
        *rackIndex = -1;
    if (latency == nullptr || group < -1 || group > kAllEntry)
        return -1;
    return GroupMaxPluginLatency(group, RackMinimalLatencies(), latency, rackIndex);
}

std::vector<std::optional<int>> ZCTrelliqCore::RackMinimalLatencies()
{
    std::vector<std::optional<int>> minimal;
    minimal.reserve(m_Racks.size());
    for (ZCTrelliqRack* rack : m_Racks)
    {
        int latency = 0;
        if (RackMinimalLatency(rack, latency) == eNoErr)
            minimal.emplace_back(latency);
        else
        {
            LogString(3, "ZCTrelliqRack::GetRackMinimalLatency failed", kLatencySource, __LINE__);
            // The empty entry keeps the positions in step with m_Racks and tells a failed rack
            // apart from one that reports 0.
            minimal.emplace_back();
        }
    }
    return minimal;
}

ZTErr ZCTrelliqCore::GroupMaxPluginLatency(int group, const std::vector<std::optional<int>>& minimal,
                                           int* latency, int* rackIndex) const
{
    if (rackIndex != nullptr)
        *rackIndex = -1;
    if (latency == nullptr || group < -1 || group > kAllEntry)
        return -1;
    *latency = 0;
    for (size_t i = 0; i < m_Racks.size() && i < minimal.size(); ++i)
    {
        ZCTrelliqRack* rack = m_Racks[i];
        if (group != -1 && group != kAllEntry && RackGroup(rack) != group)
            continue;
        // A rack whose latency could not be asked counts as none.
        const int own = minimal[i].value_or(0);
        // The strict comparison lets the first rack win a tie: with 32, 64 and 64 the second rack
        // is reported.
        if (own > *latency)
        {
            *latency = own;
            if (rackIndex != nullptr)
                *rackIndex = rack->GetRackIndex();
        }
    }
    return eNoErr;
}

ZTErr ZCTrelliqCore::AdjustRackLatenciesForGroup(int entry)
{
    if (entry < 0 || entry > kAllEntry)
        return -1;
    return AdjustRackLatenciesForGroup(entry, RackMinimalLatencies());
}

// Latency type 0 gives each rack of the group its own latency, type 1 the largest one in the
// group, and type 2 the value set in the table entry. With type 1 and racks needing 64 and 128
// samples, both are set to 128.
ZTErr ZCTrelliqCore::AdjustRackLatenciesForGroup(int entry, const std::vector<std::optional<int>>& minimal)
{
    if (entry < 0 || entry > kAllEntry)
        return -1;
    const ZCTQ_GROUP_INFO& info = m_Groups[entry];
    int largest = 0;
    GroupMaxPluginLatency(entry, minimal, &largest, nullptr);
    int target = 0;
    if (info.latencyType == 1)
        target = largest;
    else if (info.latencyType == 2)
        target =
            ConvertToSamples(info.latencyUnit, info.latencyValue, m_AudioParams.SamplingRate, m_SpeedOfSound);
    ZTErr result = eNoErr;
    for (size_t i = 0; i < m_Racks.size() && i < minimal.size(); ++i)
    {
        ZCTrelliqRack* rack = m_Racks[i];
        const int group = RackGroup(rack);
        int latency = 0;
        // Entry 16 with a type other than 0 takes in racks without a group too. Otherwise those
        // racks fall to the next branch and get their own latency in each pass.
        if ((entry == kAllEntry || entry == group) && info.latencyType != 0)
            latency = target;
        else if (group == -1 || (group == entry && info.latencyType == 0))
        {
            // With no known latency there is nothing to set, so the rack keeps the value it has.
            if (!minimal[i])
                continue;
            latency = *minimal[i];
        }
        else
            continue;
        result = SetLatencyOfRack(rack, latency);
        if (result != eNoErr)
            LogString(3, "ZCTrelliqRack::SetRackLatency failed", kLatencySource, __LINE__);
    }
    return result;
}

ZTErr ZCTrelliqCore::UpdateRackLatencies()
{
    // Inside a batch the request is only remembered. The eNoErr returned here says nothing about
    // the later update, whose result EndLatencyBatch returns.
    if (m_LatencyBatchDepth > 0)
    {
        m_LatencyUpdatePending = true;
        return eNoErr;
    }
    // Each rack is asked once for its own latency; every group's alignment reads the answers.
    const std::vector<std::optional<int>> minimal = RackMinimalLatencies();
    // A type set on entry 16 overrules the sixteen group entries, which are then not applied at
    // all.
    if (m_Groups[kAllEntry].latencyType != 0)
        return AdjustRackLatenciesForGroup(kAllEntry, minimal);
    ZTErr result = eNoErr;
    for (int entry = 0; entry < kAllEntry; ++entry)
    {
        const ZTErr err = AdjustRackLatenciesForGroup(entry, minimal);
        if (err != eNoErr)
            result = err;
    }
    return result;
}

// Batches nest, so each call needs its own EndLatencyBatch, on error paths too. A missed one would
// hold back updates from then on.
void ZCTrelliqCore::BeginLatencyBatch()
{
    ++m_LatencyBatchDepth;
}

ZTErr ZCTrelliqCore::EndLatencyBatch()
{
    // The test for 0 comes before the decrement, so a surplus end cannot push the depth below 0.
    // After begin, begin, update, end, end, the update runs once, at the second end.
    if (m_LatencyBatchDepth == 0 || --m_LatencyBatchDepth > 0 || !m_LatencyUpdatePending)
        return eNoErr;
    m_LatencyUpdatePending = false;
    return UpdateRackLatencies();
}

// Judges the rack against the group passed in, not the one it belongs to. Only a type 2 entry can
// be exceeded: 10 ms at 48000 Hz is 480 samples, so a rack needing 512 exceeds it and one needing
// 480 does not.
ZTErr ZCTrelliqCore::IsRackLatencyExceedsGroupLatency(int rackIndex, int group, bool* out)
{
    if (out == nullptr)
        return -1;
    *out = false;
    ZCTrelliqRack* rack = rackIndex >= 0 && rackIndex <= 63 ? GetRack(rackIndex) : nullptr;
    if (rack == nullptr || group < -1 || group > kAllEntry)
        return -1;
    // A rack without a group never exceeds a group latency.
    if (group == -1)
        return eNoErr;
    const ZCTQ_GROUP_INFO& info = m_Groups[group];
    if (info.latencyType != 2)
        return eNoErr;
    int minimal = 0;
    // A rack that cannot be asked is reported as not exceeding, with no error.
    if (RackMinimalLatency(rack, minimal) != eNoErr)
        return eNoErr;
    *out = ConvertToSamples(info.latencyUnit, info.latencyValue, m_AudioParams.SamplingRate, m_SpeedOfSound) <
           minimal;
    return eNoErr;
}

// Table latencies in metres or feet mean a different number of samples at a new speed, so the
// racks are set again. m_Session must be set before a new speed is passed.
ZTErr ZCTrelliqCore::SetSpeedOfSound(float speed)
{
    if (speed == m_SpeedOfSound)
        return eNoErr;
    m_SpeedOfSound = speed;
    ZTErr result = eNoErr;
    if (!m_Session->i_set_speed_of_sound(speed).ok())
    {
        LogString(3, "Error updating Speed Of Sound.", kLatencySource, __LINE__);
        result = -1;
    }
    SetSessionDirty(true);
    const ZTErr updated = UpdateRackLatencies();
    // A failed session write does not stop the rack update, but its error is the one returned.
    return result != eNoErr ? result : updated;
}

ZTErr ZCTrelliqCore::DumpLatenciesToFile(const char*)
{
    return eNoErr;
}

int ZCTrelliqCore::RackGroup(ZCTrelliqRack* rack) const
{
    return rack->GetRackGroup();
}

ZTErr ZCTrelliqCore::RackMinimalLatency(ZCTrelliqRack* rack, int& latency) const
{
    latency = 0;
    return rack->GetRackMinimalLatency(&latency);
}

ZTErr ZCTrelliqCore::SetLatencyOfRack(ZCTrelliqRack* rack, int latency)
{
    return rack->SetRackLatency(latency);
}
