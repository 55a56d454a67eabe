// The main frame's session commands with the real engine and real session files in a temporary
// folder: opening (databases of several format versions, XML files, damaged and foreign files, the
// engine's own working file, templates), the questions before Quit, Close and New, saving (database,
// XML export, template), the window title, the recent list, and recovery of the working copy. Boxes,
// the save panel and the template chooser are answered by the dialog seam; engine failures come from
// the interposer.
#include "app/shell/TrelliqFrm.h"
#include "tests/app/support/TQWorkspaceTest.h"

#include "app/common/ZCFormatPopupEnabler.h"
#include "app/controls/CCustomButton.h"
#include "app/controls/CKillFocusInformer.h"
#include "app/dialogs/ZCSessionTemplateDlg.h"
#include "app/windows/CStatusBar.h"
#include "engineapi/TQCApi.h"
#include "tests/support/TQDialogSeam.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/progdlg.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using tq_app_test::TQTestFrame;
using tq_app_test::TQWorkspaceTest;

// These are fragments of the box texts, since Kind looks for them inside the whole text. Two boxes
// that shared a fragment would get the name of whichever stands earlier in Kind's table, so each
// has to be distinctive.
const char* const kSaveQuestion = "The session contains changes that have not yet been saved.";
const char* const kQuitQuestion = "Are you sure you want to quit Trelliq?";
const char* const kShowQuestion = "Show is ON! Are you sure you want to close the Session?";
const char* const kNewerVersion = "Your file was created by a newer Trelliq version";
const char* const kNotASession = "The file is not in a Trelliq session format.";
const char* const kLoadFailure = "Unable to Open the selected session file.";
const char* const kSaveFailure = "Unable to Save Session to file.";
const char* const kXmlWarning = "Your session may contain features that are incompatible";

// The interposer records the calls of every function a rule names; these rules never fire.
const char* const kRecordSessionCalls =
    "TQCSaveSession 100000 return 0\nTQCLoadSession 100000 return 0\n"
    "TQCCreateNewSession 100000 return 0\nTQCClearSession 100000 return 0\n"
    "TQCLogString 100000 return 0\n";

// Runs the statements on the database at the path. sqlite3_open creates a file that does not
// exist, so the same helper alters a copied session and makes a foreign database from nothing.
// False means that the open or one of the statements failed.
bool Sql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
    {
        // SQLite hands out a handle even when opening fails, and it has to be closed as well;
        // closing a null handle does nothing.
        sqlite3_close(db);
        return false;
    }
    // sqlite3_exec takes several statements separated by semicolons, as the ledger database needs,
    // and stops at the first that fails.
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Which of the known boxes a seen dialog was, by its text: one short word each.
std::string Kind(const TQDialogSeam::Seen& seen)
{
    // The first fragment found decides the word, in the order of this table. The save panel is
    // recognised by its class before any text is looked at.
    const std::pair<const char*, const char*> kinds[] = {
        {kSaveQuestion, "save?"},         {kQuitQuestion, "quit?"},
        {kShowQuestion, "show?"},         {kNewerVersion, "newer"},
        {kNotASession, "not-a-session"},  {kLoadFailure, "load-failed"},
        {kSaveFailure, "save-failed"},    {kXmlWarning, "xml?"},
        {"File not found.", "not-found"}, {"Could not find Trelliq.PDF", "no-manual"}};
    if (seen.className == "wxFileDialog")
        return "panel";
    for (const auto& kind : kinds)
        if (seen.text.find(kind.first) != std::string::npos)
            return kind.second;
    // An unknown box keeps its full text, so a comparison with the expected words fails and shows
    // in the test output which box came up.
    return "other:" + seen.text;
}

// Joins the words of the seen dialogs with one space in the order they appeared, such as "show?
// newer". No dialog at all gives an empty string, which is how the tables below write "nothing was
// asked".
std::string Kinds(const TQDialogSeam& seam)
{
    std::string out;
    for (const TQDialogSeam::Seen& seen : seam.seen())
        out += (out.empty() ? "" : " ") + Kind(seen);
    return out;
}

// Fixture for the session commands: helpers that put the engine and frame into a known state, and
// readers for what a command left behind. The engine's state is read through its API and the
// frame's through its members, so a test can tell when the two disagree.
class Sessions : public TQWorkspaceTest
{
protected:
    void SetUp() override
    {
        TQWorkspaceTest::SetUp();
        ASSERT_TRUE(m_Folder.ok());
        // The recent list starts empty: the frame reads the one earlier tests of the run left.
        while (Frame().m_FileHistory.GetCount() > 0)
            Frame().m_FileHistory.RemoveFileFromHistory(0);
    }

    // Goes through m_Frame at each call, because QuestionsBeforeClosing replaces the frame in the
    // middle of a test. A reference kept across such a row would point to the destroyed frame.
    TrelliqFrm& Frame() const { return m_Frame->Frame(); }
    std::string Path(const std::string& name) const { return m_Folder / name; }

