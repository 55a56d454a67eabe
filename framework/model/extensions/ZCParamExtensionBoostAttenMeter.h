// ZCParamExtensionBoostAttenMeter: a meter that swings both ways around its origin; a hold or peak
// restarts when the value crosses to the other side.
#pragma once

#include "framework/model/extensions/ZCParamExtensionMeter.h"

namespace zxZefraV9_7
{

class ZCParamExtensionBoostAttenMeter : public ZCParamExtensionMeter
{
public:
    ZCParamExtensionBoostAttenMeter(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master);

    ZCParamExtension* CreateCopy() const override;
    void SetValue(double value) override;
    void SetPeakValue(double value) override;
    // Within the range, widened by the single-precision 1e-5 at both ends.
    bool IsLegalValue(double value) const override;

private:
    // The hold rule: restart on a side change, else keep the value furthest from the origin.
    void Hold(double& held, double value) const;
};

} // namespace zxZefraV9_7
