// The preferences dialog with the real engine on virtual devices of the audio stand-in (two of them
// offering 44,100 and 48,000 Hz, one named like an unset network device) and loopback MIDI ports under
// the test's own display; engine failures come from the interposer, boxes and file dialogs are
// answered by the dialog seam.
#include "tests/app/TQAppBench.h"
#include "tests/app/support/TQWorkspaceTest.h"

#include "app/dialogs/CPrefDlg.h"
#include "app/dialogs/wxCheckListBoxEx.h"
#include "app/texts/TQGuiTexts.h"
#include "app/shell/TrelliqFrm.h"
#include "app/workspace/CRackWrapper.h"
#include "app/workspace/CTrelliqContainer.h"
#include "app/workspace/CTrelliqView.h"
#include "engineapi/TQCApi.h"
#include "tests/app/interposer/TQInterposer.h"
#include "tests/app/support/TQTestFrame.h"
#include "tests/app/support/TQToolkitFit.h"
#include "tests/support/TQDialogSeam.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Refers to the fixture's pointer itself, so SetUpTestSuite and the helpers see the same
// environment without a copy that could go stale.
tq_app_test::AppEnvironment*& env = tq_app_test::TQFrameTest::Environment();

const char* const kStage = "Stage Box";
// The dialog shows this device as "None", while the engine has a silent device really called
// "None". Two rows can therefore read the same, and tests must find them by engine name through
// RowOf().
const char* const kUnset = "Loop 00:00:00:00:00:00";
int gInPort = -1;
unsigned gAdded = 0;

// A loopback port whose name is 64 bytes, its last character two bytes: the engine's 64-byte field
// keeps 63 of them, the first half of that character.
std::string LongPortName()
{
    // The first part is 26 bytes, so 36 dashes bring it to 62. The last character adds the two
    // UTF-8 bytes c3 a9, which makes 64.
    std::string name = "Rehearsal Room Controller ";
    name += std::string(62 - name.size(), '-');
    return name + "\xc3\xa9";
}

void* Engine()
{
    return env->App().m_pCore;
}

// Allocated on the heap and cleared first. A failed call is noted without stopping, so the caller
// then reads a record of zeros, and with no devices in its count RowOf() finds nothing.
std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> Info()
{
    std::unique_ptr<ZCTQ_AUDIO_DEVICE_INFO> info(new ZCTQ_AUDIO_DEVICE_INFO);
    std::memset(info.get(), 0, sizeof *info);
    EXPECT_EQ(TQCGetAudioDeviceInfo(Engine(), info.get()), 0);
    return info;
}

std::string CurrentDevice()
{
    auto info = Info();
    // The engine gives an index into its own list, and a negative one means that no device is
    // current, as after an unplugging. That becomes an empty name.
    return info->currentDevice >= 0 ? info->deviceNames[info->currentDevice] : "";
}

int CurrentRate()
{
    auto info = Info();
    // currentSamplingRate is an index too, not a rate. -1 stands for none and cannot be mistaken
    // for a real rate.
    return info->currentSamplingRate >= 0 ? info->samplingRates[info->currentSamplingRate] : -1;
}

// Sets the device through the engine, past the dialog. Called before Open(), it decides what the
// dialog takes as the committed state. The buffer of 64 frames is one that the added devices
// offer.
int SetDevice(const char* name, int rate, int recoveryType = 1)
{
    ZCTQ_AUDIO_PARAMS params;
    std::memset(&params, 0, sizeof params);
    std::strcpy(params.DeviceName, name);
    params.SamplingRate = rate;
    params.BufferSize = 64;
    params.RecoveryType = recoveryType;
    return TQCSetAudioParams(Engine(), &params);
}

ZCTQ_APPLICATION_PREFERENCES ReadPrefs()
{
    ZCTQ_APPLICATION_PREFERENCES prefs;
    std::memset(&prefs, 0, sizeof prefs);
    EXPECT_EQ(TQCGetApplicationPrefs(Engine(), &prefs), 0);
    return prefs;
}

// The engine's call takes a pointer to a record that is not const, so it gets a copy and the
// caller's stays as it was.
void StorePrefs(const ZCTQ_APPLICATION_PREFERENCES& prefs)
{
    ZCTQ_APPLICATION_PREFERENCES copy = prefs;
    ASSERT_EQ(TQCSetApplicationPrefs(Engine(), &copy, true), 0);
}

using tq_interposer::Calls;

// The device list's row of an engine device: the list keeps the engine's order.
int RowOf(const char* name)
{
    // Compares engine names and not the list's texts, because the unset device's name does not
    // appear in the list. -1 when no device matches.
    auto info = Info();
    for (int i = 0; i < info->deviceCount; ++i)
        if (std::strcmp(info->deviceNames[i], name) == 0)
            return i;
    return -1;
}

// SetSelection sends no event, so the event is sent by hand, after the selection, as with a user's
// choice. The dialog has handled it by the time this returns.
void Select(wxComboBox* combo, int row)
{
    combo->SetSelection(row);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(row);
    combo->GetEventHandler()->ProcessEvent(event);
}

// The event is handled before the return. Whether the button is enabled is not asked, so a test
// that cares about that checks IsEnabled() itself.
void Click(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// SetValue sends no event either. The box is flipped first, so that a handler reading the box and
// one reading the event find the same value.
void Toggle(wxCheckBox* box)
{
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue());
    box->GetEventHandler()->ProcessEvent(event);
}