    // A clean, untitled session in Setup mode whose snapshot 0 bears the label (none for an empty
    // label): what tells the sessions of a test apart.
    void FreshSession(const char* label)
    {
        // The mode and the remote command decide which questions the frame asks, so both are put
        // back to a local user in Setup mode before the old session is closed.
        Frame().m_bRemoteCommandActive = false;
        Frame().m_pRemoteCommandData = nullptr;
        TQCSetOperationMode(Engine(), 0);
        Frame().DoForceCloseSession(false, false, true);
        ASSERT_EQ(TQCCreateNewSession(Engine(), false, true), 0);
        if (*label != '\0')
        {
            ASSERT_EQ(TQCSetSnapshotName(Engine(), 0, label, false), 0);
        }
        // The order counts: naming snapshot 0 also makes it the current one, so it is deselected
        // afterwards, then the changed flag is cleared, and the title is refreshed last so that it
        // shows the final state of both.
        TQCClearCurrentSnapshot(Engine());
        TQCSetSessionDirty(Engine(), false);
        Frame().UpdateApplicationTitle();
    }
    // The label of the session the engine holds; empty without one.
    std::string Label() const
    {
        // Reads back the name that FreshSession put on snapshot 0. A failed call and an unoccupied
        // snapshot both give an empty string, so a session without a label and an engine without a
        // session look the same here.
        ZCTQ_SNAPSHOT_INFO info;
        std::memset(&info, 0, sizeof info);
        if (TQCGetSnapshotInfo(Engine(), 0, &info) != 0 || !info.occupied)
            return std::string();
        return info.name;
    }
    // The present session written to the path as a database, the session left as it was.
    void WriteDatabase(const std::string& path) const
    {
        // A failed ASSERT leaves this helper but not the calling test, which then goes on without
        // the file.
        ASSERT_EQ(
            TQCSaveSession(Engine(), path.c_str(), false, ZCTQ_SESSION_FILE_FORMAT_DATABASE, true, false), 0);
    }
    bool Dirty() const
    {
        // Starts as false because the result of the call is not looked at: if the engine cannot
        // tell, the session reads as unchanged.
        bool dirty = false;
        TQCIsSessionDirty(Engine(), &dirty);
        return dirty;
    }
    std::string SessionPath() const { return Frame().m_strSessionPath.utf8_string(); }
    std::string Title() const { return Frame().GetTitle().utf8_string(); }
    // The title without its snapshot part.
    std::string SessionTitle() const
    {
        // Cuts at the second " - ". In "Zefra Trelliq - Main Show* - 0012 Act 2*" the first is at
        // 13, the search resumes at 16 and finds the second at 26, which leaves "Zefra Trelliq -
        // Main Show*". Without a snapshot part the search gives npos and the whole title is
        // returned. A session name that itself contains " - " would be cut short.
        const std::string title = Title();
        const size_t second = title.find(" - ", title.find(" - ") + 3);
        return title.substr(0, second);
    }
    std::string RecentTop() const
    {
        // An empty list has no entry 0 to ask for, so it is reported as an empty string.
        return Frame().m_FileHistory.GetCount() > 0 ? Frame().m_FileHistory.GetHistoryFile(0).utf8_string()
                                                    : std::string();
    }
    // Log lines are there to read when the installed script names TQCLogString, as
    // kRecordSessionCalls does; a test that checks the log has to install that rule first.
    static std::vector<std::string> Logged() { return tq_interposer::LoggedTexts(); }
    static bool Logged(const std::string& text)
    {
        for (const std::string& line : Logged())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The rule that answers the save panel with a path and a format.
    static void AnswerPanel(TQDialogSeam& seam, const std::string& path, int format = 0,
                            std::string* folder = nullptr, std::string* name = nullptr,
                            std::string* wildcard = nullptr, std::string* title = nullptr)
    {
        // The lambda copies its captures, so the path may be a temporary, but the four output
        // pointers are copied as pointers: their strings must live until the panel has been
        // answered. A null pointer means that the caller does not want that value.
        seam.Answer("wxFileDialog", wxID_OK,
                    [=](wxDialog& dialog)
                    {
                        auto& panel = static_cast<wxFileDialog&>(dialog);
                        if (title != nullptr)
                            *title = panel.GetMessage().utf8_string();
                        if (folder != nullptr)
                            *folder = panel.GetDirectory().utf8_string();
                        if (name != nullptr)
                            *name = panel.GetFilename().utf8_string();
                        if (wildcard != nullptr)
                            *wildcard = panel.GetWildcard().utf8_string();
                        // What the frame proposed has to be read before this line, because setting
                        // the path replaces the panel's directory and file name.
                        panel.SetPath(wxString::FromUTF8(path));
                        // The index counts the filters of the wildcard: 0 is the database and 1
                        // the XML file. The template panel offers just the first.
                        panel.SetFilterIndex(format);
                    });
    }

    tq_test::TQTempFolder m_Folder{"tq_sessions"};
};

// Opening a table of real files over a titled session: what is asked or shown, whether it opened, the
// session's path afterwards and the session the engine holds.
TEST_F(Sessions, OpeningFiles)
{
    // A database written by this engine (format 1.2), and its variants.
    FreshSession("Show");
    // The label "Show" marks the content of this file and of its variants; the session that is
    // open before each row is labelled "Previous". A row can therefore tell from the label alone
    // whether the load took place.
    const std::string v12 = Path("Show 12.tqdb");
    WriteDatabase(v12);
    struct Variant
    {
        const char* name;
        const char* sql;
    };
    // Each variant is a copy in which nothing but the version numbers in the info table is
    // altered. The content stays loadable, so a refusal can come only from the version check.
    for (const Variant& v :
         {Variant{"Show 13.tqdb", "UPDATE info SET format_version_minor = 3;"},
          Variant{"Show 20.tqdb", "UPDATE info SET format_version_major = 2, format_version_minor = 0;"},
          Variant{"Show 09.tqdb", "UPDATE info SET format_version_major = 0, format_version_minor = 9;"}})
    {
        ASSERT_TRUE(tq_test::CopyFile(v12, Path(v.name), 0644));
        ASSERT_TRUE(Sql(Path(v.name), v.sql)) << v.name;
    }
    std::string random(4096, '\0');
    // A fixed formula instead of a random generator, so that each run gets the same bytes: byte 0
    // is 0 and byte 1 is 187 (2654435761 >> 13 is 324027, of which the low eight bits are kept).
    // The start therefore does not match the "SQLite format 3" header.
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = char((i * 2654435761u) >> 13);
    tq_test::WriteFile(Path("Noise.tqdb"), random);
    // 1500 bytes keep SQLite's 100-byte header, so unlike the noise this file begins as a database
    // and then ends too early.
    tq_test::WriteFile(Path("Cut.tqdb"), tq_test::ReadFile(v12).substr(0, 1500));
    // Another program's files under the session names: an SQLite database and an XML document.
    ASSERT_TRUE(Sql(Path("Ledger.tqdb"), "CREATE TABLE ledger (id INTEGER PRIMARY KEY, amount REAL);"
                                         "INSERT INTO ledger (amount) VALUES (12.5);"));
    tq_test::WriteFile(Path("Feed.tqxs"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<rss version=\"2.0\"><channel><title>News</title></channel></rss>\n");
    const std::string xml = Path("Older.tqxs");
    const std::filesystem::path fixtures =
        std::filesystem::path(tq_test::SourcePath(__FILE__)).parent_path() / "../../fixtures/session";
    ASSERT_TRUE(tq_test::CopyFile((fixtures / "full_session.tqxs").string(), xml, 0644));
    // Kept to compare with the file after the conversion. The check for content matters because
    // two failed reads would also compare as equal.
    const std::string xmlBytes = tq_test::ReadFile(xml);
    ASSERT_FALSE(xmlBytes.empty());
    FreshSession("Previous");
    const std::string previous = Path("Previous.tqdb");
    WriteDatabase(previous);

    // One file to open and everything expected afterwards. The texts in parentheses in sessionPath
    // are placeholders that the loop turns into real paths, because the temporary folder is not
    // known when the table is written.
    struct Row
    {
        const char* what;
        std::string path;
        int mode;
        const char* script; // engine answers
        const char* boxes;  // the boxes in order
        bool opened;
        const char* sessionPath; // "(previous)", "(path)" or "" (untitled)
        const char* label;       // the session the engine holds afterwards ("?": not checked)
        const char* logged;      // a log line expected, or null
        const char* alert;       // the status bar's alert afterwards (Show mode), or null
        // Zero and -1 differ: the foreign files expect 0, which shows that they are turned away
        // before the audio is touched, while rows that leave the field out are not checked.
        int connects = -1;       // the audio connects made (-1: not counted)
    };
    const Row rows[] = {
        {"a 1.2 database opens silently", v12, 0, "", "", true, "(path)", "Show", nullptr, nullptr},
        {"1.3 opens with a warning", Path("Show 13.tqdb"), 0, "", "", true, "(path)", "Show",
         "2 DB File Format Minor Version Mismatch: TQ Expected Version Major:1 and Minor:2 DB Version "
         "Major:1, Minor:3 \n",
         nullptr},
        {"2.0 is refused with the newer-version box", Path("Show 20.tqdb"), 0, "", "newer", false,
         "(previous)", "Previous", "3 Your file was created by a newer Trelliq version", nullptr},
        {"also in Show mode", Path("Show 20.tqdb"), 1, "", "show? newer", false, "(previous)", "Previous",
         nullptr, nullptr},
        {"another major below", Path("Show 09.tqdb"), 0, "", "newer", false, "(previous)", "Previous",
         nullptr, nullptr},
        {"random bytes in Setup", Path("Noise.tqdb"), 0, "", "not-a-session", false, "(previous)", "Previous",
         "3 The file is not in a Trelliq session format.", nullptr},
        {"random bytes in Show: the alert only", Path("Noise.tqdb"), 1, "", "show?", false, "(previous)",
         "Previous", nullptr, "Failed to open the selected Session file."},
        {"a truncated database", Path("Cut.tqdb"), 0, "", "not-a-session", false, "(previous)", "Previous",
         nullptr, nullptr},
        {"a missing file", Path("Gone.tqdb"), 0, "", "not-a-session", false, "(previous)", "Previous",
         nullptr, nullptr},
        {"another program's SQLite database", Path("Ledger.tqdb"), 0, "", "not-a-session", false,
         "(previous)", "Previous", "3 The file is not in a Trelliq session format.", nullptr, 0},
        {"another program's XML file", Path("Feed.tqxs"), 0, "", "not-a-session", false, "(previous)",
         "Previous", "3 The file is not in a Trelliq session format.", nullptr, 0},
        {"an older XML file is converted and untitled", xml, 0, "", "", true, "", "?", nullptr, nullptr},
        {"a failed load closes the previous session and reconnects audio", v12, 0,
         "TQCLoadSession 1 return 1\n", "load-failed", false, "", "", "1 Opened session file : ", nullptr, 1},
        {"a failed load in Show mode: no box", v12, 1, "TQCLoadSession 1 return 1\n", "show?", false, "", "",
         "1 Unable to Open the selected session file.", nullptr, 1},
        {"a load cancelled in the engine says nothing", v12, 0, "TQCLoadSession 1 return 15\n", "", false, "",
         "", nullptr, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Rows leave different sessions behind, or none, so each begins by opening the same titled
        // one again. This happens before the row's mode and script are set: in Show mode it would
        // raise a question, and an engine failure meant for the row's own load could strike here.
        ASSERT_TRUE(Frame().DoOpenSession(previous, false, false, false, false, false, true));
        ASSERT_EQ(SessionPath(), previous);
        TQCSetOperationMode(Engine(), row.mode);
        // An alert left by an earlier row would otherwise be taken for this row's.
        Frame().m_pStatusBar->RemoveAlert();
        // Installing a script starts the call counts afresh, so a rule for call 1 of
        // TQCLoadSession meets the load of this row and not the reload above. TQCConnectAudio gets
        // a rule that does not fire, so that its calls are counted.
        ASSERT_EQ(TQInterposerSetScript(
                      (std::string(row.script) + kRecordSessionCalls + "TQCConnectAudio 100000 return 0\n")
                          .c_str()),
                  0);
        // In Show mode closing the titled show is confirmed first.
        TQDialogSeam seam;
        if (row.mode == 1)
            seam.Answer("Zefra Trelliq", wxID_YES);
        // This answer is prepared for rows with and without a box, so it proves nothing by itself;
        // the comparison with row.boxes below decides whether the right boxes came.
        seam.Answer("Zefra Trelliq", wxID_OK, TQDialogSeam::Action(), 0);
        EXPECT_EQ(Frame().DoOpenSession(row.path, false, false, false, false, false, false), row.opened);
        EXPECT_EQ(Kinds(seam), row.boxes);
        // Turns the placeholder into a path: "(previous)" means that the refused file left the
        // open session alone, "(path)" that the new file took its place, and anything else that
        // the session is untitled.
        const std::string expected = std::string(row.sessionPath) == "(previous)" ? previous
                                     : std::string(row.sessionPath) == "(path)"   ? row.path
                                                                                  : std::string();
        EXPECT_EQ(SessionPath(), expected);
        if (std::string(row.label) != "?")
        {
            EXPECT_EQ(Label(), row.label);
        }
        if (row.logged != nullptr)
        {
            EXPECT_TRUE(Logged(row.logged)) << row.logged;
        }
        if (row.alert != nullptr)
        {
            EXPECT_EQ(Frame().m_pStatusBar->GetAlertText().utf8_string(), row.alert);
        }
        // The converted XML file opens as well but has no path of its own yet, so there is no
        // entry to expect at the top of the list.
        if (row.opened && !expected.empty())
        {
            EXPECT_EQ(RecentTop(), expected);
        }
        if (row.connects >= 0)
        {
            EXPECT_EQ(tq_interposer::Calls("TQCConnectAudio"), row.connects);
        }
        // Holds for each row, whether opened, refused or failed: no outcome may leave a session
        // that counts as changed, or a progress dialog that stays up and blocks the later
        // commands.
        EXPECT_FALSE(Dirty());
        EXPECT_EQ(Frame().m_pProgressDlg, nullptr);
        // Back to Setup, because opening the previous session for the next row would otherwise be
        // questioned.
        TQCSetOperationMode(Engine(), 0);
    }

    // The converted XML file: the progress dialog says so while the engine converts; untitled, its
    // path kept for Save As, and Save goes to the save panel and leaves the XML file as it was.
    struct Progress
    {
        TrelliqFrm* frame;
        std::string title, message;
    } progress{&Frame(), "", ""};
    ASSERT_EQ(TQInterposerSetScript("TQCLoadSession * delay 0\n"), 0);
    // The progress dialog exists only while the load runs, so its texts have to be read from
    // inside the engine call. The hook is a plain function pointer and cannot capture anything,
    // which is why the frame and the results travel through the context pointer.
    TQInterposerSetHook(
        [](const char* function, long, void* context)
        {
            auto* seen = static_cast<Progress*>(context);
            if (std::string(function) == "TQCLoadSession" && seen->frame->m_pProgressDlg != nullptr)
            {
                seen->title = seen->frame->m_pProgressDlg->GetTitle().utf8_string();
                seen->message = seen->frame->m_pProgressDlg->GetMessage().utf8_string();
            }
        },
        &progress);
    ASSERT_TRUE(Frame().DoOpenSession(xml, false, false, false, false, false, true));
    // The hook holds a pointer to the local variable progress and must be gone before that
    // variable is.
    TQInterposerSetHook(nullptr, nullptr);
    TQInterposerSetScript("");
    EXPECT_EQ(progress.title, "Loading Session...");
    EXPECT_EQ(progress.message, "Converting to tqdb file format...");
    EXPECT_EQ(SessionPath(), "");
    EXPECT_EQ(Frame().m_strSaveAsPath.utf8_string(), xml);
    EXPECT_EQ(SessionTitle(), "Zefra Trelliq - Untitled");
    {
        TQDialogSeam seam;
        seam.Answer("wxFileDialog", wxID_CANCEL);
        // Marked as changed so that there is something to save. The cancelled panel makes the save
        // return false, and the byte comparison below shows that the XML file was not written
        // instead.
        TQCSetSessionDirty(Engine(), true);
        EXPECT_FALSE(Frame().DoSaveSession());
        EXPECT_EQ(Kinds(seam), "panel");
    }
    EXPECT_EQ(tq_test::ReadFile(xml), xmlBytes);
    TQCSetSessionDirty(Engine(), false);
}

// The engine's working file picked by name is opened as its own recovery: nothing validated or
// copied, untitled, and its content counts as unsaved.
TEST_F(Sessions, TheWorkingFileByNameOpensAsItsRecovery)
{
    FreshSession("Unsaved");
    char working[512] = {0};
    ASSERT_EQ(TQCGetUntitledSessionFilePath(Engine(), working, sizeof working), 0);
    ASSERT_EQ(TQInterposerSetScript(kRecordSessionCalls), 0);
    TQDialogSeam seam;
    EXPECT_TRUE(Frame().DoOpenSession(working, false, false, false, false, false, true));
    EXPECT_EQ(seam.seen().size(), 0u);
    // The first flag after the path is true for this load. The template load further down expects
    // false in the same place, so this argument is what sets a recovery apart in the engine call.
    EXPECT_NE(tq_interposer::RecordText().find(std::string("start TQCLoadSession 1 - ") +
                                               tq_interposer::Arg(static_cast<const char*>(working)) +
                                               " true"),
              std::string::npos)
        << tq_interposer::RecordText();
    EXPECT_EQ(SessionPath(), "");
    EXPECT_EQ(Label(), "Unsaved");
    EXPECT_TRUE(Dirty());
    EXPECT_EQ(SessionTitle(), "Zefra Trelliq - Untitled*");
    // Another spelling of the name is another file here.
    std::string upper(working);
    // "Untitled_native" has 15 characters, and so does its replacement. The search runs from the
    // end so that the file name is changed and not a folder of the same name further up.
    upper.replace(upper.rfind("Untitled_native"), 15, "UNTITLED_NATIVE");
    int major = -1, minor = -1;
    EXPECT_EQ(Frame().ValidateSessionFile(wxString::FromUTF8(upper), major, minor),
              TrelliqFrm::SESSION_FILE_NOT_A_SESSION);
}

// Quit, Close and New over Show/Setup x changed/clean x titled/untitled x a remote command with and
// without a save path: the boxes in order and what the command did.
TEST_F(Sessions, QuestionsBeforeClosing)
{
    // The commands reach the frame by different ways: Quit and QuitUnvetoable send a close event
    // that differs in whether it may be refused, QuitFromMenu and Close go through the menu ids,
    // and New calls NewSession directly because its return value is checked too.
    enum Command
    {
        Quit,
        QuitFromMenu,
        QuitUnvetoable,
        Close,
        New
    };
    enum Remote
    {
        Local,
        RemoteNoPath,
        RemoteWithPath
    };
    // The replies are used up in the order listed. The test later expects none to be left over, so
    // a row must list exactly the dialogs that come up.
    struct Answer
    {
        const char* kind; // "box" or "panel"
        int answer;
    };
    struct Row
    {
        const char* what;
        Command command;
        int mode;
        bool dirty;
        bool titled;
        Remote remote;
        std::vector<Answer> answers;
        const char* boxes;
        bool proceeded;
        const char* savedTo; // "titled", "panel", "remote" or "" (nothing saved)
    };
    // The rows show a fixed order. In Show mode Quit first asks about quitting; after that a
    // changed session brings the save question, and a clean but titled one the show question in
    // its place. A clean, untitled session brings no second question. Remote commands and closes
    // that cannot be refused ask nothing.
    const Row rows[] = {
        {"Setup, clean: Quit asks nothing", Quit, 0, false, true, Local, {}, "", true, ""},
        {"Setup, clean: Close", Close, 0, false, true, Local, {}, "", true, ""},
        {"Setup, clean, untitled: New", New, 0, false, false, Local, {}, "", true, ""},
        {"Show, clean, titled: Quit asks twice",
         Quit,
         1,
         false,
         true,
         Local,
         {{"box", wxID_YES}, {"box", wxID_YES}},
         "quit? show?",
         true,
         ""},
        {"Show: No to quitting", Quit, 1, false, true, Local, {{"box", wxID_NO}}, "quit?", false, ""},
        {"Show: No to closing the show",
         Quit,
         1,
         false,
         true,
         Local,
         {{"box", wxID_YES}, {"box", wxID_NO}},
         "quit? show?",
         false,
         ""},
        {"Show, clean, untitled: Quit asks once",
         Quit,
         1,
         false,
         false,
         Local,
         {{"box", wxID_YES}},
         "quit?",
         true,
         ""},
        {"Show, clean, titled: Close, No",
         Close,
         1,
         false,
         true,
         Local,
         {{"box", wxID_NO}},
         "show?",
         false,
         ""},
        {"Show, clean, titled: New, Yes", New, 1, false, true, Local, {{"box", wxID_YES}}, "show?", true, ""},
        {"Show, clean, untitled: Close asks nothing", Close, 1, false, false, Local, {}, "", true, ""},
        {"changed, titled: Yes saves first",
         Quit,
         0,
         true,
         true,
         Local,
         {{"box", wxID_YES}},
         "save?",
         true,
         "titled"},
        {"changed: No drops the changes", Close, 0, true, true, Local, {{"box", wxID_NO}}, "save?", true, ""},
        {"changed: Cancel stops", New, 0, true, true, Local, {{"box", wxID_CANCEL}}, "save?", false, ""},
        {"changed: Cancel stops Quit",
         Quit,
         0,
         true,
         false,
         Local,
         {{"box", wxID_CANCEL}},
         "save?",
         false,
         ""},
        {"changed, untitled: Yes goes to the save panel",
         New,
         0,
         true,
         false,
         Local,
         {{"box", wxID_YES}, {"panel", wxID_OK}},
         "save? panel",
         true,
         "panel"},
        {"changed, untitled: a cancelled panel cancels",
         Close,
         0,
         true,
         false,
         Local,
         {{"box", wxID_YES}, {"panel", wxID_CANCEL}},
         "save? panel",
         false,
         ""},
        {"Show, changed: Quit, Yes then No",
         Quit,
         1,
         true,
         true,
         Local,
         {{"box", wxID_YES}, {"box", wxID_NO}},
         "quit? save?",
         true,
         ""},
        {"remote without a save path drops the changes", New, 0, true, true, RemoteNoPath, {}, "", true, ""},
        {"remote with a save path saves there",
         Close,
         0,
         true,
         false,
         RemoteWithPath,
         {},
         "",
         true,
         "remote"},
        {"remote in Show with a save path", New, 1, true, true, RemoteWithPath, {}, "", true, "remote"},
        {"Quit from the menu in Setup", QuitFromMenu, 0, false, true, Local, {}, "", true, ""},
        {"Quit from the menu in Show, No",
         QuitFromMenu,
         1,
         false,
         true,
         Local,
         {{"box", wxID_NO}},
         "quit?",
         false,
         ""},
        {"an unvetoable close asks nothing", QuitUnvetoable, 1, true, true, Local, {}, "", true, ""},
    };
    // Three separate targets, so that the place where a file appears tells which way the save
    // went: the session's own path, the save panel or the remote request.
    const std::string titled = Path("Titled.tqdb");
    const std::string chosen = Path("Chosen.tqdb");
    const std::string remotePath = Path("Remote.tqdb");
    ZCTQ_RC_LOAD_SESSION_EX_PARAM request;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        FreshSession("Questioned");
        WriteDatabase(titled);
        // Files saved by an earlier row are removed, because the checks below take their existence
        // as proof that this row wrote them.
        for (const std::string& file : {chosen, remotePath})
            std::filesystem::remove(file);
        // The path is set directly instead of opening the file, which is enough for the frame to
        // treat the session as titled and keeps the label and flags of the fresh session.
        Frame().m_strSessionPath = row.titled ? wxString::FromUTF8(titled) : wxString();
        // Zeroing gives an empty save path, which is exactly the RemoteNoPath case; the copy below
        // fills it in for RemoteWithPath. The frame keeps a pointer to this request, so it has to
        // outlive the command.
        std::memset(&request, 0, sizeof request);
        if (row.remote == RemoteWithPath)
            std::strcpy(request.filePathToSave, remotePath.c_str());
        Frame().m_bRemoteCommandActive = row.remote != Local;
        Frame().m_pRemoteCommandData = row.remote != Local ? &request : nullptr;
        TQCSetOperationMode(Engine(), row.mode);
        if (row.dirty)
            TQCSetSessionDirty(Engine(), true);
        // The rule answers TQCRelease in the interposer, so a quit that goes through is counted
        // while the engine itself stays alive for the rows that follow.
        ASSERT_EQ(
            TQInterposerSetScript((std::string("TQCRelease * return 0\n") + kRecordSessionCalls).c_str()), 0);

        TQDialogSeam seam;
        for (const Answer& answer : row.answers)
        {
            // Accepting the panel needs a path to go with the button, so that case uses
            // AnswerPanel; cancelling needs just the button.
            if (std::string(answer.kind) == "panel")
            {
                if (answer.answer == wxID_OK)
                    AnswerPanel(seam, chosen);
                else
                    seam.Answer("wxFileDialog", answer.answer);
            }
            else
                seam.Answer("Zefra Trelliq", answer.answer);
        }
        bool proceeded = false;
        // Remembered before the command, because a completed quit sets the application's engine
        // pointer to null and the pointer is needed again to go on.
        void* engine = Engine();
        if (row.command == QuitFromMenu)
        {
            // The menu command through the frame's command table, and its close event.
            wxCommandEvent command(wxEVT_MENU, 1017);
            Frame().GetEventHandler()->ProcessEvent(command);
            proceeded = tq_interposer::Calls("TQCRelease") == 1;
        }
        else if (row.command == Quit || row.command == QuitUnvetoable)
        {
            wxCloseEvent close(wxEVT_CLOSE_WINDOW, Frame().GetId());
            close.SetEventObject(&Frame());
            close.SetCanVeto(row.command == Quit);
            Frame().OnClose(close);
            proceeded = tq_interposer::Calls("TQCRelease") == 1;
            // A refused quit must also tell wxWidgets so, or the window would be closed although
            // the user said no. The row whose close cannot be refused expects to proceed and
            // therefore no veto.
            EXPECT_EQ(close.GetVeto(), !proceeded);
        }
        else if (row.command == Close)
        {
            wxCommandEvent command(wxEVT_MENU, 1013);
            Frame().GetEventHandler()->ProcessEvent(command);
            // Closing ends in a new, empty session, so one call of TQCCreateNewSession is the sign
            // that the command was carried out.
            proceeded = tq_interposer::Calls("TQCCreateNewSession") == 1;
        }
        else
        {
            proceeded = Frame().NewSession(false, true);
            EXPECT_EQ(tq_interposer::Calls("TQCCreateNewSession"), proceeded ? 1 : 0);
        }
        EXPECT_EQ(proceeded, row.proceeded);
        EXPECT_EQ(Kinds(seam), row.boxes);
        // No prepared answer may be left over; otherwise a question that the row expects was not
        // asked.
        EXPECT_EQ(seam.pending(), 0u);
        const std::string savedTo = std::string(row.savedTo);
        // The titled file exists beforehand in each row, so its existence proves nothing. For
        // "titled" the proof is one save while neither of the other two files has appeared.
        EXPECT_EQ(tq_interposer::Calls("TQCSaveSession"), savedTo.empty() ? 0 : 1);
        EXPECT_EQ(tq_test::FileExists(chosen), savedTo == "panel");
        EXPECT_EQ(tq_test::FileExists(remotePath), savedTo == "remote");
        if (proceeded)
        {
            EXPECT_EQ(SessionPath(), "");
        }
        else
        {
            // A command that stopped must leave everything in place: the path as set above and the
            // labelled session still in the engine.
            EXPECT_EQ(SessionPath(), row.titled ? titled : "");
            EXPECT_EQ(Label(), "Questioned");
        }
        if (row.command == Quit || row.command == QuitUnvetoable || row.command == QuitFromMenu)
        {
            if (proceeded)
            {
                // The frame is gone and the engine released as far as the application knows: take
                // the engine back (the interposer kept it) and build a new frame on it.
                EXPECT_EQ(App().m_pCore, nullptr);
                // The engine pointer goes back first because the new frame is built on it. The old
                // frame is destroyed before the new one is made; a plain assignment would have
                // both alive for a moment.
                App().m_pCore = engine;
                m_Frame.reset();
                m_Frame = std::make_unique<TQTestFrame>(App());
                ASSERT_TRUE(m_Frame->ok());
                ASSERT_EQ(TQCCreateNewSession(Engine(), false, true), 0);
            }
        }
        Frame().m_bRemoteCommandActive = false;
        Frame().m_pRemoteCommandData = nullptr;
        // Ends the rule that holds back TQCRelease and the counting, so that setting up the next
        // row runs against the plain engine.
        TQInterposerSetScript("");
    }
}

// Save, Save As (database and XML export) and their failures.
TEST_F(Sessions, Saving)
{
    FreshSession("Saved");

    // An older-format name is saved under the database extension; only the exact lower case counts.
    struct Row
    {
        const char* name;
        const char* savedAs;
    };
    for (const Row& row : {Row{"Lower.tqxs", "Lower.tqdb"}, Row{"Upper.TQXS", "Upper.TQXS"}})
    {
        SCOPED_TRACE(row.name);
        // No file of this name exists. The frame judges by the name alone: "Lower.tqxs" turns into
        // "Lower.tqdb", while "Upper.TQXS" is kept and receives a database under that name.
        Frame().m_strSessionPath = wxString::FromUTF8(Path(row.name));
        TQCSetSessionDirty(Engine(), true);
        ASSERT_EQ(TQInterposerSetScript(kRecordSessionCalls), 0);
        EXPECT_TRUE(Frame().DoSaveSession());
        EXPECT_EQ(SessionPath(), Path(row.savedAs));
        EXPECT_EQ(tq_interposer::Calls("TQCSaveSession"), 1);
        int major = -1, minor = -1;
        // Asks the engine about the written file, because the name says nothing about its content:
        // the one named .TQXS must be a valid session of major version 1 as well.
        EXPECT_EQ(TQCIsValidSessionFile(Engine(), Path(row.savedAs).c_str(), &major, &minor), 1);
        EXPECT_EQ(major, 1);
        EXPECT_FALSE(Dirty());
    }

    // Save As a database: the new path, clean, at the top of the recent list.
    const std::string main = Path("Main Show.tqdb");
    {
        TQCSetSessionDirty(Engine(), true);
        TQDialogSeam seam;
        // The question marks make an untouched string differ from an empty one, so an empty name
        // below means that the panel really proposed none.
        std::string folder = "?", name = "?", wildcard, title;
        AnswerPanel(seam, main, 0, &folder, &name, &wildcard, &title);
        EXPECT_TRUE(Frame().DoSaveAsSession(false, false));
        EXPECT_EQ(Kinds(seam), "panel");
        EXPECT_EQ(title, "Save a session name:");
        EXPECT_EQ(name, "");
        EXPECT_EQ(wildcard, "Trelliq Session Database (*.tqdb)|*.tqdb|Trelliq Session File (*.tqxs)|*.tqxs");
        EXPECT_EQ(SessionPath(), main);
        EXPECT_EQ(RecentTop(), main);
        EXPECT_FALSE(Dirty());
    }

    // The XML export keeps the changed flag (Close and Quit must still offer to save) and the session's
    // own path, which stays at the top of the recent list.
    const std::string xml = Path("Export.tqxs");
    {
        TQCSetSessionDirty(Engine(), true);
        TQDialogSeam seam;
        AnswerPanel(seam, xml, 1);
        seam.Answer("Zefra Trelliq", wxID_OK);
        EXPECT_TRUE(Frame().DoSaveAsSession(false, false));
        EXPECT_EQ(Kinds(seam), "panel xml?");
        // Entry 0 is the save panel and entry 1 the warning. Masking keeps the three flags of
        // interest, so other style bits do not matter.
        EXPECT_EQ(seam.seen()[1].style & (wxOK | wxCANCEL | wxICON_QUESTION),
                  wxOK | wxCANCEL | wxICON_QUESTION);
        // rfind with position 0 tests just the beginning: the export starts directly with its root
        // element.
        EXPECT_EQ(tq_test::ReadFile(xml).rfind("<TrelliqSession>", 0), 0u);
        EXPECT_EQ(SessionPath(), main);
        EXPECT_EQ(RecentTop(), main);
        EXPECT_TRUE(Dirty());
        // A second seam gathers the boxes of the closing question separately from those of the
        // export above. Cancel keeps the session open, so the blocks below can go on with it.
        TQDialogSeam closing;
        closing.Answer("Zefra Trelliq", wxID_CANCEL);
        EXPECT_FALSE(Frame().OkayToCloseSession());
        EXPECT_EQ(Kinds(closing), "save?");
    }
    // The warning answered Cancel saves nothing.
    {
        // The export above left this file behind; it has to go first, or its absence could not
        // show that Cancel wrote nothing.
        std::filesystem::remove(xml);
        TQDialogSeam seam;
        AnswerPanel(seam, xml, 1);
        seam.Answer("Zefra Trelliq", wxID_CANCEL);
        EXPECT_FALSE(Frame().DoSaveAsSession(false, false));
        EXPECT_FALSE(tq_test::FileExists(xml));
        EXPECT_TRUE(Dirty());
    }
    // An untitled session exported as XML adds nothing to the recent list.
    {
        Frame().m_strSessionPath.clear();
        // A known entry at the top: if the export were added to the list, it would take this
        // place.
        Frame().m_FileHistory.AddFileToHistory(wxString::FromUTF8(Path("Other.tqdb")));
        TQDialogSeam seam;
        AnswerPanel(seam, xml, 1);
        seam.Answer("Zefra Trelliq", wxID_OK);
        EXPECT_TRUE(Frame().DoSaveAsSession(false, false));
        EXPECT_EQ(RecentTop(), Path("Other.tqdb"));
        EXPECT_EQ(SessionPath(), "");
    }
    // A folder that cannot be written: the alert, path and flag as they were.
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        Frame().m_strSessionPath = wxString::FromUTF8(main);
        TQCSetSessionDirty(Engine(), true);
        // The mode decides how a failure is reported. In Setup a box comes up; in Show mode no box
        // may interrupt, so the status bar's alert carries the message and the answer prepared
        // below stays unused.
        TQCSetOperationMode(Engine(), mode);
        Frame().m_pStatusBar->RemoveAlert();
        TQDialogSeam seam;
        // The parent folder does not exist, so the database cannot be created there.
        AnswerPanel(seam, Path("no such folder/x.tqdb"));
        seam.Answer("Zefra Trelliq", wxID_OK);
        EXPECT_FALSE(Frame().DoSaveAsSession(false, false));
        EXPECT_EQ(Kinds(seam), mode == 0 ? "panel save-failed" : "panel");
        if (mode == 1)
        {
            EXPECT_EQ(Frame().m_pStatusBar->GetAlertText(), "Failed to save Session to file.");
        }
        EXPECT_EQ(SessionPath(), main);
        EXPECT_TRUE(Dirty());
        EXPECT_EQ(Frame().m_pProgressDlg, nullptr);
    }
    TQCSetOperationMode(Engine(), 0);
    TQCSetSessionDirty(Engine(), false);
}

// Save commits an in-place edit first: the focused text control's parent hears its kill-focus event
// before the engine saves.
TEST_F(Sessions, SaveCommitsTheEditInProgress)
{
    FreshSession("Edited");
    const std::string show = Path("Edit.tqdb");
    WriteDatabase(show);
    Frame().m_strSessionPath = wxString::FromUTF8(show);
    auto* parent = new wxPanel(m_Frame->RootControl(), wxID_ANY);
    auto* field = new wxTextCtrl(parent, 4711, "new name");
    std::vector<std::string> order;
    // Notes the number of saves at the moment of the commit. Checking afterwards that both
    // happened would not show their order, whereas "0 saves" proves that the commit came first.
    parent->Bind(wxEventTypeTag<wxCommandEvent>(wxEVT_CHILD_KILL_FOCUS),
                 [&](wxCommandEvent& event)
                 {
                     order.push_back("commit " + std::to_string(event.GetId()));
                     order.push_back(std::to_string(tq_interposer::Calls("TQCSaveSession")) + " saves");
                 });
    field->SetFocus();
    // The focus arrives through the event loop, so it has to be waited for. If the command ran
    // before that, there would be no edit in progress to commit.
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return wxWindow::FindFocus() == field; }));
    ASSERT_EQ(TQInterposerSetScript(kRecordSessionCalls), 0);
    wxCommandEvent command(wxEVT_MENU, 1014);
    Frame().MnuSaveSessionClick(command);
    EXPECT_EQ(order, (std::vector<std::string>{"commit 4711", "0 saves"}));
    EXPECT_EQ(tq_interposer::Calls("TQCSaveSession"), 1);
    // Takes the text control with it. The handler bound above refers to local variables of this
    // test, so the panel must not outlive them.
    parent->Destroy();
}

