// Rack presets and single snapshots taken from other session files (XML sessions and databases) into
// the open session: racks matched by number, the progress reported, the snapshot-import questions,
// and files that give nothing: missing, random bytes, another major version, no "Racks", an unknown
// snapshot name.
#include "TQImportFixture.h"

#include "engine/core/snapshots/ZCSnapshotManager.h"

using namespace tq_import_test;

namespace
{

// The list goes through a function call because the preprocessor splits macro arguments at commas
// that stand in bare braces. Inside the call's parentheses the whole list stays one argument of
// EXPECT_EQ.
std::vector<intptr_t> Percentages(std::initializer_list<intptr_t> values)
{
    return std::vector<intptr_t>(values);
}

// The setup-A lines of a chain.
std::string SetupA(const std::string& chain)
{
    // A chain without a setup-A line gives an empty text, and two empty texts compare equal. A
    // caller therefore also needs a comparison that must differ, as the first test has with
    // chainC.
    std::string text;
    std::istringstream in(chain);
    // getline drops the line end and the loop adds it again, so a last line with or without one
    // gives the same text. The prefix compared is the 7 characters of "slot A ", blank included.
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 7, "slot A ") == 0)
            text += line + "\n";
    return text;
}

// Every plug preset of a snapshot's racks, in order.
std::string PlugPresets(const tq_session::SnapShotData& content)
{
    // Rack numbers and names are left out, so two snapshots compare equal when the same plug-ins
    // hold the same presets in the same order, whatever the snapshots are called.
    std::string text;
    for (const tq_session::ZSTQChainer& rack : content.m_racks)
        for (const tq_session::ZSPlug& plug : rack.m_plugs)
            text += plug.m_plugin_id + ":" + plug.m_preset + "\n";
    return text;
}

class SessionImportsTest : public ImportTest
{
protected:
    // An empty result means the slot is not occupied. The name is read from the record after the
    // occupied flag has been tested.
    std::string NameOf(int number)
    {
        ZCTQ_SNAPSHOT_INFO info;
        EXPECT_EQ(TQCGetSnapshotInfo(m_Engine, number, &info), 0);
        return info.occupied ? std::string(info.name) : std::string();
    }
};

} // namespace

// The file is written while three racks exist, then one rack goes and the other two are changed.
// The import has to bring those two back by number and pass over the stored rack that has no
// partner.
TEST_F(SessionImportsTest, XmlSessionRacksZeroOneAndSevenGoIntoTwoRacks)
{
    void* a = ChainRack(100);
    void* b = ChainRack(300, 1);
    void* c = ChainRack(700);
    ASSERT_NE(c, nullptr);
    Settle();
    // These texts are the expected result, so they are taken after Settle and before the racks are
    // changed.
    const std::string chainA = ChainOf(Instance(a)), chainB = ChainOf(Instance(b)),
                      chainC = ChainOf(Instance(c));
    // If racks a and c had equal chains, the check at the end that rack a did not receive c's
    // preset would prove nothing.
    ASSERT_NE(chainA, chainC);
    const std::string path = WriteXMLSession("other.tqxs", StoredRacks());
    // The third rack is stored as rack 7.
    std::string text = tq_test::ReadFile(path);
    const size_t at = text.find("<Number>2</Number>");
    ASSERT_NE(at, std::string::npos) << text;
    // 18 is the length of the text found: 8 for the opening tag, 1 for the digit and 9 for the
    // closing tag. The replacement is as long, so nothing else in the file moves.
    text.replace(at, 18, "<Number>7</Number>");
    tq_test::WriteFile(path, text);
    // With c gone the open session has no third rack, and no rack 7 either, so the third stored
    // preset has nowhere to go.
    ReleaseRack(c);
    Run(a, "param 0 0 900");
    Run(b, "delete 1");
    Settle();
    // Both chains must differ from the stored ones by now, or the comparison after the import
    // would pass even if nothing had been imported.
    ASSERT_NE(ChainOf(Instance(a)), chainA);
    ASSERT_NE(ChainOf(Instance(b)), chainB);
    // Data(42) is checked against the full list of values, so calls from building and changing the
    // racks must not be among them.
    m_GUI.calls.clear();

    EXPECT_EQ(TQCImportPresetsFromSession(m_Engine, path.c_str()), 0);
    // The XML session's rack presets carry their slots in both setups: setup A is the chain stored.
    EXPECT_EQ(SetupA(ChainOf(Instance(a))), SetupA(chainA));
    EXPECT_EQ(SetupA(ChainOf(Instance(b))), SetupA(chainB));
    EXPECT_NE(SetupA(ChainOf(Instance(a))), SetupA(chainC));
    // "Racks" holds its count and the three racks: 20 + 80 j / 4 after each child.
    EXPECT_EQ(Data(42), Percentages({10, 20, 20, 40, 60, 80, 100}));
}

