// ShellLV2Scanner: the bundles' stamps against the cache; for the rest, lilv's model of them.
#include "peers/shell/lv2/ShellLV2Scanner.h"

#include "peers/shell/lv2/ShellLV2Cache.h"
#include "peers/shell/lv2/ShellLV2Fields.h"
#include "peers/shell/lv2/ShellLV2Host.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/port-props/port-props.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>
#include <lv2/units/units.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <set>
#include <sys/stat.h>

namespace
{

// Finds the LV2 bundles on disk and turns the plug-ins in them that fit a slot into descriptions
// sorted by URI. Scan drives the rest: it walks the path folders, stamps each bundle and compares
// the stamps with the cache, and a changed bundle sends it to lilv. There Read fills one
// description from the model, with helpers for its text, group, unit and window kind. The merged
// bundles go back to the cache before the recorded failures are laid over them. The lilv part runs
// under the host's lock, and its nodes must be freed before the world is reset.
constexpr const char* kExternalUI = "http://kxstudio.sf.net/ns/lv2ext/external-ui#Widget";

// The menu's groups, by the LV2 classes a plug-in declares (the class and its sub-classes, so no
// class hierarchy needs to be loaded), first match first.
const std::pair<const char*, const char*> kGroups[] = {
    {LV2_CORE__EQPlugin, "EQ"},
    {LV2_CORE__ParaEQPlugin, "EQ"},
    {LV2_CORE__MultiEQPlugin, "EQ"},
    {LV2_CORE__DynamicsPlugin, "Dynamics"},
    {LV2_CORE__CompressorPlugin, "Dynamics"},
    {LV2_CORE__LimiterPlugin, "Dynamics"},
    {LV2_CORE__GatePlugin, "Dynamics"},
    {LV2_CORE__ExpanderPlugin, "Dynamics"},
    {LV2_CORE__EnvelopePlugin, "Dynamics"},
    {LV2_CORE__ReverbPlugin, "Reverb"},
    {LV2_CORE__DelayPlugin, "Delay"},
    {LV2_CORE__FilterPlugin, "Filter"},
    {LV2_CORE__LowpassPlugin, "Filter"},
    {LV2_CORE__HighpassPlugin, "Filter"},
    {LV2_CORE__BandpassPlugin, "Filter"},
    {LV2_CORE__CombPlugin, "Filter"},
    {LV2_CORE__AllpassPlugin, "Filter"},
    {LV2_CORE__DistortionPlugin, "Distortion"},
    {LV2_CORE__WaveshaperPlugin, "Distortion"},
    {LV2_CORE__ModulatorPlugin, "Modulation"},
    {LV2_CORE__ChorusPlugin, "Modulation"},
    {LV2_CORE__FlangerPlugin, "Modulation"},
    {LV2_CORE__PhaserPlugin, "Modulation"},
    {LV2_CORE__SpatialPlugin, "Spatial"},
    {LV2_CORE__PitchPlugin, "Pitch"},
    {LV2_CORE__SpectralPlugin, "Spectral"},
    {LV2_CORE__AnalyserPlugin, "Analyser"},
    {LV2_CORE__SimulatorPlugin, "Simulator"},
    {LV2_CORE__GeneratorPlugin, "Generator"},
    {LV2_CORE__OscillatorPlugin, "Generator"},
    {LV2_CORE__UtilityPlugin, "Utility"},
    {LV2_CORE__AmplifierPlugin, "Utility"},
    {LV2_CORE__ConverterPlugin, "Utility"},
    {LV2_CORE__MixerPlugin, "Utility"},
    {LV2_CORE__FunctionPlugin, "Utility"},
    {LV2_CORE__ConstantPlugin, "Utility"},
};

// URI nodes for Read's questions to lilv, made once per scan rather than once per port. It owns
// the nodes, so pass it by reference: a copy would free them a second time. A new node needs three
// edits, in the declaration, the constructor and the destructor's list, or it is left unset or
// never freed.
struct Nodes
{
    LilvNode *audio, *control, *atom, *cv, *input, *output, *optional, *stateIface, *enabled, *latency,
        *reportsLatency, *toggled, *integer, *enumeration, *logarithmic, *unit, *symbol, *inPlaceBroken,
        *extensionData;
    explicit Nodes(LilvWorld* w)
    {
        audio = lilv_new_uri(w, LV2_CORE__AudioPort);
        control = lilv_new_uri(w, LV2_CORE__ControlPort);
        atom = lilv_new_uri(w, LV2_ATOM__AtomPort);
        cv = lilv_new_uri(w, LV2_CORE__CVPort);
        input = lilv_new_uri(w, LV2_CORE__InputPort);
        output = lilv_new_uri(w, LV2_CORE__OutputPort);
        optional = lilv_new_uri(w, LV2_CORE__connectionOptional);
        stateIface = lilv_new_uri(w, LV2_STATE__interface);
        enabled = lilv_new_uri(w, LV2_CORE__enabled);
        latency = lilv_new_uri(w, LV2_CORE__latency);
        reportsLatency = lilv_new_uri(w, LV2_CORE__reportsLatency);
        toggled = lilv_new_uri(w, LV2_CORE__toggled);
        integer = lilv_new_uri(w, LV2_CORE__integer);
        enumeration = lilv_new_uri(w, LV2_CORE__enumeration);
        logarithmic = lilv_new_uri(w, LV2_PORT_PROPS__logarithmic);
        unit = lilv_new_uri(w, LV2_UNITS__unit);
        symbol = lilv_new_uri(w, LV2_UNITS__symbol);
        inPlaceBroken = lilv_new_uri(w, LV2_CORE__inPlaceBroken);
        extensionData = lilv_new_uri(w, LV2_CORE__extensionData);
    }
    ~Nodes()
    {
        for (LilvNode* n :
             {audio, control, atom, cv, input, output, optional, stateIface, enabled, latency, reportsLatency,
              toggled, integer, enumeration, logarithmic, unit, symbol, inPlaceBroken, extensionData})
            lilv_node_free(n);
    }
};

// Copies the text of a node that someone else owns and leaves the node alone. A null node or a
// number gives an empty string, so callers need no null check.
std::string Text(const LilvNode* node)
{
    return node && (lilv_node_is_string(node) || lilv_node_is_uri(node)) ? lilv_node_as_string(node)
                                                                         : std::string();
}

// For the lilv getters that hand over a new node, such as a plug-in's name. Do not use it on a
// borrowed node, such as a plug-in's URI, which lilv still needs. Null is fine, since
// lilv_node_free ignores it.
std::string TakeText(LilvNode* node)
{
    std::string text = Text(node);
    lilv_node_free(node);
    return text;
}

// The order of kGroups, not the order in the TTL, decides between several classes. A plug-in that
// declares both CompressorPlugin and EQPlugin gets "EQ", because the EQ rows come first; no match
// gives "Other".
std::string GroupOf(LilvWorld* world, const LilvPlugin* p)
{
    LilvNode* type = lilv_new_uri(world, "http://www.w3.org/1999/02/22-rdf-syntax-ns#type");
    // The null object is a wildcard, so this asks for every type of the plug-in.
    LilvNodes* types = lilv_world_find_nodes(world, lilv_plugin_get_uri(p), type, nullptr);
    lilv_node_free(type);
    std::set<std::string> declared;
    LILV_FOREACH(nodes, it, types)
    declared.insert(Text(lilv_nodes_get(types, it)));
    lilv_nodes_free(types);
    for (const auto& [classURI, group] : kGroups)
        if (declared.count(classURI))
            return group;
    return "Other";
}

// A unit of the LV2 units by its usual symbol, where the units' own description is not loaded.
std::string UnitOf(const std::string& uri)
{
    static const std::pair<const char*, const char*> kSymbols[] = {
        {"db", "dB"},        {"hz", "Hz"},           {"khz", "kHz"},
        {"mhz", "MHz"},      {"ms", "ms"},           {"s", "s"},
        {"min", "min"},      {"bpm", "BPM"},         {"pc", "%"},
        {"frame", "frames"}, {"cent", "ct"},         {"semitone12TET", "semi"},
        {"oct", "oct"},      {"degree", "\xC2\xB0"}, {"m", "m"},
        {"cm", "cm"},        {"mm", "mm"},           {"km", "km"},
        {"beat", "beats"},   {"bar", "bars"},        {"coef", ""},
        {"midiNote", "note"}};
    // The part after '#' is looked up: a URI ending in "units#db" gives "db" and so "dB". A name
    // outside the table is shown as it stands, "coef" maps to no text at all, and a URI without
    // '#' gives an empty unit.
    const size_t hash = uri.find('#');
    if (hash == std::string::npos)
        return std::string();
    const std::string name = uri.substr(hash + 1);
    for (const auto& [unit, symbol] : kSymbols)
        if (name == unit)
            return symbol;
    return name;
}

// Ranks every class of every UI and keeps the highest. The test is a strict greater-than, so the
// first of equals stays. With a GTK UI and an X11 UI the result is "x11" in either order; without
// a UI it is empty.
std::string UIOf(const LilvPlugin* p)
{
    LilvUIs* uis = lilv_plugin_get_uis(p);
    std::string best;
    int bestRank = 0;
    LILV_FOREACH(uis, it, uis)
    {
        const LilvNodes* classes = lilv_ui_get_classes(lilv_uis_get(uis, it));
        LILV_FOREACH(nodes, c, classes)
        {
            const std::string uri = Text(lilv_nodes_get(classes, c));
            const int rank = uri == LV2_UI__X11UI ? 4 : uri == kExternalUI ? 3 : uri == LV2_UI__GtkUI ? 2 : 1;
            if (rank > bestRank)
            {
                bestRank = rank;
                best = rank == 4 ? "x11" : rank == 3 ? "external" : rank == 2 ? "gtk2" : uri;
            }
        }
    }
    // The class lists above are borrowed from the UIs and go with them; best is a copy and
    // survives.
    lilv_uis_free(uis);
    return best;
}

// Reads one plug-in; false when it does not fit a slot (and is not listed).
bool Read(LilvWorld* world, const Nodes& n, const LilvPlugin* p, ShellLV2PlugIn& out)
{
    out.uri = Text(lilv_plugin_get_uri(p));
    out.bundle = Text(lilv_plugin_get_bundle_uri(p));
    // lilv gives the bundle as a file URI. It has to become the same plain path that BundleFolders
    // builds, since Scan looks the bundle up among those paths.
    if (char* path = lilv_file_uri_parse(out.bundle.c_str(), nullptr))
    {
        out.bundle = path;
        lilv_free(path);
    }
    // BundleFolders puts no slash after the bundle's name, so one left here would make the lookup
    // miss. A lone "/" is kept.
    while (out.bundle.size() > 1 && out.bundle.back() == '/')
        out.bundle.pop_back();
    // Returning true keeps the plug-in in the list with its reason. Its ports are not read, so the
    // audio counts stay 0.
    if (!lilv_plugin_verify(p))
    {
        out.name = out.uri;
        out.reason = "its description (TTL) does not parse";
        return true;
    }
    out.name = TakeText(lilv_plugin_get_name(p));
    out.vendor = TakeText(lilv_plugin_get_author_name(p));
    out.category = GroupOf(world, p);
    const uint32_t ports = lilv_plugin_get_num_ports(p);
    // lilv writes one entry per port, so the arrays need the full port count. It marks a value the
    // TTL does not give with NaN.
    std::vector<float> mins(ports), maxs(ports), defs(ports);
    lilv_plugin_get_port_ranges_float(p, mins.data(), maxs.data(), defs.data());
    // Both special ports are found before the loop, which needs their indices to keep them out of
    // the controls. Where there is none the index stays -1, which no port has.
    if (lilv_plugin_has_latency(p))
        out.latencyPort = int(lilv_plugin_get_latency_port_index(p));
    if (const LilvPort* e = lilv_plugin_get_port_by_designation(p, n.input, n.enabled))
        out.enabledPort = int(lilv_port_get_index(p, e));
    bool unknown = false;
    for (uint32_t i = 0; i < ports; ++i)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(p, i);
        const bool in = lilv_port_is_a(p, port, n.input);
        if (lilv_port_is_a(p, port, n.audio))
            ++(in ? out.audioIn : out.audioOut);
        else if (lilv_port_is_a(p, port, n.control))
        {
            // Control outputs carry values out of the plug-in, and the enable port has its own
            // field, so neither becomes a slot control.
            if (!in || int(i) == out.enabledPort || int(i) == out.latencyPort ||
                lilv_port_has_property(p, port, n.reportsLatency))
                continue;
            ShellLV2Control c;
            c.port = int(i);
            c.symbol = Text(lilv_port_get_symbol(p, port));
            c.name = TakeText(lilv_port_get_name(p, port));
            // Fills the gaps without letting the maximum fall below a given minimum. With nothing
            // given the range is 0 to 1 and the default 0; with just a minimum of 5, all three
            // become 5.
            c.minimum = std::isnan(mins[i]) ? 0.0f : mins[i];
            c.maximum = std::isnan(maxs[i]) ? std::max(1.0f, c.minimum) : maxs[i];
            c.defaultValue = std::isnan(defs[i]) ? c.minimum : defs[i];
            c.toggled = lilv_port_has_property(p, port, n.toggled);
            c.integer = lilv_port_has_property(p, port, n.integer);
            c.enumeration = lilv_port_has_property(p, port, n.enumeration);
            c.logarithmic = lilv_port_has_property(p, port, n.logarithmic);
            if (LilvNodes* units = lilv_port_get_value(p, port, n.unit))
            {
                if (lilv_nodes_size(units) > 0)
                {
                    // The unit's symbol where the units are loaded, else the unit's own name.
                    const LilvNode* u = lilv_nodes_get_first(units);
                    c.unit = TakeText(lilv_world_get(world, u, n.symbol, nullptr));
                    if (c.unit.empty())
                        c.unit = UnitOf(Text(u));
                }
                lilv_nodes_free(units);
            }
            if (LilvScalePoints* points = lilv_port_get_scale_points(p, port))
            {
                LILV_FOREACH(scale_points, it, points)
                {
                    const LilvScalePoint* sp = lilv_scale_points_get(points, it);
                    c.labels.emplace_back(lilv_node_as_float(lilv_scale_point_get_value(sp)),
                                          Text(lilv_scale_point_get_label(sp)));
                }
                lilv_scale_points_free(points);
                // Sorts by value, then by label where values are equal.
                std::sort(c.labels.begin(), c.labels.end());
            }
            out.controls.push_back(std::move(c));
        }
        else if (lilv_port_is_a(p, port, n.atom))
            continue;
        else if (!lilv_port_has_property(p, port, n.optional))
            unknown = true; // CV and ports of other kinds
    }
    // Decided after the loop, once every port is counted. An instrument without an audio input or
    // a plug-in with four outputs is dropped, and so is one with a port of another kind that must
    // be connected. Atom ports do not count against it.
    if (unknown || out.audioIn < 1 || out.audioIn > 2 || out.audioOut < 1 || out.audioOut > 2)
        return false;
    // lilv looks among both the required and the optional features here.
    out.inPlaceBroken = lilv_plugin_has_feature(p, n.inPlaceBroken);
    LilvNodes* data = lilv_plugin_get_extension_data(p);
    out.hasState = data && lilv_nodes_contains(data, n.stateIface);
    lilv_nodes_free(data);
    out.ui = UIOf(p);
    // One feature the host does not serve is enough: the first one found becomes the reason and
    // ends the search. The plug-in is still listed.
    LilvNodes* required = lilv_plugin_get_required_features(p);
    LILV_FOREACH(nodes, it, required)
    {
        const std::string feature = Text(lilv_nodes_get(required, it));
        if (!ShellLV2Host::Serves(feature))
        {
            out.reason = "needs a feature Trelliq does not serve: " + feature;
            break;
        }
    }
    lilv_nodes_free(required);
    return true;
}

} // namespace

