// The small controls, the message box, the wait dialog and the add-rack dialog in windows under the
// test's own display: the gauge's text, colours, bar and alarm time, the spin control's text typed
// with xdotool, presses on the clickable bitmap, refusals and answers of the message box, the wait
// dialog's width and close, and the add-rack dialog's rows.
#include "tests/app/TQAppBench.h"
#include "tests/app/support/TQPlainFrameTest.h"
#include "tests/support/TQXdotool.h"

#include "app/controls/CCustomGauge.h"
#include "app/common/CCustomMsgBoxDlg.h"
#include "app/controls/CCustomSpinCtrl.h"
#include "app/common/WaitMessageDlg.h"
#include "app/controls/ZCClickableStaticBitmap.h"
#include "app/workspace/CAddRackDlg.h"
#include "tests/app/support/TQToolkitFit.h"
#include "app/workspace/CAddRackRowCtrl.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <set>
#include <string>

namespace
{

// The base class supplies m_pFrame, the parent of the controls below. It sits at the screen's
// origin, where xdotool can reach what is placed in it.
class Controls : public tq_app_test::TQPlainFrameTest
{
protected:
    Controls() : TQPlainFrameTest("controls", wxPoint(0, 0), wxSize(400, 200)) {}
};

// The percentage is cut, not rounded up, and -1 is the error value: it shows "ERR" in red whatever
// the range. The second half follows the text colour through the colour ranges.
TEST_F(Controls, GaugeTextAndColours)
{
    struct Row
    {
        int range;
        int value;
        const char* text;
    };
    const Row rows[] = {
        {100, 85, "85%"}, {3, 1, "33%"}, {100, -1, "ERR"}, {100, 100, "100%"}, {100, 0, "0%"}};
    for (const Row& row : rows)
    {
        // A gauge on the stack is destroyed at the end of each pass and takes itself off the
        // frame's list of children, so the rows do not pile up.
        CCustomGauge gauge(m_pFrame, wxID_ANY, wxPoint(0, 0), wxSize(100, 20), 0, nullptr, nullptr);
        gauge.SetRange(row.range);
        gauge.SetValue(row.value);
        EXPECT_EQ(gauge.GetDisplayText(), row.text) << row.value << " of " << row.range;
        EXPECT_EQ(gauge.GetDisplayTextColour(), row.value == -1 ? *wxRED : *wxWHITE) << row.value;
    }
    static const CCustomGauge::_RANGE_GAUGE_COLOR ranges[] = {{0, 50, wxColour(0, 0, 255)},
                                                              {51, 100, wxColour(0, 255, 0)}};
    CCustomGauge gauge(m_pFrame, wxID_ANY, wxPoint(0, 0), wxSize(100, 20), 0, nullptr, nullptr);
    // Setting the ranges picks a colour at once: blue, from the range that starts at 0, before any
    // value was set.
    gauge.SetColorRanges(ranges, 2);
    EXPECT_EQ(gauge.GetDisplayTextColour(), wxColour(0, 0, 255));
    gauge.SetValue(60);
    EXPECT_EQ(gauge.GetDisplayTextColour(), wxColour(0, 255, 0));
    // Setting the ranges again turns the colour back to blue although the value is still 60, which
    // belongs to the green range. Since SetValue(60) is then no change, blue stays; this is what
    // tells a skipped update from a repeated one.
    gauge.SetColorRanges(ranges, 2);
    gauge.SetValue(60); // the same value recolours nothing
    EXPECT_EQ(gauge.GetDisplayTextColour(), wxColour(0, 0, 255));
    gauge.SetValue(200); // in no range: the colour stays
    EXPECT_EQ(gauge.GetDisplayTextColour(), wxColour(0, 0, 255));
}

// Two gauges at the same value, one with a background picture. The bar is looked for by its
// colour, 150, 0, 0, near the left edge.
TEST_F(Controls, GaugeDrawsABarOnlyWithoutABitmap)
{
    wxImage green(100, 20);
    green.SetRGB(wxRect(0, 0, 100, 20), 0, 200, 0);
    const wxBitmap background(green);
    // Created with new because the frame owns its children and deletes them; the bitmap passed by
    // address to the second gauge lives until the end of the test, past the last painting checked
    // here.
    auto* plain = new CCustomGauge(m_pFrame, wxID_ANY, wxPoint(0, 0), wxSize(100, 20), 0, nullptr, nullptr);
    auto* pictured =
        new CCustomGauge(m_pFrame, wxID_ANY, wxPoint(0, 40), wxSize(100, 20), 0, &background, nullptr);
    for (CCustomGauge* gauge : {plain, pictured})
    {
        gauge->SetValue(50);
        // A font of one point keeps the percentage tiny, so that the sampled pixels show bar or
        // background and not a piece of a digit.
        gauge->SetFont(wxFont(1, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    }
    tq_app_test::Pump(200);
    const wxImage bar = tq_app_test::Shot(plain);
    const wxImage picture = tq_app_test::Shot(pictured);
    ASSERT_TRUE(bar.IsOk() && picture.IsOk());
    // At value 50 the bar has to cover x 5 and end before x 95 of the 100 pixels. In the pictured
    // gauge x 5 still shows the picture's green.
    EXPECT_EQ(wxColour(bar.GetRed(5, 2), bar.GetGreen(5, 2), bar.GetBlue(5, 2)), wxColour(150, 0, 0));
    EXPECT_NE(wxColour(bar.GetRed(95, 2), bar.GetGreen(95, 2), bar.GetBlue(95, 2)), wxColour(150, 0, 0));
    EXPECT_EQ(wxColour(picture.GetRed(5, 2), picture.GetGreen(5, 2), picture.GetBlue(5, 2)),
              wxColour(0, 200, 0));
}

// Covers the alarm twice: first with a timer event made by hand, to avoid waiting for seconds,
// then with a real 20 ms timer running out in the event loop.
TEST_F(Controls, GaugeAlarmBitmapUntilItsTimerFiresRestartedByASecondCall)
{
    wxBitmap background(10, 10), alarm(10, 10);
    CCustomGauge gauge(m_pFrame, wxID_ANY, wxPoint(0, 0), wxSize(100, 20), 0, &background, &alarm);
    gauge.ForceBackgroundForTime(2000);
    EXPECT_TRUE(gauge.IsAlarmShown());
    EXPECT_TRUE(gauge.GetAlarmTimer().IsRunning());
    EXPECT_TRUE(gauge.GetAlarmTimer().IsOneShot());
    gauge.ForceBackgroundForTime(3000);
    EXPECT_TRUE(gauge.GetAlarmTimer().IsRunning());
    // An interval of 3000 shows that the second call replaced the first one's 2000 and did not
    // wait for it to end.
    EXPECT_EQ(gauge.GetAlarmTimer().GetInterval(), 3000);
    // The getter hands out a const timer while the event's constructor wants a mutable one, hence
    // the cast. The event only carries the timer along; it does not stop the real one.
    wxTimerEvent fired(const_cast<wxTimer&>(gauge.GetAlarmTimer()));
    gauge.GetEventHandler()->ProcessEvent(fired);
    EXPECT_FALSE(gauge.IsAlarmShown());
    gauge.ForceBackgroundForTime(20);
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return !gauge.IsAlarmShown(); }));
}

