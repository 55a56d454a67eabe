// Starting and stopping the engine through TQCInit and TQCRelease on fresh user folders: what the
// first start creates, what the release writes and removes, what a second start reads back, and
// how a start fails.
#include "TQEngineFixture.h"

#include "engine/core/core/ZCTrelliqCore.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "session/api/TQSession.h"

#include <sys/stat.h>

#include <fstream>
#include <memory>

using namespace tq_engine_test;
using namespace zxZefraV9_7;

namespace
{

// The children's names of an XML file's root, in document order, and the root's name.
std::vector<std::string> ChildNames(const std::string& path, std::string* rootName = nullptr,
                                    std::map<std::string, std::string>* texts = nullptr)
{
    // The builder is constructed on root and the parse fills that element, so root has to be
    // declared first and stay alive as long as the builder is used.
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    const std::string text = tq_test::ReadFile(path);
    // This is an EXPECT because gtest's ASSERT macros return without a value and so cannot stand
    // in a function that returns one. After a failed parse the caller still gets whatever names
    // root holds.
    EXPECT_EQ(builder.BuildFromSingleBuffer(text.data(), text.size()), 0) << path;
    if (rootName != nullptr)
        *rootName = root.GetName().c_str();
    std::vector<std::string> names;
    for (const XML::CXMLElement* child : root.GetSubElements())
    {
        names.push_back(child->GetName().c_str());
        // With repeated child names the map keeps the last text, while names lists each
        // occurrence.
        if (texts != nullptr)
            (*texts)[child->GetName().c_str()] = child->GetText();
    }
    return names;
}

std::unique_ptr<tq_session::TQSession> OpenSession(const std::string& path)
{
    std::unique_ptr<tq_session::TQSession> session(tq_session::TQSession::create());
    // No update schemas are supplied with the open. A failed open is recorded but the session is
    // still returned, so the callers assert on their first read.
    EXPECT_TRUE(session->i_open(path.c_str(), tq_session::MapTQDBUpdateSchemas()).ok());
    return session;
}

// Compared as a whole vector, so a key that is added, dropped, renamed or moved in the written
// file fails the tests that use it. ChildNames looks at the root's direct children, so whatever is
// nested below ZPAPIs does not belong here.
const std::vector<std::string> kPreferenceKeyOrder = {"DeviceName",
                                                      "SamplingRate",
                                                      "BufferSize",
                                                      "LeftMonitor",
                                                      "RightMonitor",
                                                      "LoadLastSession",
                                                      "LastLoadedSessionFile",
                                                      "ShowConfChangeAlert",
                                                      "RecallFirstSnapShot",
                                                      "VerboseLog",
                                                      "LastOperationMode",
                                                      "LastAppViewMode",
                                                      "LastSnapshotPaneState",
                                                      "LastXPosition",
                                                      "LastYPosition",
                                                      "LastSizeWidth",
                                                      "LastSizeHeight",
                                                      "LastSizeMaximized",
                                                      "LastRacksViewMode",
                                                      "LastDisplayResolutionX",
                                                      "LastDisplayResolutionY",
                                                      "NumOfMidiActivePortsToUse",
                                                      "NumOfMidiActiveOutPortsToUse",
                                                      "MidiChannelForSnapshotRecall",
                                                      "MidiUtilizeBSForSnapRecall",
                                                      "MidiCtrlMsgForSnapshotGroupNo_0",
                                                      "MidiCtrlMsgForSnapshotGroupNo_1",
                                                      "MidiCtrlMsgForSnapshotGroupNo_2",
                                                      "MidiCtrlMsgForSnapshotGroupNo_3",
                                                      "MidiCtrlMsgForSnapshotGroupNo_4",
                                                      "MidiCtrlMsgForSnapshotGroupNo_5",
                                                      "MidiCtrlMsgForSnapshotGroupNo_6",
                                                      "MidiPickupMode",
                                                      "RemoteControlConfigFile",
                                                      "ShowControllerStrip",
                                                      "ControllerStripX",
                                                      "ControllerStripY",
                                                      "EscapeFullScreenX",
                                                      "EscapeFullScreenY",
                                                      "FullScreenMode",
                                                      "RecoveryType",
                                                      "OpenHotPluginPanel",
                                                      "HotPluginPanelOrientation",
                                                      "HotPluginPanelX",
                                                      "HotPluginPanelY",
                                                      "ZPAPIs"};

} // namespace

