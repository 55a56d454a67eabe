// The latency-group dialog with the real engine (its 16 groups, the loopback device at 44,100 or
// 48,000 Hz, a rack of the chainer stand-in's delay plug-ins in a group) under the test's own display:
// the rows' and Align All's value rules, the pop-ups, the name check, the speed-of-sound limits, Show
// mode and the openings that end at once. Engine failures come from the interposer; boxes are answered
// by the dialog seam.
#include "tests/app/TQAppBench.h"
#include "tests/app/support/TQWorkspaceTest.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CKillFocusInformer.h"
#include "app/dialogs/CGroupPropDlg.h"
#include "app/shell/TrelliqFrm.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "engineapi/TQCApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/button.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

// A reference to the fixture's own pointer, not a copy of it: whatever is assigned through either
// name is seen through both, so Engine() gets the environment as it stands at the call and not as
// it stood when the statics were initialised.
tq_app_test::AppEnvironment*& env = tq_app_test::TQFrameTest::Environment();

void* Engine()
{
    return env->App().m_pCore;
}

// Sends a complete parameter record, because the engine takes device, rate, buffer and recovery
// type in one call. The engine's result is handed back, 0 on success, for the caller to assert on.
int SetRate(int rate)
{
    ZCTQ_AUDIO_PARAMS params;
    // The record is cleared first, so that a field not set below goes out as 0 and not as whatever
    // was on the stack.
    std::memset(&params, 0, sizeof params);
    std::strcpy(params.DeviceName, "Loopback");
    params.SamplingRate = rate;
    params.BufferSize = 256;
    params.RecoveryType = 1;
    return TQCSetAudioParams(Engine(), &params);
}

// Hands the focus-loss event to the field's parent at once instead of moving the real focus. It
// therefore works on a dialog that was never shown, and the dialog's check of the field has
// finished when this returns.
void KillFocus(CKillFocusInformer* field)
{
    wxCommandEvent event(wxEVT_CHILD_KILL_FOCUS, field->GetId());
    event.SetEventObject(field);
    field->GetParent()->GetEventHandler()->ProcessEvent(event);
}

// ChangeValue sends no text event and does not pass the validator's key filter, so the text
// arrives as if pasted. The value rules run on the focus loss that follows.
void Enter(CKillFocusInformer* field, const char* text)
{
    field->ChangeValue(text);
    KillFocus(field);
}

// The event type is a parameter because the dialog has two kinds of button: the plain ones answer
// wxEVT_BUTTON, the drawn ones wxEVT_CUSTOMBUTTON_CLICKED. ProcessEvent does not ask whether the
// button is enabled, which lets the Show mode test press locked buttons and look at what the
// dialog's handlers do.
void Click(wxWindow* button, wxEventType type)
{
    wxCommandEvent event(type, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// Holds one dialog and the seam that answers its boxes. Engine settings can outlast a test, so
// SetUp puts rate, alignments and speed of sound at known values, and a test changes what it needs
// before it calls Open(), which reads them.
class GroupDialog : public tq_app_test::TQFrameTest
{
protected:
    void SetUp() override
    {
        TQFrameTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the engine is used.
        if (HasFatalFailure())
            return;
        // The rate decides every conversion between samples and milliseconds: at 48,000 Hz, 256
        // samples are 256 / 48 = 5.33 ms. One test runs at 44,100 Hz, so the rate is set again for
        // each.
        ASSERT_EQ(SetRate(48000), 0);
        // Every group and Align All back to no alignment, the speed of sound to its usual value.
        ASSERT_EQ(TQCSetSpeedOfSound(Engine(), 343.0f), 0);
        // Index -1 addresses Align All and 0 to 15 the groups, which makes 17 calls.
        for (int g = -1; g < 16; ++g)
            ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), g, 0, 0, 0), 0) << g;
        m_Seam = std::make_unique<TQDialogSeam>();
    }
    // The order matters. Hook and script go first, so that closing runs on the engine's real
    // answers. The dialog goes before the base takes down its frame: a wxWidgets window deletes
    // its children, and a frame that went first would leave m_pDialog to delete the dialog a
    // second time.
    void TearDown() override
    {
        TQInterposerSetOutHook(nullptr, nullptr);
        TQInterposerSetScript("");
        m_Seam.reset();
        m_pDialog.reset();
        TQFrameTest::TearDown();
    }
    // Builds the dialog and fills it without showing it. The new dialog is constructed before the
    // assignment deletes the previous one, and a reference from an earlier Open() is dangling
    // afterwards.
    CGroupPropDlg& Open()
    {
        m_pDialog = std::make_unique<CGroupPropDlg>(&m_Frame->Frame(), 1, "Group Properties",
                                                    wxDefaultPosition, wxDefaultSize, 0);
        // Construction makes the rows and this call fills them from the engine; the last test of
        // the file looks at the state between the two.
        m_pDialog->InitDialog();
        return *m_pDialog;
    }
    // Needs an Open() before it. ShowModal blocks, so the action is handed to the seam beforehand
    // and runs inside the dialog's loop. The seam ends a dialog still open after the action with
    // 4242, so 5100 or 5101 as the result shows that the dialog ended itself. The object stays
    // alive for checks after the return.
    int Run(const std::function<void(CGroupPropDlg&)>& act)
    {
        // The cast is unchecked, so the title given here must belong to no other dialog that can
        // come up meanwhile.
        m_Seam->ShowThenEnd("Group Properties", 4242,
                            [&](wxDialog& dialog) { act(static_cast<CGroupPropDlg&>(dialog)); });
        return m_pDialog->ShowModal();
    }

    // A rack of four of the stand-in's delay plug-ins (64 samples each) in the group: its plug-in
    // latency is 256 samples.
    void FillGroup(int group)
    {
        // An ASSERT that fails in this helper leaves the helper, not the test that called it; the
        // test goes on, marked as failed.
        CRackWrapper* strip = nullptr;
        ASSERT_EQ(m_Frame->Container().AddRack(1, &strip), 0);
        ASSERT_NE(strip, nullptr);
        // The first two characters of the reply are compared, so any detail that follows "ok" does
        // not matter. The slot is streamed to tell which insertion failed.
        for (int slot = 0; slot < 4; ++slot)
            ASSERT_EQ(
                tq_app_test::ChainerCommand(TQ_PLUGINS_FOLDER, "insert " + std::to_string(slot) + " TDLY")
                    .substr(0, 2),
                "ok")
                << slot;
        ASSERT_EQ(TQCSetRackGroup(strip->GetRackHandle(), group), 0);
        int latency = 0;
        // The sum is polled while events are pumped, since it need not be complete when the
        // insertions return. A partial sum, such as 128 after two plug-ins, does not end the wait.
        ASSERT_TRUE(tq_app_test::PumpUntil(
            [&] { return TQCGetGroupMaxPluginLatency(Engine(), group, &latency) == 0 && latency == 256; },
            60000))
            << latency;
    }

    std::unique_ptr<TQDialogSeam> m_Seam;
    std::unique_ptr<CGroupPropDlg> m_pDialog;
};