// A click on a check-list row's text (list selection) or its box (check toggle).
void ClickRow(wxCheckListBoxEx* list, int row, bool onBox)
{
    // Changes nothing in the list itself. What a test finds checked or selected afterwards was set
    // by the handling of this event.
    wxCommandEvent event(onBox ? wxEVT_CHECKLISTBOX : wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->GetEventHandler()->ProcessEvent(event);
}

// One audio record sent to the engine, as the record shows it.
struct SentParams
{
    std::string device;
    // The monitors begin at -1 because 0 is the value the tests look for; a default of 0 would
    // pass for a number that was never read.
    int rate = 0, size = 0, left = -1, right = -1, recovery = -1;
};

// Every TQCSetAudioParams record sent so far, in order.
std::vector<SentParams> SentAudioParams()
{
    std::vector<SentParams> sent;
    std::istringstream lines(tq_interposer::RecordText());
    for (std::string line; std::getline(lines, line);)
    {
        // rfind with position 0 tests for a prefix. Taking the start lines means that refused
        // calls are listed as well.
        if (line.rfind("start TQCSetAudioParams ", 0) != 0)
            continue;
        // The name lies between {" and the last quote that has a blank after it, so a quote inside
        // a name does not cut it short. From {"Stage Box" 48000 64 0 0 1} come the device Stage
        // Box, rate 48000, size 64, monitors 0 and 0, and recovery 1.
        const size_t open = line.find("{\""), close = line.rfind("\" ");
        if (open == std::string::npos || close == std::string::npos || close < open)
        {
            // A line that does not fit is reported as a failure, since leaving it out silently
            // would make the counts wrong.
            ADD_FAILURE() << line;
            continue;
        }
        SentParams params;
        params.device = line.substr(open + 2, close - open - 2);
        std::istringstream numbers(line.substr(close + 2));
        numbers >> params.rate >> params.size >> params.left >> params.right >> params.recovery;
        sent.push_back(params);
    }
    return sent;
}

// The MIDI ports and devices are installed once for the suite; device and preferences are put back
// before each test. The seam is made in Open() and not in SetUp(), so seen() starts empty with
// each dialog and also holds boxes that its opening raises.
class PrefDialog : public tq_app_test::TQFrameTest
{
protected:
    static void SetUpTestSuite()
    {
        // The loopback MIDI table before the engine starts, with two inputs and one output.
        if (env->App().m_pCore == nullptr)
        {
            // Done while there is no core yet. When the engine already runs, the table is left as
            // it is, since ports added twice would upset the tests that count them.
            TQTestMidiInstall();
            gInPort = TQTestMidiAddInput("Desk In");
            TQTestMidiAddInput("Pedal Board");
            TQTestMidiAddOutput("Desk Out");
            // The second of two outputs, the one whose name does not fit the engine's field. Tests
            // that count outputs expect both.
            TQTestMidiAddOutput(LongPortName().c_str());
        }
        // Both devices offer the same rates and frame sizes, so a test can move from one to the
        // other and keep its rate.
        gAdded = TQTestAddDevices(
            "name=Stage Box; inputs=2; outputs=2; rates=44100-44100,48000-48000; frames=64-128; size=64\n"
            "name=Loop 00:00:00:00:00:00; inputs=2; outputs=2; rates=44100-44100,48000-48000; "
            "frames=64-128; size=64\n");
    }
    void SetUp() override
    {
        TQFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        // The device goes back first, as several tests leave another device or rate running.
        ASSERT_EQ(SetDevice(kStage, 44100), 0);
        ASSERT_EQ(CurrentDevice(), kStage);
        ZCTQ_APPLICATION_PREFERENCES prefs = ReadPrefs();
        // Zero is a real value for the channel and for the control numbers, so after the clearing
        // they are set to -1, which means none. Otherwise channel 1 and control 0 would be in use.
        std::memset(&prefs.RemoteControl, 0, sizeof prefs.RemoteControl);
        prefs.RemoteControl.MidiChannelForSnapshotRecall = -1;
        for (int& control : prefs.RemoteControl.MidiCtrlMsgForSnapshotGroupNo)
            control = -1;
        prefs.VerboseLog = false;
        prefs.FullScreenMode = false;
        StorePrefs(prefs);
    }
    void TearDown() override
    {
        // The hook goes first because its context can be a local of the test that has just
        // returned, and closing the dialog might call the engine again.
        TQInterposerSetOutHook(nullptr, nullptr);
        TQInterposerSetScript("");
        m_Seam.reset();
        if (m_pDialog != nullptr)
            m_pDialog->Destroy();
        // The pointer doubles as a mark. Tests that destroy the dialog themselves set it to null
        // too, so that it is not destroyed twice.
        m_pDialog = nullptr;
        TQFrameTest::TearDown();
    }

    // The dialog built and initialised, not shown.
    CPrefDlg& Open()
    {
        // Made before the dialog, so that a box raised while it is built or filled is answered and
        // recorded.
        m_Seam = std::make_unique<TQDialogSeam>();
        m_pDialog = new CPrefDlg(&m_Frame->Frame(), 1, "Preferences", wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_DIALOG_STYLE);
        // Fills the pages without showing them. What the engine holds at this moment is what a
        // later cancel goes back to.
        m_pDialog->InitDialog();
        return *m_pDialog;
    }
    // Runs the dialog modally; act runs inside its loop. The modal result.
    int Run(const std::function<void(CPrefDlg&)>& act)
    {
        int result = wxID_NONE;
        // The seam ends a dialog still open after act with wxID_CANCEL, so wxID_OK can come from
        // the dialog alone. Tests that must tell a real cancel from the seam's ending call
        // ShowThenEnd themselves with 4242.
        m_Seam->ShowThenEnd("Preferences", wxID_CANCEL,
                            [&](wxDialog& dialog) { act(static_cast<CPrefDlg&>(dialog)); });
        result = m_pDialog->ShowModal();
        return result;
    }

    // One rack in the workspace; the workspace's hides counted from now on.
    void AddRackCountingHides()
    {
        ASSERT_EQ(m_Frame->Container().AddRack(2, nullptr), 0);
        // Bound after the rack is in place, so that hides made while adding it are not counted.
        // The handler keeps this fixture's address, so the workspace must not outlive the fixture.
        m_Frame->Container().Bind(wxEVT_SHOW,
                                  [this](wxShowEvent& event)
                                  {
                                      // Adds 1 for a hide and 0 for a show.
                                      m_nHidden += !event.IsShown();
                                      event.Skip();
                                  });
    }

    std::unique_ptr<TQDialogSeam> m_Seam;
    // A plain pointer, because wxWidgets windows are ended with Destroy() and not by a deleting
    // owner.
    CPrefDlg* m_pDialog = nullptr;
    int m_nHidden = 0;
};

TEST_F(PrefDialog, TheDevicesAreListedWithTheUnsetOneAsNoneAndTheCurrentOneSelected)
{
    CPrefDlg& dialog = Open();
    // Looked up by engine name; the row of the unset device could not be found by the text it
    // shows.
    const int stage = RowOf(kStage), none = RowOf(kUnset);
    ASSERT_GE(stage, 0);
    ASSERT_GE(none, 0);
    EXPECT_EQ(dialog.WxComboAudioDevice->GetString(stage), kStage);
    EXPECT_EQ(dialog.WxComboAudioDevice->GetString(none), "None");
    EXPECT_EQ(dialog.WxComboAudioDevice->FindString(kUnset, true), wxNOT_FOUND);
    EXPECT_EQ(dialog.WxComboAudioDevice->GetSelection(), stage);
    EXPECT_EQ(dialog.WxComboSR->GetValue(), "44100");
    EXPECT_EQ(dialog.WxComboSR->GetCount(), 2u);
    // Opening alone is no change: nothing differs from the committed settings, and Apply is off.
    EXPECT_FALSE(dialog.IsPrefChanged());
    EXPECT_FALSE(dialog.m_pApplyButton->IsEnabled());
    EXPECT_EQ(dialog.m_pNotebook->GetPageCount(), 3u);
    EXPECT_EQ(dialog.m_pNotebook->GetPageText(0), "System Setup");
    EXPECT_EQ(dialog.m_pNotebook->GetPageText(1), "Control Setup");
    EXPECT_EQ(dialog.m_pNotebook->GetPageText(2), "Plug-In Manager");
    EXPECT_EQ(dialog.GetTitle(), "Preferences");
    EXPECT_EQ(dialog.GetWindowStyleFlag() & (wxCLOSE_BOX | wxMINIMIZE_BOX), 0);
    EXPECT_EQ(m_Seam->seen().size(), 0u);
}

TEST_F(PrefDialog, TheUnsetDeviceIsSelectedAsNoneAndCancelKeepsIt)
{
    // Set before Open(), so the unset device is the committed one here.
    ASSERT_EQ(SetDevice(kUnset, 44100), 0);
    CPrefDlg& dialog = Open();
    const int none = RowOf(kUnset);
    EXPECT_EQ(dialog.WxComboAudioDevice->GetSelection(), none);
    // Another device, then Cancel with the owner's restore: the unset device comes back, not the first.
    Select(dialog.WxComboAudioDevice, RowOf(kStage));
    // The choice runs the device at once, before Apply or OK, and that is why Cancel has something
    // to undo.
    EXPECT_EQ(CurrentDevice(), kStage);
    ASSERT_TRUE(dialog.IsPrefChanged());
    dialog.RestoreCurrentSettings();
    EXPECT_EQ(CurrentDevice(), kUnset);
    // Checked by row number, as the text "None" would also fit the engine's silent device.
    EXPECT_EQ(dialog.WxComboAudioDevice->GetSelection(), none);
}

// The current device gone from the list (unplugged): the list's text becomes "None", which selects the
// engine's silent device "None" (listed first), not the unset network device also shown as "None";
// that row is the committed one, which Cancel goes back to.
TEST_F(PrefDialog, ACurrentDeviceMissingFromTheListShowsAndKeepsTheNoneDevice)
{
    // A device of its own for this test, so that removing it leaves the two shared ones in place.
    const unsigned spare =
        TQTestAddDevices("name=Spare Desk; inputs=2; outputs=2; rates=44100-44100; frames=64-64; size=64\n");
    ASSERT_NE(spare, 0u);
    // The engine lists the new device at its next idle pass; only a listed device can be chosen.
    TQTestFlushDeviceNotifications();
    ASSERT_TRUE(tq_app_test::PumpUntil([] { return RowOf("Spare Desk") >= 0; }));
    ASSERT_EQ(SetDevice("Spare Desk", 44100), 0);
    ASSERT_EQ(CurrentDevice(), "Spare Desk");
    {
        // Unplugged while in use: the lost-sync box comes up and is answered.
        TQDialogSeam unplugged;
        // The fixture's seam does not exist before Open(), so the block brings its own. It is gone
        // at the closing brace, before Open() makes the next one.
        unplugged.Answer("Zefra Trelliq", wxID_OK, TQDialogSeam::Action(), 0);
        ASSERT_EQ(TQTestRemoveDevice(spare), 0);
        TQTestFlushDeviceNotifications();
        // Waits for a negative index, which is how the engine says that no device is current.
        ASSERT_TRUE(tq_app_test::PumpUntil([] { return Info()->currentDevice < 0; }));
    }
    const int none = RowOf("None");
    ASSERT_EQ(none, 0);
    ASSERT_NE(RowOf(kUnset), none);

    // Set before Open(), so that a record sent during the opening would be counted. The delay of 0
    // leaves the answers as they are.
    TQInterposerSetScript("TQCSetAudioParams * delay 0\n");
    CPrefDlg& dialog = Open();
    EXPECT_EQ(dialog.WxComboAudioDevice->GetSelection(), none);
    EXPECT_EQ(dialog.WxComboAudioDevice->GetValue(), "None");
    EXPECT_FALSE(dialog.IsPrefChanged());
    // Showing "None" must not switch the engine to it: the opening sends nothing.
    EXPECT_EQ(Calls("TQCSetAudioParams"), 0);
    EXPECT_EQ(m_Seam->seen().size(), 0u);

    Select(dialog.WxComboAudioDevice, RowOf(kStage));
    EXPECT_EQ(CurrentDevice(), kStage);
    ASSERT_TRUE(dialog.IsPrefChanged());
    dialog.RestoreCurrentSettings();
    // Restoring does send the engine's "None", since that row was taken as the committed one.
    EXPECT_EQ(CurrentDevice(), "None");
    EXPECT_EQ(dialog.WxComboAudioDevice->GetSelection(), none);
}

TEST_F(PrefDialog, ASampleRateRunsAtOnceAndCancelPutsTheCommittedOneBack)
{
    TQInterposerSetScript("TQCSetAudioParams * delay 0\n");
    CPrefDlg& dialog = Open();
    Select(dialog.WxComboSR, dialog.WxComboSR->FindString("48000", true));
    // The rate is running before Apply, so Apply decides what Cancel goes back to, not what is
    // heard.
    EXPECT_EQ(CurrentRate(), 48000);
    EXPECT_TRUE(dialog.m_pApplyButton->IsEnabled());
    EXPECT_EQ(dialog.WxComboSR->GetValue(), "48000");
    ASSERT_TRUE(dialog.IsPrefChanged());
    // Called directly, because putting the old settings back is the step of the dialog's owner.
    dialog.RestoreCurrentSettings();
    EXPECT_EQ(CurrentRate(), 44100);
    EXPECT_EQ(CurrentDevice(), kStage);

    // After Apply the mark moves: Cancel has nothing to restore and sends nothing.
    Select(dialog.WxComboSR, dialog.WxComboSR->FindString("48000", true));
    Click(dialog.m_pApplyButton);
    EXPECT_FALSE(dialog.m_pApplyButton->IsEnabled());
    EXPECT_FALSE(dialog.IsPrefChanged());
    // Counted after Apply, so that any record sent from here on would come from Cancel.
    const int sent = Calls("TQCSetAudioParams");
    const int result = Run([](CPrefDlg& d) { Click(d.WxCancelButton); });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(m_pDialog->IsPrefChanged());
    EXPECT_EQ(Calls("TQCSetAudioParams"), sent);
    EXPECT_EQ(CurrentRate(), 48000);
}

// From the application object, as the menu opens it: 48000 chosen from the keyboard runs the device at
// 48 kHz at once; Cancel, and the owner's restore puts 44,100 back.
TEST_F(PrefDialog, TheOwnersCancelPutsBackARateChosenFromTheKeyboard)
{
    // The application builds the dialog itself, so Open() is not used: the seam is made by hand
    // and m_pDialog stays null.
    m_Seam = std::make_unique<TQDialogSeam>();
    int rateWhileOpen = 0;
    m_Seam->ShowThenEnd("Preferences", 4242,
                        [&](wxDialog& shown)
                        {
                            auto& dialog = static_cast<CPrefDlg&>(shown);
                            ASSERT_TRUE(tq_app_test::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
                            // Select types into the focused control, so the keys would go astray
                            // without the wait for the focus.
                            dialog.WxComboSR->SetFocus();
                            ASSERT_TRUE(tq_app_test::PumpUntil([&] { return dialog.WxComboSR->HasFocus(); }));
                            EXPECT_TRUE(wxUIActionSimulator().Select("48000"));
                            EXPECT_TRUE(tq_app_test::PumpUntil([] { return CurrentRate() == 48000; }));
                            // Noted inside the loop, because the rate has been put back by the
                            // time ShowPrefDlg returns.
                            rateWhileOpen = CurrentRate();
                            EXPECT_TRUE(dialog.m_pApplyButton->IsEnabled());
                            Click(dialog.WxCancelButton);
                        });
    EXPECT_EQ(env->App().ShowPrefDlg(), wxID_CANCEL);
    EXPECT_EQ(rateWhileOpen, 48000);
    EXPECT_EQ(CurrentRate(), 44100);
    EXPECT_EQ(CurrentDevice(), kStage);
}

TEST_F(PrefDialog, ARefusedSampleRateSendsTheFallbackAndSaysSo)
{
    CPrefDlg& dialog = Open();
    // Set after Open(), so call 1 is the one caused by the selection below. The calls after it go
    // through to the engine.
    TQInterposerSetScript("TQCSetAudioParams 1 return 1\n");
    Select(dialog.WxComboSR, dialog.WxComboSR->FindString("48000", true));
    EXPECT_EQ(CurrentRate(), 44100);
    EXPECT_EQ(Calls("TQCSetAudioParams"), 3); // refused, fallback, the device refresh
    ASSERT_GE(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, "An error occurred while setting the audio device");
    EXPECT_EQ(m_Seam->seen()[0].caption, "Zefra Trelliq");
    // The list must follow the rate that runs, not the one that was refused.
    EXPECT_EQ(dialog.WxComboSR->GetValue(), "44100");
}

TEST_F(PrefDialog, ARefusedDeviceChangeShowsNoBoxInShowModeAndKeepsTheDevice)
{
    CPrefDlg& dialog = Open();
    // Switched after the opening, so the pages are still unlocked and the change can be tried.
    // Show mode then affects just the reporting.
    ASSERT_EQ(TQCSetOperationMode(Engine(), 1), 0);
    TQInterposerSetScript("TQCSetAudioParams 1 return 1\n");
    Select(dialog.WxComboAudioDevice, RowOf(kUnset));
    EXPECT_EQ(CurrentDevice(), kStage);
    EXPECT_EQ(m_Seam->seen().size(), 0u);
    // The selection had already moved to the other row, so this shows that the dialog took it
    // back.
    EXPECT_EQ(dialog.WxComboAudioDevice->GetSelection(), RowOf(kStage));
    TQCSetOperationMode(Engine(), 0);
}

// In Setup mode the refusal is shown, and the list goes back to the row of the device kept, found by its
// engine name: the unset device's "None" row, not the engine's own "None" device listed first.
TEST_F(PrefDialog, ARefusedDeviceChangeFromTheUnsetDeviceSaysSoAndSelectsItsRowAgain)
{
    ASSERT_EQ(SetDevice(kUnset, 44100), 0);
    CPrefDlg& dialog = Open();
    const int none = RowOf(kUnset);
    // Both rows read "None", so the checks on the row number below mean something only if the two
    // differ.
    ASSERT_NE(none, RowOf("None"));
    ASSERT_EQ(dialog.WxComboAudioDevice->GetSelection(), none);
    TQInterposerSetScript("TQCSetAudioParams 1 return 1\n");
    Select(dialog.WxComboAudioDevice, RowOf(kStage));
    EXPECT_EQ(CurrentDevice(), kUnset);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, "An error occurred while setting the audio device");
    EXPECT_EQ(m_Seam->seen()[0].caption, "Zefra Trelliq");
    EXPECT_EQ(dialog.WxComboAudioDevice->GetSelection(), none);
    EXPECT_EQ(dialog.WxComboAudioDevice->GetValue(), "None");
    const std::vector<SentParams> sent = SentAudioParams();
    // First the device that was tried, then the kept one by its engine name. Sending the row's
    // text instead would have chosen the silent device.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].device, kStage);
    EXPECT_EQ(sent[1].device, kUnset);
}

// The dialog cannot read the engine's monitor channels: every record it sends, whatever the change,
// carries 0 and 0, and the engine's own names of the devices.
TEST_F(PrefDialog, EveryAudioRecordSentCarriesMonitorsZeroAndZero)
{
    // In force from before the opening, so that no record escapes the check.
    TQInterposerSetScript("TQCSetAudioParams * delay 0\n");
    CPrefDlg& dialog = Open();
    Select(dialog.WxComboAudioDevice, RowOf(kUnset));
    EXPECT_EQ(CurrentDevice(), kUnset);
    Select(dialog.WxComboSR, dialog.WxComboSR->FindString("48000", true));
    ASSERT_GE(dialog.WxComboBufferSize->GetCount(), 2u);
    // Row 1 is the second buffer size, hence the check for at least two.
    Select(dialog.WxComboBufferSize, 1);
    // Nothing in the file's helpers covers radio buttons, so the event is made here. The button's
    // own state is left alone.
    wxCommandEvent recovery(wxEVT_RADIOBUTTON, dialog.m_pAutomaticRecoveryType->GetId());
    recovery.SetEventObject(dialog.m_pAutomaticRecoveryType);
    dialog.m_pAutomaticRecoveryType->GetEventHandler()->ProcessEvent(recovery);
    ASSERT_TRUE(dialog.IsPrefChanged());
    dialog.RestoreCurrentSettings();
    EXPECT_EQ(CurrentDevice(), kStage);

    const std::vector<SentParams> sent = SentAudioParams();
    // Device, rate, buffer size, recovery type and the restore make at least five records.
    ASSERT_GE(sent.size(), 5u);
    for (const SentParams& params : sent)
    {
        EXPECT_EQ(params.left, 0) << params.device;
        EXPECT_EQ(params.right, 0) << params.device;
        EXPECT_NE(params.device, "None");
    }
    EXPECT_EQ(sent.front().device, kUnset);
    // The last record is the restore, so it carries the committed device, rate and recovery type.
    EXPECT_EQ(sent.back().device, kStage);
    EXPECT_EQ(sent.back().rate, 44100);
    EXPECT_EQ(sent.back().recovery, 1);
}

TEST_F(PrefDialog, AnOtherRecoveryTypeCountsAsAChangeAndSurvivesABufferSizeChange)
{
    // The fifth setup with recovery type 0: the engine now differs from the dialog's switch before
    // anything is touched.
    ASSERT_EQ(SetDevice(kStage, 44100, 0), 0);
    CPrefDlg& dialog = Open();
    EXPECT_TRUE(dialog.IsPrefChanged());
    ASSERT_GE(dialog.WxComboBufferSize->GetCount(), 2u);
    Select(dialog.WxComboBufferSize, 1);
    auto info = Info();
    EXPECT_EQ(info->bufferSizes[info->currentBufferSize], wxAtoi(dialog.WxComboBufferSize->GetString(1)));
    // Still 0. A change of buffer size hands on the engine's own recovery type and leaves the
    // switch for the commit.
    EXPECT_EQ(info->recoveryType, 0);
    EXPECT_EQ(info->leftMonitor, 0);
    EXPECT_EQ(info->rightMonitor, 0);
    // The commit takes the recovery switch, which is always on.
    dialog.UpdateCurrentPrefSettings();
    EXPECT_FALSE(dialog.IsPrefChanged());
}

TEST_F(PrefDialog, TheControlPanelButtonGivesTheDialogsWindowAndReportsAFailure)
{
    CPrefDlg& dialog = Open();
    TQInterposerSetScript("TQCShowAudioDeviceConfigPanel * delay 0\n");
    // The count of top-level windows is compared after the click, to show that the dialog opens no
    // window of its own for the panel.
    const size_t windows = wxTopLevelWindows.GetCount();
    Click(dialog.WxOpenCntPanelButton);
    EXPECT_EQ(Calls("TQCShowAudioDeviceConfigPanel"), 1);
    EXPECT_NE(tq_interposer::RecordText().find("start TQCShowAudioDeviceConfigPanel 1 - " +
                                               tq_interposer::ArgWindow(&dialog) + "\n"),
              std::string::npos)
        << tq_interposer::RecordText();
    EXPECT_NE(tq_interposer::RecordText().find("end TQCShowAudioDeviceConfigPanel 1 0\n"), std::string::npos);
    tq_app_test::Pump(20);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows);
    EXPECT_EQ(m_Seam->seen().size(), 0u);
    EXPECT_TRUE(dialog.m_pApplyButton->IsEnabled());

    // Switched off again, so that the check at the end shows whether the failed attempt switched
    // it on.
    dialog.m_pApplyButton->Enable(false);
    // Setting a script starts the call numbers afresh, so the next press is call 1 once more.
    TQInterposerSetScript("TQCShowAudioDeviceConfigPanel 1 return 1\n");
    Click(dialog.WxOpenCntPanelButton);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text,
              "An error occurred while displaying the control panel for the selected device");
    EXPECT_FALSE(dialog.m_pApplyButton->IsEnabled());
}

