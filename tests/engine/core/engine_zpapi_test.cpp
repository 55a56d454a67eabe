// Process-API installations: the list the chainer reports, the table the GUI reads and writes, the
// selection handed to the dummy rack and whether it asks for a rescan.
#include "TQEngineFixture.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "hosting/shared/components/ZCZefraComponentInfoList.h"

using namespace tq_engine_test;
using namespace zxZefraV9_7;

namespace
{

struct Installation
{
    std::string path, name, vendor, version;
};

class EngineZpapiTest : public EngineTest
{
protected:
    ZCTrelliqCore* Core() const { return static_cast<ZCTrelliqCore*>(m_Engine); }

    // The chainer reports these installations (as it does with its notification 28).
    void Report(const std::vector<Installation>& installations)
    {
        ZCZefraComponentInfoList list;
        for (const Installation& each : installations)
        {
            ZefraComponentInfo info;
            info.m_PluginFilePath = FM::ZCStPath(each.path.c_str());
            info.m_ShortName = each.name;
            info.m_VendorName = each.vendor;
            info.m_APIVersion.ReadFromString(each.version.c_str());
            list.Add(info);
        }
        XML::CXMLElement root("ZPAPIs");
        list.WriteToXML(&root);
        Utils::ZCStMemObj block;
        XML::CXMLTreeBuilder builder(root);
        ASSERT_EQ(builder.WriteToZCStMemObj(block), 0);
        ASSERT_EQ(Core()->OnRackCmdNewZPAPIList(nullptr, block), 0);
    }

    std::vector<ZCTQ_ZPAPI_INFO> Table(int* count = nullptr)
    {
        std::vector<ZCTQ_ZPAPI_INFO> table(10);
        int n = -1;
        EXPECT_EQ(TQCGetZPAPIInfos(m_Engine, table.data(), &n), 0);
        if (count != nullptr)
            *count = n;
        table.resize(n < 0 ? 0 : n);
        return table;
    }

    // Applies the reported list with only entry `index` selected, with that plug-ins folder.
    void ChooseOne(size_t index, const char* folder)
    {
        ZCTQ_ZPAPI_INFO entries[10] = {};
        TQCSetZPAPIInfos(m_Engine, entries, 0);
        std::vector<ZCTQ_ZPAPI_INFO> table = Table();
        ASSERT_GT(table.size(), index);
        const int count = int(table.size());
        table[index].Selected = true;
        std::strcpy(table[index].PluginsFolderPath, folder);
        table.resize(10);
        TQCSetZPAPIInfos(m_Engine, table.data(), count);
    }

    // After a new report: the table applied as the engine gives it, and the table then.
    std::vector<ZCTQ_ZPAPI_INFO> Reapply(int& count)
    {
        std::vector<ZCTQ_ZPAPI_INFO> table = Table(&count);
        table.resize(10);
        TQCSetZPAPIInfos(m_Engine, table.data(), count);
        return Table(&count);
    }

    // Sets the table with the Selected flags of the given Version texts.
    int Select(std::vector<ZCTQ_ZPAPI_INFO> table, const std::vector<std::string>& versions)
    {
        for (ZCTQ_ZPAPI_INFO& entry : table)
        {
            entry.Selected = false;
            for (const std::string& v : versions)
                entry.Selected = entry.Selected || v == entry.Version;
        }
        table.resize(10);
        return TQCSetZPAPIInfos(
            m_Engine, table.data(),
            static_cast<int>(std::count_if(table.begin(), table.end(),
                                           [](const ZCTQ_ZPAPI_INFO& e) { return e.Version[0] != 0; })));
    }
};

const Installation kOwn{"/zpapi/Own", "Own API", "Zefra", "9.7"};
const Installation kOld{"/zpapi/Old", "Old API", "Other", "9.6"};

} // namespace