// The hand-written file has one rack without a Preset element, one with an empty Preset and one
// with a Preset but no Number. The third belongs to no open rack, so its preset must not reach a
// or b.
TEST_F(SessionImportsTest, AnXmlRackWithoutAPresetIsGivenAnEmptyOne)
{
    void* a = ChainRack(100);
    void* b = ChainRack(300);
    ASSERT_NE(b, nullptr);
    Settle();
    const std::string chainA = ChainOf(Instance(a)), chainB = ChainOf(Instance(b));
    // Counts are taken before the import because a refused preset leaves the chain as it was. The
    // count is what shows that a preset was handed over at all.
    const int givenA = SetPresets(a), givenB = SetPresets(b);
    const std::string path = m_Folder / "hand.tqxs";
    tq_test::WriteFile(path,
                       "<TrelliqSession>\n<Racks>\n<Rack><Number>0</Number><Name>No preset</Name></Rack>\n"
                       "<Rack><Number> 1 </Number><Preset></Preset></Rack>\n<Rack><Name>No number</Name>"
                       "<Preset><Broken/></Preset></Rack>\n</Racks>\n</TrelliqSession>\n");
    m_GUI.calls.clear();
    EXPECT_EQ(TQCImportPresetsFromSession(m_Engine, path.c_str()), 0);
    // Each numbered rack was given one (empty) preset, which the chainer refuses: the chains stay.
    EXPECT_EQ(SetPresets(a), givenA + 1);
    // This rack's number is written with a blank on both sides in the file, and it still has to be
    // matched with rack 1.
    EXPECT_EQ(SetPresets(b), givenB + 1);
    EXPECT_EQ(ChainOf(Instance(a)), chainA);
    EXPECT_EQ(ChainOf(Instance(b)), chainB);
    // This file has no count element, so "Racks" has three children: 20 + 80 j / 3 in whole
    // numbers gives 46, 73 and 100.
    EXPECT_EQ(Data(42), Percentages({10, 20, 20, 46, 73, 100}));
}

// The database holds more racks than the open session, the opposite of a session with racks to
// spare. Racks 0 to 2 must get their stored chains back, and stored racks 3 and 4 are left over.
TEST_F(SessionImportsTest, DatabaseOfFiveRacksIntoThree)
{
    std::vector<void*> racks;
    std::vector<std::string> chains;
    for (int i = 0; i < 5; ++i)
    {
        racks.push_back(ChainRack(100 + 150 * i, i));
        ASSERT_NE(racks.back(), nullptr);
    }
    Settle();
    for (void* rack : racks)
        chains.push_back(ChainOf(Instance(rack)));
    // The database must be written before the releases, while all five racks are still there to be
    // stored.
    const std::string path = WriteDatabase("five.tqdb", StoredRacks());
    // Releasing the last two leaves racks 0, 1 and 2, so the loops below can use the vector's
    // positions as rack numbers.
    ReleaseRack(racks[4]);
    ReleaseRack(racks[3]);
    for (int i = 0; i < 3; ++i)
        Run(racks[size_t(i)], "param 0 0 999");
    Run(racks[1], "delete 1");
    Settle();
    m_GUI.calls.clear();

    EXPECT_EQ(TQCImportPresetsFromSession(m_Engine, path.c_str()), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ChainOf(Instance(racks[size_t(i)])), chains[size_t(i)]) << i;
    // The steps follow the three open racks and not the five stored ones: 20 + 80 j / 3 gives 46,
    // 73 and 100, where five would give 36, 52, 68, 84 and 100. Unlike the XML import, there is no
    // 10 at the start.
    EXPECT_EQ(Data(42), Percentages({20, 20, 46, 73, 100}));
    // Rack 1 lost a plug-in through "delete 1", so two rows here show that the import restored the
    // rack's contents and not just a parameter.
    EXPECT_EQ(PlugRows(1), (std::map<int, std::string>{{0, "TGAN"}, {1, "TDLY"}}));
}

