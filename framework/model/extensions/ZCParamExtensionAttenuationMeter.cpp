// Attenuation meter.
#include "framework/model/extensions/ZCParamExtensionAttenuationMeter.h"

#include <algorithm>

namespace zxZefraV9_7
{

// Turns the base meter upside down: values start at the range maximum and fall, so holding means
// taking the minimum and a falling value uses the attack coefficient. The state and peak of 0 set
// here are provisional; FinishCreate must move them to the origin, or a hold by minimum would stay
// at 0 for any positive value.
ZCParamExtensionAttenuationMeter::ZCParamExtensionAttenuationMeter(
    ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCParamExtensionMeter(container, master)
{
    m_NativeReadResetValue = 2.0;
    m_DSPReadResetValue = 1.0;
    m_StateValue = 0;
    m_Peak = 0;
    // Uses the base default of 1.0; a Range read later may change the maximum, but the origin
    // moves only if Origin is given too.
    m_RangeOrigin = m_RangeMax;
    m_AttackCoef = 0;
    m_ReleaseCoef = 0;
    m_Orientation = kTopRight;
    m_MirroredBallistics = true;
}

ZCParamExtension* ZCParamExtensionAttenuationMeter::CreateCopy() const
{
    return new ZCParamExtensionAttenuationMeter(*this);
}

void ZCParamExtensionAttenuationMeter::Hold(double& held, double value) const
{
    held = std::min(held, value);
}

bool ZCParamExtensionAttenuationMeter::IsLegalValue(double value) const
{
    return !(value > m_RangeMax + static_cast<double>(1e-5f));
}

} // namespace zxZefraV9_7