// The template folder beside the application: Save As Template proposes it (made when missing), the
// chooser lists its databases, and a session made from one is untitled and changed.
TEST_F(Sessions, Templates)
{
    char application[512] = {0};
    ASSERT_EQ(TQCGetPathToCurrentApplication(application), 0);
    // This folder lies beside the test application and not in the temporary folder, so the fixture
    // does not clean it up. It is removed here in case a run that was cut off left it behind.
    const std::string folder =
        std::filesystem::path(application).parent_path().string() + "/Session Templates";
    std::filesystem::remove_all(folder);
    struct RemoveFolder
    {
        std::string path;
        // A destructor does the cleaning, so the folder also goes when an ASSERT leaves the test
        // early. Templates left behind would show up in the chooser of the next test.
        ~RemoveFolder() { std::filesystem::remove_all(path); }
    } removeFolder{folder};

    // Without the folder the chooser offers "Blank" only.
    FreshSession("");
    wxArrayString list;
    // An entry put in beforehand shows that a missing folder leaves the caller's list as it was,
    // neither cleared nor added to.
    list.Add("kept");
    EXPECT_FALSE(Frame().GetSessionTemplateList(list));
    EXPECT_EQ(list.size(), 1u);
    {
        TQDialogSeam seam;
        std::vector<std::string> rows;
        // The rows are copied while the dialog is up, since the list box is gone by the time the
        // call returns.
        seam.Answer("New Session", wxID_CANCEL,
                    [&](wxDialog& dialog)
                    {
                        wxListBox* box = static_cast<ZCSessionTemplateDlg&>(dialog).GetList();
                        for (unsigned i = 0; i < box->GetCount(); ++i)
                            rows.push_back(box->GetString(i).utf8_string());
                    });
        Frame().ShowSessionTemplateDlg();
        EXPECT_EQ(rows, std::vector<std::string>{"Blank"});
    }

    // Save As Template: "Untitled" in the (new) template folder, the database format only; the path,
    // the changed flag and the recent list stay.
    FreshSession("Template");
    const std::string titled = Path("Working Show.tqdb");
    WriteDatabase(titled);
    Frame().m_strSessionPath = wxString::FromUTF8(titled);
    Frame().m_FileHistory.AddFileToHistory(wxString::FromUTF8(titled));
    TQCSetSessionDirty(Engine(), true);
    const std::string templatePath = folder + "/Three Racks.tqdb";
    {
        TQDialogSeam seam;
        std::string proposedFolder, proposedName, wildcard;
        AnswerPanel(seam, templatePath, 0, &proposedFolder, &proposedName, &wildcard);
        EXPECT_TRUE(Frame().DoSaveAsSession(false, true));
        EXPECT_EQ(proposedFolder, folder);
        EXPECT_EQ(proposedName, "Untitled");
        EXPECT_EQ(wildcard, "Trelliq Session Database (*.tqdb)|*.tqdb");
    }
    // umask can be read only by setting it, so it is set to 0 and put back at once. The new folder
    // should have the full permissions less this mask: with a mask of 022 that is 0755.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(tq_test::FileMode(folder) & 0777, 0777u & ~unsigned(mask));
    EXPECT_TRUE(tq_test::FileExists(templatePath));
    EXPECT_EQ(SessionPath(), titled);
    EXPECT_TRUE(Dirty());
    // The list was empty at the start and the working show was added above, so a count of 1 means
    // that the template did not get in.
    EXPECT_EQ(Frame().m_FileHistory.GetCount(), 1u);
    EXPECT_EQ(RecentTop(), titled);

    // The chooser lists the folder's databases in order; no sub-folders, hidden or other files.
    ASSERT_TRUE(tq_test::CopyFile(templatePath, folder + "/A Small Show.tqdb", 0644));
    // Decoys that each fail in one respect: a folder with the right extension, a hidden file, and
    // a file of another type. With them the folder has five entries, of which two may be listed.
    tq_test::MakeFolders(folder + "/Folder.tqdb");
    tq_test::WriteFile(folder + "/.Hidden.tqdb", "x");
    tq_test::WriteFile(folder + "/Notes.txt", "x");
    // GetSessionTemplateList adds to the list it is given, and the entry from the first check is
    // still in it.
    list.Clear();
    EXPECT_TRUE(Frame().GetSessionTemplateList(list));
    EXPECT_EQ(list.size(), 2u);
    const std::string templateBytes = tq_test::ReadFile(templatePath);

    // Choosing a template: loaded as a template, untitled and changed; the file stays as it was.
    FreshSession("");
    // The session is titled beforehand, so the empty path expected later shows that choosing a
    // template drops the old path and does not merely find none.
    Frame().m_strSessionPath = wxString::FromUTF8(titled);
    ASSERT_EQ(TQInterposerSetScript(kRecordSessionCalls), 0);
    {
        TQDialogSeam seam;
        std::vector<std::string> rows;
        seam.ShowThenEnd("New Session", 4242,
                         [&](wxDialog& dialog)
                         {
                             wxListBox* box = static_cast<ZCSessionTemplateDlg&>(dialog).GetList();
                             for (unsigned i = 0; i < box->GetCount(); ++i)
                                 rows.push_back(box->GetString(i).utf8_string());
                             // Row 0 is "Blank" and row 1 "A Small Show", so row 2 is "Three
                             // Racks". The event goes to the dialog's own OK button so that its
                             // handler runs as it would after a click.
                             box->SetSelection(2);
                             wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                             dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
                         });
        wxCommandEvent command(wxEVT_MENU, 1010);
        Frame().MnuNewSessionClick(command);
        EXPECT_EQ(rows, (std::vector<std::string>{"Blank", "A Small Show", "Three Racks"}));
        EXPECT_EQ(seam.seen().size(), 1u);
    }
    // Here the fourth flag is the one that is true and the first is false, unlike the recovery of
    // the working file, where the first is true. Both loads end untitled and changed, so the
    // arguments are needed to tell them apart.
    EXPECT_NE(tq_interposer::RecordText().find("start TQCLoadSession 1 - " +
                                               tq_interposer::Arg(templatePath.c_str()) +
                                               " false false false true false false"),
              std::string::npos)
        << tq_interposer::RecordText();
    EXPECT_EQ(Label(), "Template");
    EXPECT_EQ(SessionPath(), "");
    EXPECT_TRUE(Dirty());
    EXPECT_EQ(SessionTitle(), "Zefra Trelliq - Untitled*");
    EXPECT_EQ(tq_test::ReadFile(templatePath), templateBytes);
    {
        // Save goes to the save panel, not over the template.
        TQDialogSeam seam;
        seam.Answer("wxFileDialog", wxID_CANCEL);
        EXPECT_FALSE(Frame().DoSaveSession());
        EXPECT_EQ(Kinds(seam), "panel");
    }
    // "Blank" is a new session.
    {
        TQDialogSeam seam;
        // The session made from the template still counts as changed, so a new session first asks
        // about saving. No drops it and lets the chooser come up.
        seam.Answer("Zefra Trelliq", wxID_NO);
        seam.ShowThenEnd("New Session", 4242,
                         [](wxDialog& dialog)
                         {
                             // Nothing is selected here before OK is pressed: the dialog starts on
                             // "Blank".
                             wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                             dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
                         });
        Frame().ShowSessionTemplateDlg();
        EXPECT_EQ(Label(), "");
        EXPECT_FALSE(Dirty());
        EXPECT_EQ(Title(), "Zefra Trelliq - Untitled");
    }
}