TEST_F(EngineZpapiTest, SelectionsAndRescans)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    Report({kOwn, kOld});
    int count = 0;
    std::vector<ZCTQ_ZPAPI_INFO> table = Table(&count);
    EXPECT_EQ(count, 0); // nothing was reported at start-up; the table follows the next setting
    ZCTQ_ZPAPI_INFO entries[10] = {};
    ASSERT_EQ(TQCSetZPAPIInfos(m_Engine, entries, 0), 0); // nothing selected: no folder to ask for
    table = Table(&count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(table[0].Version, "9.7.0.0");
    EXPECT_STREQ(table[0].Vendor, "Zefra");
    EXPECT_STREQ(table[0].Description, "Own API");
    EXPECT_STREQ(table[0].ZPAPIPath, "/zpapi/Own");
    EXPECT_STREQ(Core()->CurrentZpapiVersion(), "9.7.0.0");

    struct Step
    {
        std::vector<std::string> selected;
        bool rescan;
        size_t selectedCount;
    } steps[] = {
        {{"9.7.0.0"}, false, 1},            // the chainer's own installation
        {{"9.7.0.0", "9.6.0.0"}, false, 2}, // one more beside the current one: no rescan
        {{"9.6.0.0"}, true, 1},             // one taken away: the chainer rescans
        {{}, true, 0},
    };
    for (const Step& step : steps)
    {
        const int before = Core()->SelectionHandOvers();
        Select(table, step.selected);
        EXPECT_EQ(Core()->SelectionHandOvers(), before + 1);
        EXPECT_EQ(Core()->LastHandOverRescanned(), step.rescan) << step.selected.size();
        EXPECT_EQ(Core()->SelectedZpapis().GetNumComponents(), step.selectedCount);
    }
    EXPECT_EQ(Stop(), 0);
}

TEST_F(EngineZpapiTest, AnInstallationThatComesBackKeepsItsChoices)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    Report({kOwn, kOld});
    ASSERT_NO_FATAL_FAILURE(ChooseOne(1, "/my/plugins"));

    // Reported again: the vendor in other letters, the version written out; a third one new.
    Report({kOwn, {"/zpapi/Old", "Old API", "OTHER", "9.6.0.0"}, {"/zpapi/New", "New API", "Other", "9.8"}});
    int count = 0;
    std::vector<ZCTQ_ZPAPI_INFO> table = Reapply(count);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(table[1].Vendor, "OTHER");
    EXPECT_TRUE(table[1].Selected);
    EXPECT_STREQ(table[1].PluginsFolderPath, "/my/plugins");
    EXPECT_FALSE(table[2].Selected);
    EXPECT_STREQ(table[2].PluginsFolderPath, "");
    EXPECT_EQ(Stop(), 0);
    // The table went into the preferences file with the release.
    const std::string prefs = tq_test::ReadFile(Config("Trelliq.preferences"));
    EXPECT_NE(prefs.find("<AvailableZPAPIs>3</AvailableZPAPIs>"), std::string::npos);
    EXPECT_NE(prefs.find("<PluginsFolderPath>/my/plugins</PluginsFolderPath>"), std::string::npos);
}

TEST_F(EngineZpapiTest, TwoInstallationsOfOneVersionAndVendorKeepTheirOwnChoices)
{
    // The chainer's own stock set beside another installation of its version and maker.
    const Installation stock{"/zpapi/Stock", "Stock plug-ins", "Zefra", "9.7"};
    ASSERT_EQ(Start(MakeApp()), 0);
    Report({kOwn, stock});
    ASSERT_NO_FATAL_FAILURE(ChooseOne(1, "/stock/plugins"));

    Report({kOwn, stock});
    int count = 0;
    const std::vector<ZCTQ_ZPAPI_INFO> table = Reapply(count);
    ASSERT_EQ(count, 2);
    EXPECT_FALSE(table[0].Selected);
    EXPECT_STREQ(table[0].PluginsFolderPath, "");
    EXPECT_TRUE(table[1].Selected);
    EXPECT_STREQ(table[1].PluginsFolderPath, "/stock/plugins");
    EXPECT_EQ(Stop(), 0);
}

TEST_F(EngineZpapiTest, ElevenInstallationsFillTheTenEntries)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    std::vector<Installation> many;
    for (int i = 0; i < 11; ++i)
        many.push_back(
            {"/zpapi/" + std::to_string(i), "API " + std::to_string(i), "Zefra", "9." + std::to_string(i)});
    Report(many);
    ZCTQ_ZPAPI_INFO entries[10] = {};
    TQCSetZPAPIInfos(m_Engine, entries, 0);
    int count = 0;
    std::vector<ZCTQ_ZPAPI_INFO> table = Table(&count);
    EXPECT_EQ(count, 10);
    EXPECT_STREQ(table[9].Description, "API 9");
    int discovered = 0;
    EXPECT_EQ(Core()->GetDiscoveredZpapis(nullptr, 0, &discovered), 0);
    EXPECT_EQ(discovered, 11);
    EXPECT_EQ(Stop(), 0);
}

