// The editor's document commands in-process: New, Open, Save, Save As and Exit on clean and dirty
// documents with their questions answered through the dialog seam, the names Save As gives, the
// title label, and files that cannot be read or written.
#include "tests/rceditor/dialog/TQEditorAtWork.h"

#include <sys/stat.h>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TQTempFolder.h"

using namespace tq_editor_test;

// Runs the editor dialog inside the test process, sends it the command events of its buttons and
// answers the boxes it raises from a queue held by the seam. A test opens the dialog, learns a key
// to make the document dirty, issues a command, then compares path, title, button texts, dirty
// flag and the file on disk. Answers must be queued before the command, because the boxes come up
// while it runs. Tests that loop over rows destroy the dialog, pump events and clear the seam, so
// that no window or recorded box reaches the next row.
tq_editor_test::EditorEnvironment* tq_editor_test::gEnvironment = nullptr;

namespace
{

const char* const kCaption = TQRCEditorDlg::kCaption;
// Compared character for character with the text in the box, so this string and the dialog's must
// change together.
const char* const kUnsaved = "Some unsaved changese will be lost. Do you want to proceed further?";
const char* const kUnableToSave =
    "Unable to Save to file.\n\nPlease make sure that there is enough available "
    "disk space, and you have file write permission in the chosen folder.";
// Slot numbers as Select and ButtonText take them; they must follow the order of the editor's
// command slots.
enum
{
    kInputGain = 23,
    kRackMute = 26
};

// A file that cannot be opened gives an empty string, so a caller's search for a tag fails as an
// ordinary expectation.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Fixture(const char* name)
{
    return std::string(TQ_RCEDITOR_FIXTURES) + "/" + name;
}

class Document : public EditorAtWork
{
protected:
    // ProcessEvent is synchronous: when this returns, the command has run and its boxes have been
    // answered. The button itself takes no part, so its enabled state is not tested here.
    void Click(int id)
    {
        wxCommandEvent clicked(wxEVT_CUSTOMBUTTON_CLICKED, id);
        dialog->GetEventHandler()->ProcessEvent(clicked);
    }
    // The save panel (a file dialog) answered with that path.
    void SavePanelChooses(const std::string& path)
    {
        // The path is captured by value because the action runs later, when the panel comes up and
        // the caller's string may be gone.
        seam.Answer("wxFileDialog", wxID_OK,
                    [path](wxDialog& d) { static_cast<wxFileDialog&>(d).SetPath(path); });
    }
    // A change to the document: a key learnt for "Mute".
    void Change(long key = 'm')
    {
        Select(kRackMute);
        // Key takes the key code, then the character. Subtracting 32 turns a lower-case ASCII
        // letter into its capital, 'm' 109 into 'M' 77, so pass lower-case letters here.
        Key(key - 32, key);
        Deselect();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(dialog->IsDirty());
    }
    std::string Title() const { return dialog->TitleLabel()->GetLabel().utf8_string(); }
    std::string Path() const { return dialog->PathField()->GetValue().utf8_string(); }