TEST_F(PrefDialog, TheVerboseLogNoticeComesOnlyWhenChecked)
{
    CPrefDlg& dialog = Open();
    Toggle(dialog.m_pVerboseLog);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, "Trelliq will create verbose log file on your Desktop.");
    EXPECT_TRUE(dialog.m_pApplyButton->IsEnabled());
    // Reset between the two presses; otherwise the second check would still see the first press.
    dialog.m_pApplyButton->Enable(false);
    Toggle(dialog.m_pVerboseLog);
    // The count stays at 1: unchecking raises no box but is a change all the same.
    EXPECT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_TRUE(dialog.m_pApplyButton->IsEnabled());
}

TEST_F(PrefDialog, FullScreenAloneLeavesApplyOffYetOkStoresIt)
{
    Open();
    EXPECT_EQ(Run(
                  [](CPrefDlg& d)
                  {
                      Toggle(d.m_pCheckBoxFullScreen);
                      // The flag does not switch Apply on, so the stored value below shows that OK
                      // saves it regardless of Apply.
                      EXPECT_FALSE(d.m_pApplyButton->IsEnabled());
                      Click(d.WxOkButton);
                  }),
              wxID_OK);
    EXPECT_TRUE(ReadPrefs().FullScreenMode);
}

TEST_F(PrefDialog, ShowModeLocksThePagesAndOnlyCancelCloses)
{
    // Must come before Open(), where the pages are locked and the notice is made.
    ASSERT_EQ(TQCSetOperationMode(Engine(), 1), 0);
    CPrefDlg& dialog = Open();
    ASSERT_NE(dialog.ShowModeText, nullptr);
    EXPECT_EQ(dialog.ShowModeText->GetLabel(),
              "Changes to preferences are not allowed in Show mode. To make changes, switch to Setup mode.");
    // A child of the dialog and not of a page, so disabling the pages does not disable the notice
    // as well.
    EXPECT_EQ(dialog.ShowModeText->GetParent(), &dialog);
    EXPECT_EQ(dialog.ShowModeText->GetForegroundColour(), *wxRED);
    EXPECT_FALSE(dialog.m_pSystemPage->IsEnabled());
    EXPECT_FALSE(dialog.m_pControlPage->IsEnabled());
    EXPECT_FALSE(dialog.m_pPluginPage->IsEnabled());
    EXPECT_FALSE(dialog.WxOkButton->IsEnabled());
    EXPECT_FALSE(dialog.m_pApplyButton->IsEnabled());
    EXPECT_TRUE(dialog.WxCancelButton->IsEnabled());
    EXPECT_EQ(Run([](CPrefDlg& d) { Click(d.WxCancelButton); }), wxID_CANCEL);
    TQCSetOperationMode(Engine(), 0);
}

