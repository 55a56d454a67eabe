// ZCParamExtensionAttenuationMeter: a gain-reduction meter whose values fall from the origin (the
// range maximum): holds and peak keep the smallest value, and the ballistics are mirrored.
#pragma once

#include "framework/model/extensions/ZCParamExtensionMeter.h"

namespace zxZefraV9_7
{

class ZCParamExtensionAttenuationMeter : public ZCParamExtensionMeter
{
public:
    ZCParamExtensionAttenuationMeter(ZTResContainerType& container,
                                     zxOGL::Draw::ZCNonSharedTexturesMaster* master);

    ZCParamExtension* CreateCopy() const override;
    // Up to the range maximum plus the single-precision 1e-5.
    bool IsLegalValue(double value) const override;

protected:
    // The smaller value.
    void Hold(double& held, double value) const override;
};

} // namespace zxZefraV9_7