TEST_F(SessionImportsTest, FilesThatGiveNothingChangeNoRack)
{
    void* a = ChainRack(100);
    ASSERT_NE(a, nullptr);
    Settle();
    const tq_session::VecZSTQChainer stored = StoredRacks();
    const std::string random = m_Folder / "random.tqdb";
    std::string bytes(4096, '\0');
    // The bytes are computed from their index, so the file is the same in each run and a failure
    // can be repeated.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 2654435761u) >> 13);
    tq_test::WriteFile(random, bytes);
    const std::string noRacks = m_Folder / "noracks.tqxs";
    tq_test::WriteFile(noRacks, "<TrelliqSession><Groups/></TrelliqSession>\n");
    const std::string newer = WriteDatabase("newer.tqdb", stored, {}, 2, 0);
    // The two results are kept apart because the exported function translates the engine's: -1002
    // becomes 54, while -1 and -6004 both become 1.
    struct Case
    {
        std::string path;
        int api;    // the exported function's result
        int engine; // the engine's own
    } cases[] = {
        {m_Folder / "missing.tqdb", 54, -1002},
        {random, 1, -1},
        {noRacks, 1, -6004},
        {newer, 1, -1}, // another major version imports nothing, and says so
    };
    const std::string chain = ChainOf(Instance(a));
    const int given = SetPresets(a);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        m_GUI.calls.clear();
        // Each file is imported twice, through the exported function and through the engine. The
        // preset count and chain compared afterwards cover both calls.
        EXPECT_EQ(TQCImportPresetsFromSession(m_Engine, c.path.c_str()), c.api);
        EXPECT_EQ(m_Core->ImportPresetsFromSession(c.path.c_str()), c.engine);
        EXPECT_EQ(SetPresets(a), given);
        EXPECT_EQ(ChainOf(Instance(a)), chain);
    }
    // No "Racks": the progress goes from 10 straight to 100.
    m_GUI.calls.clear();
    m_Core->ImportPresetsFromSession(noRacks.c_str());
    EXPECT_EQ(Data(42), Percentages({10, 100}));

    // For snapshot import the newer file answers 62 without a handle; the others give no handle.
    void* import = reinterpret_cast<void*>(1);
    // The handle starts as a non-null value, so finding nullptr afterwards proves that the call
    // wrote it.
    m_GUI.calls.clear();
    // The result is 0 although no session was opened, so a caller has to look at the handle and
    // not at the result alone.
    EXPECT_EQ(TQCLoadSessionForImport(m_Engine, &import, newer.c_str()), 0);
    EXPECT_EQ(import, nullptr);
    EXPECT_EQ(m_GUI.Count(62), 1u);
    for (const std::string& path : {random, noRacks, m_Folder / "missing.tqdb"})
    {
        import = reinterpret_cast<void*>(1);
        EXPECT_EQ(TQCLoadSessionForImport(m_Engine, &import, path.c_str()), 1) << path;
        EXPECT_EQ(import, nullptr);
    }
    // A missing place for the handle is answered with 3, although the same file gives 0 when there
    // is one.
    EXPECT_EQ(TQCLoadSessionForImport(m_Engine, nullptr, newer.c_str()), 3);
}