// Splits LV2_PATH at its colons and keeps the order. The default list stands in when the variable
// is unset; one that is set but empty gives no folders.
std::vector<std::string> ShellLV2Scanner::PathFolders()
{
    const char* env = std::getenv("LV2_PATH");
    std::string path = env ? env : "~/.lv2:/usr/lib/x86_64-linux-gnu/lv2:/usr/lib/lv2:/usr/local/lib/lv2";
    const char* home = std::getenv("HOME");
    std::vector<std::string> folders;
    size_t start = 0;
    // The last piece ends at path.size(), so start becomes size + 1 and the loop stops. A trailing
    // colon gives one more, empty piece, which is skipped.
    while (start <= path.size())
    {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        std::string folder = path.substr(start, end - start);
        // substr(1) keeps the slash, so "~/.lv2" with a HOME of "/home/u" becomes "/home/u/.lv2".
        // Without HOME the piece is dropped.
        if (folder.rfind("~/", 0) == 0)
            folder = home ? std::string(home) + folder.substr(1) : std::string();
        if (!folder.empty())
            folders.push_back(folder);
        start = end + 1;
    }
    return folders;
}

// An entry counts as a bundle when it holds a manifest.ttl. Names are sorted within each folder
// because readdir promises no order, and a folder that cannot be opened is passed over.
std::vector<std::string> ShellLV2Scanner::BundleFolders()
{
    std::vector<std::string> bundles;
    for (const std::string& folder : PathFolders())
    {
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            continue;
        std::vector<std::string> names;
        while (dirent* e = readdir(dir))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(dir);
        std::sort(names.begin(), names.end());
        struct stat st;
        for (const std::string& name : names)
            if (::stat((folder + "/" + name + "/manifest.ttl").c_str(), &st) == 0)
                bundles.push_back(folder + "/" + name);
    }
    return bundles;
}

