// The dialog seam against real wxWidgets dialogs on a display of the test's own.
#include "tests/foundation/gui/TQPrivateDisplay.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <gtest/gtest.h>

namespace
{

// Set by main before the tests run; false makes each test of the fixture skip itself.
bool g_Gui = false;

class DialogSeam : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!g_Gui)
            GTEST_SKIP() << "no display";
    }
};

TEST_F(DialogSeam, AnswersMessageBoxesUnshownAndRecordsThem)
{
    TQDialogSeam seam;
    // Both rules fit the first box, one by caption and one by class name. The earlier one takes it
    // and is erased, which leaves the second rule for the box titled "Error".
    seam.Answer("Save changes", wxID_NO).Answer("wxMessageDialog", wxID_OK);

    // The rule answers with the button id wxID_NO, which wxMessageBox turns into its own result
    // wxNO; the record keeps the id.
    EXPECT_EQ(wxNO, wxMessageBox("The session has changed.", "Save changes", wxYES_NO | wxICON_QUESTION));
    wxMessageDialog box(nullptr, "It failed.", "Error", wxOK | wxICON_ERROR);
    box.SetExtendedMessage("Try again.");
    box.SetOKLabel("Quit");
    EXPECT_EQ(wxID_OK, box.ShowModal());

    ASSERT_EQ(2u, seam.seen().size());
    const TQDialogSeam::Seen& first = seam.seen()[0];
    EXPECT_EQ("Save changes", first.caption);
    EXPECT_EQ("The session has changed.", first.text);
    // Masked to the button flags, since the style also carries the icon.
    EXPECT_EQ(wxYES_NO, first.style & (wxYES_NO | wxOK));
    EXPECT_TRUE(first.style & wxICON_QUESTION);
    EXPECT_EQ(wxID_NO, first.answer);
    const TQDialogSeam::Seen& second = seam.seen()[1];
    EXPECT_EQ("Error", second.caption);
    EXPECT_EQ("It failed.\nTry again.", second.text);
    EXPECT_EQ("Quit", second.okLabel);
    EXPECT_FALSE(box.IsShown());
    EXPECT_EQ(0u, seam.unexpected());
    EXPECT_EQ(0u, seam.pending());
}

TEST_F(DialogSeam, SetsValuesBeforeAnsweringAndCountsUses)
{
    TQDialogSeam seam;
    // Matching by class name is what makes the static_cast sound: only a wxTextEntryDialog reaches
    // this action. The 2 keeps the rule for both rounds of the loop.
    seam.Answer(
        "wxTextEntryDialog", wxID_OK,
        [](wxDialog& d) { static_cast<wxTextEntryDialog&>(d).SetValue("Rack 9"); }, 2);

    for (int i = 0; i < 2; ++i)
    {
        wxTextEntryDialog ask(nullptr, "Name of the rack", "Rename", "Rack 1");
        EXPECT_EQ(wxID_OK, ask.ShowModal());
        // The value is there although the dialog was never shown, because the action ran on it
        // before ShowModal returned.
        EXPECT_EQ("Rack 9", ask.GetValue());
    }
    // The rule is used up: the third is answered Cancel and counted as unexpected, never shown.
    wxTextEntryDialog third(nullptr, "Name of the rack", "Rename", "Rack 1");
    EXPECT_EQ(wxID_CANCEL, third.ShowModal());
    ASSERT_EQ(3u, seam.seen().size());
    EXPECT_EQ("wxTextEntryDialog", seam.seen()[2].className);
    EXPECT_FALSE(seam.seen()[2].matched);
    EXPECT_EQ(1u, seam.unexpected());
}

TEST_F(DialogSeam, ShowsAndEndsFromTheDialogsOwnLoop)
{
    TQDialogSeam seam;
    bool shownInsideLoop = false;
    // Capturing the local by reference works because the action runs inside ShowModal below, while
    // this test's frame is still alive.
    seam.ShowThenEnd("About", wxID_APPLY, [&](wxDialog& d) { shownInsideLoop = d.IsShown() && d.IsModal(); });

    wxDialog about(nullptr, wxID_ANY, "About");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&about, wxID_ANY, "Trelliq"));
    sizer->Add(new wxStaticText(&about, wxID_ANY, "version 1"));
    about.SetSizerAndFit(sizer);
    // wxID_APPLY differs from the wxID_CANCEL that an unmatched dialog gets, so this result can
    // only come from the rule.
    EXPECT_EQ(wxID_APPLY, about.ShowModal());

    EXPECT_TRUE(shownInsideLoop);
    EXPECT_FALSE(about.IsShown());
    ASSERT_EQ(1u, seam.seen().size());
    // The two labels are joined in the order they were created as children of the dialog.
    EXPECT_EQ("Trelliq\nversion 1", seam.seen()[0].text);
    EXPECT_EQ("wxDialog", seam.seen()[0].className);
}

TEST_F(DialogSeam, UnregistersWithItsLastScope)
{
    {
        TQDialogSeam outer;
        {
            TQDialogSeam inner;
            // An empty match with times 0 answers any number of dialogs, and pending() leaves it
            // out, hence the 0 expected after two boxes.
            inner.Answer("", wxID_YES, TQDialogSeam::Action(), 0);
            EXPECT_EQ(wxYES, wxMessageBox("a", "b", wxYES_NO));
            EXPECT_EQ(wxYES, wxMessageBox("c", "d", wxYES_NO));
            EXPECT_EQ(0u, inner.pending());
            EXPECT_TRUE(outer.seen().empty()); // the newest seam is asked first and took them
        }
        // The inner seam is gone, so the outer one is asked. It has no rules and answers
        // wxID_CANCEL, which wxMessageBox returns as wxCANCEL.
        EXPECT_EQ(wxCANCEL, wxMessageBox("e", "f", wxYES_NO | wxCANCEL));
        EXPECT_EQ(1u, outer.unexpected());
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Declared ahead of the toolkit start and destroyed when main returns, so it outlasts
    // wxEntryCleanup.
    TQPrivateDisplay display;
    static char name[] = "dialog_seam";
    static char* args[] = {name, nullptr};
    int count = 1;
    wxApp::SetInstance(new wxApp);
    // The chain stops at the first failure; the tests then still run, but skip themselves.
    g_Gui = display.ok() && wxEntryStart(count, args) && wxTheApp != nullptr && wxTheApp->CallOnInit();
    int result = RUN_ALL_TESTS();
    if (g_Gui)
    {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    return result;
}