TEST_F(SessionImportsTest, SnapshotsImportOneByOneByName)
{
    void* a = ChainRack(100);
    void* b = ChainRack(300, 1);
    ASSERT_NE(b, nullptr);
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 0, "Intro", "first note", false), 0);
    ASSERT_EQ(TQCSetSnapshotNote(m_Engine, 0, "first note"), 0);
    Run(a, "param 0 0 600");
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 1, "Verse", "", false), 0);
    tq_session::SnapShotData intro = StoredSnapshot(0), verse = StoredSnapshot(1);
    // The test tells the two snapshots named "Intro" apart by their presets, so the parameter
    // change between the two additions must have made a difference.
    ASSERT_NE(PlugPresets(intro), PlugPresets(verse));
    // The other session: "Intro" at 0, "Verse" at 1 and a second "Intro" (Verse's content) at 3.
    tq_session::SnapShotData second = verse;
    second.m_name = "Intro";
    second.m_number = 3;
    const std::string path = WriteDatabase("snapshots.tqdb", StoredRacks(), {intro, verse, second});
    // The count is taken before the import and compared later as a difference, so the test does
    // not depend on how many snapshots the session started with.
    const int occupied = [&]
    {
        int n = -1;
        TQCGetNumOfOccupiedSnapshots(m_Engine, &n);
        return n;
    }();
    // Adding snapshots can leave the session dirty. The flag is cleared so that finding it set
    // later can be put down to the import.
    ASSERT_EQ(TQCSetSessionDirty(m_Engine, false), 0);

    void* import = nullptr;
    ASSERT_EQ(TQCLoadSessionForImport(m_Engine, &import, path.c_str()), 0);
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(TQCCanImportSnapshotFromSession(m_Engine, import), 0);
    ZCTQ_SNAPSHOT_INFO info;
    ASSERT_EQ(TQCGetSnapshotInfoForImport(m_Engine, import, 0, &info), 0);
    EXPECT_TRUE(info.occupied);
    EXPECT_STREQ(info.name, "Intro");
    EXPECT_STREQ(info.note, "first note");
    EXPECT_EQ(info.index, 0);
    EXPECT_EQ(info.hotNumber, 0);
    // Slot 2 is the gap between the stored numbers 1 and 3. An empty slot is a successful answer
    // with occupied false, while 1000 and -1 are out of range and give 1.
    ASSERT_EQ(TQCGetSnapshotInfoForImport(m_Engine, import, 2, &info), 0);
    EXPECT_FALSE(info.occupied);
    EXPECT_EQ(TQCGetSnapshotInfoForImport(m_Engine, import, 1000, &info), 1);
    EXPECT_EQ(TQCGetSnapshotInfoForImport(m_Engine, import, -1, &info), 1);

    // The first snapshot of the shared name is the one taken, stored under its name.
    ASSERT_EQ(TQCImportSnapshot(m_Engine, import, "Intro", 7), 0);
    const tq_session::SnapShotData imported = StoredSnapshot(7);
    EXPECT_EQ(imported.m_name, "Intro");
    // The second "Intro" carries Verse's presets, so equality with the first one's presets shows
    // which of the two was taken.
    EXPECT_EQ(PlugPresets(imported), PlugPresets(intro));
    bool dirty = false;
    ASSERT_EQ(TQCIsSessionDirty(m_Engine, &dirty), 0);
    EXPECT_TRUE(dirty);
    // An unknown name inserts nothing.
    ASSERT_EQ(TQCSetSessionDirty(m_Engine, false), 0);
    EXPECT_EQ(TQCImportSnapshot(m_Engine, import, "Chorus", 8), 1);
    int now = -1;
    ASSERT_EQ(TQCGetNumOfOccupiedSnapshots(m_Engine, &now), 0);
    EXPECT_EQ(now, occupied + 1);
    EXPECT_TRUE(m_Core->SnapshotManager()->IsSnapshotEmpty(8));
    ASSERT_EQ(TQCIsSessionDirty(m_Engine, &dirty), 0);
    EXPECT_FALSE(dirty);
    // An occupied target keeps its snapshot: nothing is stored beside it under the same number.
    EXPECT_EQ(TQCImportSnapshot(m_Engine, import, "Verse", 0), 1);
    ASSERT_EQ(TQCGetNumOfOccupiedSnapshots(m_Engine, &now), 0);
    EXPECT_EQ(now, occupied + 1);
    EXPECT_EQ(NameOf(0), "Intro");
    EXPECT_EQ(TQCReleaseSnapshotManagerForImport(m_Engine, import), 0);
    EXPECT_EQ(TQCReleaseSnapshotManagerForImport(m_Engine, nullptr), 0);
    // Released, the other file opens again (its exclusive lock is gone).
    ASSERT_EQ(TQCLoadSessionForImport(m_Engine, &import, path.c_str()), 0);
    EXPECT_EQ(TQCReleaseSnapshotManagerForImport(m_Engine, import), 0);
}

