// Boost/attenuation meter.
#include "framework/model/extensions/ZCParamExtensionBoostAttenMeter.h"

#include <algorithm>

namespace zxZefraV9_7
{

// Sets up a meter centred on 0 with a range of -1 to 1, where the base's hold by maximum would
// lose negative swings. SetValue passes each value through Hold for the peak and the held values,
// and SetValueFromProcess drops values that fail IsLegalValue before they get there.
ZCParamExtensionBoostAttenMeter::ZCParamExtensionBoostAttenMeter(
    ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCParamExtensionMeter(container, master)
{
    m_NativeReadResetValue = 0;
    m_DSPReadResetValue = 1.0;
    m_StateValue = 0;
    m_Peak = 1.0;
    m_RangeMin = -1.0;
    m_RangeMax = 1.0;
    m_RangeOrigin = 0;
    m_AttackCoef = 0;
    m_ReleaseCoef = 0;
    m_Orientation = kCenter;
}

ZCParamExtension* ZCParamExtensionBoostAttenMeter::CreateCopy() const
{
    return new ZCParamExtensionBoostAttenMeter(*this);
}

void ZCParamExtensionBoostAttenMeter::Hold(double& held, double value) const
{
    const double origin = m_RangeOrigin;
    // With origin 0 and 0.4 held, a value of -0.1 is on the other side and replaces it; -0.3 then
    // extends the hold, and -0.2 leaves it at -0.3.
    if ((value > origin && held < origin) || (value < origin && held > origin))
        held = value;
    else if (value > origin)
        held = std::max(held, value);
    else
        held = std::min(held, value);
}

bool ZCParamExtensionBoostAttenMeter::IsLegalValue(double value) const
{
    const double tolerance = static_cast<double>(1e-5f);
    return !(value < m_RangeMin - tolerance) && !(value > m_RangeMax + tolerance);
}

} // namespace zxZefraV9_7