TEST_F(PrefDialog, UnreadableDeviceInformationLeavesEmptyListsAndNothingToRestore)
{
    // The first reading of the device is the one at the opening. The other two lines change
    // nothing and are there for the counts and the log.
    TQInterposerSetScript(
        "TQCGetAudioDeviceInfo 1 return 1\nTQCSetAudioParams * delay 0\nTQCLogString * delay 0\n");
    CPrefDlg& dialog = Open();
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, "Failed to get Audio Device Info.");
    EXPECT_EQ(dialog.WxComboAudioDevice->GetCount(), 0u);
    EXPECT_EQ(dialog.WxComboBufferSize->GetCount(), 0u);
    const std::vector<std::string> logged = tq_interposer::LoggedTexts();
    // The recorded text begins with the log level, here 3.
    EXPECT_NE(std::find(logged.begin(), logged.end(),
                        "3 TQCGetAudioDeviceInfo() failed, Error retrieving audio devices info"),
              logged.end());
    dialog.RestoreCurrentSettings();
    // Nothing was read at the opening, so there is no committed device, and the restore must send
    // no record instead of an empty one.
    EXPECT_EQ(Calls("TQCSetAudioParams"), 0);
}

// A record the engine cannot give at opening: the part of the dialog it fills stays empty, and the
// dialog says so in the log only.
TEST_F(PrefDialog, UnreadableRecordsAtOpeningLeaveTheirPartsEmpty)
{
    // Channel and port are stored first, so that an empty field below is due to the failed call
    // and not to empty preferences.
    ZCTQ_APPLICATION_PREFERENCES prefs = ReadPrefs();
    prefs.RemoteControl.MidiChannelForSnapshotRecall = 3;
    prefs.RemoteControl.NumOfMidiActivePortsToUse = 1;
    std::strcpy(prefs.RemoteControl.MidiActivePortsToUse[0], "Pedal Board");
    StorePrefs(prefs);
    struct Case
    {
        const char* script;
        const char* logged; // null: nothing logged at level 3
        bool pageFilled, portsListed, pluginsListed;
    } cases[] = {
        {"TQCGetApplicationPrefs 1 return 1\n",
         "3 TQCGetApplicationPrefs() failed, Failed to get Application preferences!", false, false, false},
        {"TQCGetZPAPIInfos 1 return 1\n", "3 TQCGetZPAPIInfos() failed, Failed to get ZPAPI information!",
         true, true, false},
        {"TQCGetRemoteControlPortsInfo 1 return 1\n", nullptr, true, false, true},
    };
    // Without the preferences, the control page, ports and plug-in list all stay empty. Without
    // the plug-in entries, just their list does. Without the port information, just the ports do,
    // and nothing is logged at level 3.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        // The added line changes no call; it brings the log texts into the record.
        TQInterposerSetScript((std::string(c.script) + "TQCLogString * delay 0\n").c_str());
        CPrefDlg& dialog = Open();
        const std::vector<std::string> logged = tq_interposer::LoggedTexts();
        // Cleared once the log has been copied, so that the save below reaches the engine
        // unhindered.
        TQInterposerSetScript("");
        EXPECT_EQ(m_Seam->seen().size(), 0u);
        std::vector<std::string> errors;
        for (const std::string& text : logged)
            if (text.rfind("3 ", 0) == 0)
                errors.push_back(text);
        if (c.logged == nullptr)
            EXPECT_TRUE(errors.empty()) << errors.front();
        else
            EXPECT_EQ(errors, std::vector<std::string>{c.logged});
        // The stored channel counts from 0 and the shown one from 1, so 3 appears as 4.
        EXPECT_EQ(dialog.m_pComboMIDIChannel->GetValue(), c.pageFilled ? "4" : "");
        EXPECT_EQ(dialog.m_pCheckListBoxMIDIPorts->GetCount() > 0, c.portsListed);
        EXPECT_EQ(dialog.m_pCheckListBoxMIDIOutPorts->GetCount() > 0, c.portsListed);
        EXPECT_EQ(dialog.m_pCheckListZPAPI->GetCount() > 0, c.pluginsListed);
        if (c.pageFilled && !c.portsListed)
        {
            // The stored port selects nothing, so the next save stores none.
            ASSERT_TRUE(dialog.SavePrefChanges());
            EXPECT_EQ(ReadPrefs().RemoteControl.NumOfMidiActivePortsToUse, 0);
        }
        // Taken down by hand, because the next Open() would overwrite the pointer and leave this
        // dialog behind.
        m_Seam.reset();
        m_pDialog->Destroy();
        m_pDialog = nullptr;
    }
}