// The window title and the status bar's snapshot name.
TEST_F(Sessions, Titles)
{
    FreshSession("");
    struct Row
    {
        const char* what;
        const char* path;
        bool dirty;
        // Counted from 0, while the title shows the number plus one in four digits: 11 appears as
        // 0012 and 4 as 0005.
        int snapshot; // -1: none current
        const char* name;
        bool snapshotDirty;
        const char* script;
        const char* title;
        const char* statusName;
    };
    // The session and the snapshot carry their stars independently. What the engine cannot report
    // is left out and not guessed: an unreadable flag gives no star, and an unreadable name leaves
    // the number with the space that follows it.
    const Row rows[] = {
        {"untitled, clean, no snapshot", "", false, -1, "", false, "", "Zefra Trelliq - Untitled", ""},
        {"changed file and snapshot", "/shows/Main Show.tqdb", false, 11, "Act 2", true, "",
         "Zefra Trelliq - Main Show* - 0012 Act 2*", "0012 Act 2*"},
        {"snapshot 0 is 0001", "/shows/Main Show.tqdb", false, 0, "Opening", false, "",
         "Zefra Trelliq - Main Show - 0001 Opening", "0001 Opening"},
        {"the changed flag unreadable", "", true, -1, "", false, "TQCIsSessionDirty * return 1\n",
         "Zefra Trelliq - Untitled", ""},
        {"the snapshot's name unreadable", "/a/B.tqdb", false, 4, "Gone", false,
         "TQCGetSnapshotInfo * return 1\n", "Zefra Trelliq - B - 0005 ", "0005 "},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The row before may have left a snapshot current, and rows with -1 expect none. Naming a
        // snapshot below makes it the current one, so no separate selection is needed.
        TQCClearCurrentSnapshot(Engine());
        if (row.snapshot >= 0)
        {
            ASSERT_EQ(TQCSetSnapshotName(Engine(), row.snapshot, row.name, false), 0);
            if (row.snapshotDirty)
                TQCSetSnapshotDirty(Engine(), true, false);
        }
        // A changed snapshot counts as a change of the session too, which is why the second row
        // gets both stars although its dirty field is false.
        TQCSetSessionDirty(Engine(), row.dirty || row.snapshotDirty);
        Frame().m_strSessionPath = row.path;
        // Installed after the preparation, so that the failing calls meet the title update and not
        // the lines that set up the row.
        ASSERT_EQ(TQInterposerSetScript(row.script), 0);
        Frame().UpdateApplicationTitle();
        EXPECT_EQ(Title(), row.title);
        EXPECT_EQ(Frame().m_pStatusBar->GetSnapshotNameField()->GetLabel().utf8_string(), row.statusName);
        TQInterposerSetScript("");
    }
}