// Presses Escape while a pop-up menu of the window is open, until it closes.
class EscapeFromPopUp : public wxTimer
{
public:
    // The window must outlive this object, because the destructor unbinds the handlers from it.
    explicit EscapeFromPopUp(wxWindow* window) : m_pWindow(window)
    {
        m_pWindow->Bind(wxEVT_MENU_OPEN, &EscapeFromPopUp::OnMenuOpen, this);
        m_pWindow->Bind(wxEVT_MENU_CLOSE, &EscapeFromPopUp::OnMenuClose, this);
        // The timer repeats, so an Escape that comes before the menu takes keys is followed by
        // another 100 ms later. A timer is needed because the test's own code is waiting while the
        // menu is open.
        Start(100);
    }
    ~EscapeFromPopUp() override
    {
        Stop();
        m_pWindow->Unbind(wxEVT_MENU_OPEN, &EscapeFromPopUp::OnMenuOpen, this);
        m_pWindow->Unbind(wxEVT_MENU_CLOSE, &EscapeFromPopUp::OnMenuClose, this);
    }
    void Notify() override
    {
        // Keys go out strictly between opening and closing. An Escape sent outside that span would
        // reach the dialog and cancel it.
        if (m_bOpen && !m_bClosed)
            wxUIActionSimulator().Char(WXK_ESCAPE);
    }
    bool m_bOpen = false;
    bool m_bClosed = false;

private:
    void OnMenuOpen(wxMenuEvent& event)
    {
        m_bOpen = true;
        event.Skip();
    }
    void OnMenuClose(wxMenuEvent& event)
    {
        // A close counts once an opening was seen, so a stray close event neither stops the timer
        // nor ends the test's wait.
        m_bClosed = m_bOpen;
        if (m_bClosed)
            Stop();
        // Skipped, as in OnMenuOpen, so that the dialog's own menu handling still runs.
        event.Skip();
    }
    wxWindow* m_pWindow;
};

// The rows are compared with what the engine reports and not with fixed names, so the test does
// not depend on what the groups are called at the time.
TEST_F(GroupDialog, OpensWithTheEnginesSixteenGroupsAndItsSpeedOfSound)
{
    CGroupPropDlg& dialog = Open();
    for (int g = 0; g < 16; ++g)
    {
        ASSERT_NE(dialog.m_pRows[g], nullptr);
        ZCTQ_GROUP_INFO info;
        ASSERT_EQ(TQCGetGroupInfo(Engine(), g, &info), 0);
        EXPECT_EQ(dialog.GetGroupName(g), wxString::FromUTF8(info.name)) << g;
        EXPECT_EQ(dialog.GetGroupAlignType(g), info.latencyType);
        // Rows are 23 pixels apart: group 0 stands at y = 65 and group 15 at 64 + 345 + 1 = 410.
        EXPECT_EQ(dialog.m_pRows[g]->GetPosition().y, 64 + 23 * g + 1) << g;
    }
    // The swatches in the groups' colours.
    const struct
    {
        int group;
        unsigned char r, g, b;
    } swatches[] = {{0, 255, 255, 255}, {2, 255, 85, 255}, {9, 252, 138, 25}, {15, 221, 178, 218}};
    for (const auto& swatch : swatches)
    {
        // The resource names count from 1, so group 2 is looked up as GroupColor3.
        const wxImage picture = wxXmlResource::Get()
                                    ->LoadBitmap(wxString::Format("GroupColor%d", swatch.group + 1))
                                    .ConvertToImage();
        // Asserted before any pixel is read: (26, 9) is the middle of a 52 by 18 picture and might
        // lie outside a smaller one.
        ASSERT_EQ(picture.GetSize(), wxSize(52, 18));
        EXPECT_EQ(picture.GetRed(26, 9), swatch.r) << swatch.group;
        EXPECT_EQ(picture.GetGreen(26, 9), swatch.g) << swatch.group;
        EXPECT_EQ(picture.GetBlue(26, 9), swatch.b) << swatch.group;
    }
    // The two edges of the index: -1 is Align All, and 16, one past the last group, gives an empty
    // name.
    EXPECT_EQ(dialog.GetGroupName(-1), "All");
    EXPECT_EQ(dialog.GetGroupName(16), "");
    EXPECT_EQ(dialog.GetClientSize(), wxSize(605, 535));
    float speed = 0;
    ASSERT_EQ(TQCGetSpeedOfSound(Engine(), &speed), 0);
    EXPECT_EQ(dialog.m_pSpeedOfSound->GetValue(), wxString::Format("%0.1f", speed));
    EXPECT_EQ(dialog.m_nSamplingRate, 48000u);
    // Filling the fields at opening must not count as a change, so Apply starts disabled.
    EXPECT_FALSE(dialog.m_pApply->IsEnabled());
    EXPECT_TRUE(dialog.m_pOk->IsEnabled());
}