// The save sequence's refusals and stores, each from a fresh dialog.
TEST_F(PrefDialog, TheSaveSequenceRefusesWhatItMustAndStoresTheRest)
{
    const tq_test::TQTempFolder folder("tq_prefs");
    const std::string garbage = folder / "broken.tqrc";
    tq_test::WriteFile(garbage, "not a mapping file\n");
    // The engine's own problems with that file, as the dialog words them.
    ZCTQ_REMOTECONTROL_PREFERENCES rc = ReadPrefs().RemoteControl;
    // The engine is asked directly what it holds against the file, so the expected text follows
    // its answer instead of being written out here.
    std::strcpy(rc.RemoteControlConfigFile, garbage.c_str());
    ZCTQ_RC_FAILED_PARAMS midi, keyboard;
    std::memset(&midi, 0, sizeof midi);
    std::memset(&keyboard, 0, sizeof keyboard);
    ASSERT_NE(TQCSetAndValidateRemoteControlParams(Engine(), &rc, &midi, &keyboard), 0);
    const std::string refusal = GetRemoteControlErrorStringEx(midi, keyboard).utf8_string();
    // An empty text would fit the beginning of any box, so the comparison below needs a real one.
    ASSERT_FALSE(refusal.empty());
    struct Case
    {
        const char* name;
        std::function<void(CPrefDlg&)> set;
        const char* script;
        const char* box; // the first box's text begins so; null: no box
        bool stored;
        bool logged = false; // the box's text logged too
    } cases[] = {
        {"two ranges on control 7",
         [](CPrefDlg& d)
         {
             // Row 0 of a range is None, so row 8 is control 7.
             Select(d.m_pRangeCombos[0], 8);
             Select(d.m_pRangeCombos[5], 8);
         },
         "", "MIDI control message for Snapshot Recall has to be unique for each Snapshot range group.",
         false},
        {"two ranges on None",
         [](CPrefDlg& d)
         {
             // None may repeat: the rule of one control for each range applies to real control
             // numbers.
             Select(d.m_pRangeCombos[0], 0);
             Select(d.m_pRangeCombos[5], 0);
         },
         "", nullptr, true},
        {"a setup file that does not exist",
         [&](CPrefDlg& d) { d.m_pEditPathForRemoteConfigFile->SetValue(wxString(folder / "gone.tqrc")); }, "",
         "MIDI/Keyboard Setup File not found!", false},
        {"a setup file the engine refuses",
         [&](CPrefDlg& d) { d.m_pEditPathForRemoteConfigFile->SetValue(wxString(garbage)); },
         "TQCLogString * delay 0\n", refusal.c_str(), false, true},
        {"the store refused", [](CPrefDlg&) {}, "TQCSetApplicationPrefs 1 return 1\n",
         "Failed to set application preferences!", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZCTQ_APPLICATION_PREFERENCES before = ReadPrefs();
        // The flag tells whether the save got through. It is stored as false, the dialog sets it
        // to true, and the engine holds true afterwards exactly when the record was stored.
        before.RecallFirstSnapShot = false;
        StorePrefs(before);
        CPrefDlg& dialog = Open();
        dialog.m_pRecallFirstSnapShot->SetValue(true);
        c.set(dialog);
        // Set after the opening and the changes, so call 1 in the last case is the save's own
        // store.
        TQInterposerSetScript(c.script);
        const bool saved = dialog.SavePrefChanges();
        // Read before the script is cleared, as setting a script starts a new record.
        const std::vector<std::string> logged = tq_interposer::LoggedTexts();
        TQInterposerSetScript("");
        EXPECT_EQ(saved, c.stored);
        EXPECT_EQ(ReadPrefs().RecallFirstSnapShot, c.stored);
        if (c.box == nullptr)
            EXPECT_EQ(m_Seam->seen().size(), 0u);
        else
        {
            ASSERT_GE(m_Seam->seen().size(), 1u);
            // rfind at position 0 asks whether the text begins with the expected one, so more may
            // follow.
            EXPECT_EQ(m_Seam->seen()[0].text.rfind(c.box, 0), 0u) << m_Seam->seen()[0].text;
            EXPECT_EQ(m_Seam->seen()[0].caption, "Zefra Trelliq");
        }
        if (c.logged)
        {
            EXPECT_NE(std::find(logged.begin(), logged.end(), std::string("3 ") + c.box), logged.end());
        }
        m_Seam.reset();
        m_pDialog->Destroy();
        m_pDialog = nullptr;
    }
}

// The control page through the dialog run: OK stores what was chosen.
TEST_F(PrefDialog, OkStoresTheControlPageWhileTheDialogRuns)
{
    Open();
    EXPECT_EQ(Run(
                  [](CPrefDlg& d)
                  {
                      // In these lists row 0 means none and row n stores n - 1: row 5 gives
                      // channel 4, and row 21 gives control 20.
                      Select(d.m_pComboMIDIChannel, 5);
                      Select(d.m_pRangeCombos[0], 21);
                      Select(d.m_pComboMIDIPickup, 1);
                      Click(d.WxOkButton);
                  }),
              wxID_OK);
    EXPECT_FALSE(m_pDialog->IsModal());
    const ZCTQ_REMOTECONTROL_PREFERENCES rc = ReadPrefs().RemoteControl;
    EXPECT_EQ(rc.MidiChannelForSnapshotRecall, 4);
    EXPECT_EQ(rc.MidiCtrlMsgForSnapshotGroupNo[0], 20);
    EXPECT_EQ(rc.MidiPickupMode, 1);
}

// A press of the Escape key ends the dialog through its Cancel button.
TEST_F(PrefDialog, EscapeEndsTheDialogThroughCancel)
{
    Open();
    int cancels = 0;
    // Counts the press at the dialog and skips it, so that the dialog's own handler still ends it.
    m_pDialog->Bind(wxEVT_BUTTON,
                    [&](wxCommandEvent& event)
                    {
                        cancels += event.GetId() == m_pDialog->WxCancelButton->GetId();
                        event.Skip();
                    });
    // Uses 4242 instead of Run(), whose ending is wxID_CANCEL too and would hide an Escape that
    // did nothing.
    m_Seam->ShowThenEnd("Preferences", 4242,
                        [](wxDialog& shown)
                        {
                            auto& d = static_cast<CPrefDlg&>(shown);
                            ASSERT_TRUE(tq_app_test::PumpUntil([&] { return d.IsShownOnScreen(); }));
                            // The simulated key goes to the focused control, so one inside the
                            // dialog must have the focus.
                            d.m_pVerboseLog->SetFocus();
                            ASSERT_TRUE(tq_app_test::PumpUntil([&] { return d.m_pVerboseLog->HasFocus(); }));
                            EXPECT_TRUE(wxUIActionSimulator().Char(WXK_ESCAPE));
                            EXPECT_TRUE(tq_app_test::PumpUntil([&] { return !d.IsModal(); }));
                        });
    EXPECT_EQ(m_pDialog->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(cancels, 1);
}

TEST_F(PrefDialog, OkClosesAfterARefusedSave)
{
    CPrefDlg& dialog = Open();
    // Ranges 1 and 2 both get control 7, which the save refuses.
    Select(dialog.m_pRangeCombos[1], 8);
    Select(dialog.m_pRangeCombos[2], 8);
    EXPECT_EQ(Run([](CPrefDlg& d) { Click(d.WxOkButton); }), wxID_OK);
    // The dialog closed with wxID_OK, yet the engine still holds -1: a refusal stores none of the
    // changes.
    EXPECT_EQ(ReadPrefs().RemoteControl.MidiCtrlMsgForSnapshotGroupNo[1], -1);
}

TEST_F(PrefDialog, ARefusalPutsTheFocusOnTheControlItNames)
{
    CPrefDlg& dialog = Open();
    dialog.Show();
    // The controls are on the second page, and a control on a hidden page cannot take the focus.
    dialog.m_pNotebook->SetSelection(1);
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    const std::string longName(40, 'x');
    struct Case
    {
        std::vector<ZCTQ_RC_FAILED_PARAM> problems;
        wxWindow* focused;
    } cases[] = {
        {{{19, "3", ""}}, dialog.m_pRangeCombos[3]},
        {{{28, "", ""}}, dialog.m_pRangeCombos[0]},
        {{{18, "", ""}}, dialog.m_pComboMIDIChannel},
        {{{20, "", ""}}, dialog.m_pEditPathForRemoteConfigFile},
        {{{21, "", ""}}, dialog.m_pEditPathForRemoteConfigFile},
        {{{22, "", ""}}, dialog.m_pEditPathForRemoteConfigFile},
        {{{25, "", ""}, {19, "9", ""}}, dialog.m_pRangeCombos[0]}, // an out-of-range number: the first range
        {{{25, "", ""}}, nullptr},
    };
    for (const Case& c : cases)
    {
        ZCTQ_RC_FAILED_PARAMS midi;
        std::memset(&midi, 0, sizeof midi);
        // Builds the list as the engine hands it over: the entries in order, and count as their
        // number.
        for (const ZCTQ_RC_FAILED_PARAM& p : c.problems)
            midi.entries[midi.count++] = p;
        // Every round starts from the browse button, which none of the cases names. For the case
        // with no control, staying there is the proof that nothing was moved.
        dialog.m_pButtonBrowse->SetFocus();
        tq_app_test::Pump(5);
        dialog.FocusFailedControl(midi);
        wxWindow* expected = c.focused != nullptr ? c.focused : dialog.m_pButtonBrowse;
        EXPECT_TRUE(tq_app_test::PumpUntil(
            [&]
            {
                wxWindow* f = wxWindow::FindFocus();
                // A combo box may pass the focus to a text field inside it, so a focused child of
                // the expected control counts as well.
                return f == expected || (f != nullptr && f->GetParent() == expected);
            }))
            << "code " << c.problems.back().code;
    }
    // A long first name and a one-character second name: the second names the range.
    ZCTQ_RC_FAILED_PARAMS midi;
    std::memset(&midi, 0, sizeof midi);
    // A single entry with both names filled. The first has 40 characters and is no range number,
    // so the choice must come from the second, "5".
    midi.count = 1;
    midi.entries[0].code = 28;
    std::strcpy(midi.entries[0].name, longName.c_str());
    std::strcpy(midi.entries[0].secondName, "5");
    dialog.FocusFailedControl(midi);
    EXPECT_TRUE(tq_app_test::PumpUntil(
        [&]
        {
            wxWindow* f = wxWindow::FindFocus();
            return f == dialog.m_pRangeCombos[5] ||
                   (f != nullptr && f->GetParent() == dialog.m_pRangeCombos[5]);
        }));
}

TEST_F(PrefDialog, TheControlPageShowsAndStoresTheRemoteControlSettings)
{
    ZCTQ_APPLICATION_PREFERENCES prefs = ReadPrefs();
    prefs.RemoteControl.MidiChannelForSnapshotRecall = 3;
    // The check box shows the opposite of this flag: false here means that control changes are
    // used, and the box is checked.
    prefs.RemoteControl.MidiUtilizeBSForSnapRecall = false;
    StorePrefs(prefs);
    CPrefDlg& dialog = Open();
    EXPECT_EQ(dialog.m_pComboMIDIChannel->GetValue(), "4");
    EXPECT_TRUE(dialog.m_pUseCCForSnapRecall->IsEnabled());
    EXPECT_TRUE(dialog.m_pUseCCForSnapRecall->GetValue());
    EXPECT_TRUE(dialog.m_pRangePanel->IsEnabled());
    EXPECT_EQ(dialog.m_pRangeLabels[0]->GetLabel(), "  129 - 256  ");
    // The ranges are 128 snapshots wide, so the seventh starts at 129 + 6 * 128 = 897; the last
    // one ends at 1000.
    EXPECT_EQ(dialog.m_pRangeLabels[6]->GetLabel(), "  897 - 1000 ");
    // None and the 128 control numbers.
    EXPECT_EQ(dialog.m_pRangeCombos[0]->GetCount(), 129u);

    // Without a channel there is nothing to recall from, so the check box and the ranges are both
    // locked.
    Select(dialog.m_pComboMIDIChannel, 0);
    EXPECT_FALSE(dialog.m_pUseCCForSnapRecall->IsEnabled());
    EXPECT_FALSE(dialog.m_pRangePanel->IsEnabled());
    Select(dialog.m_pComboMIDIChannel, 5);
    EXPECT_TRUE(dialog.m_pUseCCForSnapRecall->IsEnabled());
    EXPECT_TRUE(dialog.m_pRangePanel->IsEnabled());
    // With a channel chosen, the check box alone decides whether the ranges can be used.
    Toggle(dialog.m_pUseCCForSnapRecall);
    EXPECT_FALSE(dialog.m_pRangePanel->IsEnabled());
    Toggle(dialog.m_pUseCCForSnapRecall);
    Select(dialog.m_pRangeCombos[0], 21); // control 20
    Select(dialog.m_pComboMIDIPickup, 1);
    ASSERT_TRUE(dialog.SavePrefChanges());
    ZCTQ_REMOTECONTROL_PREFERENCES rc = ReadPrefs().RemoteControl;
    EXPECT_EQ(rc.MidiChannelForSnapshotRecall, 4);
    EXPECT_EQ(rc.MidiCtrlMsgForSnapshotGroupNo[0], 20);
    // A range left on None is stored as -1, not as 0, which is a real control number.
    EXPECT_EQ(rc.MidiCtrlMsgForSnapshotGroupNo[1], -1);
    EXPECT_EQ(rc.MidiPickupMode, 1);
    EXPECT_FALSE(rc.MidiUtilizeBSForSnapRecall);

    // The second save goes the other way, so that both values of the box and of the pickup mode
    // are seen to be stored.
    Toggle(dialog.m_pUseCCForSnapRecall);
    Select(dialog.m_pComboMIDIPickup, 0);
    ASSERT_TRUE(dialog.SavePrefChanges());
    EXPECT_TRUE(ReadPrefs().RemoteControl.MidiUtilizeBSForSnapRecall);
    EXPECT_EQ(ReadPrefs().RemoteControl.MidiPickupMode, 0);
}

TEST_F(PrefDialog, ThePortsAreListedTheStoredOnesCheckedAndAGoneOneDropped)
{
    ZCTQ_APPLICATION_PREFERENCES prefs = ReadPrefs();
    prefs.RemoteControl.NumOfMidiActivePortsToUse = 2;
    std::strcpy(prefs.RemoteControl.MidiActivePortsToUse[0], "Pedal Board");
    // A port that is not there. It has no row to be checked, and so the save, which goes by the
    // rows, drops it.
    std::strcpy(prefs.RemoteControl.MidiActivePortsToUse[1], "Unplugged Keys");
    StorePrefs(prefs);
    CPrefDlg& dialog = Open();
    wxCheckListBoxEx* in = dialog.m_pCheckListBoxMIDIPorts;
    ASSERT_EQ(in->GetCount(), 2u);
    EXPECT_EQ(in->GetString(0), "Desk In");
    EXPECT_FALSE(in->IsChecked(0));
    EXPECT_TRUE(in->IsChecked(1));
    // Checked and selected must agree from the opening on, not just after clicks.
    EXPECT_TRUE(in->IsSelected(1));
    ASSERT_EQ(dialog.m_pCheckListBoxMIDIOutPorts->GetCount(), 2u);
    EXPECT_EQ(dialog.m_pCheckListBoxMIDIOutPorts->GetString(0), "Desk Out");
    ASSERT_TRUE(dialog.SavePrefChanges());
    const ZCTQ_REMOTECONTROL_PREFERENCES rc = ReadPrefs().RemoteControl;
    ASSERT_EQ(rc.NumOfMidiActivePortsToUse, 1);
    EXPECT_STREQ(rc.MidiActivePortsToUse[0], "Pedal Board");
}

// The engine hands over the name cut to its 63-byte field, in the middle of the last character: the row
// shows the name up to the last whole character, and that is what is stored and found again.
TEST_F(PrefDialog, ALongPortNameIsListedAndStoredCutOnAWholeCharacter)
{
    // The engine keeps 63 bytes, of which the last is the first half of the two-byte character.
    // Without that half, 62 are left.
    const std::string listed = LongPortName().substr(0, 62);
    CPrefDlg& dialog = Open();
    wxCheckListBoxEx* thru = dialog.m_pCheckListBoxMIDIOutPorts;
    const int row = thru->FindString(wxString::FromUTF8(listed), true);
    ASSERT_NE(row, wxNOT_FOUND);
    ClickRow(thru, row, true);
    ASSERT_TRUE(thru->IsChecked(row));
    ASSERT_TRUE(dialog.SavePrefChanges());
    const ZCTQ_REMOTECONTROL_PREFERENCES rc = ReadPrefs().RemoteControl;
    // What is stored is the listed name, so it matches the row when the preferences are read
    // again.
    ASSERT_EQ(rc.NumOfMidiActiveOutPortsToUse, 1);
    EXPECT_EQ(std::string(rc.MidiActiveOutPortsToUse[0]), listed);

    // The seam and the dialog go before Open() is called again, which would overwrite the pointer.
    m_Seam.reset();
    m_pDialog->Destroy();
    m_pDialog = nullptr;
    CPrefDlg& again = Open();
    // The same row number is used, since the ports have not changed in between.
    EXPECT_TRUE(again.m_pCheckListBoxMIDIOutPorts->IsChecked(row));
}

TEST_F(PrefDialog, ACheckListRowIsCheckedExactlyWhenSelected)
{
    CPrefDlg& dialog = Open();
    wxCheckListBoxEx* in = dialog.m_pCheckListBoxMIDIPorts;
    ASSERT_EQ(in->GetCount(), 2u);
    struct Step
    {
        int row;
        bool onBox;
        // The state expected after the step, given what the steps before left: nothing, then row
        // 0, nothing, row 1, both, and at last row 0 alone.
        bool checked0, checked1;
    } steps[] = {
        {0, false, true, false},  // the text of an unchecked row: on
        {0, false, false, false}, // again: off
        {1, true, false, true},   // its box: on
        {0, true, true, true},    {1, false, true, false},
    };
    for (const Step& s : steps)
    {
        // Switched off before each click, so that each one has to switch it on itself.
        dialog.m_pApplyButton->Enable(false);
        ClickRow(in, s.row, s.onBox);
        EXPECT_EQ(in->IsChecked(0), s.checked0);
        EXPECT_EQ(in->IsChecked(1), s.checked1);
        for (unsigned r = 0; r < 2; ++r)
            EXPECT_EQ(in->IsChecked(r), in->IsSelected(r)) << r;
        EXPECT_TRUE(dialog.m_pApplyButton->IsEnabled());
    }
}

TEST_F(PrefDialog, LoadTakesTheChosenFile)
{
    CPrefDlg& dialog = Open();
    const std::string chosen = env->Folder() / "home/My Setup.tqrc";
    // The file has to exist for the file dialog to choose it. It is empty, as loading takes the
    // path and does not check the contents here.
    tq_test::WriteFile(chosen, "");
    std::string title, wildcard;
    // The texts are copied out while the file dialog exists; it is gone by the time they are
    // compared.
    m_Seam->Answer("wxFileDialog", wxID_OK,
                   [&](wxDialog& d)
                   {
                       auto& files = static_cast<wxFileDialog&>(d);
                       title = files.GetMessage().utf8_string();
                       wildcard = files.GetWildcard().utf8_string();
                       files.SetPath(wxString::FromUTF8(chosen));
                       // The chosen path can take effect after SetPath returns, so the answer
                       // waits until it reads back.
                       tq_app_test::PumpUntil([&] { return files.GetPath() == wxString::FromUTF8(chosen); });
                   });
    Click(dialog.m_pButtonBrowse);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(title, "Choose a Remote Control Cofiguration file to open");
    EXPECT_EQ(wildcard, "Trelliq Remote Control File (*.tqrc)|*.tqrc");
    EXPECT_EQ(dialog.m_pEditPathForRemoteConfigFile->GetValue().utf8_string(), chosen);
    EXPECT_TRUE(dialog.m_pApplyButton->IsEnabled());
}

TEST_F(PrefDialog, OpenEditorStartsTheEditorBesideTheApplicationWithThePath)
{
    const std::string beside = wxFileName(env->App().GetApplicationPath()).GetPath().utf8_string();
    const std::string bundle = beside + "/TQRCEditor.app", out = env->Folder() / "editor-arguments.txt";
    // A bundle left by an earlier run would make the first press find an editor.
    std::filesystem::remove_all(bundle);
    CPrefDlg& dialog = Open();
    Click(dialog.m_pButtonOpenRCEdtior);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, "Trelliq Remote Control Editor Not found!");

    // A bundle whose program is missing does not start.
    tq_test::WriteFile(bundle + "/Contents/Info.plist",
                       "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "    <key>CFBundleExecutable</key>\n    <string>editor</string>\n</dict>\n</plist>\n");
    // The property list names a program that is not there, so the bundle is found but cannot be
    // started, and the message differs from the one before.
    Click(dialog.m_pButtonOpenRCEdtior);
    ASSERT_EQ(m_Seam->seen().size(), 2u);
    EXPECT_EQ(m_Seam->seen()[1].text, "Failed to launch Trelliq Remote Control Editor application!");

    tq_test::WriteFile(bundle + "/Contents/MacOS/editor",
                       "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" + out + ".part\"\nmv \"" +
                           out + ".part\" \"" + out + "\"\n");
    ::chmod((bundle + "/Contents/MacOS/editor").c_str(), 0755);
    // A blank and a two-byte character: the path must arrive as one argument and in UTF-8.
    const std::string path = "/shows/Caf\xc3\xa9 Night/setup.tqrc";
    for (const std::string& given : {path, std::string()})
    {
        // Removed before the press, as the wait would otherwise be satisfied by the output of the
        // round before.
        std::filesystem::remove(out);
        dialog.m_pEditPathForRemoteConfigFile->SetValue(wxString::FromUTF8(given));
        Click(dialog.m_pButtonOpenRCEdtior);
        ASSERT_TRUE(tq_app_test::PumpUntil([&] { return tq_test::FileExists(out); }));
        // With an empty path the option is still passed, followed by an empty argument, which
        // prints as [].
        EXPECT_EQ(tq_test::ReadFile(out), "[-f]\n[" + given + "]\n");
    }
    EXPECT_EQ(m_Seam->seen().size(), 2u);
    // The bundle stands beside the application itself, where a later run would find it.
    std::filesystem::remove_all(bundle);
}

// A plain TEST without the fixture: the function under test is static and works on a record alone,
// so neither engine nor dialog is needed.
TEST(PrefRows, APluginEntrysRowNamesItsVendorDescriptionVersionAndFolder)
{
    struct Case
    {
        const char* vendor;
        const char* version;
        const char* row;
    } cases[] = {
        {"Zefra", "9.7", "Zefra: Main plug-ins Trelliq-compatible plug-ins v9   /p/Plug-Ins"},
        {"Other", "9.7", "Other: Main plug-ins plug-ins v9   /p/Plug-Ins"},
        {"Zefra", "10", "Zefra: Main plug-ins Trelliq-compatible plug-ins v10   /p/Plug-Ins"},
        {"Zefra", "", "Zefra: Main plug-ins    /p/Plug-Ins"},
    };
    // The version is cut at its point, so "9.7" gives v9, while "10" stays whole. Without a
    // version the whole "plug-ins v" part is left out. The words "Trelliq-compatible" go with the
    // vendor Zefra.
    for (const Case& c : cases)
    {
        ZCTQ_ZPAPI_INFO entry;
        // Cleared, so that the fields not filled below hold empty texts and zeros.
        std::memset(&entry, 0, sizeof entry);
        std::strcpy(entry.Vendor, c.vendor);
        std::strcpy(entry.Version, c.version);
        std::strcpy(entry.Description, "Main plug-ins");
        std::strcpy(entry.PluginsFolderPath, "/p/Plug-Ins");
        wxString text;
        CPrefDlg::FormatZPAPIDescription(entry, text);
        EXPECT_EQ(text, c.row);
    }
}

TEST_F(PrefDialog, SwitchingAPluginEntryOffSendsItAndRedrawsTheRacks)
{
    CPrefDlg& dialog = Open();
    wxCheckListBoxEx* list = dialog.m_pCheckListZPAPI;
    // Main and the chainer stand-in's own stock set, both of the chainer's version.
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_TRUE(list->GetString(0).StartsWith("Zefra: Main plug-ins Trelliq-compatible plug-ins v9   "));
    EXPECT_TRUE(list->IsChecked(0));
    EXPECT_TRUE(list->GetString(1).StartsWith("Zefra: Stock plug-ins Trelliq-compatible plug-ins v9   "));
    EXPECT_TRUE(list->IsChecked(1));

    // Toggled twice: nothing to send.
    TQInterposerSetScript("TQCSetZPAPIInfos * return 0\nTQCDrawRack * delay 0\n");
    // Two clicks bring the row back to where it was. The comparison is with the engine's entries,
    // not with whether anything was clicked.
    ClickRow(list, 0, true);
    ClickRow(list, 0, true);
    dialog.SetZPAPIsIfChanged();
    EXPECT_EQ(Calls("TQCSetZPAPIInfos"), 0);

    // Off, with one rack in the workspace: sent, and that rack redrawn, the workspace shown again.
    AddRackCountingHides();
    // Set again after the rack was added, which starts the counts at zero and keeps any drawing
    // done by the adding out of them.
    TQInterposerSetScript("TQCSetZPAPIInfos * return 0\nTQCDrawRack * delay 0\n");
    ClickRow(list, 0, true);
    EXPECT_FALSE(list->IsChecked(0));
    dialog.SetZPAPIsIfChanged();
    EXPECT_EQ(Calls("TQCSetZPAPIInfos"), 1);
    EXPECT_EQ(Calls("TQCDrawRack"), 1);
    // One hide around the redrawing, and shown again afterwards.
    EXPECT_EQ(m_nHidden, 1);
    EXPECT_TRUE(m_Frame->Container().IsShown());
    EXPECT_EQ(m_Seam->seen().size(), 0u);

    // Refused (the engine kept the entry on, the list still has it off): the message.
    TQInterposerSetScript("TQCSetZPAPIInfos * return 1\nTQCDrawRack * delay 0\n");
    // The scripted 0 above was an answer in the engine's place, so the engine still has the entry
    // on. The list therefore still differs and is sent again without a click.
    dialog.SetZPAPIsIfChanged();
    EXPECT_EQ(Calls("TQCSetZPAPIInfos"), 1);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, "Failed to set application preferences!");
    EXPECT_FALSE(list->IsChecked(0));
}

// Puts an entry without a version before the engine's own in what TQCGetZPAPIInfos gives, and keeps
// the entries TQCSetZPAPIInfos is sent.
struct VersionlessEntry
{
    std::vector<ZCTQ_ZPAPI_INFO> sent;

    // Static, since the interposer takes a plain function; the object comes back through the
    // context pointer.
    static void Hook(const char* function, long, void* const* arguments, int count, int* result,
                     void* context)
    {
        auto* self = static_cast<VersionlessEntry*>(context);
        if (std::strcmp(function, "TQCGetZPAPIInfos") == 0 && count == 3 && *result == 0)
        {
            // The arguments arrive as pointers to them, so the caller's array is one dereference
            // away and its entries two.
            ZCTQ_ZPAPI_INFO* entries = *static_cast<ZCTQ_ZPAPI_INFO**>(arguments[1]);
            int* n = *static_cast<int**>(arguments[2]);
            // The array holds ten entries. One more fits while the count is at most nine, and
            // otherwise the answer is left as it was.
            if (entries == nullptr || n == nullptr || *n < 0 || *n >= 10)
                return;
            // The areas overlap, which memmove allows. With two entries, they move from places 0
            // and 1 to 1 and 2, and the new one takes place 0.
            std::memmove(entries + 1, entries, sizeof *entries * size_t(*n));
            std::memset(entries, 0, sizeof *entries);
            std::strcpy(entries[0].Vendor, "Zefra");
            std::strcpy(entries[0].Description, "Old plug-ins");
            std::strcpy(entries[0].PluginsFolderPath, "/old/Plug-Ins");
            entries[0].Selected = true;
            ++*n;
        }
        else if (std::strcmp(function, "TQCSetZPAPIInfos") == 0 && count == 3)
        {
            const ZCTQ_ZPAPI_INFO* entries = *static_cast<ZCTQ_ZPAPI_INFO**>(arguments[1]);
            const int n = *static_cast<int*>(arguments[2]);
            // Copied, because the array belongs to the caller and may be gone when the test looks.
            // The count is held between 0 and 10 so that a bad one cannot read past the array.
            self->sent.assign(entries, entries + std::max(0, std::min(n, 10)));
        }
    }
};

// An entry without a version has no row and keeps its flag when another is switched off; the racks
// are redrawn once each, the empty slot not.
TEST_F(PrefDialog, AnEntryWithoutAVersionKeepsItsFlagAndEachRackIsRedrawnOnce)
{
    VersionlessEntry versionless;
    // The hook keeps the address of this local. TearDown removes the hook before it closes the
    // dialog, so the address is not used after the test.
    TQInterposerSetOutHook(&VersionlessEntry::Hook, &versionless);
    TQInterposerSetScript("TQCGetZPAPIInfos * delay 0\nTQCSetZPAPIInfos * return 0\nTQCDrawRack * delay 0\n");
    CPrefDlg& dialog = Open();
    wxCheckListBoxEx* list = dialog.m_pCheckListZPAPI;
    // Three entries were handed over but there are two rows, so from here on row 0 belongs to
    // entry 1.
    ASSERT_EQ(list->GetCount(), 2u); // Main and the stock set
    EXPECT_TRUE(list->GetString(0).StartsWith("Zefra: Main plug-ins "));

    ASSERT_EQ(m_Frame->Container().AddRack(2, nullptr), 0);
    ASSERT_EQ(m_Frame->Container().AddRack(2, nullptr), 0);
    CTrelliqView* view = m_Frame->Container().m_pTrelliqView;
    ASSERT_NE(view, nullptr);
    // Counts what the view really holds: two racks and one empty slot, so two redraws mean that
    // the empty slot was passed over.
    int filled = 0, empty = 0;
    for (int slot = 0; slot < view->GetSlotCount(); ++slot)
        if (CRackWrapper* wrapper = view->GetRackWrapper(slot))
            (wrapper->IsEmptySlot() ? empty : filled) += 1;
    ASSERT_EQ(filled, 2);
    ASSERT_EQ(empty, 1);

    ClickRow(list, 0, true);
    ASSERT_FALSE(list->IsChecked(0));
    dialog.SetZPAPIsIfChanged();
    // The entry without a row is sent along as well, in its place and with its flag still on. Had
    // the row number been taken for the entry number, it would have been switched off instead of
    // Main.
    ASSERT_EQ(versionless.sent.size(), 3u);
    EXPECT_STREQ(versionless.sent[0].Description, "Old plug-ins");
    EXPECT_TRUE(versionless.sent[0].Selected);
    EXPECT_STREQ(versionless.sent[1].Description, "Main plug-ins");
    EXPECT_FALSE(versionless.sent[1].Selected);
    EXPECT_STREQ(versionless.sent[2].Description, "Stock plug-ins");
    EXPECT_TRUE(versionless.sent[2].Selected);
    EXPECT_EQ(Calls("TQCDrawRack"), 2);
    const std::string record = tq_interposer::RecordText();
    // The numbers show that the two calls were made in turn, both with true as the second
    // argument.
    for (int call = 1; call <= 2; ++call)
        EXPECT_NE(record.find("start TQCDrawRack " + std::to_string(call) + " - true\n"), std::string::npos)
            << record;
    EXPECT_EQ(m_Seam->seen().size(), 0u);
}

// The engine's selection of the first entry (Main); false when it cannot be read.
bool EntrySelected()
{
    ZCTQ_ZPAPI_INFO entries[10];
    int count = 0;
    // The count is checked before the first entry is read, as the array is not initialised.
    return TQCGetZPAPIInfos(Engine(), entries, &count) == 0 && count >= 1 && entries[0].Selected;
}

// Switched off in the engine and on again: the rescan leaves the racks, so switching on neither hides
// the workspace nor redraws a rack.
TEST_F(PrefDialog, SwitchingAPluginEntryOnRedrawsNothing)
{
    // The test needs the entry on at the start. The tests above answered their changes in the
    // engine's place, so they left it on.
    ASSERT_TRUE(EntrySelected());
    CPrefDlg& dialog = Open();
    wxCheckListBoxEx* list = dialog.m_pCheckListZPAPI;
    ASSERT_EQ(list->GetCount(), 2u); // Main and the stock set
    ClickRow(list, 0, true);
    // No script is set at this point, so the engine really switches the entry off.
    dialog.SetZPAPIsIfChanged();
    ASSERT_FALSE(EntrySelected());

    AddRackCountingHides();
    // A delay of 0 lets the call through to the engine, whereas "return 0" would answer for it and
    // the entry would stay off.
    TQInterposerSetScript("TQCSetZPAPIInfos * delay 0\nTQCDrawRack * delay 0\n");
    ClickRow(list, 0, true);
    ASSERT_TRUE(list->IsChecked(0));
    dialog.SetZPAPIsIfChanged();
    EXPECT_EQ(Calls("TQCSetZPAPIInfos"), 1);
    // This also leaves the entry on for the tests that follow.
    EXPECT_TRUE(EntrySelected());
    EXPECT_EQ(Calls("TQCDrawRack"), 0);
    EXPECT_EQ(m_nHidden, 0);
    EXPECT_TRUE(m_Frame->Container().IsShown());
    EXPECT_EQ(m_Seam->seen().size(), 0u);
}

TEST_F(PrefDialog, HoveringOverARowShowsItsFullText)
{
    CPrefDlg& dialog = Open();
    dialog.Show();
    dialog.m_pNotebook->SetSelection(1);
    wxCheckListBoxEx* in = dialog.m_pCheckListBoxMIDIPorts;
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return in->IsShownOnScreen(); }));
    tq_app_test::Pump(50);
    const int rowHeight = in->GetItemHeight();
    ASSERT_GT(rowHeight, 0);
    wxMouseEvent motion(wxEVT_MOTION);
    // One and a half row heights down is the middle of row 1: with rows of 20 pixels, y = 30.
    in->WarpPointer(30, rowHeight + rowHeight / 2);
    ASSERT_TRUE(
        tq_app_test::PumpUntil([&] { return in->HitTest(in->ScreenToClient(wxGetMousePosition())) == 1; }));
    // The event carries no position of its own, and (0, 0) would lie in row 0. The text of row 1
    // shows that the handler goes by the real pointer.
    in->OnMouseMove(motion);
    ASSERT_NE(in->GetToolTip(), nullptr);
    EXPECT_EQ(in->GetToolTip()->GetTip(), "Pedal Board");
    // Two pixels above the lower edge, below the two rows. With no row under the pointer, the last
    // text stays.
    in->WarpPointer(30, in->GetClientSize().y - 2);
    tq_app_test::Pump(20);
    in->OnMouseMove(motion);
    EXPECT_EQ(in->GetToolTip()->GetTip(), "Pedal Board");
}

