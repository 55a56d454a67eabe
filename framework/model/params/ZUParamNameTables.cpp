// The framework's name-table entries.
#include "framework/model/params/ZUParamNameTables.h"

#include "framework/model/params/DisplayRealWorldString.h"
#include "framework/model/display/ZUDisplayFunctions.h"
#include "framework/model/extensions/ZCParamExtensionAttenuationMeter.h"
#include "framework/model/extensions/ZCParamExtensionBoostAttenMeter.h"
#include "framework/model/extensions/ZCParamExtensionDynamicMarkers.h"
#include "framework/model/extensions/ZCParamExtensionMatrix.h"
#include "framework/model/extensions/ZCParamExtensionMenu.h"
#include "framework/model/extensions/ZCParamExtensionMeterWithClip.h"

namespace zxZefraV9_7
{

namespace
{

// Fills name tables with the factories a parameter description can ask for by name. The
// framework's own display functions and extension kinds are listed here directly. The toolkit's
// entries come through two stored function pointers, which SetToolkitNameTableAdders sets and the
// two AddToolkit functions call later. The adders must therefore be handed over before a table is
// filled, since a table filled earlier does not gain the toolkit's names afterwards.
ZTDrawClassTableAdder g_ToolkitDrawClasses = nullptr;
ZTParamExtensionTableAdder g_ToolkitExtensions = nullptr;

} // namespace

// Both pointers are replaced together, so a second call drops the first pair, and passing null for
// one switches that part off.
void SetToolkitNameTableAdders(ZTDrawClassTableAdder drawClasses, ZTParamExtensionTableAdder extensions)
{
    g_ToolkitDrawClasses = drawClasses;
    g_ToolkitExtensions = extensions;
}

void AddToolkitDrawClassEntries(ZTDrawClassFactoryMap& table)
{
    // Without an adder the table stays as it is and nothing is reported.
    if (g_ToolkitDrawClasses)
        g_ToolkitDrawClasses(table);
}

void AddToolkitParamExtensionEntries(ZTParamExtensionFactoryMap& table)
{
    if (g_ToolkitExtensions)
        g_ToolkitExtensions(table);
}

// Assignment through operator[] overwrites an entry of the same name, so when several sources fill
// one table the last one added wins.
void AddFrameworkDisplayFunctions(ZTDisplayFunctionsMap& table)
{
    table["DisplayFloat0"] = DisplayFunctionProxy(DisplayFloat0);
    table["DisplayFloat1"] = DisplayFunctionProxy(DisplayFloat1);
    table["DisplayFloat2"] = DisplayFunctionProxy(DisplayFloat2);
    table["DisplayFloat3"] = DisplayFunctionProxy(DisplayFloat3);
    table["DisplayFloat4"] = DisplayFunctionProxy(DisplayFloat4);
    table["DisplayVuHold"] = DisplayFunctionProxy(DisplayVuHold);
    table["DisplayOnOff"] = DisplayFunctionProxy(DisplayOnOff);
    table["DisplayInOut"] = DisplayFunctionProxy(DisplayInOut);
    table["DisplayGainWithDB"] = DisplayFunctionProxy(DisplayGainWithDB);
    table["DisplayInOutDefaultOut"] = DisplayFunctionProxy(DisplayInOutDefaultOut);
    table["DisplayInOutDefaultIn"] = DisplayFunctionProxy(DisplayInOutDefaultIn);
    table["DisplayRatioFloat2"] = DisplayFunctionProxy(DisplayRatioFloat2);
    table["DisplayPhaseDefaultPlus"] = DisplayFunctionProxy(DisplayPhaseDefaultPlus);
    table["DisplayNothing"] = DisplayFunctionProxy(DisplayNothing);
    table["DisplayTheSame"] = DisplayFunctionProxy(DisplayTheSame);
    // This entry is stored as a factory, unlike the plain functions above, because the display
    // function has to be bound to the record whose strings it shows.
    table["DisplayRealWorldString"] =
        DisplayFunctionProxy::FromFactory(DisplayFunctionFactory<DisplayRealWorldString>);
}

// Each value is a factory instantiated for one class, so a new extension kind needs its include as
// well as its line here.
void AddFrameworkParamExtensions(ZTParamExtensionFactoryMap& table)
{
    table["Menu"] = ZCParamExtension::factory<ZCParamExtensionMenu>;
    table["DynamicMarkers"] = ZCParamExtension::factory<ZCParamExtensionDynamicMarkers>;
    table["Meter"] = ZCParamExtension::factory<ZCParamExtensionMeter>;
    table["MeterWithClip"] = ZCParamExtension::factory<ZCParamExtensionMeterWithClip>;
    table["AttenuationMeter"] = ZCParamExtension::factory<ZCParamExtensionAttenuationMeter>;
    table["BoostAttenMeter"] = ZCParamExtension::factory<ZCParamExtensionBoostAttenMeter>;
    table["Matrix"] = ZCParamExtension::factory<ZCParamExtensionMatrix>;
}

} // namespace zxZefraV9_7