// The issue's own case: a group holding a rack of four delays shows their 256 samples on "Auto", and
// the opening shows them for a group on "None" or "Auto" (Align All: the larger of its value and all
// racks' latency).
TEST_F(GroupDialog, AGroupShowsTheLatencyOfItsRacksOnAutoAndNone)
{
    FillGroup(3);
    struct Case
    {
        int type;
        int allType, allValue;
        const char* shown;
        const char* allShown;
    } cases[] = {
        {0, 0, 0, "256", "0"},
        {1, 1, 1000, "256", "256"},
        {1, 1, 4000, "256", "400"},
    };
    // The engine takes values in tenths. 1000 is 100 samples, below the racks' 256, so Align All
    // shows 256; 4000 is 400 samples, above them, and stays 400. With Align All on None, its value
    // shows as 0.
    for (const Case& c : cases)
    {
        // The group's stored value is 0 in each round, so the 256 in its row can come from nowhere
        // but the racks.
        ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), 3, c.type, 0, 0), 0);
        ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), -1, c.allType, 0, c.allValue), 0);
        CGroupPropDlg& dialog = Open();
        CGroupPropDlg::CGroupElem* row = dialog.m_pRows[3];
        EXPECT_EQ(dialog.GetGroupAlignType(3), c.type);
        EXPECT_EQ(row->m_pValue->GetValue(), c.shown) << c.type;
        EXPECT_FLOAT_EQ(dialog.GetGroupAlignValue(3), 256.f);
        EXPECT_EQ(dialog.m_pAllValue->GetValue(), c.allShown) << c.allValue;
        // A group without racks shows none.
        EXPECT_EQ(dialog.m_pRows[4]->m_pValue->GetValue(), "0");
    }
    ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), -1, 0, 0, 0), 0);
    ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), 3, 0, 0, 0), 0);
    CGroupPropDlg& dialog = Open();
    CGroupPropDlg::CGroupElem* row = dialog.m_pRows[3];
    // Calls the step behind the pop-up directly; the button passed in tells the dialog which row
    // is meant.
    dialog.ChooseAlignType(row->m_pType, 1);
    EXPECT_EQ(dialog.GetGroupAlignType(3), 1);
    EXPECT_EQ(row->m_pType->GetLabel(), "Auto");
    EXPECT_EQ(row->m_pValue->GetValue(), "256");
    // Auto locks the value, which the racks decide, but leaves the unit free, since the same
    // latency can be read in either unit.
    EXPECT_FALSE(row->m_pValue->IsEditable());
    EXPECT_TRUE(row->m_pUnit->IsEnabled());
    EXPECT_TRUE(dialog.m_pApply->IsEnabled());
}

// The interposer's record shows what each call handed the dialog: the group's record by its fields,
// and the largest latency as the caller got it, here changed on its way back, as the row shows it.
TEST_F(GroupDialog, TheRecordShowsTheValuesTheCallsHandedTheDialog)
{
    FillGroup(3);
    // The hook gets a pointer to each argument. The group number is therefore one dereference
    // away, and the caller's latency variable two. Group 3 alone is changed, which lets the next
    // call's answer serve as the comparison.
    TQInterposerSetOutHook(
        [](const char* function, long, void* const* arguments, int count, int*, void*)
        {
            if (std::strcmp(function, "TQCGetGroupMaxPluginLatency") == 0 && count == 3 &&
                *static_cast<int*>(arguments[1]) == 3)
                **static_cast<int**>(arguments[2]) = 300;
        },
        nullptr);
    // The lines name call 1000, far beyond the calls checked here, with a delay of 0. They alter
    // no answer but put both functions into the record.
    TQInterposerSetScript("TQCGetGroupInfo 1000 delay 0\nTQCGetGroupMaxPluginLatency 1000 delay 0\n");
    CGroupPropDlg& dialog = Open();
    EXPECT_EQ(dialog.m_pRows[3]->m_pValue->GetValue(), "300");
    const std::string record = tq_interposer::RecordText();
    // Align All and the groups from 0: group 3 is each function's fifth call of the opening; the
    // rows were built before it with a call each.
    const std::string largest =
        "start TQCGetGroupMaxPluginLatency 5 - 3 -\nout TQCGetGroupMaxPluginLatency 5 300\n";
    EXPECT_NE(record.find(largest), std::string::npos) << record;
    // Group 4 has no racks and the hook leaves it alone, so the sixth call must still give 0.
    EXPECT_NE(record.find("out TQCGetGroupMaxPluginLatency 6 0\n"), std::string::npos) << record;
    // Sixteen calls while the rows were built, then Align All and groups 0 to 3, make 16 + 5 = 21.
    EXPECT_NE(
        record.find("out TQCGetGroupInfo 21 {name \"Group 04\" colour 16738408 type 0 unit 0 value 0}\n"),
        std::string::npos)
        << record;
}

