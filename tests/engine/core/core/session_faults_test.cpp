// Loads, saves and clears that must lose nothing: the working file loaded by its own path, a copy or
// an export that cannot be written, a save onto the working file, a failing automixer conversion,
// preset edits not yet written by the idle passes, a GUI that keeps a rack, racks that cannot be read,
// a rack preset that fails before one that loads, damaged or foreign files, and files that are no
// files (a named pipe) or hold nothing.
#include "tests/engine/core/core/TQSessionFixture.h"

#include "tests/engine/core/TQFileSizeLimit.h"

#include "engine/core/core/ZCTrelliqCore.h"

#include <sys/stat.h>

using namespace tq_session_test;

namespace
{

class SessionFaultsTest : public SessionTest
{
protected:
    std::string RackName(size_t i)
    {
        std::vector<void*> racks = Racks();
        if (i >= racks.size())
            return "<none>";
        ZCTQ_RACK_INFO info;
        TQCGetRackInfo(racks[i], &info);
        return info.name;
    }
};

TEST_F(SessionFaultsTest, LoadingTheWorkingFileByItsPathKeepsIt)
{
    OneRack("Working");
    ASSERT_EQ(Clear(), 0);
    ForgetCalls();
    ASSERT_EQ(Load(WorkingFile()), 0);
    EXPECT_TRUE(std::filesystem::exists(WorkingFile()));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(RackName(0), "Working");
    EXPECT_EQ(RecoveryText(), WorkingFile());
}

TEST_F(SessionFaultsTest, AnOpenLeavesTheRecoveryFileNamingTheSessionAlone)
{
    OneRack("Other");
    const std::string other = m_Folder / "Other.tqdb";
    ASSERT_EQ(Save(other), 0);
    ASSERT_EQ(Clear(), 0);
    const std::string recovery = Config("TrelliqRecoveryFile_native");
    // Whole bytes, no pending name after them; also when the file was changed while the racks loaded.
    for (const bool changedMeanwhile : {false, true})
    {
        extra = [&](int reason, void*, unsigned&)
        {
            if (reason == 1 && changedMeanwhile)
                tq_test::WriteFile(recovery, "/elsewhere.tqdb");
            return false;
        };
        ASSERT_EQ(Load(other), 0) << changedMeanwhile;
        extra = nullptr;
        EXPECT_EQ(Bytes(recovery), other) << changedMeanwhile;
        ASSERT_EQ(Clear(), 0);
    }
}

TEST_F(SessionFaultsTest, AnOpenStoresThisMachinesInstallations)
{
    OneRack("Other");
    const std::string other = m_Folder / "Other.tqdb";
    ASSERT_EQ(Save(other), 0);
    ASSERT_EQ(Clear(), 0);
    const auto rows = [](const std::string& path)
    {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            sqlite3_exec(
                db,
                "SELECT path || '|' || description || '|' || version || '|' || plugins_folder_path || '|' || "
                "selected || '|' || vendor_name FROM zpapi ORDER BY id",
                [](void* to, int, char** values, char**)
                {
                    static_cast<std::vector<std::string>*>(to)->push_back(values[0] ? values[0] : "NULL");
                    return 0;
                },
                &out, nullptr);
        sqlite3_close(db);
        return out;
    };
    const std::vector<std::string> installed = rows(other);
    ASSERT_FALSE(installed.empty());
    // The file's own list, whatever it holds, gives way to this machine's.
    for (const char* change : {"", "UPDATE zpapi SET description = 'Renamed'", "DELETE FROM zpapi",
                               "INSERT INTO zpapi (id, path, version) VALUES (77, '/elsewhere', '9.5.0.0')"})
    {
        ASSERT_TRUE(Sql(other, change)) << change;
        ASSERT_EQ(Load(other), 0) << change;
        const std::string copy = m_Folder / "Copy.tqdb";
        ASSERT_EQ(Save(copy), 0) << change;
        EXPECT_EQ(rows(copy), installed) << change;
        ASSERT_EQ(Clear(), 0);
        ASSERT_EQ(Save(other), 0);
    }
}

TEST_F(SessionFaultsTest, ACopyThatCannotBeMadeKeepsTheWorkingSession)
{
    OneRack("Previous");
    const std::string other = m_Folder / "Other.tqdb";
    ASSERT_EQ(Save(other), 0);
    ASSERT_EQ(Clear(), 0);
    const std::string bytes = Bytes(WorkingFile());
    {
        TQFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        EXPECT_NE(Load(other), 0);
    }
    EXPECT_EQ(Bytes(WorkingFile()), bytes);
    EXPECT_TRUE(Racks().empty());
    // The working session is still the previous one.
    ForgetCalls();
    ASSERT_EQ(Load(WorkingFile(), true), 0);
    EXPECT_EQ(RackName(0), "Previous");
}

TEST_F(SessionFaultsTest, ADatabaseSaveOntoTheWorkingFileIsRefused)
{
    OneRack();
    const std::string bytes = Bytes(WorkingFile());
    EXPECT_EQ(Save(WorkingFile()), 1);
    EXPECT_EQ(Save(WorkingFile(), ZCTQ_SESSION_FILE_FORMAT_XML), 1);
    // Another spelling of the same file too.
    const std::string other = m_Folder / "data/Zefra/../Zefra/Untitled_native.tqdb";
    EXPECT_EQ(Save(other), 1);
    EXPECT_TRUE(m_Core->Session()->i_is_open());
    EXPECT_EQ(Racks().size(), 1u);
}

TEST_F(SessionFaultsTest, AFailingAutomixerConversionKeepsTheOldTarget)
{
    OneRack();
    // The automixer's rack 501, made from its own table by the load, and a trigger that refuses the
    // conversion back (the engine's connection is closed while the file is changed).
    ASSERT_EQ(Clear(), 0);
    std::string message;
    ASSERT_TRUE(
        Sql(WorkingFile(),
            "UPDATE tamsel SET number = 501, name = 'Automixer', active = 1;"
            "INSERT INTO tamsel_plugin_preset (id, hash, ref_count, preset) VALUES (0, "
            "'0123456789abcdef0123456789abcdef', 1, '<Mix/>');"
            "INSERT INTO snapshot_tamsel_plugin (id, snapshot_id, bypass, mute, preset_id, setup_type_id) "
            "VALUES (0, -1, 0, 0, 0, 0);"
            "CREATE TRIGGER refuse_tamsel BEFORE UPDATE ON tamsel BEGIN SELECT RAISE(ABORT, 'refused'); END;",
            &message))
        << message;
    ASSERT_EQ(Load(WorkingFile()), 0);
    tq_session::ZSTQChainer automixer;
    ASSERT_TRUE(m_Core->Session()->i_get_tamsel_rack(automixer, -1).ok());
    ASSERT_EQ(automixer.m_number, 501);
    const std::string target = m_Folder / "Saved.tqdb";
    tq_test::WriteFile(target, "the previous save");
    EXPECT_EQ(Save(target), 1);
    EXPECT_EQ(Bytes(target), "the previous save");
    // No temporary copy stays beside it.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder.path()))
        files += entry.path().filename().string().find("Saved.tqdb") != std::string::npos ? 1 : 0;
    EXPECT_EQ(files, 1u);
    // Without the trigger the conversion runs and the save goes through.
    ASSERT_EQ(Clear(), 0);
    ASSERT_TRUE(Sql(WorkingFile(), "DROP TRIGGER refuse_tamsel;", &message)) << message;
    ASSERT_EQ(Load(WorkingFile()), 0);
    EXPECT_EQ(Save(target), 0);
    EXPECT_EQ(TQCIsValidSessionFile(m_Engine, target.c_str(), nullptr, nullptr), 1);
}

TEST_F(SessionFaultsTest, SavesThatCannotBeWrittenKeepTheOldTarget)
{
    OneRack();
    for (ZCTQ_SESSION_FILE_FORMAT format : {ZCTQ_SESSION_FILE_FORMAT_DATABASE, ZCTQ_SESSION_FILE_FORMAT_XML})
    {
        SCOPED_TRACE(int(format));
        const std::string target = m_Folder / (format == 0 ? "Full.tqdb" : "Full.tqxs");
        tq_test::WriteFile(target, "kept");
        {
            TQFileSizeLimit limit(1024);
            ASSERT_TRUE(limit.ok());
            EXPECT_EQ(Save(target, format), 1);
        }
        EXPECT_EQ(Bytes(target), "kept");
        // A folder that cannot exist: its parent is a file.
        const std::string blocked = std::string(m_Folder / "Full.tqdb") + "/sub/Show.tqdb";
        EXPECT_EQ(Save(blocked, format), 1);
    }
    EXPECT_TRUE(m_Core->Session()->i_is_open());
}

TEST_F(SessionFaultsTest, AnXMLSaveHoldsAPresetEditNotYetWritten)
{
    void* rack = OneRack();
    Run(rack, "param 0 0 250");
    Settle(2); // the deferred write waits four passes
    const std::string chain = RackTest::ChainOf(Instance(rack));
    const std::string path = m_Folder / "Edit.tqxs";
    ASSERT_EQ(Save(path, ZCTQ_SESSION_FILE_FORMAT_XML), 0);
    ASSERT_EQ(Clear(), 0);
    ASSERT_EQ(Load(path), 0);
    ASSERT_EQ(Racks().size(), 1u);
    EXPECT_EQ(RackTest::ChainOf(Instance(Racks()[0])), chain);
}

TEST_F(SessionFaultsTest, AGUIThatKeepsARackEndsTheClearWithTheModeRestored)
{
    OneRack();
    OneRack("Second");
    ASSERT_EQ(TQCSetOperationMode(m_Engine, 1), 0);
    keepRacksOn22 = true;
    ForgetCalls();
    EXPECT_EQ(Clear(), 1);
    EXPECT_EQ(released.size(), 1u);
    EXPECT_EQ(modesOn22, std::vector<int>{0});
    EXPECT_EQ(Mode(), 1);
    // Updates are unlocked again: a change reaches the database.
    EXPECT_FALSE(m_Core->Session()->i_is_lock_updates());
    keepRacksOn22 = false;
}

TEST_F(SessionFaultsTest, RacksThatCannotBeReadAreAnErrorNotAnEmptySession)
{
    OneRack();
    const std::string path = m_Folder / "NoPlugs.tqdb";
    ASSERT_EQ(Save(path), 0);
    std::string message;
    ASSERT_TRUE(Sql(path, "ALTER TABLE plug RENAME TO plug_gone;", &message)) << message;
    const std::string kept = m_Folder / "Kept.tqdb";
    ASSERT_EQ(Save(kept), 0);
    ASSERT_EQ(Clear(), 0);
    const std::string working = Bytes(WorkingFile());
    ForgetCalls();
    EXPECT_EQ(Load(path), 1);
    EXPECT_TRUE(loaded.empty());
    // The working session it replaced is back, and the recovery file names it again.
    EXPECT_EQ(Bytes(WorkingFile()), working);
    EXPECT_EQ(RecoveryText(), kept);
    EXPECT_FALSE(std::filesystem::exists(WorkingFile() + ".previous"));
}

TEST_F(SessionFaultsTest, ARackPresetThatFailsIsTheLoadsResultThoughALaterRackLoads)
{
    OneRack("First");
    OneRack("Second");
    const std::string path = m_Folder / "TwoRacks.tqdb";
    ASSERT_EQ(Save(path), 0);
    ASSERT_EQ(Clear(), 0);
    // The GUI makes both racks; the first one's chainer refuses its preset.
    std::vector<void*> made;
    extra = [&](int reason, void* data, unsigned& answer)
    {
        if (reason != 1)
            return false;
        const ZCTQ_RACK_INFO info = *static_cast<const ZCTQ_RACK_INFO*>(data);
        loaded.push_back(info);
        void* rack = CreateFromRecord(info);
        if (rack != nullptr && made.empty())
            Run(rack, "fail SetChunk -36");
        made.push_back(rack);
        answer = rack != nullptr ? unsigned(Rack(rack)->GetRackIndex()) : 9999u;
        return true;
    };
    ASSERT_EQ(TQCSetSessionDirty(m_Engine, true), 0);
    EXPECT_EQ(Load(path), 1);
    extra = nullptr;
    ASSERT_EQ(made.size(), 2u);
    ASSERT_NE(made[0], nullptr);
    Run(made[0], "fail SetChunk 0");
    EXPECT_EQ(Racks().size(), 2u);
    EXPECT_EQ(RackName(1), "Second");
    // A load that failed leaves the session marked changed.
    bool dirty = false;
    ASSERT_EQ(TQCIsSessionDirty(m_Engine, &dirty), 0);
    EXPECT_TRUE(dirty);
}

TEST_F(SessionFaultsTest, DamagedAndForeignFilesLeaveTheWorkingSessionAsItWas)
{
    OneRack("Current");
    const std::string good = m_Folder / "Good.tqxs";
    ASSERT_EQ(Save(good, ZCTQ_SESSION_FILE_FORMAT_XML), 0);
    const std::string xml = Bytes(good);
    const std::string truncated = m_Folder / "Truncated.tqxs";
    tq_test::WriteFile(truncated, xml.substr(0, xml.size() / 2));
    std::string noise(8192, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 40503u) >> 7);
    const std::string random = m_Folder / "Random.tqdb";
    tq_test::WriteFile(random, noise);
    const std::string newer = m_Folder / "Newer.tqdb";
    ASSERT_EQ(Save(newer), 0);
    ASSERT_TRUE(Sql(newer, "UPDATE info SET format_version_major = 2, format_version_minor = 0;"));
    ASSERT_EQ(Clear(), 0);
    const std::string bytes = Bytes(WorkingFile());
    for (const std::string& path : {truncated, random, newer})
    {
        SCOPED_TRACE(path);
        const std::string before = Bytes(path);
        ForgetCalls();
        EXPECT_EQ(Load(path), 1);
        EXPECT_TRUE(loaded.empty());
        EXPECT_EQ(Bytes(WorkingFile()), bytes);
        EXPECT_EQ(Bytes(path), before);
    }
    ASSERT_EQ(Load(WorkingFile(), true), 0);
    EXPECT_EQ(RackName(0), "Current");
}

} // namespace

