// The plug-in rescan through the API: every rack's chain taken before and given back after, the
// GUI's progress window opened and closed around it, and a rack whose chain cannot be read.
#include "TQImportFixture.h"

using namespace tq_import_test;

namespace
{
class PluginRescanTest : public ImportTest
{
protected:
    // Each rack's chain and how many presets its chainer was given so far.
    void Take(const std::vector<void*>& racks, std::vector<std::string>& chains, std::vector<int>& given)
    {
        for (void* rack : racks)
        {
            chains.push_back(ChainOf(Instance(rack)));
            given.push_back(SetPresets(rack));
        }
    }
};
} // namespace

TEST_F(PluginRescanTest, EveryRackKeepsItsChainAndTheProgressRunsFrom20To95)
{
    std::vector<void*> racks = {ChainRack(100), ChainRack(300, 1), ChainRack(800)};
    ASSERT_NE(racks.back(), nullptr);
    Run(racks[2], "insert 1 TCMP");
    Run(racks[2], "bypass 1");
    Settle();
    std::vector<std::string> chains;
    std::vector<int> given;
    Take(racks, chains, given);
    const std::map<int, std::string> rows = PlugRows(2);
    m_GUI.calls.clear();
    EXPECT_EQ(TQCRescanPlugins(m_Engine), 0);
    for (size_t i = 0; i < racks.size(); ++i)
    {
        EXPECT_EQ(ChainOf(Instance(racks[i])), chains[i]) << i;
        EXPECT_EQ(SetPresets(racks[i]), given[i] + 1) << i;
    }
    EXPECT_EQ(Data(42), (std::vector<intptr_t>{20, 40, 60, 80, 95}));
    EXPECT_EQ(Data(85), (std::vector<intptr_t>{1, 0}));
    EXPECT_EQ(m_GUI.Count(84), 1u);
    // The racks' stored rows are as before.
    EXPECT_EQ(PlugRows(2), rows);
}

TEST_F(PluginRescanTest, WithoutRacksOnlyTheProgressIsShown)
{
    m_GUI.calls.clear();
    EXPECT_EQ(TQCRescanPlugins(m_Engine), 0);
    EXPECT_EQ(Data(42), (std::vector<intptr_t>{20, 95}));
    EXPECT_EQ(Data(85), (std::vector<intptr_t>{1, 0}));
    EXPECT_EQ(TQCRescanPlugins(nullptr), 3);
}

TEST_F(PluginRescanTest, ARackWhoseChainCannotBeReadStopsTheRescanAndNoChainIsLost)
{
    std::vector<void*> racks = {ChainRack(100), ChainRack(300, 1), ChainRack(800)};
    ASSERT_NE(racks.back(), nullptr);
    Settle();
    std::vector<std::string> chains;
    std::vector<int> given;
    Take(racks, chains, given);
    Run(racks[1], "fail GetChunk -36");
    m_GUI.calls.clear();
    EXPECT_EQ(TQCRescanPlugins(m_Engine), 1);
    Run(racks[1], "fail GetChunk 0");
    // Only the chain taken before the failure goes back; the others are never given an empty one.
    EXPECT_EQ(SetPresets(racks[0]), given[0] + 1);
    EXPECT_EQ(SetPresets(racks[1]), given[1]);
    EXPECT_EQ(SetPresets(racks[2]), given[2]);
    for (size_t i = 0; i < racks.size(); ++i)
        EXPECT_EQ(ChainOf(Instance(racks[i])), chains[i]) << i;
    EXPECT_EQ(Data(85), (std::vector<intptr_t>{1, 0}));
}

TEST_F(PluginRescanTest, WithoutAnAutomixerHostTheSessionsAutomixerIsRestoredWithItsWindowHidden)
{
    ASSERT_EQ(m_Core->TamselPlugin(), nullptr);
    std::vector<std::pair<bool, bool>> restores; // keep hidden, updates locked
    m_Core->m_RestoreAutomixerFromDB = [&](bool keepHidden)
    {
        restores.emplace_back(keepHidden, m_Core->Session()->i_is_lock_updates());
        return 0;
    };
    ASSERT_NE(ChainRack(100), nullptr);
    EXPECT_EQ(TQCRescanPlugins(m_Engine), 0);
    m_Core->m_RestoreAutomixerFromDB = nullptr;
    EXPECT_EQ(restores, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_FALSE(m_Core->Session()->i_is_lock_updates());
}
