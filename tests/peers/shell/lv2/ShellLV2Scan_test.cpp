// The LV2 scan against a test LV2 path of real bundles: Debian's swh and x42 plug-ins beside bundles
// written here. What fits a slot is listed, the rest is not; what cannot run is listed with the
// reason; the cache spares the TTL of unchanged bundles; ids are hashed from the URI and pinned.
#include "TQLV2Bundles.h"

#include "peers/shell/ZCShellSlotMenu.h"

#include "peers/shell/lv2/ShellLV2Cache.h"
#include "peers/shell/lv2/ShellLV2Ids.h"
#include "peers/shell/lv2/ShellLV2Instance.h"
#include "peers/shell/lv2/ShellLV2Scanner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace tq_lv2_test;

namespace
{

const ShellLV2PlugIn* Find(const ShellLV2Scanner::Result& r, const std::string& uri)
{
    for (const ShellLV2PlugIn& p : r.plugIns)
        if (p.uri == uri)
            return &p;
    return nullptr;
}

std::vector<std::string> Symbols(const ShellLV2PlugIn& p)
{
    std::vector<std::string> symbols;
    for (const ShellLV2Control& c : p.controls)
        symbols.push_back(c.symbol);
    return symbols;
}

} // namespace

TEST(ShellLV2Scan, ListsWhatFitsWithItsControlsAndWhyTheOthersCannotRun)
{
    LV2Folder folder;
    ShellLV2Failures failures(folder.DataFolder());
    const ShellLV2Scanner::Result r = ShellLV2Scanner::Scan(folder.CacheFile(), failures);
    ASSERT_TRUE(Find(r, kAmp) && Find(r, kNoDelay) && Find(r, kFil4) && Find(r, kDouble));
    EXPECT_FALSE(Find(r, kCV)) << "a CV port does not fit a slot";

    struct Case
    {
        const char* uri;
        int in, out;
        std::vector<std::string> controls;
        bool latency, enabled, state;
        const char* category;
    } cases[] = {
        {kAmp, 1, 1, {"gain"}, false, false, false, "Utility"},
        // The latency output and the enable port are not controls.
        {kNoDelay, 1, 1, {"delay", "report_latency"}, true, false, false, "Utility"},
        {kDouble, 1, 1, {"lat"}, true, false, false, "Utility"},
        {kPlate, 1, 2, {"time", "damping", "wet"}, false, false, false, "Reverb"},
    };
    for (const Case& c : cases)
    {
        const ShellLV2PlugIn& p = *Find(r, c.uri);
        EXPECT_EQ(p.audioIn, c.in) << c.uri;
        EXPECT_EQ(p.audioOut, c.out) << c.uri;
        EXPECT_EQ(Symbols(p), c.controls) << c.uri;
        EXPECT_EQ(p.latencyPort >= 0, c.latency) << c.uri;
        EXPECT_EQ(p.enabledPort >= 0, c.enabled) << c.uri;
        EXPECT_EQ(p.hasState, c.state) << c.uri;
        EXPECT_EQ(p.category, c.category) << c.uri;
        EXPECT_EQ(p.reason, "") << c.uri;
    }
    const ShellLV2PlugIn& fil4 = *Find(r, kFil4);
    EXPECT_EQ(fil4.audioIn, 2);
    EXPECT_GE(fil4.enabledPort, 0);
    EXPECT_TRUE(fil4.hasState);
    EXPECT_EQ(fil4.category, "EQ");
    EXPECT_EQ(fil4.ui, "x11");
    for (const ShellLV2Control& c : fil4.controls)
        EXPECT_NE(c.port, fil4.enabledPort);

    // Widget hints: nodelay's mode is an enumeration of four labels, its delay an integer in frames.
    const ShellLV2PlugIn& nodelay = *Find(r, kNoDelay);
    EXPECT_TRUE(nodelay.controls[0].integer);
    EXPECT_EQ(nodelay.controls[0].unit, "frames") << "without the units bundle: its usual symbol";
    EXPECT_TRUE(nodelay.controls[1].enumeration);
    ASSERT_EQ(nodelay.controls[1].labels.size(), 4u);
    EXPECT_EQ(nodelay.controls[1].labels[2].second, "No delay, only report latency");

    // Listed greyed with the reason, never run.
    ASSERT_TRUE(Find(r, kWorker) && Find(r, kBadTTL));
    EXPECT_NE(Find(r, kWorker)->reason.find("worker#schedule"), std::string::npos);
    EXPECT_NE(Find(r, kBadTTL)->reason.find("does not parse"), std::string::npos);
    std::string error;
    EXPECT_FALSE(ShellLV2Instance::Make(*Find(r, kWorker), 2, 48000.0, {}, "", error));
    EXPECT_NE(error.find("worker#schedule"), std::string::npos);
}

