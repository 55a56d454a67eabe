// The toolkit's name-table entries.
#include "framework/gui/extensions/ZUToolkitNameTables.h"

#include "framework/gui/extensions/ZCParamExtensionImage.h"
#include "framework/gui/graph/ZCDrawGraph_ClippedTexture.h"
#include "framework/gui/graph/ZCDrawGraph_ColorRect.h"
#include "framework/gui/graph/ZCDrawGraph_GradientPipe.h"
#include "framework/gui/graph/ZCDrawGraph_LineSeries.h"
#include "framework/gui/graph/ZCDrawGraph_LineStrip.h"
#include "framework/gui/graph/ZCDrawGraph_Polygon.h"
#include "framework/gui/graph/ZCDrawGraph_SurroundScope.h"
#include "framework/gui/graph/ZCDrawGraph_Text.h"
#include "framework/gui/graphs/ZCGraphData.h"

namespace zxZefraV9_7
{

// Fills name tables that map a text to the factory of the class it stands for. One function covers
// the graph-data classes, another the parameter extensions, and RegisterToolkitNameTableEntries
// hands both to the model. Registration has to come before the model fills a table that should
// hold these names. Entries are assigned by key, so running an adder again on the same table
// replaces them and makes no duplicates.
void AddToolkitDrawClasses(ZTDrawClassFactoryMap& table)
{
    // The three plain point graphs differ only in their coordinate type: short, double and float.
    // The key decides which one is created, so a changed key no longer matches descriptions that
    // use the old one.
    table["GraphData_Point"] = ZCGraphDataBase::factory<ZCGraphData<ZCPoint2D<short>>>;
    table["GraphData_dPoint"] = ZCGraphDataBase::factory<ZCGraphData<ZCPoint2D<double>>>;
    table["GraphData_fPoint"] = ZCGraphDataBase::factory<ZCGraphData<ZCPoint2D<float>>>;
    table["DrawColorRect"] = ZCGraphDataBase::factory<ZCDrawGraph_ColorRect>;
    table["DrawPolygon"] = ZCGraphDataBase::factory<ZCDrawGraph_Polygon>;
    table["DrawLineStrip"] = ZCGraphDataBase::factory<ZCDrawGraph_LineStrip>;
    table["DrawText"] = ZCGraphDataBase::factory<ZCDrawGraph_Text>;
    table["DrawClippedTexture"] = ZCGraphDataBase::factory<ZCDrawGraph_ClippedTexture>;
    table["DrawGradientPipe"] = ZCGraphDataBase::factory<ZCDrawGraph_GradientPipe>;
    table["DrawLineSeries"] = ZCGraphDataBase::factory<ZCDrawGraph_LineSeries>;
    table["DrawSurroundScope"] = ZCGraphDataBase::factory<ZCDrawGraph_SurroundScope>;
}

void AddToolkitParamExtensions(ZTParamExtensionFactoryMap& table)
{
    // Has to equal the "Type" that ZCParamExtensionImage::WriteToXML writes.
    table["ImageList"] = ZCParamExtension::factory<ZCParamExtensionImage>;
}

void RegisterToolkitNameTableEntries()
{
    // The functions themselves are passed, not filled tables, so the model can apply them to the
    // tables of each algorithm.
    SetToolkitNameTableAdders(AddToolkitDrawClasses, AddToolkitParamExtensions);
}

} // namespace zxZefraV9_7
