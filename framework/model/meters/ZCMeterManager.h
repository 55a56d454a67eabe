// ZCMeterManager: the registry of an algorithm's meters. It groups meters whose DSP state offsets
// follow each other into runs that its listener (the algorithm) reads in one transfer, answers the
// host's meter questions and works out the auto-trim amount. It takes no lock.
#pragma once

#include <cstdint>
#include <vector>

struct ZefraMeterInfo;

namespace zxZefraV9_7
{
class ZCFixedStringBase;
class ZCParamExtensionMeter;
} // namespace zxZefraV9_7

class ZCMeterManager
{
public:
    // One meter: its extension (owned by its parameter), its parameter and its auto-trim range.
    struct sMeter
    {
        zxZefraV9_7::ZCParamExtensionMeter* meter = nullptr;
        uint64_t paramIndex = ~uint64_t(0);
        bool autoTrim = false;
        double lowerGain = 0;
        double upperGain = 0;
    };

    // What the manager asks of its algorithm; the base does nothing.
    class Listener
    {
    public:
        virtual void UpdateMeterDisplay(unsigned long paramIndex, zxZefraV9_7::ZCParamExtensionMeter* meter);
        // A run of meters with consecutive state offsets; allResetOnRead when each resets on read.
        virtual void ReadMeters(sMeter* run, unsigned count, bool allResetOnRead);
        virtual void Meters_ExecuteTrim(double amount);
        virtual void GetParamLabelString(unsigned long paramIndex, zxZefraV9_7::ZCFixedStringBase& out) const;
        virtual ~Listener();
    };

    // The most records one read hands to the listener; longer runs are read in parts.
    static constexpr unsigned kRunBufferSize = 50;

    ZCMeterManager();

    int FinishCreate(Listener* listener);
    void AddMeter(zxZefraV9_7::ZCParamExtensionMeter* meter, uint64_t paramIndex);
    // By state read offset, ascending as unsigned numbers (meters without offset last).
    void OptimizeMeterOrder();
    void Clear() { m_Meters.clear(); }

    unsigned GetNumMeters() const { return static_cast<unsigned>(m_Meters.size()); }
    const std::vector<sMeter>& GetMeters() const { return m_Meters; }
    // The first meter of the parameter, -1 for none.
    int GetMeterIndex(uint64_t paramIndex) const;
    zxZefraV9_7::ZCParamExtensionMeter* GetExtensionMeter(unsigned meterIndex) const;

    // Every meter index out of range answers -1.
    int GetMeterInfo(unsigned meterIndex, ZefraMeterInfo& info) const;
    int GetMeterValue(unsigned meterIndex, double* value, int* overClip) const;
    int GetMeterPeak(unsigned meterIndex, double* peak) const;
    int ResetClip(unsigned meterIndex);
    void ResetAllClip();
    int ResetPeak(unsigned meterIndex);
    // Also set the auto-trim amount to 0.
    void ResetAllPeak();
    void ResetAllValue();
    void SetRefresh();
    int SetMeterReadOffset(unsigned meterIndex, uint32_t offset);
    int SetMeterReadMultiplier(unsigned meterIndex, double multiplier);
    int AutoTrimRegister(unsigned meterIndex, double rangeDb);

    // Reads every meter through the listener, in runs; then a pending reset.
    int ReadFromDSP();
    // Shows the meters marked for a display update and works out the auto-trim amount.
    void UpdateDisplay();
    // Lowers the amount by 0.1 dB and passes it to the listener; a reset follows the next read.
    int AutoTrimExecute();
    void AutoTrimReset(bool alsoClearClips);

    double GetAutoTrimAmount() const { return m_AutoTrimAmount; }
    bool IsResetPending() const { return m_ResetPending; }
    void ClearResetPending() { m_ResetPending = false; }

private:
    bool InRange(unsigned meterIndex) const { return meterIndex < m_Meters.size(); }

    std::vector<sMeter> m_Meters;
    double m_AutoTrimAmount;
    bool m_ResetPending;
    Listener* m_Listener;
};
