// The process-API selection with racks: adding an installation keeps the racks; taking one away
// releases every rack through the GUI, has the chainer rescan and builds the racks again from the
// working file between the GUI's progress window's 85 (1) and 85 (0); a GUI that keeps a rack ends
// the release loop with an error and the rest of the rebuild still runs.
#include "TQImportFixture.h"

using namespace tq_import_test;

namespace
{

class ZpapiRebuildTest : public ImportTest
{
protected:
    void SetUp() override
    {
        // A second installation beside the fixture's own, there before the engine starts.
        const std::string root = m_Folder / "data/Zefra/ZPAPI";
        tq_test::WriteFile(root + "/Extra/Installation.xml",
                           "<?xml version=\"1.0\"?>\n<Installation><Description>Extra plug-ins</Description>"
                           "<Version>9.6.0.0</Version><Vendor>Other</Vendor></Installation>\n");
        tq_test::MakeFolders(root + "/Extra/Plug-Ins");
        ImportTest::SetUp();
    }

    // The table with the Selected flags of the given versions, set through the API.
    int Select(const std::vector<std::string>& versions)
    {
        ZCTQ_ZPAPI_INFO table[10];
        int count = 0;
        EXPECT_EQ(TQCGetZPAPIInfos(m_Engine, table, &count), 0);
        for (int i = 0; i < count; ++i)
        {
            table[i].Selected = false;
            for (const std::string& v : versions)
                table[i].Selected = table[i].Selected || v == table[i].Version;
        }
        return TQCSetZPAPIInfos(m_Engine, table, count);
    }

    std::vector<std::string> Versions()
    {
        ZCTQ_ZPAPI_INFO table[10];
        int count = 0;
        EXPECT_EQ(TQCGetZPAPIInfos(m_Engine, table, &count), 0);
        std::vector<std::string> versions;
        for (int i = 0; i < count; ++i)
            versions.push_back(table[i].Version);
        return versions;
    }

    // Three racks with chains, and their chains in index order.
    std::vector<std::string> ThreeRacks()
    {
        ChainRack(100);
        ChainRack(300, 1);
        ChainRack(800);
        Settle();
        std::vector<std::string> chains;
        for (void* rack : Racks())
            chains.push_back(ChainOf(Instance(rack)));
        return chains;
    }
};

} // namespace

TEST_F(ZpapiRebuildTest, TakingAnInstallationAwayRebuildsTheRacksAndAddingOneKeepsThem)
{
    // Extra, Main and the chainer stand-in's own stock set, of the chainer's version too.
    ASSERT_EQ(Versions(), (std::vector<std::string>{"9.6.0.0", "9.7.0.0", "9.7.0.0"}));
    const std::vector<std::string> chains = ThreeRacks();
    ASSERT_EQ(chains.size(), 3u);
    const std::vector<void*> before = Racks();

    // One more installation beside the current one: the racks stay as they are.
    ForgetCalls();
    EXPECT_EQ(Select({"9.7.0.0", "9.6.0.0"}), 0);
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(count84, 0);
    EXPECT_EQ(Racks(), before);

    // The other one taken away: every rack goes and comes back from the working file.
    ForgetCalls();
    EXPECT_EQ(Select({"9.7.0.0"}), 0);
    EXPECT_EQ(released, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(count84, 1);
    EXPECT_EQ(values85, (std::vector<int>{1, 0}));
    ASSERT_EQ(loaded.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded[size_t(i)].rackIndex, i);
    for (int mode : modesOn1)
        EXPECT_EQ(mode, 0);
    // 22 for each rack, then 84, 85 (1), the racks reloaded, 85 (0), in this order.
    std::vector<int> order;
    for (const tq_engine_test::Call& call : m_GUI.calls)
        if (call.reason == 22 || call.reason == 84 || call.reason == 85 || call.reason == 1)
            order.push_back(call.reason == 85 ? 850 + int(call.data) : call.reason);
    EXPECT_EQ(order, (std::vector<int>{22, 22, 22, 84, 851, 1, 1, 1, 850}));
    const std::vector<void*> after = Racks();
    ASSERT_EQ(after.size(), 3u);
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(ChainOf(Instance(after[i])), chains[i]) << i;
    // The working file was not written while the racks went and came: it still holds all three.
    EXPECT_EQ(StoredRacks().size(), 3u);
}

TEST_F(ZpapiRebuildTest, AGUIThatKeepsARackEndsTheRebuildWithAnErrorAndTheModeAsItWas)
{
    ThreeRacks();
    ASSERT_EQ(Select({"9.7.0.0", "9.6.0.0"}), 0);
    ASSERT_EQ(TQCSetOperationMode(m_Engine, 1), 0);
    keepRacksOn22 = true;
    ForgetCalls();
    EXPECT_EQ(Select({"9.7.0.0"}), 1);
    // Asked once, not for ever; the rest of the rebuild still ran.
    EXPECT_EQ(released, (std::vector<int>{0}));
    EXPECT_EQ(count84, 1);
    EXPECT_EQ(values85, (std::vector<int>{1, 0}));
    EXPECT_EQ(Mode(), 1);
    EXPECT_FALSE(m_Core->Session()->i_is_lock_updates());
}

TEST_F(ZpapiRebuildTest, ASessionLoadTakesTheSelectionItWasSavedWith)
{
    ASSERT_EQ(Select({"9.7.0.0", "9.6.0.0"}), 0);
    ThreeRacks();
    const std::string both = m_Folder / "both.tqdb";
    ASSERT_EQ(Save(both), 0);
    ASSERT_EQ(Select({"9.7.0.0"}), 0);
    auto Selected = [this]
    {
        ZCTQ_ZPAPI_INFO table[10];
        int count = 0;
        EXPECT_EQ(TQCGetZPAPIInfos(m_Engine, table, &count), 0);
        std::vector<std::string> versions;
        for (int i = 0; i < count; ++i)
            if (table[i].Selected)
                versions.push_back(table[i].Version);
        return versions;
    };
    ASSERT_EQ(Selected(), (std::vector<std::string>{"9.7.0.0", "9.7.0.0"})); // Main and the stock set

    // Loading it selects both again (the chainer rescans before the racks come), and the working
    // file's rows say so too.
    ASSERT_EQ(TQCClearSession(m_Engine, false), 0);
    const int handOvers = m_Core->SelectionHandOvers();
    ASSERT_EQ(Load(both), 0);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"9.6.0.0", "9.7.0.0", "9.7.0.0"}));
    EXPECT_EQ(m_Core->SelectionHandOvers(), handOvers + 1);
    EXPECT_TRUE(m_Core->LastHandOverRescanned());
    EXPECT_EQ(Racks().size(), 3u);
    tq_session::VecZPAPIInfo rows;
    ASSERT_TRUE(m_Core->Session()->i_get_zpapi_info(rows).ok());
    size_t selectedRows = 0;
    for (const tq_session::ZPAPIInfo& row : rows)
        selectedRows += row.m_selected ? 1 : 0;
    EXPECT_EQ(selectedRows, 3u);
    // Loading it again changes nothing: no further hand-over.
    ASSERT_EQ(TQCClearSession(m_Engine, false), 0);
    ASSERT_EQ(Load(both), 0);
    EXPECT_EQ(m_Core->SelectionHandOvers(), handOvers + 1);
}