TEST_F(EngineTest, FirstStartReleaseAndSecondStart)
{
    ASSERT_EQ(Start(MakeApp()), 0);
    ASSERT_NE(m_Engine, nullptr);
    // False because the fresh folder had no preferences to read; the second start below expects
    // true.
    EXPECT_FALSE(m_PrefsRead);
    EXPECT_STREQ(m_Version, "0.1.0.0 native");

    // The working file (its rows are read after the release: the engine holds it exclusively).
    EXPECT_TRUE(std::filesystem::exists(WorkingFile()));
    // The recovery file names it, mode 0644.
    const std::string recovery = Config("TrelliqRecoveryFile_native");
    // The whole content is compared, so a trailing newline or a second line in the recovery file
    // would fail here.
    EXPECT_EQ(tq_test::ReadFile(recovery), WorkingFile());
    struct stat info;
    ASSERT_EQ(::stat(recovery.c_str(), &info), 0);
    // st_mode also carries the file type, so the mask keeps just the nine permission bits before
    // the comparison.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    char buffer[512];
    EXPECT_EQ(TQCGetRecoveryFile(m_Engine, buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer), WorkingFile());
    // The default mapping file: three elements, the version cut before its first blank.
    std::string root;
    std::map<std::string, std::string> texts;
    EXPECT_EQ(ChildNames(Config("DefaultRemoteControlConfig.tqrc"), &root, &texts),
              (std::vector<std::string>{"FileVersion", "TrelliqVersion", "Commands"}));
    EXPECT_EQ(root, "TrelliqRemoteControl");
    // Indexing a map with a key it lacks inserts an empty string, so a missing element shows up
    // here as a failed comparison and not as an exception.
    EXPECT_EQ(texts["FileVersion"], "1.0.0.0");
    EXPECT_EQ(texts["TrelliqVersion"], "0.1.0.0");
    ZCTQ_APPLICATION_PREFERENCES prefs;
    ASSERT_EQ(TQCGetApplicationPrefs(m_Engine, &prefs), 0);
    // The first start also points the preferences at the mapping file it has just created.
    EXPECT_EQ(std::string(prefs.RemoteControl.RemoteControlConfigFile),
              Config("DefaultRemoteControlConfig.tqrc"));

    // The RPC link listens on its socket.
    struct stat socketInfo;
    ASSERT_EQ(::stat((m_Folder / "rpc/com.zefra.LibToTrelilqPipe").c_str(), &socketInfo), 0);
    EXPECT_TRUE(S_ISSOCK(socketInfo.st_mode));

    // The idle pass runs inside one session batch: a batch the GUI left open is still open after it.
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    EXPECT_EQ(TQCBeginBatchDBOperation(m_Engine), 0);
    // The pass above ran with no batch opened by the caller; this one runs inside such a batch,
    // and the commit that follows closes it.
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    EXPECT_EQ(TQCCommitBatchDBOperation(m_Engine), 0);

    // Set before the release so that the preferences written by Stop carry a mode other than 0,
    // which the second start then reads back as LastOperationMode.
    EXPECT_EQ(TQCSetOperationMode(m_Engine, 1), 0);
    EXPECT_EQ(Stop(), 0);
    // The preferences file in its key order; the recovery file gone.
    EXPECT_EQ(ChildNames(Config("Trelliq.preferences"), &root), kPreferenceKeyOrder);
    // root held "TrelliqRemoteControl" until the ChildNames call above overwrote it, so this check
    // has to come after that call.
    EXPECT_EQ(root, "Preferences");
    EXPECT_FALSE(std::filesystem::exists(recovery));
    // The working file holds its 17 group rows.
    {
        // The block destroys this session before the next Start, because the engine needs the
        // working file to itself.
        auto session = OpenSession(WorkingFile());
        tq_session::VecGroupInfo groups;
        ASSERT_TRUE(session->i_get_groups(groups).ok());
        // An ASSERT, since the lines below index up to groups[16], which needs all 17 rows.
        // Numbers count from 0 while the names count from 01, so the last row is number 16.
        ASSERT_EQ(groups.size(), 17u);
        EXPECT_EQ(groups[0].m_name, "Group 01");
        EXPECT_EQ(groups[16].m_number, 16);
        EXPECT_EQ(groups[16].m_name, "All");
    }

    // The second start reads them back and stores the info row.
    ASSERT_EQ(Start(m_App), 0);
    EXPECT_TRUE(m_PrefsRead);
    ASSERT_EQ(TQCGetApplicationPrefs(m_Engine, &prefs), 0);
    EXPECT_EQ(prefs.LastOperationMode, 1);
    // Starting at -1 shows that the call really wrote the 0 expected below; a variable starting at
    // 0 would pass even if it were left untouched.
    int mode = -1;
    EXPECT_EQ(TQCGetOperationMode(m_Engine, &mode), 0);
    EXPECT_EQ(mode, 0); // the engine does not apply the stored mode; the GUI does
    EXPECT_EQ(Stop(), 0);
    {
        auto session = OpenSession(WorkingFile());
        tq_session::InfoData data;
        ASSERT_TRUE(session->i_get_info(data).ok());
        EXPECT_EQ(data.m_application, "Trelliq Native");
        EXPECT_EQ(data.m_network_buffer_size, 40);
        EXPECT_EQ(data.m_driver_buffer_size, 256);
        // The start applied the default audio parameters to the first device (the loopback device).
        EXPECT_EQ(data.m_sampling_rate, 44100);
        EXPECT_EQ(data.m_buffer_size, 1024);
        EXPECT_DOUBLE_EQ(data.m_speed_of_sound, 343.0);
    }
}