// Open Recent: an entry opens; a deleted file says so and leaves the list without exactly that entry.
TEST_F(Sessions, OpenRecent)
{
    FreshSession("Recent");
    for (const char* name : {"A.tqdb", "B.tqdb", "C.tqdb"})
        WriteDatabase(Path(name));
    // Each addition goes to the top, so adding C, B and A gives the order A, B, C.
    for (const char* name : {"C.tqdb", "B.tqdb", "A.tqdb"})
        Frame().m_FileHistory.AddFileToHistory(wxString::FromUTF8(Path(name)));
    std::filesystem::remove(Path("B.tqdb"));
    {
        TQDialogSeam seam;
        seam.Answer("Zefra Trelliq", wxID_OK);
        // The ids of the recent entries start at 5051, and adding the position gives the entry:
        // 5052 is B, the file just deleted.
        wxCommandEvent command(wxEVT_MENU, 5051 + 1);
        Frame().MnuOpenRecentSessionClick(command);
        EXPECT_EQ(Kinds(seam), "not-found");
        EXPECT_EQ(seam.seen()[0].text, "File not found.");
    }
    ASSERT_EQ(Frame().m_FileHistory.GetCount(), 2u);
    EXPECT_EQ(Frame().m_FileHistory.GetHistoryFile(0).utf8_string(), Path("A.tqdb"));
    EXPECT_EQ(Frame().m_FileHistory.GetHistoryFile(1).utf8_string(), Path("C.tqdb"));
    {
        TQDialogSeam seam;
        // The same id as before now opens C, because the list closed up when B was removed.
        // Opening it also moves it from second place to the top.
        wxCommandEvent command(wxEVT_MENU, 5051 + 1);
        Frame().MnuOpenRecentSessionClick(command);
        EXPECT_EQ(Kinds(seam), "");
    }
    EXPECT_EQ(SessionPath(), Path("C.tqdb"));
    EXPECT_EQ(RecentTop(), Path("C.tqdb"));
    EXPECT_EQ(SessionTitle(), "Zefra Trelliq - C");
}