// Types into the window with xdotool, the pointer over it, and lets the toolkit take the keys.
void TypeInto(wxWindow* window, const std::string& keys)
{
    // xdotool works in screen coordinates. The point is 10 pixels in from the left at half height,
    // so the click lands in the text part and gives the field the focus that the keys need.
    const wxPoint at = window->GetScreenPosition() + wxPoint(10, window->GetSize().GetHeight() / 2);
    ASSERT_EQ(tq_test::Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}), 0);
    tq_app_test::Pump(100);
    // The keys are xdotool key names separated by blanks, such as "ctrl+a 7 5", sent 30 ms apart
    // so that the control can react to each one.
    ASSERT_EQ(tq_test::XdotoolWords("key --delay 30 " + keys), 0) << keys;
    tq_app_test::Pump(200);
}

// The limits are 1 and 64. Typing 7 and 5 would make 75, which ends as the maximum, 64; with 1, 0,
// 0 the last digit is refused and 10 stays; a letter after 3 changes nothing. The text kept for
// restoring has to follow the shown text each time.
TEST_F(Controls, SpinControlTakesDigitsUpToItsMaximum)
{
    auto* spin = new CCustomSpinCtrl(m_pFrame, 1002, "1", wxPoint(10, 10), wxSize(90, 40), wxSP_ARROW_KEYS, 1,
                                     64, 1, "spin");
    tq_app_test::Pump(100);
    struct Row
    {
        const char* keys;
        const char* text;
    };
    // Each row starts with the field's text selected.
    const Row rows[] = {{"7 5", "64"}, {"1 0 0", "10"}, {"3 a", "3"}};
    for (const Row& row : rows)
    {
        // Selects everything. The click in TypeInto drops that selection again, which is why the
        // keys begin with ctrl+a.
        spin->SetSelection(-1, -1);
        TypeInto(spin, std::string("ctrl+a ") + row.keys);
        EXPECT_EQ(spin->GetTextValue(), row.text) << row.keys;
        EXPECT_EQ(spin->GetLastAcceptedText(), row.text) << row.keys;
    }
    // Before any accepted change the text to restore is "1", whatever the field showed.
    auto* fresh = new CCustomSpinCtrl(m_pFrame, 1003, "5", wxPoint(10, 60), wxSize(90, 40), wxSP_ARROW_KEYS,
                                      1, 64, 5, "spin");
    tq_app_test::Pump(100);
    TypeInto(fresh, "End x");
    EXPECT_EQ(fresh->GetTextValue(), "1");
}