TEST_F(EngineTest, ReleasedCoreLibraryIsLoggedOnlyWithVerboseLog)
{
    const std::string app = MakeApp();
    for (bool verbose : {false, true})
    {
        std::error_code ec;
        // Each round begins with an empty desktop folder, so text logged in one round cannot be
        // found in the other. The error_code overload reports a failure through ec instead of
        // throwing.
        std::filesystem::remove_all(m_Folder / "desktop", ec);
        tq_test::MakeFolders(m_Folder / "desktop");
        // Written anew in each round before the start, because the release of the round before has
        // written its own preferences file.
        tq_test::WriteFile(Config("Trelliq.preferences"), std::string("<Preferences><VerboseLog>") +
                                                              (verbose ? "1" : "0") +
                                                              "</VerboseLog></Preferences>");
        ASSERT_EQ(Start(app), 0);
        // The call returns 0 in both rounds, so its result does not tell whether the text was
        // logged.
        EXPECT_EQ(TQCLogString(m_Engine, 1, "from the GUI", "gui.cpp", 12), 0);
        ASSERT_EQ(Stop(), 0);
        // The files are read after Stop because the "Released core library" entry belongs to the
        // release itself.
        std::string log;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder / "desktop"))
            log += tq_test::ReadFile(entry.path().string());
        SCOPED_TRACE(verbose);
        // Comparing the search result with verbose covers both rounds in one line: the text must
        // be there when verbose is true and absent when it is false.
        EXPECT_EQ(log.find("Initializing core library") != std::string::npos, verbose);
        EXPECT_EQ(log.find("from the GUI") != std::string::npos, verbose);
        EXPECT_EQ(log.find("Released core library") != std::string::npos, verbose);
        if (!verbose)
        {
            EXPECT_TRUE(log.empty());
        }
    }
}