namespace
{

// Refused while the racks of the working session are still in memory: they and the working file stay
// as they are, and nothing waits for a writer of the pipe.
TEST_F(SessionFaultsTest, PipesEmptyFilesAndOtherXMLDocumentsAreNoSessions)
{
    OneRack("Current");
    const std::string pipe = m_Folder / "Pipe.tqdb";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string empty = m_Folder / "Empty.tqxs";
    tq_test::WriteFile(empty, "");
    const std::string other = m_Folder / "Other.tqxs";
    tq_test::WriteFile(
        other, "<?xml version=\"1.0\"?>\n<Preferences><VerboseLog>false</VerboseLog></Preferences>\n");
    const std::string bytes = Bytes(WorkingFile());
    for (const std::string& path : {pipe, empty, other})
    {
        SCOPED_TRACE(path);
        int major = -7, minor = -7;
        EXPECT_EQ(TQCIsValidSessionFile(m_Engine, path.c_str(), &major, &minor), 0);
        ForgetCalls();
        EXPECT_EQ(Load(path), 1);
        EXPECT_TRUE(loaded.empty());
        EXPECT_EQ(Racks().size(), 1u);
        EXPECT_EQ(RackName(0), "Current");
        EXPECT_EQ(Bytes(WorkingFile()), bytes);
    }
}

} // namespace