// The headings printed in the background (their places from the picture table) show on the dialog:
// white on the shown window, and under no control.
TEST_F(GroupDialog, TheBackgroundsHeadingsShowBetweenTheControls)
{
    // A table that cannot be opened yields no lines, and the count of headings below then fails.
    std::ifstream table(tq_test::SourcePath("app/resources/pictures.txt"));
    std::vector<std::pair<wxRect, std::string>> headings;
    for (std::string line; std::getline(table, line);)
    {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        if (name != "GroupPropBackground")
            continue;
        for (std::string field; fields >> field;)
        {
            int x = 0, y = 0, scale = 0, used = 0;
            // %n stores how many characters were consumed and is not counted in sscanf's result,
            // so three matches is the full number. It is not reached when the last colon is
            // missing, hence the check of used. For "words@10,20,2:NAME" used is 14, and the
            // heading is what follows, NAME.
            if (std::sscanf(field.c_str(), "words@%d,%d,%d:%n", &x, &y, &scale, &used) == 3 && used > 0)
            {
                const std::string words = field.substr(size_t(used));
                // A character takes four units across and the last one loses its gap, and a line
                // is five units high. Four letters at scale 2 give (4 * 4 - 1) * 2 = 30 by 10
                // pixels.
                headings.emplace_back(wxRect(x, y, (int(words.size()) * 4 - 1) * scale, 5 * scale), words);
            }
        }
    }
    ASSERT_EQ(headings.size(), 5u);
    CGroupPropDlg& dialog = Open();
    dialog.Show();
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    // Being on screen does not mean being painted, so events are pumped once more before the
    // picture is taken.
    tq_app_test::Pump(20);
    const wxImage shot = tq_app_test::Shot(&dialog);
    ASSERT_TRUE(shot.IsOk());
    for (const auto& heading : headings)
    {
        for (wxWindow* child : dialog.GetChildren())
        {
            // Hidden children may lie anywhere, as they cover nothing.
            if (child->IsShown())
            {
                EXPECT_FALSE(child->GetRect().Intersects(heading.first))
                    << heading.second << " under " << child->GetName();
            }
        }
        // Counts pixels with all three channels above 240, which leaves room for slightly
        // off-white edges. A heading 30 pixels wide needs more than 15 of them.
        int white = 0;
        for (int y = heading.first.y; y < heading.first.GetBottom(); ++y)
            for (int x = heading.first.x; x < heading.first.GetRight(); ++x)
                white += shot.GetRed(x, y) > 240 && shot.GetGreen(x, y) > 240 && shot.GetBlue(x, y) > 240;
        EXPECT_GT(white, heading.first.GetWidth() / 2) << heading.second;
    }
}

TEST_F(GroupDialog, AManualValueIsKeptWithinTheLimitsInItsUnit)
{
    FillGroup(2);
    CGroupPropDlg& dialog = Open();
    CGroupPropDlg::CGroupElem* row = dialog.m_pRows[2];
    dialog.ChooseAlignType(row->m_pType, 2);
    EXPECT_TRUE(dialog.m_pApply->IsEnabled());
    EXPECT_TRUE(row->m_pValue->IsEditable());
    EXPECT_TRUE(row->m_pUnit->IsEnabled());
    // At 48,000 Hz the racks' 256 samples are 5.3 ms.
    struct Case
    {
        // 0 is samples and 1 is milliseconds.
        int unit;
        const char* typed;
        const char* shown;
        float value; // 0: not compared (a conversion's float)
    } cases[] = {
        {0, "100", "256", 256.f},   {0, "256", "256", 256.f}, {0, "70000", "50000", 50000.f},
        {1, "2000", "1041.7", 0.f}, {1, "2", "5.3", 0.f},     {1, "10", "10.0", 10.f},
    };
    // The lower limit is the racks' latency and the upper one 50,000 samples, each taken in the
    // row's unit. So 100 samples become 256, 2 ms become 5.3, and 2000 ms become 50000 / 48 =
    // 1041.7.
    for (const Case& c : cases)
    {
        // The unit comes first. Choosing it converts the old value, which the entry then replaces,
        // and the limits are applied in the new unit.
        dialog.ChooseLatencyUnit(row->m_pUnit, c.unit);
        Enter(row->m_pValue, c.typed);
        EXPECT_EQ(row->m_pValue->GetValue(), c.shown) << c.typed;
        if (c.value > 0)
        {
            EXPECT_FLOAT_EQ(dialog.GetGroupAlignValue(2), c.value) << c.typed;
        }
        EXPECT_EQ(dialog.GetGroupAlignValueUnit(2), c.unit);
    }
    // A pasted negative value becomes 0; the filter lets no "-" be typed.
    Enter(row->m_pValue, "-5");
    // The result is 0 and not the racks' 5.3, so the lower limit does not apply to it. It also has
    // no decimal, although the row is in milliseconds by now.
    EXPECT_EQ(row->m_pValue->GetValue(), "0");
    EXPECT_EQ(dialog.GetGroupAlignValue(2), 0.f);
    auto* filter = dynamic_cast<wxTextValidator*>(row->m_pValue->GetValidator());
    ASSERT_NE(filter, nullptr);
    // IsValid returns an error text, so an empty one means that the input is accepted.
    EXPECT_FALSE(filter->IsValid("-5").empty());
    EXPECT_TRUE(filter->IsValid("12.5").empty());
}