    tq_test::TQTempFolder folder{"tq_rceditor_document"};
};

// Each row prepares two files: other.tqrc with "i" on Input Gain and original.tqrc with "m" on
// Mute. The open document is the second one, and the expectations are worked out from the row's
// command, dirty flag and answer.
TEST_F(Document, CommandsOnCleanAndDirtyDocuments)
{
    struct Row
    {
        const char* command;
        bool dirty;
        int answer; // to the unsaved-changes question; 0 when none is asked
        bool proceeds;
    };
    // Exit has no Cancel row because its question offers no Cancel button, as the style check
    // below confirms. Save and Save As have no answer because they ask nothing about unsaved
    // changes.
    const Row rows[] = {
        {"New", false, 0, true},           {"New", true, wxID_YES, true},      {"New", true, wxID_NO, false},
        {"New", true, wxID_CANCEL, false}, {"Open", false, 0, true},           {"Open", true, wxID_YES, true},
        {"Open", true, wxID_NO, false},    {"Open", true, wxID_CANCEL, false}, {"Save", true, 0, true},
        {"Save As", true, 0, true},        {"Exit", false, 0, true},           {"Exit", true, wxID_YES, true},
        {"Exit", true, wxID_NO, false},
    };
    const std::string original = (folder / "original.tqrc");
    const std::string other = (folder / "other.tqrc");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.command) + (row.dirty ? " dirty " : " clean ") +
                     std::to_string(row.answer));
        const std::string command = row.command;
        // The other file: one key on Input Gain.
        Open();
        Select(kInputGain);
        Key('I', 'i');
        SavePanelChooses(other);
        ASSERT_TRUE(dialog->DoSaveAsSession());
        // Destroying a top-level window is deferred, so events are pumped to let the old dialog go
        // before another opens.
        dialog->Destroy();
        Pump(20);
        seam.clear();

        Open();
        Change('m');
        SavePanelChooses(original);
        ASSERT_TRUE(dialog->DoSaveAsSession());
        ASSERT_EQ(original, Path());
        ASSERT_EQ("original", Title());
        if (row.dirty)
        {
            // The new key replaces "m" in memory while original.tqrc still holds "m", so the two
            // can be told apart after the command.
            Select(kRackMute);
            Key('N', 'n');
            Deselect();
        }
        // Drops the record of the save panel, so that the first box seen below is the question.
        seam.clear();
        if (row.answer != 0)
            seam.Answer(kCaption, row.answer);
        // The file panel is queued just for rows that get as far as showing it; an answer left
        // over would fail the pending check.
        if (command == "Open" && row.proceeds)
            seam.Answer("wxFileDialog", wxID_OK,
                        [other](wxDialog& d) { static_cast<wxFileDialog&>(d).SetPath(other); });
        if (command == "Save As")
            SavePanelChooses(folder / "copy");
        // The two arrays run in parallel: a command's id and its name must keep the same index.
        const int ids[] = {TQRCEditorDlg::ID_NEW, TQRCEditorDlg::ID_OPEN, TQRCEditorDlg::ID_SAVE,
                           TQRCEditorDlg::ID_SAVE_AS, TQRCEditorDlg::ID_EXIT};
        const char* names[] = {"New", "Open", "Save", "Save As", "Exit"};
        for (int i = 0; i < 5; ++i)
            if (command == names[i])
                Click(ids[i]);
        Pump(20);
        if (row.answer != 0)
        {
            // At least one box, not exactly one: Open after Yes shows the file panel as well. The
            // question comes first, so it is at index 0.
            ASSERT_LE(1u, seam.seen().size());
            EXPECT_EQ(kUnsaved, seam.seen()[0].text);
            // No is the default button, so a hasty Enter does not throw the changes away.
            EXPECT_NE(0, seam.seen()[0].style & wxNO_DEFAULT);
            EXPECT_EQ(command != "Exit", (seam.seen()[0].style & wxCANCEL) != 0);
        }
        // An answer still queued would mean that an expected box did not appear.
        EXPECT_EQ(0u, seam.pending());
        if (command == "Exit")
        {
            Pump(50);
            // The pointer may already be dangling, so it is looked up by address in the list of
            // top-level windows and not dereferenced.
            const bool gone = wxTopLevelWindows.Find(dialog) == nullptr;
            EXPECT_EQ(row.proceeds, gone);
            if (gone)
            {
                // The rest of the loop would use the deleted dialog, so the row ends here. The
                // next row clears the seam itself.
                dialog = nullptr;
                continue;
            }
        }
        // Changes outlive a refused command. New, dirty, answered No stays dirty; Save, dirty,
        // ends clean because it proceeds.
        const bool dirtyAfter = row.dirty && !row.proceeds;
        EXPECT_EQ(dirtyAfter, dialog->IsDirty());
        EXPECT_EQ(dirtyAfter, dialog->SaveButton()->IsEnabled());
        // Starts from the document left as it was, then adjusts for the command. Open, dirty, Yes
        // gives the path of other.tqrc, title "other", no Mute key and "i" on Input Gain.
        std::string expectedPath = original, title = "original", mute = row.dirty ? "n" : "m", gain = "";
        if (row.proceeds && command == "New")
            expectedPath = "", title = "Untitled", mute = "";
        if (row.proceeds && command == "Open")
            expectedPath = other, title = "other", mute = "", gain = "i";
        if (command == "Save As")
            expectedPath = folder / "copy.tqrc", title = "copy";
        EXPECT_EQ(expectedPath, Path());
        EXPECT_EQ(title + (dirtyAfter ? "*" : ""), Title());
        EXPECT_EQ(mute, ButtonText(kRackMute));
        EXPECT_EQ(gain, ButtonText(kInputGain));
        if (command == "Save" || command == "Save As")
        {
            const std::string written = command == "Save" ? original : folder / "copy.tqrc";
            // 110 is 'n', the key learnt after the first save, so finding it shows that this
            // command wrote the document in memory.
            EXPECT_NE(std::string::npos, ReadAll(written).find("<KeyCode>110</KeyCode>"));
        }
        dialog->SetDirtyStatus(false);
        dialog->Destroy();
        dialog = nullptr;
        Pump(20);
        seam.clear();
    }
}