// TQCInit is called directly here, not through the fixture's Start, so that one argument at a time
// can be null.
TEST_F(EngineTest, InitFailures)
{
    const std::string app = MakeApp();
    bool read = false;
    char version[512];
    // A marker that is never dereferenced. It is still 0x1 after the failed calls that were given
    // its address, which shows that they do not write the handle.
    void* engine = reinterpret_cast<void*>(0x1);
    char* path = const_cast<char*>(app.c_str());
    // A null required argument: 3, and the managers initialiser stays until TQCRelease.
    EXPECT_EQ(TQCInit(nullptr, nullptr, path, &read, &RecordingGUI::Notify, &m_GUI, version, false), 3);
    EXPECT_EQ(TQCInit(&engine, nullptr, nullptr, &read, &RecordingGUI::Notify, &m_GUI, version, false), 3);
    EXPECT_EQ(TQCInit(&engine, nullptr, path, &read, nullptr, &m_GUI, version, false), 3);
    EXPECT_EQ(TQCInit(&engine, nullptr, path, &read, &RecordingGUI::Notify, nullptr, version, false), 3);
    EXPECT_EQ(engine, reinterpret_cast<void*>(0x1));
    EXPECT_EQ(TQCLogString(nullptr, 1, "x", "f", 1), 3); // the initialiser exists: the handle is checked
    // The result is 3 for the null handle, yet the call still takes the initialiser away, as the
    // changed result of the next line shows.
    EXPECT_EQ(TQCRelease(nullptr), 3);
    EXPECT_EQ(TQCLogString(nullptr, 1, "x", "f", 1), 0); // gone
    EXPECT_EQ(TQCInit(nullptr, nullptr, path, &read, &RecordingGUI::Notify, &m_GUI, version, false), 3);
    EXPECT_EQ(TQCLogString(nullptr, 1, "x", "f", 1), 3); // set again
    // Takes away the initialiser that the last failed TQCInit set again, so it is not left behind
    // when the test ends.
    EXPECT_EQ(TQCRelease(nullptr), 3);
}

TEST_F(EngineTest, InitFailsWithoutResourceContainerOrChainer)
{
    // A failed start leaves the user's preferences and recovery file as they are.
    const std::string prefs = "<Preferences><LastXPosition>12</LastXPosition></Preferences>";
    // A short file with one key makes a rewrite visible, since a normal release writes the full
    // key list. The path in the recovery file likewise differs from the working file's.
    tq_test::WriteFile(Config("Trelliq.preferences"), prefs);
    tq_test::WriteFile(Config("TrelliqRecoveryFile_native"), "/some/session.tqdb");
    AppSpec noContainer;
    noContainer.resourceContainer = false;
    EXPECT_EQ(Start(MakeApp(noContainer)), 1);
    EXPECT_EQ(m_Engine, nullptr);
    // Start left no handle, so the release is called with null to clear the managers initialiser
    // before the next start.
    TQCRelease(nullptr);

    AppSpec noChainer;
    noChainer.chainerComponents = false;
    EXPECT_EQ(Start(MakeApp(noChainer)), 1);
    EXPECT_EQ(m_Engine, nullptr);
    TQCRelease(nullptr);
    // Checked after both failed starts and both releases, so a write by any of the four calls
    // would show.
    EXPECT_EQ(tq_test::ReadFile(Config("Trelliq.preferences")), prefs);
    EXPECT_EQ(tq_test::ReadFile(Config("TrelliqRecoveryFile_native")), "/some/session.tqdb");
}