// A type change: Manual keeps a value that covers the racks' latency and shows 0 for one below it;
// Auto and None show the racks' latency.
TEST_F(GroupDialog, ATypeChangeKeepsOrReplacesTheValue)
{
    FillGroup(5);
    struct Case
    {
        int from;
        float storedTenths; // the row's value before the change (samples, tenths)
        int to;
        const char* shown;
    } cases[] = {
        {0, 1000, 2, "0"},   {0, 3000, 2, "300"}, {0, 2560, 2, "256"},
        {2, 1000, 1, "256"}, {2, 1000, 0, "256"}, {1, 2560, 0, "256"},
    };
    // Stored values are tenths: 1000 is 100 samples, less than the racks' 256, so Manual shows 0.
    // 3000 is 300 and stays. 2560 is exactly 256, and equal counts as covering.
    for (const Case& c : cases)
    {
        ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), 5, c.from, 0, 0), 0);
        CGroupPropDlg& dialog = Open();
        CGroupPropDlg::CGroupElem* row = dialog.m_pRows[5];
        // Set after the opening, which would overwrite it, and directly on the row, because on
        // None and Auto the field takes no input.
        dialog.SetGroupAlignValueAndUnit(5, 0, c.storedTenths);
        dialog.ChooseAlignType(row->m_pType, c.to);
        EXPECT_EQ(row->m_pValue->GetValue(), c.shown) << c.from << " " << c.storedTenths << " " << c.to;
        // An exact comparison holds, as these whole numbers have exact floats.
        EXPECT_EQ(dialog.GetGroupAlignValue(5), float(std::atof(c.shown))) << c.shown;
        EXPECT_EQ(dialog.GetGroupAlignType(5), c.to);
    }
    // In milliseconds the racks' own latency, turned to Manual, is kept.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), 5, 1, 0, 0), 0);
    CGroupPropDlg& dialog = Open();
    CGroupPropDlg::CGroupElem* row = dialog.m_pRows[5];
    dialog.ChooseLatencyUnit(row->m_pUnit, 1);
    EXPECT_EQ(row->m_pValue->GetValue(), "5.3");
    // The row shows 5.3, which read back would be 5.3 * 48 = 254.4 samples and fall short of 256.
    // The value must still count as covering the racks and must not drop to 0.
    dialog.ChooseAlignType(row->m_pType, 2);
    EXPECT_EQ(row->m_pValue->GetValue(), "5.3");
}

TEST_F(GroupDialog, AUnitChangeConvertsTheValueBothWays)
{
    // Set before Open(), since the dialog takes the rate at its opening. At 44,100 Hz, 441 samples
    // are exactly 10 ms, so the way back loses nothing to rounding. 441 also lies above the racks'
    // 256, so the lower limit does not interfere.
    ASSERT_EQ(SetRate(44100), 0);
    FillGroup(0);
    CGroupPropDlg& dialog = Open();
    CGroupPropDlg::CGroupElem* row = dialog.m_pRows[0];
    dialog.ChooseAlignType(row->m_pType, 2);
    dialog.ChooseLatencyUnit(row->m_pUnit, 0);
    Enter(row->m_pValue, "441");
    dialog.ChooseLatencyUnit(row->m_pUnit, 1);
    EXPECT_EQ(row->m_pValue->GetValue(), "10.0");
    dialog.ChooseLatencyUnit(row->m_pUnit, 0);
    EXPECT_EQ(row->m_pValue->GetValue(), "441");
    // Auto and None show the racks' latency and lock the value.
    dialog.ChooseAlignType(row->m_pType, 1);
    EXPECT_EQ(row->m_pValue->GetValue(), "256");
    EXPECT_FALSE(row->m_pValue->IsEditable());
    EXPECT_TRUE(row->m_pUnit->IsEnabled());
    dialog.ChooseAlignType(row->m_pType, 0);
    EXPECT_FALSE(row->m_pUnit->IsEnabled());
}

