// ZCParamExtensionBoostAttenMeter: a meter that swings both ways around its origin; a hold or peak
// restarts when the value crosses to the other side.
#pragma once

#include "framework/model/extensions/ZCParamExtensionMeter.h"

namespace zxZefraV9_7
{

class ZCParamExtensionBoostAttenMeter : public ZCParamExtensionMeter
{
public:
    ZCParamExtensionBoostAttenMeter(ZTResContainerType& container,
                                    zxOGL::Draw::ZCNonSharedTexturesMaster* master);

    ZCParamExtension* CreateCopy() const override;
    // Within the range, widened by the single-precision 1e-5 at both ends.
    bool IsLegalValue(double value) const override;

protected:
    // Restarts on a side change, else keeps the value furthest from the origin.
    void Hold(double& held, double value) const override;
};

} // namespace zxZefraV9_7