TEST_F(EngineTest, FirstStartWithoutSchemaFailsRaw)
{
    for (bool empty : {false, true})
    {
        AppSpec spec;
        // With empty false, schemaCreate is false and the script is missing. With empty true, both
        // flags are true, so the script is there but has no text.
        spec.schemaCreate = empty; // missing, or there and empty
        spec.emptySchemaCreate = empty;
        SCOPED_TRACE(empty);
        // The result is -1 here, unlike the 1 of a start without the resource container or the
        // chainer components.
        EXPECT_EQ(Start(MakeApp(spec)), -1);
        EXPECT_EQ(m_Engine, nullptr);
        EXPECT_FALSE(std::filesystem::exists(WorkingFile()));
        TQCRelease(nullptr);
    }
}

TEST_F(EngineTest, CrashedStartOpensTheWorkingFileAsItIs)
{
    const std::string app = MakeApp();
    ASSERT_EQ(Start(app), 0);
    // A null output gives 1 here, not the 3 that TQCInit returns for a null argument, and the
    // engine can still be stopped normally.
    ASSERT_EQ(TQCGetGroupInfo(m_Engine, 3, nullptr), 1);
    ASSERT_EQ(Stop(), 0);
    // Mark the working file so that a fresh one would not carry the mark.
    {
        auto session = OpenSession(WorkingFile());
        ASSERT_TRUE(session->i_new_snapshot(7, "Mark", "").ok());
    }
    // Without 'SQLR' 1000 nothing could be created: the start works on the existing file.
    AppSpec spec;
    spec.schemaCreate = false;
    // The second argument makes this the crashed start; the ordinary starts in these tests leave
    // it out.
    ASSERT_EQ(Start(MakeApp(spec), true), 0);
    ASSERT_EQ(Stop(), 0);
    auto session = OpenSession(WorkingFile());
    int snapshots = 0;
    ASSERT_TRUE(session->i_get_snapshots_Nos(snapshots).ok());
    // The one snapshot is the mark added above, so the start and the release both kept the file's
    // content.
    EXPECT_EQ(snapshots, 1);
}

TEST_F(EngineTest, MissingDeviceSettingsStillStarts)
{
    AppSpec spec;
    spec.deviceSettings = false;
    ASSERT_EQ(Start(MakeApp(spec)), 0);
    // The idle pass is run with its last argument true, where the first test passes false, and
    // must succeed without the device settings too.
    EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, true), 0);
    EXPECT_EQ(Stop(), 0);
}

TEST_F(EngineTest, DamagedPreferencesAndDebugFilesGiveDefaults)
{
    const std::string app = MakeApp();
    // The text breaks off inside the closing tag, after the value 1 is complete. VerboseLog must
    // still come out false below, so nothing is taken over from a file that fails to parse.
    tq_test::WriteFile(Config("Trelliq.preferences"), "<Preferences><VerboseLog>1</Verbose");
    tq_test::WriteFile(Config("Trelliq.debug"), "\x01\x02 not xml");
    ASSERT_EQ(Start(app), 0);
    // The file exists but could not be parsed, so the flag tells of a successful read and not of a
    // file being present.
    EXPECT_FALSE(m_PrefsRead);
    ZCTQ_APPLICATION_PREFERENCES prefs;
    ASSERT_EQ(TQCGetApplicationPrefs(m_Engine, &prefs), 0);
    EXPECT_FALSE(prefs.VerboseLog);
    // This default is true and LastXPosition's is -1, so a structure that was merely zeroed would
    // fail these two checks.
    EXPECT_TRUE(prefs.ShowConfChangeAlert);
    EXPECT_EQ(prefs.LastXPosition, -1);
    int type = 0;
    // The call takes no engine handle. It returns 54 and still writes the type: the variable goes
    // from 0 to 1.
    EXPECT_EQ(TQCGetRecoveryType(&type), 54);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(Stop(), 0);
    // The release replaced the damaged file by a whole one.
    EXPECT_EQ(ChildNames(Config("Trelliq.preferences")), kPreferenceKeyOrder);
}