// Mouse events do not climb to the parent by themselves as command events do, so the counts show
// that the control passes its presses on. Two left presses and one right one would expose a mix-up
// of the two.
TEST_F(Controls, ClickableBitmapPressesReachTheParent)
{
    auto* panel = new wxPanel(m_pFrame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
    auto* bitmap = new ZCClickableStaticBitmap(panel, wxID_ANY, wxBitmap(20, 20), wxPoint(10, 10));
    int left = 0, right = 0;
    panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++left; });
    panel->Bind(wxEVT_RIGHT_DOWN, [&](wxMouseEvent&) { ++right; });
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_LEFT_DOWN})
    {
        wxMouseEvent press(type);
        press.SetEventObject(bitmap);
        bitmap->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
}

// Makes "Button 0", "Button 1" and so on; a count of 0 gives the empty list that the message box
// has to refuse.
wxArrayString Captions(int count)
{
    wxArrayString captions;
    for (int i = 0; i < count; ++i)
        captions.Add(wxString::Format("Button %d", i));
    return captions;
}

// A refusal is a thrown unsigned code. Text made of blanks and tabs counts as empty, and the
// message is checked before the title, as the row with both blank gives 1001. Indexes run from 0
// to count - 1: with two captions a default of 2 or -1 gives 1003, as does any default without
// captions. The escape index is checked even when Escape is off, giving 1004.
TEST_F(Controls, MessageBoxRefusesMalformedArguments)
{
    const wxIcon icon = wxArtProvider::GetIcon(wxART_INFORMATION, wxART_MESSAGE_BOX);
    struct Row
    {
        const char* message;
        const char* title;
        int captions;
        int defaultIndex;
        int escapeIndex;
        bool escapeEnabled;
        bool validIcon;
        unsigned code;
    };
    const Row rows[] = {
        {"Text", "Title", 0, 0, 0, true, true, 1003},  {" \t ", " ", 2, 0, 1, true, true, 1001},
        {"Text", "\t", 2, 0, 1, true, true, 1002},     {"Text", "Title", 2, 2, 1, true, true, 1003},
        {"Text", "Title", 2, -1, 1, true, true, 1003}, {"Text", "Title", 2, 0, 2, false, true, 1004},
        {"Text", "Title", 2, 0, 1, true, false, 1005},
    };
    for (const Row& row : rows)
    {
        const wxArrayString captions = Captions(row.captions);
        // Passed as the place for the check box's state; a refused call must not write to it.
        bool untouched = true;
        // 1000 is none of the expected codes, so a call that returns without refusing fails the
        // comparison.
        unsigned code = 1000;
        try
        {
            wxCustomMessageBox(nullptr, row.message, row.title, captions, row.defaultIndex, row.escapeIndex,
                               row.validIcon ? icon : wxIcon(), true, &untouched, -1, row.escapeEnabled,
                               true);
        }
        catch (unsigned refusal)
        {
            code = refusal;
        }
        EXPECT_EQ(code, row.code) << row.message << "/" << row.title;
        EXPECT_TRUE(untouched);
    }
    // Both indexes point at the valid first caption, leaving the blank second one as the sole
    // reason to refuse.
    wxArrayString blank = Captions(3);
    blank[1] = "  ";
    EXPECT_THROW(
        wxCustomMessageBox(nullptr, "Text", "Title", blank, 0, 0, icon, false, nullptr, -1, true, true),
        unsigned);
    // Numbers just outside the known codes, and 0, all give the same general text.
    for (unsigned code : {999u, 1007u, 0u})
        EXPECT_EQ(GetCustomMessageBoxErrorText(code), "An unknown Error has occurred") << code;
    EXPECT_EQ(GetCustomMessageBoxErrorText(1006), "Caption for any buttons should not be blank");
}