TEST(ShellLV2Scan, TheSlotMenuNamesAPlugInWithItsMakerOrAloneWhenItNamesNone)
{
    LV2Folder folder;
    const auto catalogue = folder.Catalogue();
    ASSERT_TRUE(catalogue->FindURI(kAmp) && catalogue->FindURI(kDouble));
    EXPECT_EQ(ZCShellSlotMenu::Title(*catalogue->FindURI(kAmp)),
              "Simple amplifier \xE2\x80\x94 Steve Harris");
    EXPECT_EQ(ZCShellSlotMenu::Title(*catalogue->FindURI(kDouble)), "Double");
}

TEST(ShellLV2Scan, ALibraryThatDoesNotLoadIsListedWithTheReasonFromThenOn)
{
    LV2Folder folder;
    {
        ShellLV2Failures failures(folder.DataFolder());
        const ShellLV2Scanner::Result r = ShellLV2Scanner::Scan(folder.CacheFile(), failures);
        // TTL only at the scan: neither is known to fail yet.
        for (const char* uri : {kNoLib, kMbeq})
        {
            ASSERT_TRUE(Find(r, uri)) << uri;
            EXPECT_EQ(Find(r, uri)->reason, "") << uri;
            std::string error;
            EXPECT_FALSE(ShellLV2Instance::Make(*Find(r, uri), 2, 48000.0, {}, "", error)) << uri;
            EXPECT_NE(error.find("library does not load"), std::string::npos) << uri;
        }
    }
    ShellLV2Failures failures(folder.DataFolder());
    const ShellLV2Scanner::Result r = ShellLV2Scanner::Scan(folder.CacheFile(), failures);
    for (const char* uri : {kNoLib, kMbeq})
        EXPECT_NE(Find(r, uri)->reason.find("library does not load"), std::string::npos) << uri;
    EXPECT_EQ(Find(r, kAmp)->reason, "");
    // The user's word: tried again.
    failures.Forget();
    EXPECT_EQ(Find(ShellLV2Scanner::Scan(folder.CacheFile(), failures), kNoLib)->reason, "");
}

TEST(ShellLV2Scan, TheCacheSparesUnchangedBundlesAndNoticesAChangedOne)
{
    LV2Folder folder;
    ShellLV2Failures failures(folder.DataFolder());
    const ShellLV2Scanner::Result cold = ShellLV2Scanner::Scan(folder.CacheFile(), failures);
    const int bundles = int(ShellLV2Scanner::BundleFolders().size());
    EXPECT_EQ(cold.bundlesRead, bundles);
    {
        // The scan keeps nothing of the bundles it read.
        auto lock = ShellLV2Host::Get().Lock();
        EXPECT_EQ(lilv_plugins_size(lilv_world_get_all_plugins(ShellLV2Host::Get().World())), 0u);
        ShellLV2Host::Get().Reset(); // a new start
    }
    const ShellLV2Scanner::Result cached = ShellLV2Scanner::Scan(folder.CacheFile(), failures);
    EXPECT_EQ(cached.bundlesRead, 0);
    // Making a plug-in then reads its own bundle only.
    std::string error;
    EXPECT_TRUE(ShellLV2Instance::Make(*Find(cached, kAmp), 2, 48000.0, {}, "", error)) << error;
    {
        auto lock = ShellLV2Host::Get().Lock();
        EXPECT_EQ(lilv_plugins_size(lilv_world_get_all_plugins(ShellLV2Host::Get().World())), 1u);
        ShellLV2Host::Get().Reset(); // another start: what the last world held is not found again
    }
    EXPECT_TRUE(ShellLV2Instance::Make(*Find(cached, kAmp), 2, 48000.0, {}, "", error)) << error;
    {
        auto lock = ShellLV2Host::Get().Lock();
        EXPECT_EQ(lilv_plugins_size(lilv_world_get_all_plugins(ShellLV2Host::Get().World())), 1u);
    }
    EXPECT_EQ(ShellLV2Cache::Write({{"x", {1, cached.plugIns}}}),
              ShellLV2Cache::Write({{"x", {1, cold.plugIns}}}));

    // The double plug-in gets a second control: only its bundle is read again.
    folder.Bundle(
        "double", kDouble, "<file://" TQ_LV2_TEST_PLUGINS ">",
        std::string("<") + kDouble + "> a lv2:Plugin ; doap:name \"Double 2\" ;\n" +
            MonoPorts("[ a lv2:ControlPort, lv2:InputPort ; lv2:index 0 ; lv2:symbol \"lat\" ; "
                      "lv2:name \"Latency\" ; lv2:default 0 ; lv2:minimum 0 ; lv2:maximum 1000 ] ,\n"
                      "  [ a lv2:ControlPort, lv2:InputPort ; lv2:index 1 ; lv2:symbol \"more\" ; "
                      "lv2:name \"More\" ] ,\n"));
    const ShellLV2Scanner::Result again = ShellLV2Scanner::Scan(folder.CacheFile(), failures);
    EXPECT_EQ(again.bundlesRead, 1);
    EXPECT_EQ(Find(again, kDouble)->name, "Double 2");
    EXPECT_EQ(Find(again, kAmp)->controls.size(), 1u);

    // A damaged cache is read again from the TTL, not trusted.
    std::string text = tq_test::ReadFile(folder.CacheFile());
    ASSERT_FALSE(text.empty());
    text.replace(text.find("\tgain\t"), 6, "\tgain");
    tq_test::WriteFile(folder.CacheFile(), text);
    const ShellLV2Scanner::Result repaired = ShellLV2Scanner::Scan(folder.CacheFile(), failures);
    EXPECT_EQ(repaired.bundlesRead, 1);
    EXPECT_EQ(Symbols(*Find(repaired, kAmp)), std::vector<std::string>{"gain"});
}