// Reloading the working copy after a crash or a rolled-back change: the unsaved state comes back
// under the file's name (or untitled without a recovery file), counted as changed.
TEST_F(Sessions, RecoveringTheWorkingCopy)
{
    FreshSession("Night");
    const std::string show = Path("Night.tqdb");
    WriteDatabase(show);
    // Opened by its path so that the engine knows which show the working copy belongs to; the
    // first row expects to get that name back.
    ASSERT_TRUE(Frame().DoOpenSession(show, false, false, false, false, false, true));
    // The edit: a snapshot stored after the last save.
    ASSERT_EQ(TQCSetSnapshotName(Engine(), 7, "Edited", false), 0);
    struct Row
    {
        const char* what;
        // An engine answer that makes the recovery file unavailable. The name of the show is then
        // lost, but its content still comes back from the working file.
        const char* script;
        const char* sessionPath;
        const char* title;
    };
    for (const Row& row : {Row{"the recovery file names the show", "", "(show)", "Zefra Trelliq - Night*"},
                           Row{"no recovery file: the working file", "TQCGetRecoveryFile * return 54\n", "",
                               "Zefra Trelliq - Untitled*"}})
    {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(TQInterposerSetScript(row.script), 0);
        // As at a new start: the engine holds a clean session, the working file the unsaved state.
        TQCSetSessionDirty(Engine(), false);
        TQDialogSeam seam;
        EXPECT_TRUE(Frame().RecoverSessionFile(1, false));
        EXPECT_EQ(seam.seen().size(), 0u);
        ZCTQ_SNAPSHOT_INFO info;
        std::memset(&info, 0, sizeof info);
        EXPECT_EQ(TQCGetSnapshotInfo(Engine(), 7, &info), 0);
        // Two marks are checked: snapshot 7 exists only in the unsaved state, while the label was
        // already saved in the file. Both must be there, since recovery brings back the whole
        // session and not just the edit.
        EXPECT_STREQ(info.name, "Edited");
        EXPECT_EQ(Label(), "Night");
        EXPECT_EQ(SessionPath(), std::string(row.sessionPath) == "(show)" ? show : "");
        EXPECT_TRUE(Dirty());
        EXPECT_EQ(SessionTitle(), row.title);
    }
    // The show's own file was never written.
    ASSERT_TRUE(Frame().DoOpenSession(show, false, false, false, false, false, true));
    ZCTQ_SNAPSHOT_INFO info;
    std::memset(&info, 0, sizeof info);
    TQCGetSnapshotInfo(Engine(), 7, &info);
    // Opening the file again replaces the recovered session. An empty snapshot 7 shows that the
    // edit never reached the file on disk.
    EXPECT_FALSE(info.occupied);
    TQInterposerSetScript("");
    TQCSetSessionDirty(Engine(), false);
}

