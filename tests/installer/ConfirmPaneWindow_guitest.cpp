// ConfirmPane in the test's process on a display of its own: the confirmation window it brings up
// (found, read and answered from inside the plug-in's loop), its alerts (answered by the dialog
// seam), and copies of the bundle with a resource missing or damaged.
#include "tests/installer/TQConfirmPane.h"
#include "tests/support/TQDialogSeam.h"
#include "tests/support/TQDialogSeamMain.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{

using tq_confirm_pane::PlugIn;
using tq_confirm_pane::TableText;

// Runs the plug-in inside the test's process and checks the flags it returns, what its window
// showed and which alerts it raised. A test creates an Answerer and then calls Run, which blocks
// in the plug-in's event loop; the Answerer's timer fires in that loop, copies the window's state
// into a Shown and presses a button or Escape, which lets Run return. Alerts go to a TQDialogSeam
// instead, with the reply registered before Run. Damaged bundles are made by copying the built one
// and altering the copy before it is loaded.
enum class Press
{
    Confirm,
    Cancel,
    Escape
};

// What the window showed when it came up.
struct Shown
{
    // Stays false when no window came up, and the other fields then keep their defaults, so tests
    // check this first.
    bool seen = false;
    std::string title, heading, message, confirm, cancel;
    bool icon = false;
    wxSize iconSize;
    bool stayedOnClose = false; // a close request left it open
    bool hiddenByPress = false;
};

wxTopLevelWindow* ConfirmationWindow()
{
    // The IsShown test matters: a window that has been answered may still be in wxWidgets' list
    // until it is destroyed, and must count as gone.
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetName() == "ConfirmationWindow" && window->IsShown())
            return static_cast<wxTopLevelWindow*>(window);
    return nullptr;
}

// The message is wrapped to the window's width: line ends stand for the blanks they replaced.
std::string Unwrapped(std::string text)
{
    // "a\nb" becomes "a b". The expected text goes through this too, since the table's message may
    // hold line ends of its own.
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    return text;
}

std::string LabelOf(wxWindow* window, const char* name)
{
    wxWindow* control = window->FindWindow(name);
    return control != nullptr ? control->GetLabel().utf8_string() : "<none>";
}

// Looks for the window from inside the plug-in's event loop; once it is there, reads it, asks it to
// close, and presses.
class Answerer : public wxTimer
{
public:
    // The timer is started here, but a tick needs a running event loop, so nothing happens until
    // Run enters one. The Shown is held by reference and must outlive this object.
    Answerer(Press press, Shown& shown) : m_Press(press), m_Shown(shown) { Start(10); }

    void Notify() override
    {
        wxTopLevelWindow* w = ConfirmationWindow();
        // Not up yet: the timer keeps running and looks again 10 ms later.
        if (w == nullptr)
            return;
        // Stopped before anything is sent to the window, so that it is answered once.
        Stop();
        m_Shown.seen = true;
        m_Shown.title = w->GetTitle().utf8_string();
        m_Shown.heading = LabelOf(w, "alertTitle");
        m_Shown.message = Unwrapped(LabelOf(w, "alertMessage"));
        m_Shown.confirm = LabelOf(w, "confirmButton");
        m_Shown.cancel = LabelOf(w, "cancelButton");
        // A missing icon gives a null from FindWindow, the cast passes it on, and icon stays
        // false.
        if (auto* icon = dynamic_cast<wxStaticBitmap*>(w->FindWindow("alertIcon")))
        {
            m_Shown.icon = icon->IsShown() && icon->GetBitmap().IsOk();
            m_Shown.iconSize = icon->GetBitmap().IsOk() ? icon->GetBitmap().GetSize() : wxSize();
        }
        // Asked before the press, while the window still waits for an answer; after the press it
        // would be hidden anyway and the check would prove nothing.
        w->Close();
        m_Shown.stayedOnClose = w->IsShown();
        if (m_Press == Press::Escape)
        {
            // Handed straight to the window's event handler, so the test does not depend on
            // keyboard focus or a window manager.
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(w);
            w->GetEventHandler()->ProcessEvent(escape);
        }
        else
        {
            wxWindow* button = w->FindWindow(m_Press == Press::Confirm ? "confirmButton" : "cancelButton");
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            // A real click names its button as the source, and handlers may look at that. Button
            // events also travel up to parent windows, so a handler bound on the window itself is
            // reached too.
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        }
        // ProcessEvent runs the handlers before it returns, so the effect of the press can be read
        // at once.
        m_Shown.hiddenByPress = !w->IsShown();
    }

private:
    Press m_Press;
    Shown& m_Shown;
};

class ConfirmPaneWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!tq_test::ToolkitReady())
            GTEST_SKIP() << "no display";
        ASSERT_TRUE(m_Folder.ok());
    }

    // A copy of the bundle, changed by `damage` (given the copy's resources folder).
    std::string Copy(const std::function<void(const std::string&)>& damage)
    {
        const std::string copy = m_Folder / "ConfirmPane.bundle";
        // Tests call this in a loop with the same target, and std::filesystem::copy fails on files
        // that already exist.
        std::filesystem::remove_all(copy);
        std::filesystem::copy(tq_confirm_pane::kBundle, copy, std::filesystem::copy_options::recursive);
        // Runs on the finished copy, before the caller gets a path to load, so the plug-in never
        // sees the intact resources.
        damage(copy + "/Contents/Resources");
        return copy;
    }

    // The texts as the built bundle's table has them.
    std::string Text(const char* key)
    {
        // Reads the built bundle even when the test runs a damaged copy, so expected texts do not
        // suffer from the damage. The returned string is independent of the bundle released below.
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(
            nullptr, reinterpret_cast<const UInt8*>(tq_confirm_pane::kBundle),
            static_cast<CFIndex>(std::strlen(tq_confirm_pane::kBundle)), TRUE);
        CFBundleRef bundle = CFBundleCreate(nullptr, url);
        CFRelease(url);
        std::string text = TableText(bundle, key);
        CFRelease(bundle);
        return text;
    }

    tq_test::TQTempFolder m_Folder{"tq_confirmpane"};
};

TEST_F(ConfirmPaneWindow, ItsButtonsAnswerAndOnlyCancelSetsTheAbortFlag)
{
    struct Case
    {
        UInt32 flags;
        Press press;
        UInt32 expected;
    };
    // Cancel and Escape set bit 0x1 and keep the others: 0x10 becomes 0x11, 0xFFFFFFFE becomes
    // 0xFFFFFFFF. Confirm returns the flags as given, so an abort bit that was already set in 0x11
    // is not cleared.
    const Case cases[] = {
        {0x10, Press::Confirm, 0x10},
        {0x10, Press::Cancel, 0x11},
        {0x11, Press::Cancel, 0x11},
        {0x11, Press::Confirm, 0x11},
        {0x10, Press::Escape, 0x11},
        {0x0, Press::Confirm, 0x0},
        {0xFFFFFFFE, Press::Cancel, 0xFFFFFFFF},
        {0xFFFFFFFE, Press::Confirm, 0xFFFFFFFE},
    };
    for (const Case& c : cases)
    {
        PlugIn pane;
        ASSERT_TRUE(pane.ok());
        TQDialogSeam seam;
        Shown shown;
        // Declared after shown, so the timer is destroyed before the record it writes to.
        Answerer answerer(c.press, shown);
        EXPECT_EQ(c.expected, pane.Run(1000, 0, c.flags)) << static_cast<int>(c.press) << " " << c.flags;
        EXPECT_TRUE(shown.seen);
        EXPECT_TRUE(shown.stayedOnClose);
        EXPECT_TRUE(shown.hiddenByPress);
        // The press hid the window; this checks that none is left showing after Run, where the
        // next row's Answerer could find it.
        EXPECT_EQ(nullptr, ConfirmationWindow());
        EXPECT_TRUE(seam.seen().empty());
    }
}

TEST_F(ConfirmPaneWindow, ShowsTheIconAndTheTextsOfItsTable)
{
    PlugIn pane;
    ASSERT_TRUE(pane.ok());
    Shown shown;
    Answerer answerer(Press::Confirm, shown);
    EXPECT_EQ(0x10u, pane.Run(1000, 0, 0x10));
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(Text("confirmationDialogTitle"), shown.title);
    EXPECT_EQ(Text("confirmationDialogTitle"), shown.heading);
    EXPECT_EQ(Unwrapped(Text("confirmationDialogMessage")), shown.message);
    EXPECT_EQ(Text("confirmButtonText"), shown.confirm);
    EXPECT_EQ(Text("cancelButtonText"), shown.cancel);
    EXPECT_FALSE(shown.heading.empty());
    EXPECT_TRUE(shown.icon);
    EXPECT_EQ(wxSize(64, 64), shown.iconSize);
}

TEST_F(ConfirmPaneWindow, ABlockOfAnotherVersionIsRefusedWithAnAlert)
{
    // The two neighbours of the accepted 1000, and a negative number.
    for (int version : {999, 1001, -1})
    {
        PlugIn pane;
        ASSERT_TRUE(pane.ok());
        TQDialogSeam seam;
        seam.Answer(Text("installerErrorTitle"), wxID_OK);
        Shown shown;
        // Should the window come up after all, this confirms it, so the test fails on shown.seen
        // instead of hanging in the loop.
        Answerer answerer(Press::Confirm, shown);
        EXPECT_EQ(0x11u, pane.Run(version, 0, 0x10));
        // An ASSERT, because the lines below index the first entry.
        ASSERT_EQ(1u, seam.seen().size());
        EXPECT_TRUE(seam.seen()[0].matched);
        EXPECT_EQ(Text("pluginCompatibilityMessage"), seam.seen()[0].text);
        EXPECT_EQ("Quit", seam.seen()[0].okLabel);
        EXPECT_FALSE(shown.seen);
    }
}

