// An LV2 path of the tests' own: a temporary folder holding links to some of Debian's installed
// bundles and bundles written here (plug-ins that abort while first made, one whose latency follows
// a control, and ones that must be listed greyed: a broken TTL, a missing library, an unserved
// feature, and one with a CV port that does not fit a slot). LV2_PATH names it, the user's cache
// and data folders are temporary too, and the LV2 host forgets its world.
#pragma once

#include "peers/shell/lv2/ShellLV2Host.h"
#include "peers/shell/lv2/ShellLV2Scanner.h"
#include "peers/shell/process/ShellLV2Descriptors.h"
#include "peers/shell/process/ShellProcessPaths.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tq_lv2_test
{

// The default links of LV2Folder take the bundles of these five. A test that passes its own list
// of links finds only the plug-ins whose bundles it names there.
constexpr const char* kAmp = "http://plugin.org.uk/swh-plugins/amp";
constexpr const char* kNoDelay = "http://gareus.org/oss/lv2/nodelay";
constexpr const char* kFil4 = "http://gareus.org/oss/lv2/fil4#stereo";
constexpr const char* kPlate = "http://plugin.org.uk/swh-plugins/plate";
constexpr const char* kMbeq = "http://plugin.org.uk/swh-plugins/mbeq";
// A live channel strip: gate, EQ, compressor, EQ, compressor, delay, limiter, reverb.
constexpr const char* kStrip[8] = {
    "http://plugin.org.uk/swh-plugins/gate", kFil4,
    "http://plugin.org.uk/swh-plugins/sc4",  "http://plugin.org.uk/swh-plugins/triplePara",
    "http://gareus.org/oss/lv2/darc#stereo", "http://plugin.org.uk/swh-plugins/delay_c",
    "http://gareus.org/oss/lv2/dpl#stereo",  kPlate};
// The first eight folders follow kStrip slot by slot, from gate to plate, and the ninth adds the
// amp. Give this list to LV2Folder in place of its default links. A plug-in changed in kStrip
// needs its folder changed here too, or its URI is not on the path.
inline std::vector<std::string> StripBundles()
{
    return {"gate-swh.lv2",  "fil4.lv2", "sc4-swh.lv2",   "triple_para-swh.lv2", "darc.lv2",
            "delay-swh.lv2", "dpl.lv2",  "plate-swh.lv2", "amp-swh.lv2"};
}
// The URIs from here to kDouble must equal, letter for letter, those in the test library's
// descriptors, since an LV2 host picks a descriptor by comparing its URI with the one in the
// Turtle.
constexpr const char* kAbort = "urn:trelliq:test:abort";
constexpr const char* kAbortActivate = "urn:trelliq:test:abort-activate";
constexpr const char* kAbortRun = "urn:trelliq:test:abort-run";
constexpr const char* kDouble = "urn:trelliq:test:double";
// These last four have no descriptor in the test library. They exist only as Turtle written by
// LV2Folder.
constexpr const char* kBadTTL = "urn:trelliq:test:badttl";
constexpr const char* kNoLib = "urn:trelliq:test:nolib";
constexpr const char* kWorker = "urn:trelliq:test:worker";
constexpr const char* kCV = "urn:trelliq:test:cv";

// Turtle prefixes hold for one file only, so Bundle puts these before both files it writes. Text
// handed to Bundle can use lv2:, rdfs: and doap: freely, but any other vocabulary has to be
// spelled out as a full URI, as the worker bundle does with its feature.
inline const char* Prefixes()
{
    return "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "@prefix doap: <http://usefulinc.com/ns/doap#> .\n";
}

// Ends the plug-in's Turtle statement with a full stop, so it must come last in the text. A
// non-empty controls has to hold exactly two ports, with indices 0 and 1, and end in a comma.
inline std::string MonoPorts(const std::string& controls)
{
    // LV2 port indices run from 0 without a gap. With no controls the input is 0 and the output 1;
    // with the two controls of "double" they move to 2 and 3, which are the numbers DoubleConnect
    // expects.
    return " lv2:port " + controls + "[ a lv2:AudioPort, lv2:InputPort ; lv2:index " +
           std::to_string(controls.empty() ? 0 : 2) +
           " ; lv2:symbol \"in\" ; lv2:name \"In\" ] ,\n"
           "  [ a lv2:AudioPort, lv2:OutputPort ; lv2:index " +
           std::to_string(controls.empty() ? 1 : 3) + " ; lv2:symbol \"out\" ; lv2:name \"Out\" ] .\n";
}

// The folder takes effect through environment variables, which belong to the whole process, so the
// one made last is the one in force. Make it before anything looks for LV2 plug-ins, and keep it
// alive as long as they are used.
class LV2Folder
{
public:
    // links: folders of /usr/lib/lv2 to take.
    explicit LV2Folder(const std::vector<std::string>& links = {"amp-swh.lv2", "nodelay.lv2", "fil4.lv2",
                                                                "plate-swh.lv2", "mbeq-swh.lv2"})
    {
        // A symbolic link can be made to a folder that does not exist, so a bundle that is not
        // installed raises no error here and only shows later as a plug-in not found. The same
        // name twice in links does throw, as the link is already there.
        for (const std::string& l : links)
            std::filesystem::create_directory_symlink("/usr/lib/lv2/" + l, Path() + "/" + l);
        const std::string module = TQ_LV2_TEST_PLUGINS;
        // The description is in order, so nothing in the Turtle tells this plug-in from a working
        // one; only making an instance ends the process.
        Bundle("abort", kAbort, "<file://" + module + ">",
               std::string("<") + kAbort + "> a lv2:Plugin, lv2:UtilityPlugin ; doap:name \"Abort\" ;\n" +
                   MonoPorts(""));
        // The folder name is what follows the last colon, so "urn:trelliq:test:abort-run" gives
        // "abort-run.lv2". All three plug-ins are named "Abort", so tell them apart by URI, not by
        // name.
        for (const char* uri : {kAbortActivate, kAbortRun})
            Bundle(std::string(uri).substr(std::string(uri).rfind(':') + 1), uri, "<file://" + module + ">",
                   std::string("<") + uri + "> a lv2:Plugin ; doap:name \"Abort\" ;\n" + MonoPorts(""));
        // Port 0 sets the latency and port 1 reports it: setting "lat" to 64 makes the next run
        // report 64 samples. Both the designation and the port property mark port 1 as the
        // latency.
        Bundle("double", kDouble, "<file://" + module + ">",
               std::string("<") + kDouble + "> a lv2:Plugin, lv2:AmplifierPlugin ; doap:name \"Double\" ;\n" +
                   MonoPorts("[ a lv2:ControlPort, lv2:InputPort ; lv2:index 0 ; lv2:symbol \"lat\" ; "
                             "lv2:name \"Latency\" ; lv2:default 0 ; lv2:minimum 0 ; lv2:maximum 1000 ] ,\n"
                             "  [ a lv2:ControlPort, lv2:OutputPort ; lv2:index 1 ; lv2:symbol \"latency\" ; "
                             "lv2:name \"latency\" ; lv2:designation lv2:latency ; "
                             "lv2:portProperty lv2:reportsLatency ] ,\n"));
        // Bundle still writes a proper manifest, so the URI is known while the file that should
        // give name and ports cannot be parsed.
        Bundle("badttl", kBadTTL, "<file://" + module + ">", "<this is { not turtle\n");
        // A relative URI is resolved against the bundle's own folder, so this points to
        // nolib.lv2/missing.so, which nothing writes.
        Bundle("nolib", kNoLib, "<missing.so>",
               std::string("<") + kNoLib + "> a lv2:Plugin ; doap:name \"No Library\" ;\n" + MonoPorts(""));
        // The ports are plain mono, which leaves the required feature as the only thing that sets
        // this plug-in apart.
        Bundle("worker", kWorker, "<file://" + module + ">",
               std::string("<") + kWorker +
                   "> a lv2:Plugin ; doap:name \"Worker\" ;\n lv2:requiredFeature "
                   "<http://lv2plug.in/ns/ext/worker#schedule> ;\n" +
                   MonoPorts(""));
        // The ports are written out because MonoPorts would number the audio ports 2 and 3 after
        // any controls, while a single CV port at 0 puts them at 1 and 2.
        Bundle(
            "cv", kCV, "<file://" + module + ">",
            std::string("<") + kCV + "> a lv2:Plugin ; doap:name \"CV\" ;\n lv2:port " +
                "[ a lv2:CVPort, lv2:InputPort ; lv2:index 0 ; lv2:symbol \"cv\" ; lv2:name \"CV\" ] ,\n"
                "  [ a lv2:AudioPort, lv2:InputPort ; lv2:index 1 ; lv2:symbol \"in\" ; lv2:name \"In\" ] ,\n"
                "  [ a lv2:AudioPort, lv2:OutputPort ; lv2:index 2 ; lv2:symbol \"out\" ; lv2:name \"Out\" ] "
                ".\n");
        ::setenv("LV2_PATH", Path().c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (m_Home.path() + "/cache").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_Home.path() + "/data").c_str(), 1);
        // The host is reset only after the variables are set, so that what it reads next comes
        // from the new path. The lock is held over both calls, up to the end of the constructor.
        auto lock = ShellLV2Host::Get().Lock();
        ShellLV2Host::Get().Reset();
        ShellLV2Host::Get().UseFailures(DataFolder());
    }

    // The catalogue of the folder's LV2 plug-ins, as the registry makes it.
    std::shared_ptr<const ShellPlugInCatalogue> Catalogue() const
    {
        // The failures are read from the same folder that the constructor gave to the host, so
        // scanner and host work with one record.
        ShellLV2Failures failures(DataFolder());
        ShellLV2Ids ids(DataFolder() + "/ids");
        const auto scanned = ShellLV2Scanner::Scan(CacheFile(), failures);
        return ShellPlugInCatalogue::Extended(
            ShellPlugInCatalogue(),
            ShellLV2Descriptors::Make(scanned.plugIns, ids, {}, ShellProcessPaths::TestDSP()));
    }

    std::string Path() const { return m_Path.path(); }
    // This and CacheFile must stay beneath the folders that the constructor puts in XDG_DATA_HOME
    // and XDG_CACHE_HOME.
    std::string DataFolder() const { return m_Home.path() + "/data/LV2"; }
    std::string CacheFile() const { return m_Home.path() + "/cache/LV2/scan"; }

    // The uri is given bare and gets its angle brackets here, while binary must bring its own. The
    // manifest leads to plugin.ttl through rdfs:seeAlso, and ttl has to name its subject itself.
    void Bundle(const std::string& name, const char* uri, const std::string& binary, const std::string& ttl)
    {
        const std::string folder = Path() + "/" + name + ".lv2";
        tq_test::WriteFile(folder + "/manifest.ttl", std::string(Prefixes()) + "<" + uri +
                                                         "> a lv2:Plugin ; lv2:binary " + binary +
                                                         " ; rdfs:seeAlso <plugin.ttl> .\n");
        tq_test::WriteFile(folder + "/plugin.ttl", std::string(Prefixes()) + ttl);
    }

private:
    // Two folders, because every subfolder of an LV2 path may be looked into as a bundle, and the
    // cache and data folders should not be among them.
    tq_test::TQTempFolder m_Path{"tq_lv2_path"};
    tq_test::TQTempFolder m_Home{"tq_lv2_home"};
};

} // namespace tq_lv2_test