// A document handed over by the desktop opens unless a dialog is up; the manual's box.
TEST_F(Sessions, HandedOverDocumentsAndTheManual)
{
    FreshSession("Handed");
    const std::string show = Path("Handed.tqdb");
    WriteDatabase(show);
    // An empty session in between, because the engine would otherwise still hold the label that
    // the test takes as the sign of a successful open.
    FreshSession("");
    {
        // While a dialog is up the request is dropped.
        TQDialogSeam seam;
        // The action runs inside the modal loop of the chooser, which is exactly the moment at
        // which the request must be ignored. The same call after the dialog has ended succeeds.
        seam.ShowThenEnd("New Session", wxID_CANCEL,
                         [&](wxDialog&) { App().MacOpenFile(wxString::FromUTF8(show)); });
        ZCSessionTemplateDlg chooser(&Frame());
        chooser.ShowModal();
        EXPECT_EQ(SessionPath(), "");
        EXPECT_EQ(Label(), "");
    }
    App().MacOpenFile(wxString::FromUTF8(show));
    EXPECT_EQ(SessionPath(), show);
    EXPECT_EQ(Label(), "Handed");

    TQDialogSeam seam;
    seam.Answer("Zefra Trelliq", wxID_OK);
    wxCommandEvent command(wxEVT_MENU, 1021);
    Frame().MnuOpenTrelliqManual(command);
    ASSERT_EQ(Kinds(seam), "no-manual");
    EXPECT_EQ(seam.seen()[0].text, "Could not find Trelliq.PDF. Reinstalling Trelliq may fix this problem.");
}

