// A show of three racks with chains, groups and snapshots saved through the API as a database and
// as an XML session, cleared, and loaded again from each: the same racks, chains, groups and
// snapshots come back, the racks are built by the GUI in Setup mode, and the sine through the
// virtual device comes out as before.
#include "tests/engine/core/core/TQSessionFixture.h"

#include <algorithm>
#include <cmath>

using namespace tq_session_test;
using tq_rack_audio_test::Streamed;

namespace
{
const double kMinus6dB = std::pow(10.0, -6.0 / 20.0);

class SessionRoundTripTest : public SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(SelectDevice(), 0);
        ASSERT_EQ(TQCConnectAudio(m_Engine), 0);
    }

    // Three stereo racks on inputs 0-1 and outputs 2-3, 4-5, 6-7: a gain at -6 dB, a gain and a
    // delay, a compressor; groups, two snapshots (the second hot 3 and recalled last).
    void MakeShow()
    {
        const char* chains[3][2] = {{"TGAN", nullptr}, {"TGAN", "TDLY"}, {"TCMP", nullptr}};
        for (int i = 0; i < 3; ++i)
        {
            void* rack = CreateRack(2);
            ASSERT_NE(rack, nullptr);
            ASSERT_EQ(TQCSetRackActive(rack, true, false, false), 0);
            ASSERT_EQ(TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 2 + 2 * i), 0);
            ASSERT_EQ(TQCSetRackName(rack, ("Rack " + std::string(1, char('A' + i))).c_str()), 0);
            for (int s = 0; s < 2 && chains[i][s] != nullptr; ++s)
                Run(rack, "insert " + std::to_string(s) + " " + chains[i][s]);
        }
        std::vector<void*> racks = Racks();
        ASSERT_EQ(TQCSetGroupName(m_Engine, 2, "Fills"), 0);
        ASSERT_EQ(TQCSetRackGroup(racks[1], 2), 0);
        Run(racks[0], "param 0 0 500");
        Settle();
        ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 0, "Unity", "", false), 0);
        Run(racks[0], "param 0 0 250"); // -6 dB
        Settle();
        ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 1, "Down", "", false), 0);
        ASSERT_EQ(TQCSetHotSnapshot(m_Engine, 3, 1), 0);
        ASSERT_EQ(TQCRecallSnapshot(m_Engine, 1), 0);
        Settle();
    }

    struct Show
    {
        std::vector<std::string> names, chains;
        std::vector<int> groups;
        std::string groupName;
        int hot3 = -2, current = -2;
    };
    Show Look()
    {
        Show show;
        for (void* rack : Racks())
        {
            ZCTQ_RACK_INFO info;
            EXPECT_EQ(TQCGetRackInfo(rack, &info), 0);
            show.names.push_back(info.name);
            show.groups.push_back(info.group);
            show.chains.push_back(RackTest::ChainOf(Instance(rack)));
        }
        ZCTQ_GROUP_INFO group;
        EXPECT_EQ(TQCGetGroupInfo(m_Engine, 2, &group), 0);
        show.groupName = group.name;
        EXPECT_EQ(TQCGetSnapshotNumberForHotSnapshot(m_Engine, 3, &show.hot3), 0);
        EXPECT_EQ(TQCGetCurrentSnapshot(m_Engine, &show.current, nullptr), 0);
        return show;
    }

    // The first rack's pair at -6 dB, the third's (a compressor below its threshold) at unity.
    void ExpectSound()
    {
        Stream(4);
        const Streamed s = Stream(8);
        EXPECT_EQ(ShellLoopbackRig::Wrong(s.Pair(0, 1, 2, 3), 0, kMinus6dB, 1e-5), 0u);
    }

    // Save, clear and load one format; what the GUI saw is checked by the caller.
    void SaveClearLoad(const std::string& path, ZCTQ_SESSION_FILE_FORMAT format, const Show& before)
    {
        ASSERT_EQ(Save(path, format), 0);
        ASSERT_EQ(TQCSetOperationMode(m_Engine, 1), 0); // a show running: both stretches switch to Setup
        ForgetCalls();
        ASSERT_EQ(Clear(), 0);
        EXPECT_EQ(released.size(), 3u);
        EXPECT_EQ(modesOn22, std::vector<int>(3, 0));
        EXPECT_EQ(Mode(), 1);
        EXPECT_TRUE(Racks().empty());
        ForgetCalls();
        ASSERT_EQ(Load(path), 0);
        ASSERT_EQ(loaded.size(), 3u);
        EXPECT_EQ(modesOn1, std::vector<int>(3, 0));
        EXPECT_EQ(Mode(), 1);
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(std::string(loaded[i].name), before.names[i]);
            EXPECT_EQ(loaded[i].rackIndex, int(i));
            EXPECT_EQ(loaded[i].outputChannel, int(2 + 2 * i));
        }
        const Show after = Look();
        EXPECT_EQ(after.names, before.names);
        EXPECT_EQ(after.chains, before.chains);
        EXPECT_EQ(after.groups, before.groups);
        EXPECT_EQ(after.groupName, "Fills");
        EXPECT_EQ(after.hot3, 1);
        EXPECT_EQ(after.current, 1);
        bool dirty = true;
        EXPECT_EQ(TQCIsSessionDirty(m_Engine, &dirty), 0);
        EXPECT_FALSE(dirty);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 100);
        ExpectSound();
    }
};