// The newest modification time, in nanoseconds, of the bundle folder and the entries directly in
// it. Editing a file moves the file's time, while adding or removing one moves the folder's, so
// both are needed. Deeper folders are not entered, and a bundle that stat cannot reach gives 0.
long long ShellLV2Scanner::Stamp(const std::string& bundle)
{
    auto nanos = [](const struct stat& st)
    { return (long long)st.st_mtim.tv_sec * 1000000000LL + (long long)st.st_mtim.tv_nsec; };
    struct stat st;
    if (::stat(bundle.c_str(), &st) != 0)
        return 0;
    // Taken before the loop, which reuses st for each entry.
    long long stamp = nanos(st);
    if (DIR* dir = opendir(bundle.c_str()))
    {
        while (dirent* e = readdir(dir))
            if (e->d_name[0] != '.' && ::stat((bundle + "/" + e->d_name).c_str(), &st) == 0)
                stamp = std::max(stamp, nanos(st));
        closedir(dir);
    }
    return stamp;
}

// With an empty cacheFile no cache is read or written, so every bundle is read afresh. When no
// bundle has changed, lilv is not touched at all.
ShellLV2Scanner::Result ShellLV2Scanner::Scan(const std::string& cacheFile, const ShellLV2Failures& failures)
{
    Result result;
    ShellLV2Cache::Bundles cached;
    std::string text;
    if (!cacheFile.empty() && ShellLV2Fields::ReadFile(cacheFile, text))
        cached = ShellLV2Cache::Read(text);

    // Filled from the folders found this time, so a removed bundle drops out of the result even if
    // the cache still names it.
    ShellLV2Cache::Bundles now;
    std::vector<std::string> changed;
    for (const std::string& bundle : BundleFolders())
    {
        const long long stamp = Stamp(bundle);
        auto it = cached.find(bundle);
        // Tests for equality, not for newer: a bundle put back to an older copy has a lower stamp
        // and must be read again too.
        if (it != cached.end() && it->second.stamp == stamp && !now.count(bundle))
            now[bundle] = it->second;
        else
        {
            // The entry is made even if Read later keeps none of the bundle's plug-ins. The cache
            // then holds its stamp, and the next scan need not read it again.
            now[bundle].stamp = stamp;
            changed.push_back(bundle);
        }
    }
    if (!changed.empty())
    {
        ShellLV2Host& host = ShellLV2Host::Get();
        // Held to the end of this block, so it covers both resets, the reading between them and
        // the writing of the cache.
        auto lock = host.Lock();
        host.Reset();
        // Loads everything even for one changed bundle. The wanted set below keeps the plug-ins of
        // cached bundles from being added twice.
        host.LoadAll();
        {
            // The inner block makes ~Nodes run before the second Reset(), as lilv nodes must be
            // freed before their world.
            LilvWorld* world = host.World();
            Nodes nodes(world);
            const std::set<std::string> wanted(changed.begin(), changed.end());
            const LilvPlugins* all = lilv_world_get_all_plugins(world);
            LILV_FOREACH(plugins, it, all)
            {
                ShellLV2PlugIn p;
                if (!Read(world, nodes, lilv_plugins_get(all, it), p))
                    continue;
                // A plug-in whose TTL lies in another bundle than the one that names it stays with it.
                if (wanted.count(p.bundle))
                    now[p.bundle].plugIns.push_back(std::move(p));
            }
        }
        // What the scan read of every bundle is not kept: a slot reads its plug-in's own bundle when
        // it is made, as after a scan from the cache.
        host.Reset();
        result.bundlesRead = int(changed.size());
        if (!cacheFile.empty())
        {
            const size_t slash = cacheFile.rfind('/');
            if (slash != std::string::npos)
                ShellLV2Fields::MakeFolders(cacheFile.substr(0, slash));
            // Written before the failures are merged in below, so the cache holds what the TTL
            // says, and the failure reasons are asked for anew on each scan.
            ShellLV2Fields::WriteFile(cacheFile, ShellLV2Cache::Write(now));
        }
    }
    // A URI found in more than one bundle is listed once, from the first bundle in the map's
    // order.
    std::set<std::string> seen;
    for (auto& [path, bundle] : now)
        for (ShellLV2PlugIn& p : bundle.plugIns)
            if (seen.insert(p.uri).second)
            {
                // A reason from the TTL stands; a recorded failure fills in where there is none.
                // The window's reason is set in either case.
                if (p.reason.empty())
                    p.reason = failures.Reason(p.uri);
                p.uiReason = failures.WindowReason(p.uri);
                result.plugIns.push_back(p);
            }
    std::sort(result.plugIns.begin(), result.plugIns.end(),
              [](const ShellLV2PlugIn& a, const ShellLV2PlugIn& b) { return a.uri < b.uri; });
    return result;
}