// While a load or save shows its progress, the session commands and the close do nothing.
TEST_F(Sessions, CommandsWaitForTheProgressDialog)
{
    FreshSession("Busy");
    const std::string show = Path("Busy.tqdb");
    WriteDatabase(show);
    Frame().m_strSessionPath = wxString::FromUTF8(show);
    Frame().m_FileHistory.AddFileToHistory(wxString::FromUTF8(show));
    // With unsaved changes, New, Close and Quit would have a question to ask if they ran, so a
    // command that is not held back shows itself by a box.
    TQCSetSessionDirty(Engine(), true);
    // The handlers are called directly through member pointers, so each row tests the check inside
    // the handler itself and does not depend on whether the menu entry is enabled.
    typedef void (TrelliqFrm::*Handler)(wxCommandEvent&);
    struct Row
    {
        const char* what;
        Handler handler;
        int id;
    };
    const Row rows[] = {
        {"New Session", &TrelliqFrm::MnuNewSessionClick, 1010},
        {"Open Session...", &TrelliqFrm::MnuOpenSessionClick, 1011},
        {"Open Recent", &TrelliqFrm::MnuOpenRecentSessionClick, 5051},
        {"Close Session", &TrelliqFrm::MnuCloseSessionClick, 1013},
        {"Save Session", &TrelliqFrm::MnuSaveSessionClick, 1014},
        {"Save Session As...", &TrelliqFrm::MnuSaveSessionAsClick, 1015},
        {"Save Session As Template...", &TrelliqFrm::MnuSaveSessionAsTemplateClick, 1030},
        {"Quit", &TrelliqFrm::MnuExitClick, 1017},
        {"the manual", &TrelliqFrm::MnuOpenTrelliqManual, 1021},
        {"the web site", &TrelliqFrm::MnuGoToZefraWebsiteClick, 1022},
        {"About", &TrelliqFrm::MnuAboutTrelliq, 1023},
    };
    // Stands in for a running load: the frame takes this pointer as the sign that it is busy.
    // Style 0 leaves out wxWidgets' default of an application-modal dialog, so the other windows
    // are not disabled.
    Frame().m_pProgressDlg = new wxProgressDialog("Loading Session...", "busy", 100, &Frame(), 0);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Installed again for each row so that the counts belong to one command. Answering
        // TQCRelease keeps the engine alive even if a quit got through.
        ASSERT_EQ(
            TQInterposerSetScript((std::string("TQCRelease * return 0\n") + kRecordSessionCalls).c_str()), 0);
        TQDialogSeam seam;
        wxCommandEvent command(wxEVT_MENU, row.id);
        (Frame().*row.handler)(command);
        EXPECT_EQ(seam.seen().size(), 0u);
        for (const char* function :
             {"TQCLoadSession", "TQCSaveSession", "TQCClearSession", "TQCCreateNewSession"})
        {
            EXPECT_EQ(tq_interposer::Calls(function), 0) << function;
        }
    }
    {
        TQDialogSeam seam;
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, Frame().GetId());
        close.SetCanVeto(true);
        Frame().OnClose(close);
        // The close is ignored without a veto; that nothing was closed shows in the missing
        // release and the missing questions.
        EXPECT_FALSE(close.GetVeto());
        EXPECT_EQ(tq_interposer::Calls("TQCRelease"), 0);
        EXPECT_EQ(seam.seen().size(), 0u);
    }
    EXPECT_EQ(SessionPath(), show);
    EXPECT_TRUE(Dirty());
    // Deleting the dialog does not clear the frame's pointer, so it is reset by hand. Until then
    // the frame would count as busy and hold a dangling pointer.
    delete Frame().m_pProgressDlg;
    Frame().m_pProgressDlg = nullptr;
    // Without it the About box comes up.
    TQDialogSeam seam;
    seam.Answer("", wxID_OK);
    wxCommandEvent command(wxEVT_MENU, 1023);
    Frame().MnuAboutTrelliq(command);
    // The counterpart to the About row above: the same handler now shows its box, so it was the
    // progress dialog that held it back.
    EXPECT_EQ(seam.seen().size(), 1u);
    TQInterposerSetScript("");
    TQCSetSessionDirty(Engine(), false);
}

} // namespace

// Stands where a main function would: the macro provides it and sets up the environment that the
// fixture's tests share.
TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::TQWorkspaceTest::Environment())