TEST_F(SessionRoundTripTest, ADatabaseSessionComesBackWhole)
{
    MakeShow();
    const Show before = Look();
    ASSERT_EQ(before.chains.size(), 3u);
    EXPECT_EQ(before.groups[1], 2);
    ExpectSound();
    const std::string path = m_Folder / "Show.tqdb";
    SaveClearLoad(path, ZCTQ_SESSION_FILE_FORMAT_DATABASE, before);
    EXPECT_EQ(RecoveryText(), path);
    EXPECT_TRUE(paths81.empty());
    int major = 0, minor = 0;
    EXPECT_EQ(TQCIsValidSessionFile(m_Engine, path.c_str(), &major, &minor), 1);
    EXPECT_EQ(major, 1);
    EXPECT_GE(minor, 2);
}

TEST_F(SessionRoundTripTest, AnXMLSessionComesBackWholeAndExportsTheSameBytes)
{
    MakeShow();
    const Show before = Look();
    const std::string path = m_Folder / "Show.tqxs";
    SaveClearLoad(path, ZCTQ_SESSION_FILE_FORMAT_XML, before);
    ASSERT_EQ(paths81.size(), 1u);
    EXPECT_EQ(paths81[0], path);
    // The recovery file names the working file, not the XML file.
    EXPECT_EQ(RecoveryText(), WorkingFile());
    EXPECT_EQ(TQCIsValidSessionFile(m_Engine, path.c_str(), nullptr, nullptr), 1);
    // The loaded session exports the same bytes every time (compared as booleans: the files are long).
    const std::string again = m_Folder / "Again.tqxs";
    const std::string third = m_Folder / "Third.tqxs";
    ASSERT_EQ(Save(again, ZCTQ_SESSION_FILE_FORMAT_XML), 0);
    ASSERT_EQ(Save(third, ZCTQ_SESSION_FILE_FORMAT_XML), 0);
    EXPECT_TRUE(Bytes(again) == Bytes(third));
    // And through one more clear and load it stays the same.
    ASSERT_EQ(Clear(), 0);
    ASSERT_EQ(Load(again), 0);
    ASSERT_EQ(Save(third, ZCTQ_SESSION_FILE_FORMAT_XML), 0);
    EXPECT_TRUE(Bytes(again) == Bytes(third));
}

// A chain edited in mid-chain from the slot menu: after every edit the session's plug rows list the
// plug-ins the rack runs, in its order, without gaps; saved and opened again, the same chain runs.
class SessionChainTest : public SessionTest
{
protected:
    // The live plug rows of rack 0 and the chainer's chain as "slot:code" words.
    std::string Rows()
    {
        tq_session::VecZSTQChainer racks;
        m_Core->Session()->i_get_racks(racks, -1);
        std::string text;
        for (const tq_session::ZSPlug& plug :
             racks.empty() ? tq_session::ZSTQChainer().m_plugs : racks[0].m_plugs)
        {
            std::string id = plug.m_plugin_id;
            id.erase(std::remove(id.begin(), id.end(), '\''), id.end());
            text += std::to_string(plug.m_slot) + ":" + id + " ";
        }
        return text;
    }
    std::string Runs(void* rack)
    {
        const std::string dump = Dump(rack);
        std::string text;
        for (int s = 0; s < 8; ++s)
        {
            const std::string key = "slot A " + std::to_string(s) + ": ";
            const size_t at = dump.find(key);
            const std::string id = at == std::string::npos ? "?" : dump.substr(at + key.size(), 4);
            if (id != "empt")
                text += std::to_string(s) + ":" + id + " ";
        }
        return text;
    }
};

