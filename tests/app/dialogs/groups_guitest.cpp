// The latency-group dialog with the real engine (its 16 groups, the loopback device at 44,100 or
// 48,000 Hz) under the test's own display: the rows' and Align All's value rules, the name check, the
// speed-of-sound limits, Show mode and the openings that end at once. Engine failures come from the
// interposer; boxes are answered by the dialog seam.
#include "tests/app/TQAppBench.h"
#include "tests/app/support/TQWorkspaceTest.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CKillFocusInformer.h"
#include "app/dialogs/CGroupPropDlg.h"
#include "app/shell/TrelliqFrm.h"
#include "engine/api/TQCApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/button.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace
{

tq_app_test::AppEnvironment*& env = tq_app_test::TQFrameTest::Environment();

void* Engine()
{
    return env->App().m_pCore;
}

int SetRate(int rate)
{
    ZCTQ_AUDIO_PARAMS params;
    std::memset(&params, 0, sizeof params);
    std::strcpy(params.DeviceName, "Loopback");
    params.SamplingRate = rate;
    params.BufferSize = 256;
    params.RecoveryType = 1;
    return TQCSetAudioParams(Engine(), &params);
}

void KillFocus(CKillFocusInformer* field)
{
    wxCommandEvent event(wxEVT_CHILD_KILL_FOCUS, field->GetId());
    event.SetEventObject(field);
    field->GetParent()->GetEventHandler()->ProcessEvent(event);
}

void Enter(CKillFocusInformer* field, const char* text)
{
    field->ChangeValue(text);
    KillFocus(field);
}

void Click(wxWindow* button, wxEventType type)
{
    wxCommandEvent event(type, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

class GroupDialog : public tq_app_test::TQFrameTest
{
protected:
    void SetUp() override
    {
        TQFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(SetRate(48000), 0);
        m_Seam = std::make_unique<TQDialogSeam>();
    }
    void TearDown() override
    {
        TQInterposerSetScript("");
        m_Seam.reset();
        m_pDialog.reset();
        TQFrameTest::TearDown();
    }
    CGroupPropDlg& Open()
    {
        m_pDialog = std::make_unique<CGroupPropDlg>(&m_Frame->Frame(), 1, "Group Properties",
                                                    wxDefaultPosition, wxDefaultSize, 0);
        m_pDialog->InitDialog();
        return *m_pDialog;
    }
    int Run(const std::function<void(CGroupPropDlg&)>& act)
    {
        m_Seam->ShowThenEnd("Group Properties", 4242,
                            [&](wxDialog& dialog) { act(static_cast<CGroupPropDlg&>(dialog)); });
        return m_pDialog->ShowModal();
    }

    std::unique_ptr<TQDialogSeam> m_Seam;
    std::unique_ptr<CGroupPropDlg> m_pDialog;
};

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
        const wxImage picture = wxXmlResource::Get()
                                    ->LoadBitmap(wxString::Format("GroupColor%d", swatch.group + 1))
                                    .ConvertToImage();
        ASSERT_EQ(picture.GetSize(), wxSize(52, 18));
        EXPECT_EQ(picture.GetRed(26, 9), swatch.r) << swatch.group;
        EXPECT_EQ(picture.GetGreen(26, 9), swatch.g) << swatch.group;
        EXPECT_EQ(picture.GetBlue(26, 9), swatch.b) << swatch.group;
    }
    EXPECT_EQ(dialog.GetGroupName(-1), "All");
    EXPECT_EQ(dialog.GetGroupName(16), "");
    EXPECT_EQ(dialog.GetClientSize(), wxSize(605, 535));
    float speed = 0;
    ASSERT_EQ(TQCGetSpeedOfSound(Engine(), &speed), 0);
    EXPECT_EQ(dialog.m_pSpeedOfSound->GetValue(), wxString::Format("%0.1f", speed));
    EXPECT_EQ(dialog.m_nSamplingRate, 48000u);
    EXPECT_FALSE(dialog.m_pApply->IsEnabled());
    EXPECT_TRUE(dialog.m_pOk->IsEnabled());
}

TEST_F(GroupDialog, AManualValueIsKeptWithinTheLimitsInItsUnit)
{
    CGroupPropDlg& dialog = Open();
    CGroupPropDlg::CGroupElem* row = dialog.m_pRows[2];
    dialog.ChooseAlignType(row->m_pType, 2);
    EXPECT_TRUE(dialog.m_pApply->IsEnabled());
    EXPECT_TRUE(row->m_pValue->IsEditable());
    EXPECT_TRUE(row->m_pUnit->IsEnabled());
    struct Case
    {
        int unit;
        const char* typed;
        const char* shown;
        float value;
    } cases[] = {
        {0, "100", "100", 100.f},   {0, "256", "256", 256.f}, {0, "70000", "50000", 50000.f},
        {1, "2000", "1041.7", 0.f}, {1, "10", "10.0", 10.f},
    };
    for (const Case& c : cases)
    {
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
    EXPECT_EQ(row->m_pValue->GetValue(), "0");
    EXPECT_EQ(dialog.GetGroupAlignValue(2), 0.f);
    auto* filter = dynamic_cast<wxTextValidator*>(row->m_pValue->GetValidator());
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(filter->IsValid("-5").empty());
    EXPECT_TRUE(filter->IsValid("12.5").empty());
}

TEST_F(GroupDialog, AUnitChangeConvertsTheValueBothWays)
{
    ASSERT_EQ(SetRate(44100), 0);
    CGroupPropDlg& dialog = Open();
    CGroupPropDlg::CGroupElem* row = dialog.m_pRows[0];
    dialog.ChooseAlignType(row->m_pType, 2);
    dialog.ChooseLatencyUnit(row->m_pUnit, 0);
    Enter(row->m_pValue, "441");
    dialog.ChooseLatencyUnit(row->m_pUnit, 1);
    EXPECT_EQ(row->m_pValue->GetValue(), "10.0");
    dialog.ChooseLatencyUnit(row->m_pUnit, 0);
    EXPECT_EQ(row->m_pValue->GetValue(), "441");
    // Auto and None show the group's own plug-in latency (no rack: 0) and lock the value.
    dialog.ChooseAlignType(row->m_pType, 1);
    EXPECT_EQ(row->m_pValue->GetValue(), "0");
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
    dialog.m_pAllValue->ChangeValue("100");
    dialog.ChooseAlignType(dialog.m_pAllType, 2);
    EXPECT_EQ(dialog.m_pAllValue->GetValue(), "300");
    EXPECT_FLOAT_EQ(dialog.GetGroupAlignValue(-1), 300.f);
    EXPECT_TRUE(dialog.m_pAllValue->IsEditable());
    for (CGroupPropDlg::CGroupElem* r : dialog.m_pRows)
        EXPECT_FALSE(r->m_pType->IsEnabled());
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
    dialog.ChooseAlignType(dialog.m_pRows[1]->m_pType, dialog.GetGroupAlignType(1));
    EXPECT_FALSE(dialog.m_pApply->IsEnabled());
}

TEST_F(GroupDialog, ABlankNameIsRefusedAndTheDialogStaysOpen)
{
    Open();
    m_Seam->Answer("Zefra Trelliq", wxID_OK);
    bool stillOpen = false;
    wxWindow* focused = nullptr;
    const int result = Run(
        [&](CGroupPropDlg& d)
        {
            d.m_pRows[6]->m_pName->ChangeValue("   ");
            Click(d.FindWindow(5100), wxEVT_BUTTON);
            stillOpen = d.IsModal();
            tq_app_test::PumpUntil([&] { return wxWindow::FindFocus() == d.m_pRows[6]->m_pName; });
            focused = wxWindow::FindFocus();
        });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 4242);
    EXPECT_EQ(focused, m_pDialog->m_pRows[6]->m_pName);
    ASSERT_GE(m_Seam->seen().size(), 2u);
    EXPECT_EQ(m_Seam->seen()[1].text, "Group name can not be blank. Please enter a non-empty group name.");
}

TEST_F(GroupDialog, ANameHoldsAtMostFifteenCharacters)
{
    CGroupPropDlg& dialog = Open();
    CKillFocusInformer* name = dialog.m_pRows[0]->m_pName;
    name->ChangeValue("ABCDEFGHIJKLMNO");
    name->SetInsertionPointEnd();
    name->WriteText("P");
    EXPECT_EQ(name->GetValue(), "ABCDEFGHIJKLMNO");
}

TEST_F(GroupDialog, TheSpeedOfSoundIsLimitedOnApplyAndOk)
{
    CGroupPropDlg& dialog = Open();
    dialog.m_pSpeedOfSound->ChangeValue("200");
    dialog.EnableApplyButton(true);
    Click(dialog.m_pApply, wxEVT_CUSTOMBUTTON_CLICKED);
    EXPECT_FLOAT_EQ(dialog.m_fSpeedOfSound, 274.4f);
    EXPECT_EQ(dialog.m_pSpeedOfSound->GetValue(), "274.4");
    EXPECT_FALSE(dialog.m_pApply->IsEnabled());
    const int result = Run(
        [](CGroupPropDlg& d)
        {
            d.m_pSpeedOfSound->ChangeValue("500");
            Click(d.m_pOk, wxEVT_CUSTOMBUTTON_CLICKED);
        });
    EXPECT_EQ(result, 5100);
    EXPECT_FLOAT_EQ(m_pDialog->m_fSpeedOfSound, 411.6f);
    // After Ok every row reads back as the caller applies it.
    for (int g = 0; g < 16; ++g)
        EXPECT_FALSE(m_pDialog->GetGroupName(g).empty()) << g;
}

TEST_F(GroupDialog, ShowModeLocksEverythingAndOnlyCancelEnds)
{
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
    for (const Case& c : cases)
    {
        const int result = Run(
            [&](CGroupPropDlg& d)
            {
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

TEST_F(GroupDialog, AnOpeningThatCannotReadTheAudioStateEndsAtOnce)
{
    for (const char* script : {"TQCGetSpeedOfSound 1 return 1\n", "TQCGetAudioDeviceInfo 1 return 1\n"})
    {
        Open();
        TQInterposerSetScript(script);
        // The dialog ends itself from its own loop, before the seam would.
        EXPECT_EQ(Run([](CGroupPropDlg& d) { tq_app_test::PumpUntil([&] { return !d.IsModal(); }); }), 5101)
            << script;
        TQInterposerSetScript("");
    }
}

TEST_F(GroupDialog, AGroupUnreadableWhileBuildingStillGetsItsRowFilledAtOpening)
{
    TQInterposerSetScript("TQCGetGroupInfo 1 return 1\n");
    m_pDialog = std::make_unique<CGroupPropDlg>(&m_Frame->Frame(), 1, "Group Properties", wxDefaultPosition,
                                                wxDefaultSize, 0);
    CGroupPropDlg& dialog = *m_pDialog;
    for (CGroupPropDlg::CGroupElem* r : dialog.m_pRows)
        ASSERT_NE(r, nullptr);
    EXPECT_EQ(dialog.GetGroupName(0), "");
    dialog.InitDialog();
    ZCTQ_GROUP_INFO info;
    ASSERT_EQ(TQCGetGroupInfo(Engine(), 0, &info), 0);
    EXPECT_EQ(dialog.GetGroupName(0), wxString::FromUTF8(info.name));
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(env)