TEST_F(PrefDialog, EveryPageShowsItsTextsWhole)
{
    CPrefDlg& dialog = Open();
    dialog.Show();
    for (size_t page = 0; page < dialog.m_pNotebook->GetPageCount(); ++page)
    {
        SCOPED_TRACE(page);
        // A page is on screen only while it is selected, so each is brought up and given time to
        // be laid out before it is measured.
        dialog.m_pNotebook->SetSelection(page);
        wxWindow* shown = dialog.m_pNotebook->GetPage(page);
        ASSERT_TRUE(tq_app_test::PumpUntil([&] { return shown->IsShownOnScreen(); }));
        tq_app_test::Pump(100);
        // The picture is for looking at when the check below fails; nothing compares it.
        tq_app_test::Shot(&dialog).SaveFile(
            ::testing::TempDir() + "/preferences_page_" + std::to_string(page) + ".png", wxBITMAP_TYPE_PNG);
        EXPECT_EQ(tq_app_test::ControlsBelowTheirMinimum(shown), std::vector<std::string>());
    }
}

TEST_F(PrefDialog, TheGroupDialogsQueriesReadTheEngine)
{
    unsigned rate = 0;
    EXPECT_EQ(env->App().GetCurrSamplingRate(&rate), 0);
    EXPECT_EQ(rate, 44100u);
    float speed = 0;
    EXPECT_EQ(env->App().GetSpeedOfSound(&speed), 0);
    EXPECT_GT(speed, 0.f);
    // A device that cannot be read is a refusal the frame shows: in Setup mode, a box.
    m_Seam = std::make_unique<TQDialogSeam>();
    m_Seam->Answer("Zefra Trelliq", wxID_OK);
    TQInterposerSetScript("TQCGetAudioDeviceInfo 1 return 1\n");
    // A value no device runs at: if it is still there after the failure, the caller's variable was
    // not touched.
    rate = 7;
    EXPECT_NE(env->App().GetCurrSamplingRate(&rate), 0);
    EXPECT_EQ(rate, 7u);
    ASSERT_EQ(m_Seam->seen().size(), 1u);
    EXPECT_EQ(m_Seam->seen()[0].text, "Failed to get Audio Device Info.");
}

} // namespace

// Gets the reference and not a copy, so the fixtures of this file see whatever is assigned to it.
TQ_MAIN_WITH_APP_ENVIRONMENT(env)
