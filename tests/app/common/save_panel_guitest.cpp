// The save panel with its format pop-up, answered through the dialog seam: what the panel is given
// (title, folder, file name, formats, the first format chosen) and what comes back for each answer.
#include <gtest/gtest.h>

#include <string.h>

#include <wx/filedlg.h>

#include <string>

#include "app/common/ZCFormatPopupEnabler.h"
#include "tests/support/TQDialogSeam.h"
#include "tests/support/TQDialogSeamMain.h"

namespace
{

// What the panel held when the seam's callback looked at it, copied into plain strings so that the
// checks can run after ShowFileSaveDlg has returned.
struct Panel
{
    std::string title, directory, fileName, wildcard;
    // Starts at -2, so the check for index 0 fails if the callback did not run.
    int filterIndex = -2;
};

TEST(SavePanel, FormatsAndAnswers)
{
    ASSERT_TRUE(tq_test::ToolkitReady());
    struct Row
    {
        const char* what;
        const char* directory;
        const char* fileName;
        const char* extensions;
        const char* descriptions;
        int answer;
        std::string chosen; // the path the user ends with
        int chosenFormat;   // the pop-up item the user ends on (-1: left as it was)
        int result;
        const char* path; // what comes back; "(untouched)" for the buffer as it was
        int format;
        const char* wildcard; // what the panel was given
    };
    // With "/tmp/" in front the path has 1105 characters, so the last row holds only while
    // kFileSaveDlgPathSize is at most 1105; a larger buffer would have room for the path and its
    // null.
    const std::string longName(1100, 'n');
    // The rows fix how a name gets its extension: "/tmp/a" with the second format becomes
    // "/tmp/a.tqxs", "/tmp/a.TQRC" is kept because case does not count, and "/tmp/a.txt" gets
    // ".tqrc" added after its own extension. Three extensions against two descriptions count as no
    // formats, so the path comes back as chosen with format -1.
    const Row rows[] = {
        {"cancelled", "/tmp", "Untitled", "tqdb;tqxs", "Trelliq Session Database;Trelliq Session File",
         wxID_CANCEL, "/tmp/a", -1, 0, "(untouched)", -1,
         "Trelliq Session Database (*.tqdb)|*.tqdb|Trelliq Session File (*.tqxs)|*.tqxs"},
        {"second format", "/tmp", "Untitled", "tqdb;tqxs", "Trelliq Session Database;Trelliq Session File",
         wxID_OK, "/tmp/a", 1, 1, "/tmp/a.tqxs", 1,
         "Trelliq Session Database (*.tqdb)|*.tqdb|Trelliq Session File (*.tqxs)|*.tqxs"},
        {"first format kept", "/tmp", "Untitled", "tqdb;tqxs",
         "Trelliq Session Database;Trelliq Session File", wxID_OK, "/tmp/a.tqdb", -1, 1, "/tmp/a.tqdb", 0,
         "Trelliq Session Database (*.tqdb)|*.tqdb|Trelliq Session File (*.tqxs)|*.tqxs"},
        {"one format, upper case", "/tmp", "Untitled", "tqrc", "Trelliq Remote Control File", wxID_OK,
         "/tmp/a.TQRC", -1, 1, "/tmp/a.TQRC", 0, "Trelliq Remote Control File (*.tqrc)|*.tqrc"},
        {"one format, another extension", "/tmp", "Untitled", "tqrc", "Trelliq Remote Control File", wxID_OK,
         "/tmp/a.txt", -1, 1, "/tmp/a.txt.tqrc", 0, "Trelliq Remote Control File (*.tqrc)|*.tqrc"},
        {"lists of different lengths", "/tmp", "Untitled", "tqdb;tqxs;x", "A;B", wxID_OK, "/tmp/a", -1, 1,
         "/tmp/a", -1, ""},
        {"no formats", "/tmp", "Untitled", nullptr, nullptr, wxID_OK, "/tmp/b.c", -1, 1, "/tmp/b.c", -1, ""},
        {"a path too long for the buffer", "/tmp", "Untitled", nullptr, nullptr, wxID_OK, "/tmp/" + longName,
         -1, 0, "(untouched)", -1, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        TQDialogSeam seam;
        Panel seen;
        // The answer has to be queued before the call below, which runs the lambda while the panel
        // is open. Capturing locals by reference works because both the lambda's run and the
        // locals end within this loop pass.
        seam.Answer("wxFileDialog", row.answer,
                    [&](wxDialog& dialog)
                    {
                        auto& panel = static_cast<wxFileDialog&>(dialog);
                        seen.title = panel.GetMessage().utf8_string();
                        seen.directory = panel.GetDirectory().utf8_string();
                        seen.fileName = panel.GetFilename().utf8_string();
                        seen.wildcard = panel.GetWildcard().utf8_string();
                        seen.filterIndex = panel.GetFilterIndex();
                        // Set after the getters were read, since a new path replaces the folder
                        // and name they report.
                        panel.SetPath(row.chosen);
                        if (row.chosenFormat >= 0)
                            panel.SetFilterIndex(row.chosenFormat);
                    });
        char path[kFileSaveDlgPathSize];
        // A known text shows that a cancelled panel and a path that does not fit leave the
        // caller's buffer alone.
        strcpy(path, "(untouched)");
        // No row expects 99, so each one also proves that the format was written, even when the
        // answer is -1.
        int format = 99;
        EXPECT_EQ(row.result, ShowFileSaveDlg("Save a session name:", row.directory, row.fileName,
                                              row.extensions, row.descriptions, path, &format));
        // Nothing pending means the panel really was opened and used up the queued answer.
        EXPECT_EQ(0u, seam.pending());
        EXPECT_EQ("Save a session name:", seen.title);
        EXPECT_EQ(row.directory, seen.directory);
        EXPECT_EQ(row.fileName, seen.fileName);
        // An empty wildcard marks the rows without usable formats. The toolkit may then put in a
        // pattern of its own, so the check is just that no "tq" format got through.
        if (*row.wildcard != '\0')
        {
            EXPECT_EQ(row.wildcard, seen.wildcard);
            EXPECT_EQ(0, seen.filterIndex) << "the pop-up starts on the first format";
        }
        else
            EXPECT_EQ(std::string::npos, seen.wildcard.find("tq"));
        EXPECT_STREQ(row.path, path);
        EXPECT_EQ(row.format, format);
    }
}

// Folder and name count as a pair: if either is null, the other is dropped too.
TEST(SavePanel, AFolderOrANameAloneLeavesThePanelsDefaults)
{
    ASSERT_TRUE(tq_test::ToolkitReady());
    const char* cases[][2] = {{"/tmp", nullptr}, {nullptr, "Untitled"}};
    for (const auto& c : cases)
    {
        TQDialogSeam seam;
        // The "?" would survive if the callback did not run, and the check for an empty file name
        // would then fail.
        std::string directory = "?", fileName = "?";
        seam.Answer("wxFileDialog", wxID_CANCEL,
                    [&](wxDialog& dialog)
                    {
                        auto& panel = static_cast<wxFileDialog&>(dialog);
                        directory = panel.GetDirectory().utf8_string();
                        fileName = panel.GetFilename().utf8_string();
                    });
        EXPECT_EQ(0, ShowFileSaveDlg(nullptr, c[0], c[1], nullptr, nullptr, nullptr, nullptr));
        EXPECT_NE("/tmp", directory);
        EXPECT_EQ("", fileName);
    }
}

// An empty piece between two semicolons is kept, so "a;;b" gives three entries and "b" stays at
// index 2. An empty or null list gives no entries rather than one empty one.
TEST(SavePanel, ListsSplitAtSemicolons)
{
    EXPECT_EQ((std::vector<wxString>{"tqdb", "tqxs"}), ZCFormatPopupEnabler::Split("tqdb;tqxs"));
    EXPECT_EQ((std::vector<wxString>{"a", "", "b"}), ZCFormatPopupEnabler::Split("a;;b"));
    EXPECT_TRUE(ZCFormatPopupEnabler::Split("").empty());
    EXPECT_TRUE(ZCFormatPopupEnabler::Split(nullptr).empty());
}

} // namespace

TQ_MAIN_WITH_TOOLKIT()