TEST(ShellLV2Ids, HashedFromTheUriPinnedOnFirstUseAndCollisionsTakeTheNextCode)
{
    tq_test::TQTempFolder data("tq_lv2_ids");
    const std::string table = data.path() + "/LV2/ids";
    const std::string hashed = ShellLV2Ids::Hash(kAmp);
    EXPECT_TRUE(ShellLV2Ids::IsId(hashed));
    std::string taken, next;
    {
        ShellLV2Ids ids(table);
        EXPECT_EQ(ids.IdOf(kAmp), hashed);
        // A URI whose hash another holds takes the next free code, as does one whose hash an
        // installation's plug-in holds.
        taken = ids.IdOf("urn:other", {ShellLV2Ids::Hash("urn:other")});
        EXPECT_NE(taken, ShellLV2Ids::Hash("urn:other"));
        EXPECT_TRUE(ShellLV2Ids::IsId(taken));
    }
    ShellLV2Ids again(table);
    EXPECT_EQ(again.UriOf(hashed), kAmp);
    EXPECT_EQ(again.IdOf("urn:other"), taken) << "pinned: the id does not change";
    // A damaged table: bad records are left out, the good ones stay.
    ShellLV2Ids damaged("");
    damaged.Read("AAAA\turn:a\nbad\nA-AA\turn:b\nAAAA\turn:c\nBBBB\turn:a\nCCCC\turn:d");
    EXPECT_EQ(damaged.UriOf("AAAA"), "urn:a");
    EXPECT_EQ(damaged.UriOf("BBBB"), "");
    EXPECT_EQ(damaged.UriOf("CCCC"), "") << "an unfinished last line";
    EXPECT_EQ(damaged.IdOf("urn:a"), "AAAA");
}

TEST(ShellLV2Scan, TheCatalogueGivesEachControlTheWidgetItsPortAsksFor)
{
    LV2Folder folder;
    const auto catalogue = folder.Catalogue();
    using Kind = ShellPlugInControl::Kind;
    struct Case
    {
        const char* uri;
        const char* control;
        Kind kind;
        const char* unit;
        int states;
    } cases[] = {
        {kFil4, "Highpass", Kind::Toggle, "", 2},
        {kFil4, "Highpass Frequency", Kind::Logarithmic, "Hz", 0},
        {kNoDelay, "Delay Time", Kind::Integer, "frames", 0},
        {kNoDelay, "Operation Mode", Kind::Enumeration, "", 4},
        {kAmp, "Amps gain (dB)", Kind::Slider, "", 0}, // its TTL gives no unit
    };
    for (const Case& c : cases)
    {
        const auto plugIn = catalogue->FindURI(c.uri);
        ASSERT_TRUE(plugIn) << c.uri;
        const ShellPlugInControl* found = nullptr;
        for (const ShellPlugInControl& control : plugIn->controls)
            if (control.name == c.control)
                found = &control;
        ASSERT_TRUE(found) << c.uri << " " << c.control;
        EXPECT_EQ(found->kind, c.kind) << c.control;
        EXPECT_EQ(found->unit, c.unit) << c.control;
        EXPECT_EQ(found->states, c.states) << c.control;
    }
    const auto nodelay = catalogue->FindURI(kNoDelay);
    EXPECT_EQ(nodelay->controls[1].labels,
              (std::vector<std::string>{"Delay, do not report latency", "Delay and report latency",
                                        "No delay, only report latency", "No delay, do not report latency"}));
    // The slot menu's groups are the LV2 classes'; one that cannot run says why.
    EXPECT_EQ(catalogue->FindURI(kFil4)->category, "EQ");
    EXPECT_EQ(catalogue->FindURI(kPlate)->category, "Reverb");
    EXPECT_FALSE(catalogue->FindURI(kWorker)->IsLoadable());
    EXPECT_NE(catalogue->FindURI(kWorker)->notLoadable.find("worker#schedule"), std::string::npos);
    EXPECT_TRUE(catalogue->FindURI(kAmp)->IsLoadable());
}