TEST_F(ConfirmPaneWindow, SelectorSixShowsNothing)
{
    PlugIn pane;
    ASSERT_TRUE(pane.ok());
    TQDialogSeam seam;
    Shown shown;
    // Set to Cancel so that a window shown by mistake would also turn the result into 0x11.
    Answerer answerer(Press::Cancel, shown);
    EXPECT_EQ(0x10u, pane.Run(1000, 6, 0x10));
    EXPECT_TRUE(seam.seen().empty());
    EXPECT_FALSE(shown.seen);
}

TEST_F(ConfirmPaneWindow, AWindowThatCannotBeHadIsAnInternalErrorAndAborts)
{
    const std::string otherName =
        "<?xml version=\"1.0\"?>\n<resource xmlns=\"http://www.wxwidgets.org/wxxrc\">"
        "<object class=\"wxDialog\" name=\"SomethingElse\"/></resource>\n";
    // The window description is, in turn, absent, cut off in the middle, not XML at all, and well
    // formed but without the window looked for. All four must end in the same alert and the abort
    // bit.
    const std::vector<std::function<void(const std::string&)>> damages = {
        [](const std::string& r) { std::filesystem::remove(r + "/ConfirmationWindow.xrc"); },
        [](const std::string& r) { tq_test::WriteFile(r + "/ConfirmationWindow.xrc", "<resource><object"); },
        [](const std::string& r)
        { tq_test::WriteFile(r + "/ConfirmationWindow.xrc", "\x89PNG not a description"); },
        [&](const std::string& r) { tq_test::WriteFile(r + "/ConfirmationWindow.xrc", otherName); },
    };
    for (const auto& damage : damages)
    {
        // Copy finishes before the plug-in is constructed, and the plug-in goes at the end of the
        // pass, before the next Copy deletes its folder.
        PlugIn pane(Copy(damage));
        ASSERT_TRUE(pane.ok());
        TQDialogSeam seam;
        seam.Answer(Text("installerErrorTitle"), wxID_OK);
        EXPECT_EQ(0x11u, pane.Run(1000, 0, 0x10));
        ASSERT_EQ(1u, seam.seen().size());
        EXPECT_TRUE(seam.seen()[0].matched);
        EXPECT_EQ(Text("internalErrorMessage"), seam.seen()[0].text);
        EXPECT_EQ("Quit", seam.seen()[0].okLabel);
        EXPECT_EQ(nullptr, ConfirmationWindow());
    }
}

TEST_F(ConfirmPaneWindow, MissingTextsOrIconLeaveThemEmpty)
{
    struct Case
    {
        std::function<void(const std::string&)> damage;
        bool texts, icon;
    };
    // Texts and icon fail independently: losing one leaves the other intact. The second row's
    // table can be read but lacks the wanted keys; the last row's image has a valid PNG signature
    // with no image data after it.
    const Case cases[] = {
        {[](const std::string& r) { std::filesystem::remove(r + "/Configuration.strings"); }, false, true},
        {[](const std::string& r)
         { tq_test::WriteFile(r + "/Configuration.strings", "\"unrelated\" = \"x\";"); },
         false, true},
        {[](const std::string& r) { std::filesystem::remove(r + "/AlertIcon.png"); }, true, false},
        {[](const std::string& r)
         { tq_test::WriteFile(r + "/AlertIcon.png", "\x89PNG\r\n\x1a\n truncated"); },
         true, false},
    };
    for (const Case& c : cases)
    {
        PlugIn pane(Copy(c.damage));
        ASSERT_TRUE(pane.ok());
        TQDialogSeam seam;
        Shown shown;
        Answerer answerer(Press::Cancel, shown);
        // Going from 0x10 to 0x11 shows that Cancel still works in a window whose labels or icon
        // are missing.
        EXPECT_EQ(0x11u, pane.Run(1000, 0, 0x10));
        ASSERT_TRUE(shown.seen);
        EXPECT_EQ(c.texts ? Text("confirmationDialogTitle") : "", shown.heading);
        EXPECT_EQ(c.texts ? Unwrapped(Text("confirmationDialogMessage")) : "", shown.message);
        EXPECT_EQ(c.texts ? Text("cancelButtonText") : "", shown.cancel);
        EXPECT_EQ(c.icon, shown.icon);
        EXPECT_TRUE(seam.seen().empty());
    }
}

} // namespace

TQ_MAIN_WITH_TOOLKIT()