// The failure comes after the name has been matched, so the import must read the content before it
// inserts anything. No empty or partial snapshot may stay behind, and the session must not turn
// dirty.
TEST_F(SessionImportsTest, ASnapshotWhoseContentCannotBeReadInsertsNothing)
{
    ASSERT_NE(ChainRack(100), nullptr);
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 0, "Intro", "", false), 0);
    const std::string path = WriteDatabase("damaged.tqdb", StoredRacks(), {StoredSnapshot(0)});
    // The name is found, the snapshot's plug-in states cannot be read.
    std::string message;
    // The view takes the table's name but offers its id column alone, so a query for any other
    // column fails while the other tables stay readable.
    ASSERT_TRUE(Sql(path,
                    "ALTER TABLE snapshot_plugin RENAME TO snapshot_plugin_gone;"
                    "CREATE VIEW snapshot_plugin AS SELECT id FROM snapshot_plugin_gone;",
                    &message))
        << message;
    int occupied = -1;
    ASSERT_EQ(TQCGetNumOfOccupiedSnapshots(m_Engine, &occupied), 0);
    ASSERT_EQ(TQCSetSessionDirty(m_Engine, false), 0);
    void* import = nullptr;
    ASSERT_EQ(TQCLoadSessionForImport(m_Engine, &import, path.c_str()), 0);
    ASSERT_NE(import, nullptr);
    tq_session::SnapShotData content;
    // The import handle is itself a snapshot manager, so the content can be asked for directly.
    // This shows that the damage works before the import is tried.
    EXPECT_NE(static_cast<ZCSnapshotManager*>(import)->GetSnapshot(content, 0), 0);
    EXPECT_EQ(TQCImportSnapshot(m_Engine, import, "Intro", 5), 1);
    EXPECT_TRUE(m_Core->SnapshotManager()->IsSnapshotEmpty(5));
    int now = -1;
    ASSERT_EQ(TQCGetNumOfOccupiedSnapshots(m_Engine, &now), 0);
    EXPECT_EQ(now, occupied);
    // The flag starts as true, so the false expected below has to come from the call.
    bool dirty = true;
    ASSERT_EQ(TQCIsSessionDirty(m_Engine, &dirty), 0);
    EXPECT_FALSE(dirty);
    EXPECT_EQ(TQCReleaseSnapshotManagerForImport(m_Engine, import), 0);
}

TEST_F(SessionImportsTest, SnapshotImportAsksForSnapshotsAndMatchingRacks)
{
    ASSERT_NE(ChainRack(100), nullptr);
    ASSERT_NE(ChainRack(300, 1), nullptr);
    Settle();
    ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 0, "Intro", "", false), 0);
    const tq_session::SnapShotData intro = StoredSnapshot(0);
    const tq_session::VecZSTQChainer stored = StoredRacks();
    ASSERT_EQ(stored.size(), 2u);
    // Each variant differs from the stored racks in one respect. This one adds a copy of rack 0
    // under number 2, so the racks both sides have still agree.
    tq_session::VecZSTQChainer three = stored;
    three.push_back(stored[0]);
    three.back().m_number = 2;
    tq_session::VecZSTQChainer otherPlugIn = stored;
    otherPlugIn[1].m_plugs[1].m_plugin_id = "TCMP";
    tq_session::VecZSTQChainer otherMode = stored;
    otherMode[0].m_mode = tq_session::eRackMode_1;
    tq_session::VecZSTQChainer renumbered = stored;
    // The number of racks stays at two. What is missing is a rack 1 to compare with, so equal
    // counts are not enough for a match.
    renumbered[1].m_number = 5;
    struct Case
    {
        const char* name;
        tq_session::VecZSTQChainer racks;
        bool snapshots;
        int answer;
    } cases[] = {
        {"the same racks", stored, true, 0},   {"no snapshots", stored, false, 34},
        {"three racks", three, true, 35},      {"another plug-in", otherPlugIn, true, 35},
        {"another mode", otherMode, true, 35}, {"no record of rack 1", renumbered, true, 35},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case writes a file of its own, case0.tqdb onwards, so no case meets the contents
        // of an earlier one.
        const std::string path = WriteDatabase("case" + std::to_string(n++) + ".tqdb", c.racks,
                                               c.snapshots ? std::vector<tq_session::SnapShotData>{intro}
                                                           : std::vector<tq_session::SnapShotData>{});
        void* import = nullptr;
        ASSERT_EQ(TQCLoadSessionForImport(m_Engine, &import, path.c_str()), 0);
        ASSERT_NE(import, nullptr);
        EXPECT_EQ(TQCCanImportSnapshotFromSession(m_Engine, import), c.answer);
        // The racks do match in the case without snapshots: 34 is a separate answer, and 35 alone
        // stands for racks that differ.
        EXPECT_EQ(m_Core->IsConfigurationMatching(static_cast<ZCSnapshotManager*>(import)), c.answer != 35);
        EXPECT_EQ(TQCReleaseSnapshotManagerForImport(m_Engine, import), 0);
    }
    EXPECT_EQ(TQCCanImportSnapshotFromSession(m_Engine, nullptr), 3);
    EXPECT_EQ(TQCCanImportSnapshotFromSession(nullptr, nullptr), 3);
}