TEST_F(SessionChainTest, MidChainEditsStoreTheChainTheRackRunsAndASessionOpensIt)
{
    void* rack = CreateRack(2);
    ASSERT_NE(rack, nullptr);
    const struct
    {
        const char* command;
        const char* chain;
    } kSteps[] = {
        {"insert 0 TGAN", "0:TGAN "},
        {"param 0 0 250", "0:TGAN "},
        // Empty slots past the chain's end: each plug-in goes after the last one.
        {"menu-choose 3 Insert > Delay > Delay \xE2\x80\x94 Trelliq Test", "0:TGAN 1:TDLY "},
        {"menu-choose 6 Insert > Dynamics > Compressor \xE2\x80\x94 Trelliq Test", "0:TGAN 1:TDLY 2:TCMP "},
        {"menu-choose 0 Move to > Slot 3", "0:TDLY 1:TCMP 2:TGAN "},
        {"menu-choose 1 Delete", "0:TDLY 1:TGAN "},
        {"insert 1 TCMP", "0:TDLY 1:TCMP 2:TGAN "},
        {"menu-choose 2 Move to > Slot 1", "0:TGAN 1:TDLY 2:TCMP "},
    };
    for (const auto& step : kSteps)
    {
        Run(rack, step.command);
        EXPECT_EQ(Runs(rack), step.chain) << step.command;
        EXPECT_EQ(Rows(), step.chain) << step.command;
    }
    Settle();
    const std::string chain = RackTest::ChainOf(Instance(rack));
    ASSERT_NE(chain.find("slot A 0: TGAN \"Gain\" enabled bypass=0 disabled=0 sidechain=0 page=0 values=250"),
              std::string::npos)
        << chain;
    const std::string path = m_Folder / "Chain.tqdb";
    ASSERT_EQ(Save(path), 0);
    ASSERT_EQ(Clear(), 0);
    ASSERT_EQ(Load(path), 0);
    const std::vector<void*> racks = Racks();
    ASSERT_EQ(racks.size(), 1u);
    EXPECT_EQ(RackTest::ChainOf(Instance(racks[0])), chain);
    EXPECT_EQ(Rows(), "0:TGAN 1:TDLY 2:TCMP ");
}

// The latency alignment comes back with the racks: each rack opened takes the latency its group's
// setting gives it from the plug-ins of every rack, the racks opened after it included.
TEST_F(SessionRoundTripTest, AnOpenedSessionAlignsEveryGroupToItsRacks)
{
    struct Case
    {
        int delays; // 'TDLY' (64 samples each) in the rack's first slots
        int group;
        int latency; // after the open
    };
    // Group 2 aligns to its largest plug-in latency, which only its last rack has; group 5 is fixed
    // at 100 samples; the rack without a group keeps its own.
    const Case kRacks[] = {{0, 2, 128}, {1, 2, 128}, {2, -1, 128}, {1, 5, 100}, {2, 2, 128}};
    for (const Case& c : kRacks)
    {
        void* rack = CreateRack(2);
        ASSERT_NE(rack, nullptr);
        ASSERT_EQ(TQCSetRackGroup(rack, c.group), 0);
        for (int s = 0; s < c.delays; ++s)
            Run(rack, "insert " + std::to_string(s) + " TDLY");
    }
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 2, 1, 0, 0), 0);
    ASSERT_EQ(TQCSetGroupLatencyAlignment(m_Engine, 5, 2, 0, 1000), 0);
    Settle();
    const auto latencies = [this]
    {
        std::vector<int> out;
        for (void* rack : Racks())
        {
            ZCTQ_RACK_INFO info;
            EXPECT_EQ(TQCGetRackInfo(rack, &info), 0);
            out.push_back(info.latency);
        }
        return out;
    };
    std::vector<int> expected;
    for (const Case& c : kRacks)
        expected.push_back(c.latency);
    ASSERT_EQ(latencies(), expected);
    const std::string path = m_Folder / "Aligned.tqdb";
    ASSERT_EQ(Save(path), 0);
    ASSERT_EQ(Clear(), 0);
    ASSERT_EQ(Load(path), 0);
    EXPECT_EQ(latencies(), expected);
    int largest = -1;
    EXPECT_EQ(TQCGetGroupMaxPluginLatency(m_Engine, 2, &largest), 0);
    EXPECT_EQ(largest, 128);
    // A change after the open still reaches the group at once.
    std::vector<void*> racks = Racks();
    Run(racks[4], "delete 1");
    Settle();
    expected = {64, 64, 128, 100, 64};
    EXPECT_EQ(latencies(), expected);
}

} // namespace
