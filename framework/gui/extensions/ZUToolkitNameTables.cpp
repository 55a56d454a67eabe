// The toolkit's name-table entries.
#include "framework/gui/extensions/ZUToolkitNameTables.h"

#include "framework/gui/extensions/ZCParamExtensionImage.h"
#include "framework/gui/graphs/ZCGraphData.h"

namespace zxZefraV9_7
{

void AddToolkitDrawClasses(ZTDrawClassFactoryMap& table)
{
    table["GraphData_Point"] = ZCGraphDataBase::factory<ZCGraphData<ZCPoint2D<short>>>;
    table["GraphData_dPoint"] = ZCGraphDataBase::factory<ZCGraphData<ZCPoint2D<double>>>;
    table["GraphData_fPoint"] = ZCGraphDataBase::factory<ZCGraphData<ZCPoint2D<float>>>;
}

void AddToolkitParamExtensions(ZTParamExtensionFactoryMap& table)
{
    table["ImageList"] = ZCParamExtension::factory<ZCParamExtensionImage>;
}

void RegisterToolkitNameTableEntries()
{
    SetToolkitNameTableAdders(AddToolkitDrawClasses, AddToolkitParamExtensions);
}

} // namespace zxZefraV9_7