TEST_F(GroupDialog, AlignAllIsRaisedToTheLargestManualGroupAndNoneFreesTheRows)
{
    CGroupPropDlg& dialog = Open();
    CGroupPropDlg::CGroupElem* row = dialog.m_pRows[4];
    dialog.ChooseAlignType(row->m_pType, 2);
    Enter(row->m_pValue, "300");
    // Put in without a focus loss, so the value that is too low is still there when the type is
    // chosen and the choice itself has to raise it.
    dialog.m_pAllValue->ChangeValue("100");
    dialog.ChooseAlignType(dialog.m_pAllType, 2);
    EXPECT_EQ(dialog.m_pAllValue->GetValue(), "300");
    EXPECT_FLOAT_EQ(dialog.GetGroupAlignValue(-1), 300.f);
    EXPECT_TRUE(dialog.m_pAllValue->IsEditable());
    // While Align All is in force, the rows' types are locked.
    for (CGroupPropDlg::CGroupElem* r : dialog.m_pRows)
        EXPECT_FALSE(r->m_pType->IsEnabled());
    // The same floor holds for typing: 120 is below group 4's 300 and goes back up to it.
    Enter(dialog.m_pAllValue, "120");
    EXPECT_EQ(dialog.m_pAllValue->GetValue(), "300");

    dialog.ChooseAlignType(dialog.m_pAllType, 0);
    EXPECT_EQ(dialog.m_pAllValue->GetValue(), "0");
    EXPECT_EQ(dialog.GetGroupAlignValue(-1), 0.f);
    EXPECT_FALSE(dialog.m_pAllUnit->IsEnabled());
    for (CGroupPropDlg::CGroupElem* r : dialog.m_pRows)
    {
        EXPECT_TRUE(r->m_pType->IsEnabled());
        EXPECT_TRUE(r->m_pName->IsEditable());
    }
}

TEST_F(GroupDialog, TheTypeAlreadyShownLeavesApplyOff)
{
    CGroupPropDlg& dialog = Open();
    // Passes whichever type the row already has, so the test does not depend on it being None.
    dialog.ChooseAlignType(dialog.m_pRows[1]->m_pType, dialog.GetGroupAlignType(1));
    EXPECT_FALSE(dialog.m_pApply->IsEnabled());
}

// A press on a button's arrow opens its pop-up; left with Escape it changes nothing, and the button is
// let go.
TEST_F(GroupDialog, APopUpLeftWithoutAChoiceChangesNothing)
{
    FillGroup(1);
    CGroupPropDlg& dialog = Open();
    // This test uses the real pointer, so the dialog has to be on screen.
    dialog.Show();
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    CGroupPropDlg::CGroupElem* row = dialog.m_pRows[1];
    dialog.ChooseAlignType(row->m_pType, 2);
    Enter(row->m_pValue, "300");
    // Choosing Manual and typing 300 switched Apply on. It is switched off here so that the check
    // at the end speaks for the pop-ups alone.
    dialog.EnableApplyButton(false);
    for (CCustomButton* button : {row->m_pType, row->m_pUnit, dialog.m_pAllType})
    {
        const wxString label = button->GetLabel();
        const void* data = button->GetClientData();
        // A new helper for each button starts with both flags false, and its timer is stopped at
        // the end of the round.
        EscapeFromPopUp escape(&dialog);
        wxUIActionSimulator pointer;
        // Five pixels in from the right edge, where the arrow is; the test aims there because that
        // part opens the pop-up.
        const wxPoint arrow = button->ClientToScreen(wxPoint(button->GetSize().x - 5, 9));
        pointer.MouseMove(arrow);
        // The simulated move arrives later than the call returns. A press before it would land
        // wherever the pointer was.
        ASSERT_TRUE(tq_app_test::PumpUntil([&] { return wxGetMousePosition() == arrow; }));
        pointer.MouseDown();
        ASSERT_TRUE(tq_app_test::PumpUntil([&] { return escape.m_bClosed; })) << label;
        // Released after the menu has closed, as the press alone opens it. Without the release the
        // next round would begin with the mouse button held down.
        pointer.MouseUp();
        tq_app_test::Pump(20);
        EXPECT_FALSE(button->HasCapture()) << label;
        EXPECT_EQ(button->GetLabel(), label);
        EXPECT_EQ(button->GetClientData(), data) << label;
    }
    EXPECT_EQ(row->m_pValue->GetValue(), "300");
    EXPECT_FLOAT_EQ(dialog.GetGroupAlignValue(1), 300.f);
    EXPECT_EQ(dialog.GetGroupAlignType(-1), 0);
    EXPECT_FALSE(dialog.m_pApply->IsEnabled());
    for (CGroupPropDlg::CGroupElem* r : dialog.m_pRows)
        EXPECT_TRUE(r->m_pType->IsEnabled());
}

TEST_F(GroupDialog, ABlankNameIsRefusedAndTheDialogStaysOpen)
{
    Open();
    // Registered before the dialog runs, because the box comes up inside the click and blocks it
    // until it is answered.
    m_Seam->Answer("Zefra Trelliq", wxID_OK);
    bool stillOpen = false;
    wxWindow* focused = nullptr;
    const int result = Run(
        [&](CGroupPropDlg& d)
        {
            // Three blanks and not an empty text: a name of nothing but spaces counts as blank
            // too.
            d.m_pRows[6]->m_pName->ChangeValue("   ");
            Click(d.FindWindow(5100), wxEVT_BUTTON);
            stillOpen = d.IsModal();
            // The focus can arrive after the click has returned, so it is waited for before it is
            // read.
            tq_app_test::PumpUntil([&] { return wxWindow::FindFocus() == d.m_pRows[6]->m_pName; });
            focused = wxWindow::FindFocus();
        });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 4242);
    EXPECT_EQ(focused, m_pDialog->m_pRows[6]->m_pName);
    // The first entry is the group dialog itself, which the seam also sees; the box is the second.
    ASSERT_GE(m_Seam->seen().size(), 2u);
    EXPECT_EQ(m_Seam->seen()[1].text, "Group name can not be blank. Please enter a non-empty group name.");
}