TEST_F(Document, OpenCancelledKeepsTheChanges)
{
    Open();
    Change();
    // The answers are used in order: Yes agrees to lose the changes, then the file panel is
    // cancelled. The document must survive until a file has really been chosen.
    seam.Answer(kCaption, wxID_YES).Answer("wxFileDialog", wxID_CANCEL);
    Click(TQRCEditorDlg::ID_OPEN);
    EXPECT_EQ(0u, seam.pending());
    EXPECT_TRUE(dialog->IsDirty());
    EXPECT_EQ("m", ButtonText(kRackMute));
    EXPECT_EQ("Untitled*", Title());
}

TEST_F(Document, SaveAsNamesAndTheFourteenBitSetting)
{
    struct Row
    {
        const char* chosen;
        const char* written;
    };
    // The extension is added unless the name already ends in exactly ".tqrc". The test is
    // case-sensitive, and another extension is kept, not replaced: "a.txt" becomes "a.txt.tqrc".
    const Row rows[] = {
        {"a.tqrc", "a.tqrc"}, {"a.TQRC", "a.TQRC.tqrc"}, {"a", "a.tqrc"}, {"a.txt", "a.txt.tqrc"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.chosen);
        Open();
        dialog->Enable14BitToggle()->SetToggleState(true);
        Change();
        // New keeps the setting: a new document saved at once carries it.
        seam.Answer(kCaption, wxID_YES);
        Click(TQRCEditorDlg::ID_NEW);
        EXPECT_FALSE(dialog->IsDirty());
        EXPECT_TRUE(dialog->Enable14BitToggle()->GetToggleState());
        // New left the document clean, so the flag is raised by hand; no command is assigned, and
        // the setting is what the file has to carry.
        dialog->SetDirtyStatus(true);
        SavePanelChooses(folder / row.chosen);
        Click(TQRCEditorDlg::ID_SAVE); // untitled: Save As
        const std::string written = folder / row.written;
        EXPECT_TRUE(std::filesystem::exists(written));
        EXPECT_EQ(written, Path());
        EXPECT_NE(std::string::npos, ReadAll(written).find("<Enable14BitCC>1</Enable14BitCC>"));
        EXPECT_FALSE(dialog->IsDirty());
        // Toggled twice: still dirty.
        dialog->Enable14BitToggle()->SetToggleState(false);
        dialog->Enable14BitToggle()->SetToggleState(true);
        // The setting is back at its saved value, so the flag records that a change was made, not
        // a difference from the file.
        EXPECT_TRUE(dialog->IsDirty());
        dialog->SetDirtyStatus(false);
        dialog->Destroy();
        dialog = nullptr;
        Pump(20);
        seam.clear();
        // Two rows write a.tqrc; without the removal, the second would find the first one's file
        // and its existence check would prove nothing.
        std::filesystem::remove(written);
    }
}

TEST_F(Document, ALongNameIsCutBetweenItsBounds)
{
    Open();
    const std::string name(120, 'w');
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ReadFile opens it.
    ASSERT_TRUE(std::ofstream(folder / (name + ".tqrc")) << ReadAll(Fixture("no_commands.tqrc")));
    dialog->ReadFile(folder / (name + ".tqrc"));
    for (const bool dirty : {false, true})
    {
        dialog->SetDirtyStatus(dirty);
        const wxRect label = dialog->TitleLabel()->GetRect();
        // GetRight gives the last pixel inside the rectangle, hence the + 1. The label keeps its
        // right edge at 701 and may grow leftwards no further than 270.
        EXPECT_EQ(701, label.GetRight() + 1);
        EXPECT_LE(270, label.GetLeft());
        const std::string title = Title();
        // Guards the substr below: with fewer than five characters, size() - 5 would wrap round.
        ASSERT_GT(title.size(), 4u);
        // The star goes in before the dots, so a shortened title still shows that the document is
        // dirty.
        EXPECT_EQ(dirty ? "w*..." : "ww...", title.substr(title.size() - 5));
        EXPECT_LT(title.size(), name.size());
    }
}

