// Attenuation meter.
#include "framework/model/extensions/ZCParamExtensionAttenuationMeter.h"

#include <algorithm>

namespace zxZefraV9_7
{

ZCParamExtensionAttenuationMeter::ZCParamExtensionAttenuationMeter(ZTResContainerType& container,
                                                                   zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCParamExtensionMeter(container, master)
{
    m_NativeReadResetValue = 2.0;
    m_DSPReadResetValue = 1.0;
    m_StateValue = 0;
    m_Peak = 0;
    m_RangeOrigin = m_RangeMax;
    m_AttackCoef = 0;
    m_ReleaseCoef = 0;
    m_Orientation = kTopRight;
}

ZCParamExtension* ZCParamExtensionAttenuationMeter::CreateCopy() const
{
    return new ZCParamExtensionAttenuationMeter(*this);
}

void ZCParamExtensionAttenuationMeter::SetValue(double value)
{
    if (value != m_StateValue)
        m_Refresh = 1;
    m_StateValue = value;
    SetPeakValue(value);
    m_HeldValue[kMeterCallerGUI] = std::min(m_HeldValue[kMeterCallerGUI], value);
    if (m_DisplayInControlSurface)
        m_HeldValue[kMeterCallerControlSurface] = std::min(m_HeldValue[kMeterCallerControlSurface], value);
}

double ZCParamExtensionAttenuationMeter::GetValue(EMeterCallerRef caller)
{
    const int index = caller == kMeterCallerControlSurface ? 1 : 0;
    double value = m_HeldValue[index];
    m_HeldValue[index] = m_StateValue;
    if (index == 1)
        return value;
    Smooth(value, m_ReleaseCoef, m_AttackCoef);
    return value;
}

void ZCParamExtensionAttenuationMeter::SetPeakValue(double value)
{
    m_Peak = std::min(m_Peak, value);
}

bool ZCParamExtensionAttenuationMeter::IsLegalValue(double value) const
{
    return !(value > m_RangeMax + static_cast<double>(1e-5f));
}

} // namespace zxZefraV9_7