TEST_F(GroupDialog, ANameHoldsAtMostFifteenCharacters)
{
    CGroupPropDlg& dialog = Open();
    CKillFocusInformer* name = dialog.m_pRows[0]->m_pName;
    name->ChangeValue("ABCDEFGHIJKLMNO");
    name->SetInsertionPointEnd();
    // WriteText inserts at the cursor as typing would and so meets the length limit. The field
    // already holds its fifteen characters, so "P" has no room.
    name->WriteText("P");
    EXPECT_EQ(name->GetValue(), "ABCDEFGHIJKLMNO");
}

// Out of range, or letters pasted: the limits, on Apply (which rewrites the field) and on Ok.
TEST_F(GroupDialog, TheSpeedOfSoundIsLimitedOnApplyAndOk)
{
    struct Case
    {
        const char* typed;
        float stored;
    } cases[] = {{"200", 274.4f}, {"500", 411.6f}, {"abc", 274.4f}, {"343.5", 343.5f}};
    // The limits are 80 and 120 percent of 343: 274.4 and 411.6. Text without a number ends at the
    // lower one, and 343.5 lies between them and passes unchanged.
    for (const Case& c : cases)
    {
        CGroupPropDlg& dialog = Open();
        dialog.m_pSpeedOfSound->ChangeValue(c.typed);
        // ChangeValue sends no event, so the dialog has not noticed the edit and Apply has to be
        // enabled by hand.
        dialog.EnableApplyButton(true);
        Click(dialog.m_pApply, wxEVT_CUSTOMBUTTON_CLICKED);
        EXPECT_FLOAT_EQ(dialog.m_fSpeedOfSound, c.stored) << c.typed;
        EXPECT_EQ(dialog.m_pSpeedOfSound->GetValue(), wxString::Format("%0.1f", c.stored)) << c.typed;
        EXPECT_FALSE(dialog.m_pApply->IsEnabled());
        float applied = 0;
        ASSERT_EQ(TQCGetSpeedOfSound(Engine(), &applied), 0);
        EXPECT_FLOAT_EQ(applied, c.stored) << c.typed;

        // Opens a second dialog for the Ok path. From here on the reference taken above is
        // dangling, so the check after the run goes through m_pDialog.
        Open();
        EXPECT_EQ(Run(
                      [&](CGroupPropDlg& d)
                      {
                          d.m_pSpeedOfSound->ChangeValue(c.typed);
                          Click(d.m_pOk, wxEVT_CUSTOMBUTTON_CLICKED);
                      }),
                  5100);
        EXPECT_FLOAT_EQ(m_pDialog->m_fSpeedOfSound, c.stored) << c.typed;
    }
}

// After Ok the accessors give what the caller applies: every row's name, type, unit and value, and
// "All" for Align All.
TEST_F(GroupDialog, AfterOkTheAccessorsGiveEveryRow)
{
    FillGroup(3);
    // Type 2 is Manual, unit 1 milliseconds, and 120 tenths are the 12.0 ms expected below.
    ASSERT_EQ(TQCSetGroupLatencyAlignment(Engine(), 8, 2, 1, 120), 0);
    Open();
    const int result = Run(
        [](CGroupPropDlg& d)
        {
            d.m_pRows[2]->m_pName->ChangeValue("Drums");
            d.ChooseAlignType(d.m_pRows[3]->m_pType, 1);
            Click(d.m_pOk, wxEVT_CUSTOMBUTTON_CLICKED);
        });
    ASSERT_EQ(result, 5100);
    CGroupPropDlg& dialog = *m_pDialog;
    for (int g = 0; g < 16; ++g)
    {
        ZCTQ_GROUP_INFO info;
        ASSERT_EQ(TQCGetGroupInfo(Engine(), g, &info), 0);
        // Ok leaves applying to the caller, so group 2 is compared with the typed name and the
        // others with the engine's.
        const wxString name = g == 2 ? wxString("Drums") : wxString::FromUTF8(info.name);
        EXPECT_EQ(dialog.GetGroupName(g), name) << g;
        EXPECT_EQ(dialog.GetGroupAlignType(g), g == 3 ? 1 : g == 8 ? 2 : 0) << g;
        EXPECT_EQ(dialog.GetGroupAlignValueUnit(g), g == 8 ? 1 : 0) << g;
        EXPECT_FLOAT_EQ(dialog.GetGroupAlignValue(g), g == 3 ? 256.f : g == 8 ? 12.f : 0.f) << g;
    }
    EXPECT_EQ(dialog.GetGroupName(-1), "All");
    EXPECT_EQ(dialog.GetGroupAlignType(-1), 0);
    EXPECT_EQ(dialog.GetGroupAlignValue(-1), 0.f);
}

