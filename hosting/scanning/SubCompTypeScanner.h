// SubCompTypeScanner: the candidate components of one bundle, one per (sub-component type, "thng")
// pair of its final "ProcessXML" resource, each a copy of the bundle's description.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "hosting/shared/components/ZefraComponentInfo.h"

#include <vector>

namespace zxZefraV9_7
{

class SubCompTypeScanner
{
public:
    explicit SubCompTypeScanner(const ZefraComponentInfo& bundle);

    // The resource's load code, or eXMLTreeEmpty when its root has no children; sub-components
    // blocked for the bundle's affiliation are left out.
    ZTErr BuildSubComponentList(RM::ZTResContainerType container, std::vector<ZefraComponentInfo>& out) const;

private:
    ZefraComponentInfo m_Bundle;
};

} // namespace zxZefraV9_7