TEST_F(Document, FilesThatCannotBeReadLeaveTheOpenDocument)
{
    const std::string open = folder / "open.tqrc";
    struct Row
    {
        std::string path;
        const char* message;
    };
    const Row rows[] = {
        {folder / "missing.tqrc", "Remote Control Configuration File not found!"},
        {Fixture("other_root.tqrc"), "Remote Control Configuration File is not in proper format!"},
        {Fixture("not_xml.tqrc"), "Remote Control Configuration File is not in proper format!"},
        {Fixture("version_1001.tqrc"), "Remote Control Configuration File version does not match!"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path);
        Open();
        Change('m');
        SavePanelChooses(open);
        ASSERT_TRUE(dialog->DoSaveAsSession());
        // The file now holds "m" and the memory "k", so the checks below can tell the kept
        // document from a reloaded one.
        Change('k');
        seam.clear();
        seam.Answer(kCaption, wxID_OK);
        EXPECT_NE(0, dialog->ReadFile(row.path));
        ASSERT_EQ(1u, seam.seen().size());
        EXPECT_EQ(row.message, seam.seen()[0].text);
        EXPECT_TRUE(dialog->IsDirty());
        EXPECT_EQ(open, Path());
        EXPECT_EQ("open*", Title());
        EXPECT_EQ("k", ButtonText(kRackMute));
        Click(TQRCEditorDlg::ID_SAVE);
        // 107 is 'k': after the refused read, Save still writes the kept changes to the old path.
        EXPECT_NE(std::string::npos, ReadAll(open).find("<KeyCode>107</KeyCode>"));
        EXPECT_FALSE(dialog->IsDirty());
        dialog->Destroy();
        dialog = nullptr;
        Pump(20);
        seam.clear();
    }
}

TEST_F(Document, APartlyValidFileIsLoadedWithItsProblemsShown)
{
    const std::string partly = folder / "partly.tqrc";
    // Two commands: one whose name the editor does not know, and Mute with key 109, which is 'm'.
    // The first is reported and the second loaded.
    ASSERT_TRUE(std::ofstream(partly)
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrelliqRemoteControl>"
                   "<FileVersion>1.0.0.0</FileVersion><Enable14BitCC>0</Enable14BitCC>"
                   "<Commands><NumberOfCommands>2</NumberOfCommands><Command><Name>Bogus "
                   "Command</Name><MIDI><MessageType>Control Change</MessageType><Channel>"
                   "0x00</Channel><Number>0x02</Number><Param>-1</Param><BigNumber>0x00"
                   "</BigNumber></MIDI></Command><Command><Name>Rack Mute On/Off</Name>"
                   "<KEYBOARD><KeyCode>109</KeyCode></KEYBOARD></Command></Commands>"
                   "</TrelliqRemoteControl>\n");
    Open();
    // A different key from the file's, so that "m" at the end can have come from the file alone.
    Change('k');
    seam.Answer(kCaption, wxID_OK);
    // The result is -1 although the document was replaced, so a nonzero result does not tell a
    // caller that the old document is still open. ReadFile does not ask about unsaved changes
    // either: the one box seen is the problem list.
    EXPECT_EQ(-1, dialog->ReadFile(partly));
    ASSERT_EQ(1u, seam.seen().size());
    EXPECT_EQ("Following problems found when setting Remote Control Parameters: \n\nMIDI:\n"
              "Bogus Command : Name of command is not valid!\n",
              seam.seen()[0].text);
    EXPECT_FALSE(dialog->IsDirty());
    EXPECT_EQ("partly", Title());
    EXPECT_EQ(partly, Path());
    EXPECT_EQ("m", ButtonText(kRackMute));
}

TEST_F(Document, AFailedSaveAsKeepsTheDocumentAndItsFile)
{
    const std::string open = folder / "open.tqrc";
    Open();
    Change('m');
    SavePanelChooses(open);
    ASSERT_TRUE(dialog->DoSaveAsSession());
    Change('k');
    // A regular file stands where the path needs a folder, so the save fails whatever rights the
    // user running the test has.
    ASSERT_TRUE(std::ofstream(folder / "plain") << "a file");
    seam.clear();
    SavePanelChooses(folder / "plain/below.tqrc");
    // This box has the caption "Message" instead of the editor's own, so it is answered under that
    // name.
    seam.Answer("Message", wxID_OK);
    EXPECT_FALSE(dialog->DoSaveAsSession());
    ASSERT_EQ(2u, seam.seen().size());
    EXPECT_EQ(kUnableToSave, seam.seen()[1].text);
    EXPECT_EQ("Message", seam.seen()[1].caption);
    EXPECT_EQ(open, Path());
    EXPECT_EQ("open*", Title());
    EXPECT_TRUE(dialog->IsDirty());
    // The failed path was not adopted: Save goes to open.tqrc and replaces its "m" with "k", 107.
    Click(TQRCEditorDlg::ID_SAVE);
    EXPECT_NE(std::string::npos, ReadAll(open).find("<KeyCode>107</KeyCode>"));
    EXPECT_FALSE(dialog->IsDirty());
}

} // namespace

TQ_EDITOR_GUITEST_MAIN(tq_editor_test::gEnvironment)