TEST_F(GroupDialog, ShowModeLocksEverythingAndOnlyCancelEnds)
{
    // Set before Open(), which decides what to lock. It is put back at the end, so that later
    // tests find Setup mode.
    ASSERT_EQ(TQCSetOperationMode(Engine(), 1), 0);
    CGroupPropDlg& dialog = Open();
    EXPECT_FALSE(dialog.m_pOk->IsEnabled());
    EXPECT_FALSE(dialog.m_pApply->IsEnabled());
    EXPECT_FALSE(dialog.m_pAllType->IsEnabled());
    EXPECT_FALSE(dialog.m_pAllUnit->IsEnabled());
    EXPECT_FALSE(dialog.m_pAllValue->IsEditable());
    EXPECT_FALSE(dialog.m_pSpeedOfSound->IsEditable());
    for (CGroupPropDlg::CGroupElem* r : dialog.m_pRows)
    {
        EXPECT_FALSE(r->m_pName->IsEditable());
        EXPECT_FALSE(r->m_pType->IsEnabled());
        EXPECT_FALSE(r->m_pValue->IsEditable());
        EXPECT_FALSE(r->m_pUnit->IsEnabled());
    }
    struct Case
    {
        const char* how;
        std::function<void(CGroupPropDlg&)> act;
    } cases[] = {
        {"cancel", [](CGroupPropDlg& d) { Click(d.m_pCancel, wxEVT_CUSTOMBUTTON_CLICKED); }},
        {"close button", [](CGroupPropDlg& d) { Click(d.m_pClose, wxEVT_CUSTOMBUTTON_CLICKED); }},
        {"escape", [](CGroupPropDlg& d) { Click(d.FindWindow(5101), wxEVT_BUTTON); }},
        {"close request", [](CGroupPropDlg& d) { d.Close(); }},
    };
    // One dialog object is run four times, once for each way out.
    for (const Case& c : cases)
    {
        const int result = Run(
            [&](CGroupPropDlg& d)
            {
                // Ok by both its buttons and Apply are pressed although they are disabled. The
                // events reach the dialog all the same, and it must stay open until the way out
                // under test is used.
                Click(d.FindWindow(5100), wxEVT_BUTTON);
                Click(d.m_pOk, wxEVT_CUSTOMBUTTON_CLICKED);
                Click(d.m_pApply, wxEVT_CUSTOMBUTTON_CLICKED);
                EXPECT_TRUE(d.IsModal()) << c.how;
                c.act(d);
            });
        EXPECT_EQ(result, 5101) << c.how;
    }
    TQCSetOperationMode(Engine(), 0);
}

// A press of the Escape key ends the dialog through its (hidden) cancel button.
TEST_F(GroupDialog, EscapeEndsTheDialogThroughCancel)
{
    CGroupPropDlg& dialog = Open();
    int cancels = 0;
    // Counts at the dialog, where the button's event arrives by propagation. Skip passes it on to
    // the dialog's own handler, without which the dialog would not close.
    dialog.Bind(wxEVT_BUTTON,
                [&](wxCommandEvent& event)
                {
                    cancels += event.GetId() == 5101;
                    event.Skip();
                });
    const int result = Run(
        [](CGroupPropDlg& d)
        {
            ASSERT_TRUE(tq_app_test::PumpUntil([&] { return d.IsShownOnScreen(); }));
            // The key goes to whatever has the focus, so a field of the dialog must hold it first.
            d.m_pSpeedOfSound->SetFocus();
            ASSERT_TRUE(tq_app_test::PumpUntil([&] { return d.m_pSpeedOfSound->HasFocus(); }));
            EXPECT_TRUE(wxUIActionSimulator().Char(WXK_ESCAPE));
            EXPECT_TRUE(tq_app_test::PumpUntil([&] { return !d.IsModal(); }));
        });
    EXPECT_EQ(result, 5101);
    // One key press must arrive as one cancel, not as one from the key and another from the
    // button.
    EXPECT_EQ(cancels, 1);
}

TEST_F(GroupDialog, AnOpeningThatCannotReadTheAudioStateEndsAtOnce)
{
    for (const char* script : {"TQCGetSpeedOfSound 1 return 1\n", "TQCGetAudioDeviceInfo 1 return 1\n"})
    {
        Open();
        // Set after Open(), so that the failure meets the opening done by ShowModal and not the
        // one Open() made. The number is the call that fails, here the first.
        TQInterposerSetScript(script);
        // The dialog ends itself from its own loop, before the seam would.
        EXPECT_EQ(Run([](CGroupPropDlg& d) { tq_app_test::PumpUntil([&] { return !d.IsModal(); }); }), 5101)
            << script;
        // Cleared so that the next round's Open() is built on real answers.
        TQInterposerSetScript("");
    }
}

TEST_F(GroupDialog, AGroupUnreadableWhileBuildingStillGetsItsRowFilledAtOpening)
{
    // The first call is the one made for group 0 while the rows are built. The dialog is built by
    // hand here, because Open() would go straight on to filling it.
    TQInterposerSetScript("TQCGetGroupInfo 1 return 1\n");
    m_pDialog = std::make_unique<CGroupPropDlg>(&m_Frame->Frame(), 1, "Group Properties", wxDefaultPosition,
                                                wxDefaultSize, 0);
    CGroupPropDlg& dialog = *m_pDialog;
    for (CGroupPropDlg::CGroupElem* r : dialog.m_pRows)
        ASSERT_NE(r, nullptr);
    EXPECT_EQ(dialog.GetGroupName(0), "");
    // The failure was used up by the first call, so this second reading of group 0 succeeds and
    // fills the name.
    dialog.InitDialog();
    ZCTQ_GROUP_INFO info;
    ASSERT_EQ(TQCGetGroupInfo(Engine(), 0, &info), 0);
    EXPECT_EQ(dialog.GetGroupName(0), wxString::FromUTF8(info.name));
}

} // namespace

// env is the reference from the top of the file, so an assignment made to it here reaches the
// fixture's pointer too.
TQ_MAIN_WITH_APP_ENVIRONMENT(env)
