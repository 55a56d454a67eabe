// ShellLV2Cache: records "B" (bundle, stamp), "P" (a plug-in of the bundle before it), "C" (a
// control of the plug-in before it) and "L" (a scale point of the control before it).
#include "peers/shell/lv2/ShellLV2Cache.h"

#include "peers/shell/lv2/ShellLV2Fields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{

// Turns the scan results into text and back, as a flat run of records whose nesting shows only in
// their order. Write emits each parent before its children; Read rebuilds the tree with pointers
// to the current bundle, plug-in and control. One field that fails its parser costs the whole
// bundle, while the other bundles stay. Text with a different first record yields no bundles.
constexpr const char* kVersion = "trelliq-lv2-scan 1";

// Takes the text only when strtoll consumes it to the end, so "12x" fails. errno is cleared first
// because strtoll sets it on overflow but does not reset it.
bool Number(const std::string& text, long long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end && *end == 0;
}

// -1 is let through because the port fields use a negative index for none. A value outside -1 to
// 1000000 fails and leaves the target as it was.
bool Int(const std::string& text, int& value)
{
    long long v = 0;
    if (!Number(text, v) || v < -1 || v > 1000000)
        return false;
    value = int(v);
    return true;
}

// strtod also accepts "inf" and "nan", so the finite check is what turns them away.
bool Float(const std::string& text, float& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != 0 || !std::isfinite(v))
        return false;
    value = float(v);
    return true;
}

bool Flag(const std::string& text, bool& value)
{
    if (text != "0" && text != "1")
        return false;
    value = text == "1";
    return true;
}

// Nine significant digits bring any finite float back to the same value: 0.1f is written as
// 0.100000001.
std::string Text(float f)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(f));
    return text;
}

} // namespace

ShellLV2Cache::Bundles ShellLV2Cache::Read(const std::string& text)
{
    Bundles bundles;
    const auto records = ShellLV2Fields::Records(text);
    if (records.empty() || records[0].size() != 1 || records[0][0] != kVersion)
        return bundles;
    ShellLV2CachedBundle* bundle = nullptr;
    std::string bundlePath;
    // plugIn and control point into vectors that push_back may reallocate, so each is taken again
    // after its push. bundle points into a map, where later inserts leave it valid.
    ShellLV2PlugIn* plugIn = nullptr;
    ShellLV2Control* control = nullptr;
    // A bundle with any bad record is dropped whole: it is scanned again.
    auto drop = [&]
    {
        // Once the pointers are null, the rest of the bundle's records end up here too and change
        // nothing until the next B record.
        if (bundle)
            bundles.erase(bundlePath);
        bundle = nullptr;
        plugIn = nullptr;
        control = nullptr;
    };
    for (size_t r = 1; r < records.size(); ++r)
    {
        const std::vector<std::string>& f = records[r];
        const std::string& kind = f[0];
        if (kind == "B")
        {
            long long stamp = 0;
            // Cleared before the checks: when a B record is bad or repeats a path, the records
            // after it must not attach to the previous bundle. For a repeated path the first
            // bundle stays.
            bundle = nullptr;
            plugIn = nullptr;
            control = nullptr;
            if (f.size() != 3 || f[1].empty() || bundles.count(f[1]) || !Number(f[2], stamp))
                continue;
            bundlePath = f[1];
            bundle = &bundles[bundlePath];
            bundle->stamp = stamp;
        }
        else if (kind == "P" && bundle)
        {
            ShellLV2PlugIn p;
            p.bundle = bundlePath;
            if (f.size() != 13 || f[1].empty() || !Int(f[5], p.audioIn) || !Int(f[6], p.audioOut) ||
                !Int(f[7], p.latencyPort) || !Int(f[8], p.enabledPort) || !Flag(f[9], p.hasState) ||
                !Flag(f[10], p.inPlaceBroken))
            {
                drop();
                continue;
            }
            p.uri = f[1];
            p.name = f[2];
            p.vendor = f[3];
            p.category = f[4];
            p.ui = f[11];
            p.reason = f[12];
            bundle->plugIns.push_back(std::move(p));
            plugIn = &bundle->plugIns.back();
            control = nullptr;
        }
        else if (kind == "C" && plugIn)
        {
            ShellLV2Control c;
            if (f.size() != 12 || !Int(f[1], c.port) || c.port < 0 || !Float(f[5], c.minimum) ||
                !Float(f[6], c.maximum) || !Float(f[7], c.defaultValue) || !Flag(f[8], c.toggled) ||
                !Flag(f[9], c.integer) || !Flag(f[10], c.logarithmic) || !Flag(f[11], c.enumeration))
            {
                drop();
                continue;
            }
            c.symbol = f[2];
            c.name = f[3];
            c.unit = f[4];
            plugIn->controls.push_back(std::move(c));
            control = &plugIn->controls.back();
        }
        else if (kind == "L" && control)
        {
            float value = 0.0f;
            if (f.size() != 3 || !Float(f[1], value))
            {
                drop();
                continue;
            }
            control->labels.emplace_back(value, f[2]);
        }
        else
            drop();
    }
    return bundles;
}

// The order of the fields must match the indexes Read uses, and their number its size checks: 13
// for P and 12 for C, the kind included.
std::string ShellLV2Cache::Write(const Bundles& bundles)
{
    using ShellLV2Fields::Line;
    std::string text = Line({kVersion});
    for (const auto& [path, bundle] : bundles)
    {
        text += Line({"B", path, std::to_string(bundle.stamp)});
        for (const ShellLV2PlugIn& p : bundle.plugIns)
        {
            text += Line({"P", p.uri, p.name, p.vendor, p.category, std::to_string(p.audioIn),
                          std::to_string(p.audioOut), std::to_string(p.latencyPort),
                          std::to_string(p.enabledPort), p.hasState ? "1" : "0", p.inPlaceBroken ? "1" : "0",
                          p.ui, p.reason});
            for (const ShellLV2Control& c : p.controls)
            {
                text += Line({"C", std::to_string(c.port), c.symbol, c.name, c.unit, Text(c.minimum),
                              Text(c.maximum), Text(c.defaultValue), c.toggled ? "1" : "0",
                              c.integer ? "1" : "0", c.logarithmic ? "1" : "0", c.enumeration ? "1" : "0"});
                for (const auto& [value, label] : c.labels)
                    text += Line({"L", Text(value), label});
            }
        }
    }
    return text;
}
