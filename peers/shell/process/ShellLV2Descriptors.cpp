// ShellLV2Descriptors: an LV2 plug-in's controls as the shell's controls.
#include "peers/shell/process/ShellLV2Descriptors.h"

#include <cmath>

namespace
{

ShellPlugInControl ControlOf(const ShellLV2Control& c)
{
    ShellPlugInControl control;
    control.name = c.name.empty() ? c.symbol : c.name;
    control.shortName4 = control.name.substr(0, 4);
    control.shortName3 = control.name.substr(0, 3);
    control.shortName1 = control.name.substr(0, 1);
    control.unit = c.unit;
    control.minimum = c.minimum;
    control.maximum = c.maximum;
    control.defaultValue = c.defaultValue;
    if (c.toggled)
        control.states = 2;
    else if (c.enumeration && !c.labels.empty())
        control.states = int(c.labels.size());
    else if (c.integer && c.maximum - c.minimum < 256.0f)
        control.states = int(std::lround(c.maximum - c.minimum)) + 1;
    return control;
}

} // namespace

std::vector<ShellPlugInCatalogue::Entry> ShellLV2Descriptors::Make(const std::vector<ShellLV2PlugIn>& plugIns,
                                                                   ShellLV2Ids& ids,
                                                                   const std::set<std::string>& taken,
                                                                   const std::string& processLibrary)
{
    std::vector<ShellPlugInCatalogue::Entry> entries;
    const std::shared_ptr<ShellProcessLibrary> library = ShellProcessLibrary::Open(processLibrary);
    const ZPAPI_1::ZTProcessFunc function = library ? library->Function(kProcessFunction) : nullptr;
    for (const ShellLV2PlugIn& p : plugIns)
    {
        auto d = std::make_shared<ShellPlugInDescriptor>();
        d->id = ids.IdOf(p.uri, taken);
        d->name = p.name;
        d->vendor = p.vendor;
        d->genericType = d->id;
        d->processLibrary = processLibrary;
        d->processFunction = kProcessFunction;
        d->bundlePath = p.bundle;
        for (const ShellLV2Control& c : p.controls)
            d->controls.push_back(ControlOf(c));
        d->lv2 = std::make_shared<const ShellLV2PlugIn>(p);
        d->reason = p.reason;
        if (p.reason.empty() && function)
        {
            d->library = library;
            d->function = function;
        }
        entries.push_back(std::move(d));
    }
    return entries;
}