// The rows of buttons: how many buttons share each height.
std::vector<int> ButtonRows(wxDialog& dialog)
{
    // The map sorts by y, so the counts come out from the top row to the bottom one.
    std::map<int, int> rows;
    for (wxWindow* child : dialog.GetChildren())
        if (dynamic_cast<wxButton*>(child) != nullptr)
            ++rows[child->GetPosition().y];
    std::vector<int> counts;
    for (const auto& row : rows)
        counts.push_back(row.second);
    return counts;
}

TEST_F(Controls, MessageBoxButtonsComeInRowsOfFive)
{
    const wxIcon icon = wxArtProvider::GetIcon(wxART_QUESTION, wxART_MESSAGE_BOX);
    struct Row
    {
        int captions;
        std::vector<int> rows;
    };
    const Row rows[] = {{1, {1}}, {5, {5}}, {6, {5, 1}}, {11, {5, 5, 1}}};
    for (const Row& row : rows)
    {
        const wxArrayString captions = Captions(row.captions);
        // The box is not shown: the buttons have their places as soon as the constructor is done.
        // Eleven captions give rows of 5, 5 and 1.
        auto* box =
            new CCustomMsgBoxDlg(nullptr, "Text", "Title", captions, 0, 0, icon, false, -1, true, true);
        EXPECT_EQ(ButtonRows(*box), row.rows) << row.captions;
        box->Destroy();
    }
}

// Runs the box modally, doing `act` on it once its loop runs.
int RunBox(bool escapeEnabled, bool checkBox, bool* doNotShow, const std::function<void(wxDialog&)>& act)
{
    const wxIcon icon = wxArtProvider::GetIcon(wxART_QUESTION, wxART_MESSAGE_BOX);
    const wxArrayString captions = Captions(3);
    // Queued before the box exists and run by the box's own modal loop. The action has to end the
    // box, or the call below does not return.
    wxTheApp->CallAfter(
        [act]
        {
            // The box is created inside wxCustomMessageBox, so it has to be found among the
            // top-level windows. Asking for a modal one skips boxes of an earlier test that still
            // await deletion.
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* box = dynamic_cast<CCustomMsgBoxDlg*>(window); box != nullptr && box->IsModal())
                {
                    act(*box);
                    // Leaves the loop at once, as the action may have changed the list being
                    // walked.
                    return;
                }
        });
    return wxCustomMessageBox(nullptr, "Text", "Title", captions, 0, 2, icon, checkBox, doNotShow, -1,
                              escapeEnabled, true);
}

// Sends the key as the char hook event in which a dialog looks for Escape, straight to the box, so
// that no keyboard focus is needed.
void PressEscape(wxDialog& box)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&box);
    box.GetEventHandler()->ProcessEvent(key);
}

