// ZCParamExtensionMeter: a meter fed from the DSP or the plug-in, with a range, a peak, values held
// per reader between reads and ballistics (attack and release per 1/60 s tick) for the GUI's reads.
#pragma once

#include "framework/model/extensions/ZCParamExtension.h"

#include <cstdint>

struct ZefraMeterInfo;

namespace zxZefraV9_7
{

// Who reads a meter: the plug-in's GUI (smoothed) or the control surface (held value as it is).
enum EMeterCallerRef
{
    kMeterCallerGUI = 0,
    kMeterCallerControlSurface = 1
};

class ZCParamExtensionMeter : public ZCParamExtension
{
public:
    enum EMeterType
    {
        kInput = 0,
        kOutput,
        kCompLimGain,
        kExpGateGain,
        kAnalysis,
        kOther
    };
    enum EOrientation
    {
        kBottomLeft = 0,
        kTopRight,
        kCenter
    };

    ZCParamExtensionMeter(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master);

    ZCParamExtension* CreateCopy() const override;
    void ReadFromXML(const XML::CXMLElement* element) override;
    void WriteToXML(XML::CXMLElement* element) const override;

    // Index -1 and the meter's own description; the label is left as it is.
    virtual void GetMeterInfo(ZefraMeterInfo& info) const;
    virtual void SetValue(double value);
    // The value held for the caller since its last read; the hold starts over from the state value.
    virtual double GetValue(EMeterCallerRef caller);
    virtual double GetStateValue() const { return m_StateValue; }
    virtual double GetSmoothValueNoReset() const { return m_SmoothValue; }
    // SetValue of value x multiplier when the value is legal.
    virtual void SetValueFromProcess(double value);
    virtual void SetPeakValue(double value);
    virtual bool IsLegalValue(double value) const;
    // One-pole smoothing by the time since the last call; value is replaced by the smoothed value.
    virtual void Smooth(double& value, double attackCoef, double releaseCoef);

    double GetPeak() const { return m_Peak; }
    void ResetPeak();
    void ResetValue() { SetValue(m_RangeOrigin); }
    void ClearRefresh();
    bool NeedsRefresh() const { return m_Refresh != 0; }
    // Marks the meter for a display update.
    void SetRefresh() { m_Refresh = 1; }
    // Held values, smoothed value, state and peak start at the origin.
    void FinishCreate();
    double GetReadResetValue(bool native) const
    {
        return native ? m_NativeReadResetValue : m_DSPReadResetValue;
    }
    bool IsResetOnRead() const { return m_ResetOnRead; }
    void SetStatesReadOffset(uint32_t offset) { m_DSPOffset = offset; }
    uint32_t GetStatesReadOffset() const { return m_DSPOffset; }
    int32_t GetMeterType() const { return m_MeterType; }
    int32_t GetOrientation() const { return m_Orientation; }
    bool IsDisplayInControlSurface() const { return m_DisplayInControlSurface; }
    uint32_t GetOrderInControlSurface() const { return m_OrderInControlSurface; }
    bool HasClipLight() const { return m_HasClipLight; }
    double GetMultiplier() const { return m_Multiplier; }
    void SetMultiplier(double multiplier) { m_Multiplier = multiplier; }
    double GetRangeMin() const { return m_RangeMin; }
    double GetRangeMax() const { return m_RangeMax; }
    double GetRangeOrigin() const { return m_RangeOrigin; }
    double GetAttackCoef() const { return m_AttackCoef; }
    double GetReleaseCoef() const { return m_ReleaseCoef; }
    double GetHeldValue(EMeterCallerRef caller) const { return m_HeldValue[caller]; }
    // Coefficients of a one-pole decay with that time constant at 60 ticks per second.
    void SetAttackTimeMiliSec(double milliseconds);
    void SetReleaseTimeMiliSec(double milliseconds);

protected:
    // How a held value (or the peak) takes a new value: the larger of the two for this kind.
    virtual void Hold(double& held, double value) const;
    // The name written as the extension's Type.
    virtual const char* TypeName() const { return "Meter"; }
    virtual void WriteClipToXML(XML::CXMLElement*) const {}
    virtual void ReadClipFromXML(const XML::CXMLElement*) {}

    int32_t m_MeterType;
    int32_t m_Orientation;
    bool m_DisplayInControlSurface;
    uint32_t m_OrderInControlSurface;
    bool m_HasClipLight;
    double m_StateValue;
    double m_HeldValue[2];
    bool m_ResetOnRead;
    double m_NativeReadResetValue;
    double m_DSPReadResetValue;
    int32_t m_Refresh;
    uint32_t m_DSPOffset;
    double m_Peak;
    double m_Multiplier;
    double m_RangeMin;
    double m_RangeMax;
    double m_RangeOrigin;
    double m_SmoothValue;
    double m_LastSmoothTime;
    double m_AttackCoef;
    double m_ReleaseCoef;
    // Set for meters whose values fall from the origin: the GUI's reads smooth with the attack and
    // release coefficients exchanged.
    bool m_MirroredBallistics;
};

} // namespace zxZefraV9_7
