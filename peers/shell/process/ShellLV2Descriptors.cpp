// ShellLV2Descriptors: an LV2 plug-in's controls as the shell's controls.
#include "peers/shell/process/ShellLV2Descriptors.h"

#include <cmath>
#include <cstdio>

namespace
{

// The widget an LV2 control's port properties ask for, and an enumeration's label for each of its
// states (the scale point's at that value, else the value).
ShellPlugInControl ControlOf(const ShellLV2Control& c)
{
    using Kind = ShellPlugInControl::Kind;
    ShellPlugInControl control;
    // The short names below are cut from this, so they follow the symbol when there is no name.
    control.name = c.name.empty() ? c.symbol : c.name;
    control.shortName4 = control.name.substr(0, 4);
    control.shortName3 = control.name.substr(0, 3);
    control.shortName1 = control.name.substr(0, 1);
    control.unit = c.unit;
    control.minimum = c.minimum;
    control.maximum = c.maximum;
    control.defaultValue = c.defaultValue;
    const float span = c.maximum - c.minimum;
    // Counts the whole-number positions with both ends, so a range of 0 to 3 has 4 steps. A
    // negative span, one of 256 or more, or one that is not a number gives 0, and lround is then
    // not reached.
    const int steps = span >= 0.0f && span < 256.0f ? int(std::lround(span)) + 1 : 0;
    if (c.toggled)
    {
        // Tested first, so a toggled port has two states whatever its range or other properties.
        control.kind = Kind::Toggle;
        control.states = 2;
    }
    else if (c.enumeration && !c.labels.empty() && steps > 0)
    {
        // Needs labels and a countable range; an enumeration without either falls through to the
        // integer case.
        control.kind = Kind::Enumeration;
        control.states = steps;
        for (int k = 0; k < steps; ++k)
        {
            // State k stands one whole unit above the one before: with a minimum of 1, k = 2 is
            // the value 3.
            const float value = c.minimum + float(k);
            std::string label;
            // Matched within a small tolerance because the values are floats. The loop runs on
            // after a match, so the last matching label is used.
            for (const auto& [at, text] : c.labels)
                if (std::fabs(at - value) < 1e-3f)
                    label = text;
            char number[32];
            std::snprintf(number, sizeof number, "%g", double(value));
            control.labels.push_back(label.empty() ? std::string(number) : label);
        }
    }
    else if (c.integer || c.enumeration)
    {
        control.kind = Kind::Integer;
        // May be 0 for a wide range; the kind still marks the control as an integer.
        control.states = steps;
    }
    else if (c.logarithmic && c.minimum > 0.0f)
        control.kind = Kind::Logarithmic;
    else
        control.kind = Kind::Slider;
    return control;
}

} // namespace

std::vector<ShellPlugInCatalogue::Entry> ShellLV2Descriptors::Make(const std::vector<ShellLV2PlugIn>& plugIns,
                                                                   ShellLV2Ids& ids,
                                                                   const std::set<std::string>& taken,
                                                                   const std::string& processLibrary)
{
    std::vector<ShellPlugInCatalogue::Entry> entries;
    // Opened once and shared by the entries. If it does not open, function is null and the
    // plug-ins are still listed, without a function.
    const std::shared_ptr<ShellProcessLibrary> library = ShellProcessLibrary::Open(processLibrary);
    const ZPAPI_1::ZTProcessFunc function = library ? library->Function(kProcessFunction) : nullptr;
    for (const ShellLV2PlugIn& p : plugIns)
    {
        auto d = std::make_shared<ShellPlugInDescriptor>();
        d->id = ids.IdOf(p.uri, taken);
        d->name = p.name;
        d->vendor = p.vendor;
        d->genericType = d->id;
        d->category = p.category;
        d->processLibrary = processLibrary;
        d->processFunction = kProcessFunction;
        d->bundlePath = p.bundle;
        for (const ShellLV2Control& c : p.controls)
            d->controls.push_back(ControlOf(c));
        // A copy of its own, so the entry does not depend on the caller's list staying alive.
        d->lv2 = std::make_shared<const ShellLV2PlugIn>(p);
        d->notLoadable = p.reason;
        if (p.reason.empty() && function)
        {
            // Set together, so an entry that has the function also holds the library it came from.
            d->library = library;
            d->function = function;
        }
        entries.push_back(std::move(d));
    }
    return entries;
}