// Sends the button's command event without the mouse. It starts at the button and climbs to the
// dialog, as a real click would.
void Click(wxWindow& parent, int id)
{
    wxWindow* button = parent.FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// RunBox gives 2 as the escape index, so Escape and the close box both answer 2, while a button
// answers with its own index.
TEST_F(Controls, MessageBoxAnswersByButtonEscapeAndCloseBox)
{
    EXPECT_EQ(RunBox(true, false, nullptr, [](wxDialog& box) { Click(box, CCustomMsgBoxDlg::ButtonId(1)); }),
              1);
    EXPECT_EQ(RunBox(true, false, nullptr, PressEscape), 2);
    EXPECT_EQ(RunBox(true, false, nullptr, [](wxDialog& box) { box.Close(); }), 2);
    // Escape off: the box stays up until a button ends it.
    bool stayed = false;
    EXPECT_EQ(RunBox(false, false, nullptr,
                     [&](wxDialog& box)
                     {
                         PressEscape(box);
                         // Read right after Escape and before the click, so it tells whether the
                         // key alone ended the box.
                         stayed = box.IsModal();
                         Click(box, CCustomMsgBoxDlg::ButtonId(0));
                     }),
              0);
    EXPECT_TRUE(stayed);
    // The check box's state is handed back only when the box has one.
    bool doNotShow = false;
    auto tick = [](wxDialog& box)
    {
        auto* check = dynamic_cast<wxCheckBox*>(box.FindWindow(CCustomMsgBoxDlg::kCheckBoxId));
        ASSERT_NE(check, nullptr);
        check->SetValue(true);
        // SetValue sends no event, so the test sends the one a user's tick would cause, with 1 for
        // checked.
        wxCommandEvent event(wxEVT_CHECKBOX, CCustomMsgBoxDlg::kCheckBoxId);
        event.SetInt(1);
        event.SetEventObject(check);
        check->GetEventHandler()->ProcessEvent(event);
        Click(box, CCustomMsgBoxDlg::ButtonId(0));
    };
    EXPECT_EQ(RunBox(true, true, &doNotShow, tick), 0);
    EXPECT_TRUE(doNotShow);
    bool untouched = false;
    EXPECT_EQ(
        RunBox(true, false, &untouched, [](wxDialog& box) { Click(box, CCustomMsgBoxDlg::ButtonId(0)); }), 0);
    EXPECT_FALSE(untouched);
}

// The dialog's width is the text's width plus 63 pixels on each side; its height stays 94. The
// short text gives the width to compare with.
TEST_F(Controls, WaitDialogWidensForItsTextAndOnlyHidesOnClose)
{
    auto* wait = new WaitMessageDlg(m_pFrame, -1, "", wxDefaultPosition, wxDefaultSize, wxCAPTION);
    wait->SetMessageInfo("wxART_INFORMATION", "Adding Racks...", "Please Wait...");
    const int shortWidth = wait->GetSize().GetWidth();
    const wxString longText =
        "A much longer text than the dialog was made for, so that the dialog has to grow to keep it";
    wait->SetMessageInfo("wxART_INFORMATION", longText, "Please Wait...");
    wxStaticText* text = wait->GetMessageControl();
    EXPECT_EQ(text->GetPosition().x, 63);
    EXPECT_EQ(wait->GetSize().GetWidth(), text->GetClientSize().GetWidth() + 2 * 63);
    EXPECT_GT(wait->GetSize().GetWidth(), shortWidth);
    EXPECT_EQ(wait->GetSize().GetHeight(), 94);
    EXPECT_EQ(wait->GetTitle(), "Please Wait...");
    wait->ShowAndForceRepaint(true);
    ASSERT_TRUE(tq_app_test::PumpUntil([wait] { return wait->IsShownOnScreen(); }));
    tq_app_test::Pump(300);
    // Closing hides the dialog without deleting it, so the same object can be shown again with its
    // text; the test therefore destroys it at the end.
    wait->Close();
    tq_app_test::Pump(100);
    EXPECT_FALSE(wait->IsShown());
    wait->ShowAndForceRepaint(true);
    EXPECT_TRUE(wait->IsShown());
    EXPECT_EQ(text->GetLabel(), longText);
    wait->Destroy();
}

// Presses "+" or "-" of a row and returns how many rows there are afterwards. The event is handled
// before ProcessEvent returns, so the count is up to date.
int ClickRowButton(CAddRackDlg& dialog, int row, bool add)
{
    CAddRackRowCtrl* control = dialog.GetRowControl(row);
    wxButton* button = add ? control->GetAddButton() : control->GetRemoveButton();
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return static_cast<int>(dialog.GetRows().size());
}

// Follows the list through adding, the upper limit and removing. The dialog starts with one row of
// count 1 and type 1, which cannot be removed, and it drops the close box even though the style
// asks for one.
TEST_F(Controls, AddRackDialogRows)
{
    CAddRackDlg dialog(m_pFrame, 1, "Add Rack", wxDefaultPosition, wxDefaultSize,
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX);
    EXPECT_FALSE(dialog.HasFlag(wxCLOSE_BOX));
    ASSERT_EQ(dialog.GetRows().size(), 1u);
    EXPECT_EQ(dialog.GetRows()[0].count, 1);
    EXPECT_EQ(dialog.GetRowControl(0)->GetRackType(), 1);
    EXPECT_FALSE(dialog.GetRowControl(0)->GetRemoveButton()->IsEnabled());
    // Three rows with their own values; "+" on the second puts a fresh row between 2 and 3.
    ClickRowButton(dialog, 0, true);
    ClickRowButton(dialog, 1, true);
    dialog.GetRowControl(0)->SetNumberOfRacks(4);
    dialog.GetRowControl(1)->SetRackType(2);
    dialog.GetRowControl(2)->SetNumberOfRacks(7);
    dialog.GetRowControl(2)->SetRackType(3);
    EXPECT_EQ(ClickRowButton(dialog, 1, true), 4);
    const std::vector<ZCTQ_ADD_RACK_ROW>& rows = dialog.GetRows();
    // Count and type of each row. The fresh row {1, 1} stands at index 2 and the old third row {7,
    // 3} has moved to index 3; the counts add up to 4 + 1 + 1 + 7 = 13.
    const int expected[4][2] = {{4, 1}, {1, 2}, {1, 1}, {7, 3}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(rows[i].count, expected[i][0]) << i;
        EXPECT_EQ(rows[i].rackMode, expected[i][1]) << i;
        EXPECT_TRUE(dialog.GetRowControl(i)->IsShown());
    }
    EXPECT_EQ(dialog.GetTotalNumberOfRacks(), 13);
    // Controls exist for unused rows too; they are hidden, not missing.
    EXPECT_FALSE(dialog.GetRowControl(4)->IsShown());
    // Six rows at most: the sixth "+" is off and the others add nothing.
    ClickRowButton(dialog, 3, true);
    EXPECT_EQ(ClickRowButton(dialog, 4, true), 6);
    EXPECT_FALSE(dialog.GetRowControl(5)->GetAddButton()->IsEnabled());
    EXPECT_EQ(ClickRowButton(dialog, 0, true), 6);
    // Down to two rows, then "-" on the first leaves the second alone, its "-" off.
    for (int n = 6; n > 2; --n)
        ClickRowButton(dialog, 2, false);
    // Marks the second row, so that the 9 found in row 0 after the removal shows that its values
    // moved up with it.
    dialog.GetRowControl(1)->SetNumberOfRacks(9);
    EXPECT_EQ(ClickRowButton(dialog, 0, false), 1);
    EXPECT_EQ(dialog.GetRows()[0].count, 9);
    EXPECT_FALSE(dialog.GetRowControl(0)->GetRemoveButton()->IsEnabled());
    EXPECT_FALSE(dialog.GetRowControl(1)->IsShown());
    // A count of 0 and a type of 4 are refused, and the setters say so by returning false.
    EXPECT_FALSE(dialog.GetRowControl(0)->SetNumberOfRacks(0));
    EXPECT_FALSE(dialog.GetRowControl(0)->SetRackType(4));
}

// Looks for controls that got less room than their minimum size, with a second row set to type 3.
// The picture goes to the temporary folder for a person to look at.
TEST_F(Controls, AddRackDialogShowsEveryTextAndSign)
{
    auto* dialog =
        new CAddRackDlg(m_pFrame, 1, "Add Rack", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU);
    ClickRowButton(*dialog, 0, true);
    dialog->GetRowControl(1)->SetRackType(3);
    dialog->Show();
    ASSERT_TRUE(tq_app_test::PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
    tq_app_test::Pump(100);
    tq_app_test::Shot(dialog).SaveFile(::testing::TempDir() + "/add_rack_dialog.png", wxBITMAP_TYPE_PNG);
    EXPECT_EQ(tq_app_test::ControlsBelowTheirMinimum(dialog), std::vector<std::string>());
    dialog->Destroy();
    tq_app_test::Pump(20);
}

TEST_F(Controls, AddRackDialogEscapeAndCloseCancel)
{
    for (bool escape : {true, false})
    {
        CAddRackDlg dialog(m_pFrame, 1, "Add Rack", wxDefaultPosition, wxDefaultSize,
                           wxCAPTION | wxSYSTEM_MENU);
        // Queued first because ShowModal blocks; its loop then runs the lambda. The dialog
        // captured by reference is still in scope, as ShowModal returns only after the lambda has
        // closed it.
        wxTheApp->CallAfter(
            [&dialog, escape]
            {
                if (escape)
                    PressEscape(dialog);
                else
                    dialog.Close();
            });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL) << escape;
    }
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(tq_app_test::ProgramEnvironment())