TEST_F(EngineZpapiTest, TheStoredTableIsReadBackAtTheNextStart)
{
    const std::string app = MakeApp();
    ASSERT_EQ(Start(app), 0);
    Report({kOwn, kOld});
    ZCTQ_ZPAPI_INFO entries[10] = {};
    TQCSetZPAPIInfos(m_Engine, entries, 0);
    EXPECT_EQ(Stop(), 0);
    // A damaged entry count never names more entries than the file holds.
    std::string prefs = tq_test::ReadFile(Config("Trelliq.preferences"));
    const size_t at = prefs.find("<AvailableZPAPIs>2</AvailableZPAPIs>");
    ASSERT_NE(at, std::string::npos);
    prefs.replace(at, std::strlen("<AvailableZPAPIs>2</AvailableZPAPIs>"),
                  "<AvailableZPAPIs>900</AvailableZPAPIs>");
    tq_test::WriteFile(Config("Trelliq.preferences"), prefs);
    ZCTQ_ZPAPI_INFO read[10];
    int count = 0;
    EXPECT_EQ(ZCTrelliqCore::ReadZPAPIInfo(nullptr, read, &count), -1);
    ASSERT_EQ(Start(app), 0);
    EXPECT_TRUE(m_PrefsRead);
    EXPECT_EQ(Stop(), 0);
}

TEST_F(EngineZpapiTest, ASessionsSelectionWhileItLoads)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    Report({kOwn, kOld});
    ZCTQ_ZPAPI_INFO entries[10] = {};
    TQCSetZPAPIInfos(m_Engine, entries, 0); // the table of both, the own one selected by nobody yet
    std::vector<ZCTQ_ZPAPI_INFO> table = Table();
    ASSERT_EQ(table.size(), 2u);
    Select(table,
           {"9.7.0.0"}); // this engine's dummy rack has no chainer to answer: only the hand-over counts
    table = Table();

    // What a session stored: rows by version, each with its Selected flag.
    auto Stored = [](const std::vector<std::pair<const char*, bool>>& rows)
    {
        std::vector<ZCTQ_ZPAPI_INFO> out(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
        {
            std::memset(&out[i], 0, sizeof out[i]);
            std::strcpy(out[i].Version, rows[i].first);
            out[i].Selected = rows[i].second;
        }
        return out;
    };
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, bool>> rows;
        bool available, added, removed;
    };
    const Case cases[] = {
        {"the same selection", {{"9.7.0.0", true}, {"9.6.0.0", false}}, true, false, false},
        {"one more", {{"9.7.0.0", true}, {"9.6.0.0", true}}, true, true, false},
        {"one less", {{"9.7.0.0", false}}, true, false, true},
        {"an installation this machine lacks", {{"9.7.0.0", true}, {"9.5.0.0", true}}, false, false, false},
        {"a lacking one not selected", {{"9.5.0.0", false}}, true, false, false},
        {"nothing stored", {}, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        table.resize(10);
        TQCSetZPAPIInfos(m_Engine, table.data(), 2); // back to the own one alone
        const std::vector<ZCTQ_ZPAPI_INFO> rows = Stored(c.rows);
        const int n = int(rows.size());
        EXPECT_EQ(Core()->AreSelectedZPAPIsAvailable(rows.data(), n), c.available);
        if (!c.available)
            continue;
        bool added = false, removed = false;
        EXPECT_EQ(Core()->UpdateZPAPISelection(rows.data(), n, added, removed), 0);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(removed, c.removed);
        // The table now follows the session; handing it over selects what it says.
        const std::vector<ZCTQ_ZPAPI_INFO> now = Table();
        size_t selected = 0;
        for (const ZCTQ_ZPAPI_INFO& e : now)
            selected += e.Selected ? 1 : 0;
        const int before = Core()->SelectionHandOvers();
        Core()->SetSelectedZPAPIsWhileSessionLoading(now.data(), int(now.size()), true);
        EXPECT_EQ(Core()->SelectionHandOvers(), before + 1);
        EXPECT_TRUE(Core()->LastHandOverRescanned());
        EXPECT_EQ(Core()->SelectedZpapis().GetNumComponents(), selected);
    }
    EXPECT_EQ(Stop(), 0);
}
