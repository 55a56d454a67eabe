// The session operations' edge cases as one table, the schema check on database files of each
// format (made here from a saved session with SQL), the stored groups, the automixer hook of the
// load, and the session-file test on every kind of file.
#include "tests/engine/core/core/TQSessionFixture.h"

#include "engine/core/core/ZCTrelliqCore.h"

using namespace tq_session_test;

namespace
{

// Drives saving, clearing and loading of sessions through the exported functions, then checks the
// result codes, the calls the scripted GUI recorded and the bytes of the files on disk. The usual
// path is to fill the working session, save it under the test folder, clear, sometimes alter the
// saved file with SQL on a separate connection, and load it back. The GUI records pile up across
// calls, so ForgetCalls has to come right before the step being measured. Clearing closes the
// session, so a test that goes on without a load must first create a new one.
class SessionEdgesTest : public SessionTest
{
protected:
    // Reaches what these tests check or set directly on the core: the session object, the hot
    // snapshot assignments and the automixer hook.
    ZCTrelliqCore& Core() { return *m_Core; }

    // Asks the engine's own session object instead of opening the file a second time. The -1
    // starts match no expected version, so an output left unwritten fails the comparison.
    std::pair<int, int> WorkingVersion()
    {
        int major = -1, minor = -1;
        Core().Session()->i_get_file_format_version(major, minor);
        return {major, minor};
    }
};

TEST_F(SessionEdgesTest, EdgeCases)
{
    struct Case
    {
        const char* name;
        std::function<void()> run;
    };
    // The cases capture these paths by reference and run inside this function, so both outlive
    // them. A case that loads the stored file saves it first and does not rely on an earlier case.
    const std::string missing = m_Folder / "Nowhere.tqdb";
    const std::string stored = m_Folder / "Stored.tqdb";
    const Case cases[] = {
        {"a missing path gives 54 and leaves the working file as it was",
         [&]
         {
             OneRack();
             ASSERT_EQ(Clear(), 0);
             // Read after the clear, because closing the session can fold its log into the file;
             // the comparison then covers the failed load alone.
             const std::string bytes = Bytes(WorkingFile());
             EXPECT_EQ(Load(missing), 54);
             EXPECT_EQ(Bytes(WorkingFile()), bytes);
             EXPECT_TRUE(loaded.empty());
         }},
        {"the recovery flag loads the working file as it is",
         [&]
         {
             OneRack("Kept");
             ASSERT_EQ(Clear(), 0); // the rows stay: clearing writes nothing
             ForgetCalls();
             // The path does not exist, yet the result is 0 and not 54: with the recovery flag the
             // rack comes from the working file.
             EXPECT_EQ(Load(missing, true), 0);
             ASSERT_EQ(loaded.size(), 1u);
             EXPECT_EQ(std::string(loaded[0].name), "Kept");
             EXPECT_EQ(Racks().size(), 1u);
         }},
        {"skipping the snapshot state leaves the hot snapshots unset and recalls nothing",
         [&]
         {
             OneRack();
             ASSERT_EQ(TQCAddNewSnapshot(m_Engine, 0, "One", "", false), 0);
             // A hot assignment and a recalled snapshot are in place before the save, so the -1
             // values after the load are the skip flag's doing and not those of a session that had
             // neither.
             ASSERT_EQ(TQCSetHotSnapshot(m_Engine, 2, 0), 0);
             ASSERT_EQ(TQCRecallSnapshot(m_Engine, 0), 0);
             ASSERT_EQ(Save(stored), 0);
             ASSERT_EQ(Clear(), 0);
             EXPECT_EQ(Load(stored, false, true), 0);
             // Starts at 0, the number of the snapshot recalled above, so the check for -1 also
             // fails if the call writes nothing.
             int current = 0;
             for (int hot = 0; hot < 8; ++hot)
                 EXPECT_EQ(Core().HotSnapshotAssignment(hot), -1) << hot;
             EXPECT_EQ(TQCGetCurrentSnapshot(m_Engine, &current, nullptr), 0);
             EXPECT_EQ(current, -1);
         }},
        {"a session without racks raises no rack notification and stays clean",
         [&]
         {
             ASSERT_EQ(Save(stored), 0);
             ASSERT_EQ(Clear(), 0);
             ForgetCalls();
             EXPECT_EQ(Load(stored), 0);
             EXPECT_TRUE(loaded.empty());
             EXPECT_EQ(m_GUI.Count(1), 0u);
             // Starts as true so that only a written false passes.
             bool dirty = true;
             TQCIsSessionDirty(m_Engine, &dirty);
             EXPECT_FALSE(dirty);
             // After a normal load the recovery text names the file loaded from, not the working
             // file.
             EXPECT_EQ(RecoveryText(), stored);
         }},
        {"format 2 is refused, logged and writes nothing",
         [&]
         {
             // The preferences are read first and written back whole, so only the verbose flag
             // changes. It is turned on because the refusal is looked for in the log.
             ZCTQ_APPLICATION_PREFERENCES prefs;
             ASSERT_EQ(TQCGetApplicationPrefs(m_Engine, &prefs), 0);
             prefs.VerboseLog = true;
             ASSERT_EQ(TQCSetApplicationPrefs(m_Engine, &prefs, true), 0);
             const std::string other = m_Folder / "Other.tqxx";
             EXPECT_EQ(
                 TQCSaveSession(m_Engine, other.c_str(), true, ZCTQ_SESSION_FILE_FORMAT(2), false, false), 1);
             EXPECT_FALSE(std::filesystem::exists(other));
             prefs.VerboseLog = false;
             ASSERT_EQ(TQCSetApplicationPrefs(m_Engine, &prefs, true), 0); // the log file is closed
             std::string log;
             // Every file in the folder is joined into one text, so the check does not depend on
             // the log's name.
             for (const auto& entry : std::filesystem::directory_iterator(m_Folder / "desktop"))
                 log += tq_test::ReadFile(entry.path().string());
             EXPECT_NE(log.find("Unknown Session File format."), std::string::npos);
         }},
        {"an empty recovery file gives 54 and an empty text",
         [&]
         {
             tq_test::WriteFile(Config("TrelliqRecoveryFile_native"), "");
             // The old text shows that the buffer is emptied even though the call fails. The size
             // passed is 63 for 64 bytes, which leaves room for the terminator.
             char text[64] = "stale";
             EXPECT_EQ(TQCGetRecoveryFile(m_Engine, text, 63), 54);
             EXPECT_STREQ(text, "");
         }},
        {"setting the session dirty twice notifies once",
         [&]
         {
             // Starting from clean makes the first true a change and the second none. Whatever
             // this call notifies is forgotten before the count begins.
             ASSERT_EQ(TQCSetSessionDirty(m_Engine, false), 0);
             ForgetCalls();
             ASSERT_EQ(TQCSetSessionDirty(m_Engine, true), 0);
             ASSERT_EQ(TQCSetSessionDirty(m_Engine, true), 0);
             EXPECT_EQ(m_GUI.Count(8), 1u);
         }},
        {"clearing an empty session closes it and clears the flags",
         [&]
         {
             ASSERT_EQ(TQCSetSessionDirty(m_Engine, true), 0);
             ForgetCalls();
             EXPECT_EQ(Clear(), 0);
             EXPECT_TRUE(released.empty());
             EXPECT_FALSE(Core().Session()->i_is_open());
             EXPECT_FALSE(Core().IsSessionDirty());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh working session without racks.
        Clear();
        // Needed after the clear, which leaves the session closed. The ForgetCalls that follows
        // drops the rack releases the clear may have recorded.
        ASSERT_EQ(TQCCreateNewSession(m_Engine, false, true), 0);
        ForgetCalls();
        c.run();
    }
}

TEST_F(SessionEdgesTest, OlderSchemasAreUpgradedNewerMinorsAcceptedAndAnotherMajorRefused)
{
    OneRack("Versioned");
    const std::string base = m_Folder / "Base.tqdb";
    ASSERT_EQ(Save(base), 0);
    // Removes the tables a 1.0 file lacks. There is no IF EXISTS here, so a saved file without
    // these tables makes the SQL fail and the test stop with SQLite's message.
    const char* drop11 =
        "DROP TABLE tamsel; DROP TABLE tamsel_plugin_preset; DROP TABLE snapshot_tamsel_plugin;";
    // Removes the indexes that 1.0 and 1.1 files lack.
    std::string drop12;
    for (const char* index :
         {"plugin_preset_hash", "snapshot_plugin_key", "snapshot_plugin_plug", "snapshot_number",
          "plug_rack_slot", "rack_number", "connection_channel_connection", "device_mac",
          "device_iobox_channel_count_device", "tamsel_plugin_preset_hash", "snapshot_tamsel_plugin_key"})
        drop12 += std::string("DROP INDEX IF EXISTS ") + index + ";";
    struct Fixture
    {
        const char* name;
        std::string sql;
        int loadResult;
        std::pair<int, int> after; // the working file's format after the load
    };
    // Minors 0 and 1 end as 1.2 in the working file, a newer minor such as 1.3 keeps its number,
    // and major 2 makes the load return 1. The version after the load is compared only for
    // accepted files.
    const Fixture fixtures[] = {
        {"1.0", drop12 + drop11 + "UPDATE info SET format_version_minor = 0;", 0, {1, 2}},
        {"1.1", drop12 + "UPDATE info SET format_version_minor = 1;", 0, {1, 2}},
        {"1.3", "UPDATE info SET format_version_minor = 3;", 0, {1, 3}},
        {"2.0", "UPDATE info SET format_version_major = 2, format_version_minor = 0;", 1, {1, 2}},
    };
    for (const Fixture& f : fixtures)
    {
        SCOPED_TRACE(f.name);
        const std::string path = m_Folder / (std::string("Format_") + f.name + ".tqdb");
        std::filesystem::copy_file(base, path, std::filesystem::copy_options::overwrite_existing);
        std::string message;
        ASSERT_TRUE(Sql(path, f.sql, &message)) << message;
        // Taken after the SQL, so a later difference could only come from the validity test or the
        // load.
        const std::string source = Bytes(path);
        int major = 0, minor = 0;
        // The validity test answers 1 for 2.0 as well: it recognises the file and reports its
        // version, while refusing the major is left to the load.
        EXPECT_EQ(TQCIsValidSessionFile(m_Engine, path.c_str(), &major, &minor), 1);
        EXPECT_EQ(std::to_string(major) + "." + std::to_string(minor), f.name);
        // A refused file leaves the racks as they were; the others replace them.
        ASSERT_EQ(Clear(), 0);
        if (f.loadResult != 0)
        {
            // The clear closed the session, so the rack that must survive the refusal needs a new
            // one. OneRack also runs the idle passes that finish deferred writes, so the bytes
            // read next are settled.
            ASSERT_EQ(TQCCreateNewSession(m_Engine, false, true), 0);
            OneRack("Untouched");
        }
        const std::string working = Bytes(WorkingFile());
        ForgetCalls();
        EXPECT_EQ(Load(path), f.loadResult);
        EXPECT_EQ(Bytes(path), source); // the file loaded from is never upgraded itself
        if (f.loadResult == 0)
        {
            ASSERT_EQ(loaded.size(), 1u);
            EXPECT_EQ(std::string(loaded[0].name), "Versioned");
            EXPECT_EQ(WorkingVersion(), f.after);
        }
        else
        {
            EXPECT_TRUE(loaded.empty());
            ASSERT_EQ(Racks().size(), 1u);
            ZCTQ_RACK_INFO info;
            TQCGetRackInfo(Racks()[0], &info);
            EXPECT_STREQ(info.name, "Untouched");
            EXPECT_EQ(Bytes(WorkingFile()), working);
        }
        Clear();
        ASSERT_EQ(TQCCreateNewSession(m_Engine, false, true), 0);
    }
}

TEST_F(SessionEdgesTest, StoredGroupsOutsideTheTableAreIgnored)
{
    ASSERT_EQ(TQCSetGroupName(m_Engine, 4, "Delays"), 0);
    const std::string path = m_Folder / "Groups.tqdb";
    ASSERT_EQ(Save(path), 0);
    std::string message;
    // The rows go straight into the file. The backticks are needed because group is an SQL
    // keyword.
    ASSERT_TRUE(Sql(path,
                    "INSERT INTO `group` (number, name, latency_type, latency_value_unit, latency_value_x10) "
                    "VALUES (17, 'Seventeen', 2, 1, 50), (-1, 'Minus', 2, 1, 50);",
                    &message))
        << message;
    ASSERT_EQ(Clear(), 0);
    ZCTQ_GROUP_INFO group;
    ASSERT_EQ(TQCGetGroupInfo(m_Engine, 4, &group), 0);
    EXPECT_STRNE(group.name, "Delays"); // the clear reset the groups
    ASSERT_EQ(Load(path), 0);
    ASSERT_EQ(TQCGetGroupInfo(m_Engine, 4, &group), 0);
    EXPECT_STREQ(group.name, "Delays");
    // Starts at -1 because the query accepts that number too, so the stored row -1 would show up
    // here if it were taken over.
    for (int number = -1; number < 16; ++number)
    {
        ASSERT_EQ(TQCGetGroupInfo(m_Engine, number, &group), 0);
        EXPECT_STRNE(group.name, "Seventeen");
        EXPECT_STRNE(group.name, "Minus");
    }
}

TEST_F(SessionEdgesTest, TheLoadRestoresTheAutomixerThroughItsHookAfterTheRacks)
{
    OneRack();
    const std::string path = m_Folder / "Automixer.tqdb";
    ASSERT_EQ(Save(path), 0);
    ASSERT_EQ(Clear(), 0);
    std::vector<std::string> order;
    // Returns false after noting the call, so the fixture's own answer still creates the rack.
    extra = [&](int reason, void*, unsigned&)
    {
        if (reason == 1)
            order.push_back("rack");
        return false;
    };
    // The expected order "rack", "shown" proves two things: the hook runs after the rack
    // notification, and an ordinary load passes false for hidden.
    Core().m_RestoreAutomixerFromDB = [&](bool hidden)
    {
        order.push_back(hidden ? "hidden" : "shown");
        return zxZefraV9_7::ZTErr(0);
    };
    EXPECT_EQ(Load(path), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"rack", "shown"}));
    // Its failure is the load's.
    ASSERT_EQ(Clear(), 0);
    // The hook's error -1 reaches the caller as result 1.
    Core().m_RestoreAutomixerFromDB = [](bool) { return zxZefraV9_7::ZTErr(-1); };
    EXPECT_EQ(Load(path), 1);
    Core().m_RestoreAutomixerFromDB = nullptr;
    // Without the hook the load does not miss it.
    ASSERT_EQ(Clear(), 0);
    EXPECT_EQ(Load(path), 0);
}

TEST_F(SessionEdgesTest, TheSessionFileTestTellsEveryKindOfFile)
{
    OneRack();
    const std::string db = m_Folder / "Valid.tqdb";
    const std::string xml = m_Folder / "Valid.tqxs";
    ASSERT_EQ(Save(db), 0);
    ASSERT_EQ(Save(xml, ZCTQ_SESSION_FILE_FORMAT_XML), 0);
    // Computed from the index, so the bytes are the same on each run. Byte 0 is 0, whereas an
    // SQLite file starts with "S", so this cannot pass for a database.
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    tq_test::WriteFile(m_Folder / "Noise.tqdb", noise);
    struct Row
    {
        std::string path;
        int answer;
    };
    const Row rows[] = {{xml, 1}, {db, 1}, {m_Folder / "Noise.tqdb", 0}, {m_Folder / "Missing.tqdb", 0}};
    for (const Row& row : rows)
    {
        int major = -7, minor = -7;
        EXPECT_EQ(TQCIsValidSessionFile(m_Engine, row.path.c_str(), &major, &minor), row.answer) << row.path;
    }
    // Opening a missing path with SQLite's default flags would create the file; the test for
    // validity must not leave one behind.
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "Missing.tqdb"));
    EXPECT_EQ(TQCIsValidSessionFile(m_Engine, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(TQCIsValidSessionFile(nullptr, db.c_str(), nullptr, nullptr), 0);
}

TEST_F(SessionEdgesTest, TheSessionFunctionsCheckTheirArguments)
{
    // Non-null, aligned memory that was never an engine: the functions must answer 3 for it just
    // as for null, so a null check alone is not enough.
    alignas(16) static char wrong[4096] = {0};
    const std::string path = m_Folder / "Any.tqdb";
    for (void* handle : {static_cast<void*>(nullptr), static_cast<void*>(wrong)})
    {
        EXPECT_EQ(TQCLoadSession(handle, path.c_str(), false, false, false, false, false, false), 3);
        EXPECT_EQ(TQCSaveSession(handle, path.c_str(), true, ZCTQ_SESSION_FILE_FORMAT_DATABASE, false, false),
                  3);
        EXPECT_EQ(TQCClearSession(handle, false), 3);
    }
    // With a valid engine a null path gives 1, distinct from the 3 for a bad handle and the 54 for
    // a missing file.
    EXPECT_EQ(TQCLoadSession(m_Engine, nullptr, false, false, false, false, false, false), 1);
    EXPECT_EQ(TQCSaveSession(m_Engine, nullptr, true, ZCTQ_SESSION_FILE_FORMAT_DATABASE, false, false), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SessionEdgesTest, ClearingAndLoadingForgetTheUndoHistory)
{
    OneRack();
    const std::string path = m_Folder / "Undo.tqdb";
    ASSERT_EQ(Save(path), 0);
    char undo[256], redo[256];
    bool canUndo = false, canRedo = false;
    ASSERT_EQ(TQCGetUndoInfo(m_Engine, undo, redo, &canUndo, &canRedo), 0);
    // Creating and filling the rack left undo steps, and the save did not drop them, so the false
    // after the clear is the clear's work.
    EXPECT_TRUE(canUndo);
    ASSERT_EQ(Clear(), 0);
    ASSERT_EQ(TQCGetUndoInfo(m_Engine, undo, redo, &canUndo, &canRedo), 0);
    EXPECT_FALSE(canUndo);
    ASSERT_EQ(Load(path), 0);
    ASSERT_EQ(TQCGetUndoInfo(m_Engine, undo, redo, &canUndo, &canRedo), 0);
    // The load rebuilds the rack through the GUI's answer, which calls the same rack functions a
    // user action would; none of that may remain as an undo step.
    EXPECT_FALSE(canUndo);
    EXPECT_FALSE(canRedo);
}

} // namespace
