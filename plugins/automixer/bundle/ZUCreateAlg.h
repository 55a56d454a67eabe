// CreateAlg: the automixer algorithm of a component: TMX4 the 32-channel variant, TMX8 the
// 64-channel one, both over the instance's resource container; null for any other component.
#pragma once

#include "foundation/resources/records/ZTResContainerType.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

class cTamselMixer_ALG;

namespace TQTAMSEL
{

cTamselMixer_ALG* CreateAlg(const zxZefraV9_7::ZefraComponentInfo& info,
                            zxZefraV9_7::RM::ZTResContainerType& resources);

} // namespace TQTAMSEL
