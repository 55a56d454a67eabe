// The editor's window in-process, over the loopback PortMidi backend: its layout, the port menu and
// what choosing a port activates, MIDI set-up failures, long port names, dragging the skin, and
// destruction with ports open and labels shown. Its picture is kept as a test artefact.
#include "tests/rceditor/dialog/TQEditorBench.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <memory>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "rceditor/controls/CActionButton.h"
#include "rceditor/controls/CBitmapButton.h"
#include "rceditor/controls/CFloatingTxt.h"
#include "rceditor/controls/TQRCCustomButton.h"
#include "rceditor/dialog/TQRCEditorDlg.h"
#include "remote/midi/ZCTQMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPortManager.h"
#include "tests/support/TQDialogSeam.h"

using namespace tq_editor_test;

namespace
{

// Assigned in main through the macro at the end, before the tests run; SetUp dereferences it.
tq_editor_test::EditorEnvironment* gEnv = nullptr;

// SetUp adds no devices. Each test first shapes the loopback backend and registers the answers it
// expects to need, then calls Open, because the window sets up its MIDI while it opens.
class EditorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gEnv->ok());
        TQPortMidiLoopback::Install();
    }
    void TearDown() override
    {
        if (dialog != nullptr)
            dialog->Destroy();
        // Lets the pending deletion of the window finish while the backend is still installed,
        // since the window may hold open ports.
        Pump(100);
        TQPortMidiLoopback::Uninstall();
    }
    void Open()
    {
        dialog = new TQRCEditorDlg(nullptr, 1, TQRCEditorDlg::kCaption);
        dialog->Show();
        Pump(200);
    }
    // Each label carries its item id, so one comparison fixes ids, texts and order together.
    std::vector<std::string> MenuLabels() const
    {
        std::vector<std::string> labels;
        for (wxMenuItem* item : dialog->PortMenu()->GetMenuItems())
            labels.push_back(std::to_string(item->GetId()) + " " + item->GetItemLabelText().ToStdString());
        return labels;
    }
    // Hands the event straight to the window without opening the menu. ProcessEvent is
    // synchronous, so the effect can be checked on return.
    void Choose(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    // Follows the order in which the inputs were added, so entry n belongs to menu id 6100 + n. It
    // needs a port manager, which is null when MIDI could not start.
    std::vector<bool> Active() const
    {
        std::vector<bool> active;
        for (ZCTQMIDIInPort* port : dialog->PortManager()->InPorts())
            active.push_back(port->Active());
        return active;
    }

    // Lives longer than the window: it is constructed before SetUp and destroyed after TearDown,
    // so boxes raised in either are still seen.
    TQDialogSeam seam;
    TQRCEditorDlg* dialog = nullptr;
};

TEST_F(EditorWindow, LayoutPortsAndChoosingOne)
{
    for (const char* name : {"Keys", "Pads", "Faders"})
        TQPortMidiLoopback::AddInput(name);
    // An output must not turn up among the ports; the menu expected below lists the inputs only.
    TQPortMidiLoopback::AddOutput("Thru");
    Open();
    EXPECT_TRUE(seam.seen().empty());
    EXPECT_EQ(wxSize(754, 576), dialog->GetClientSize());
    EXPECT_TRUE(dialog->MIDIIdleTimerRunning());
    for (int slot = 0; slot < kCommandSlotCount; ++slot)
    {
        const ZSCommandSlotDescription& d = kCommandSlots[slot];
        wxWindow* button = dialog->FindWindow(d.buttonId);
        ASSERT_NE(nullptr, button) << d.buttonId;
        EXPECT_EQ(dialog->CommandButton(slot)->Button(), button);
        EXPECT_EQ(wxPoint(d.x, d.y), button->GetPosition()) << d.commandName;
        // Buttons are as large as their picture, so the expected size comes from the image and not
        // from the slot table.
        const wxBitmap image = dynamic_cast<CBitmapButton*>(button)->CentreNormalImage();
        EXPECT_EQ(wxSize(image.GetWidth(), image.GetHeight()), button->GetSize()) << d.commandName;
    }
    // The button row begins 10 pixels after the path field, whose width is read from the window
    // and not fixed here.
    const int x0 = 193 + dialog->PathField()->GetSize().x + 10;
    EXPECT_EQ(543, dialog->PathField()->GetPosition().y);
    int x = x0;
    for (int id : {TQRCEditorDlg::ID_NEW, TQRCEditorDlg::ID_OPEN, TQRCEditorDlg::ID_SAVE,
                   TQRCEditorDlg::ID_SAVE_AS, TQRCEditorDlg::ID_EXIT})
    {
        EXPECT_EQ(wxRect(x, 539, 73, 18), dialog->FindWindow(id)->GetRect()) << id;
        // A width of 73 and a gap of 4: the third button starts at x0 + 154.
        x += 77;
    }
    EXPECT_FALSE(dialog->SaveButton()->IsEnabled());
    EXPECT_EQ(wxPoint(88, 42), dialog->PortSelector()->GetPosition());
    EXPECT_EQ("  All Ports", dialog->PortSelector()->GetLabel());

    EXPECT_EQ((std::vector<std::string>{"6099 All Ports", "6100 Keys", "6101 Pads", "6102 Faders"}),
              MenuLabels());
    EXPECT_EQ((std::vector<bool>{true, true, true}), Active());
    Choose(6101);
    // Choosing one port switches the others off; "All Ports" below brings them back.
    EXPECT_EQ((std::vector<bool>{false, true, false}), Active());
    EXPECT_EQ("  Pads", dialog->PortSelector()->GetLabel());
    Choose(6099);
    EXPECT_EQ((std::vector<bool>{true, true, true}), Active());
}

TEST_F(EditorWindow, LongPortNamesAreCutToTheSelector)
{
    // Both names are far too wide for a selector of at most 160 pixels, so each has to be
    // shortened.
    const std::string sixty(60, 'M');
    const std::string long300(300, 'W');
    TQPortMidiLoopback::AddInput(sixty.c_str());
    TQPortMidiLoopback::AddInput(long300.c_str());
    Open();
    TQRCCustomButton* selector = dialog->PortSelector();
    EXPECT_LE(selector->GetSize().x, 160);
    for (int id : {6100, 6101})
    {
        Choose(id);
        const wxString shown = selector->GetLabel();
        EXPECT_TRUE(shown.EndsWith("...")) << shown;
        // Measured with the selector's own font, dots included, so the shortened text fits inside
        // the margin as well.
        EXPECT_LE(selector->GetTextExtent(shown).GetWidth(),
                  selector->GetSize().x - TQRCEditorDlg::kPortLabelMargin);
    }
    // Only the port chosen last is active, which shows that shortening the label does not affect
    // which port is meant.
    EXPECT_EQ((std::vector<bool>{false, true}), Active());
}

TEST_F(EditorWindow, WithoutDevicesTheMenuHoldsAllPortsAlone)
{
    Open();
    EXPECT_EQ((std::vector<std::string>{"6099 All Ports"}), MenuLabels());
    EXPECT_TRUE(dialog->MIDIIdleTimerRunning());
    EXPECT_TRUE(seam.seen().empty());
}

TEST_F(EditorWindow, MIDIThatCannotStartIsReportedAndTheEditorRunsOn)
{
    TQPortMidiLoopback::AddInput("Keys");
    TQPortMidiLoopback::SetInitializeFails(true);
    // Registered before Open, since the box appears while the window is opening.
    seam.Answer(TQRCEditorDlg::kCaption, wxID_OK);
    Open();
    // An assertion, because the lines below index the first box.
    ASSERT_EQ(1u, seam.seen().size());
    EXPECT_EQ("Failed to initialize MIDI Ports. Editor application will be unable to receive MIDI events.",
              seam.seen()[0].text);
    EXPECT_TRUE(seam.seen()[0].style & wxICON_ERROR);
    EXPECT_EQ(nullptr, dialog->PortManager());
    EXPECT_FALSE(dialog->MIDIIdleTimerRunning());
    EXPECT_EQ((std::vector<std::string>{"6099 All Ports"}), MenuLabels());
    Choose(6099); // no manager: nothing to activate
    EXPECT_EQ(wxSize(754, 576), dialog->GetClientSize());
}

TEST_F(EditorWindow, APortThatDoesNotOpenIsNoFailure)
{
    for (const char* name : {"Keys", "Pads", "Faders"})
        TQPortMidiLoopback::AddInput(name);
    // Index 1 is "Pads", the second input added. One port that opens is enough for the timer to
    // run and for no box to appear.
    TQPortMidiLoopback::SetOpenFails(1, true);
    Open();
    EXPECT_TRUE(seam.seen().empty());
    EXPECT_TRUE(dialog->MIDIIdleTimerRunning());
    EXPECT_EQ((std::vector<bool>{true, false, true}), Active());
}

TEST_F(EditorWindow, NoPortOpensIsAFailure)
{
    TQPortMidiLoopback::AddInput("Keys");
    // The only input fails, so no port is left: this is reported once and the idle timer stays
    // off.
    TQPortMidiLoopback::SetOpenFails(0, true);
    seam.Answer(TQRCEditorDlg::kCaption, wxID_OK);
    Open();
    EXPECT_EQ(1u, seam.seen().size());
    EXPECT_FALSE(dialog->MIDIIdleTimerRunning());
}

TEST_F(EditorWindow, DraggingTheSkinMovesTheWindowAndItsLabels)
{
    TQPortMidiLoopback::AddInput("Keys");
    Open();
    // Slots 0 and 23 get labels to follow during the drag; slot 1 is left without one for the last
    // check.
    dialog->CommandButton(0)->SetMIDIEventText("CC 0/7");
    dialog->CommandButton(23)->SetMidiAndKeyEventText("CC 1/9", "G");
    Pump(300);
    // SaveFile does not create missing folders.
    std::filesystem::create_directories(TQ_RCEDITOR_ARTEFACTS);
    EXPECT_TRUE(
        Shot(dialog).SaveFile(std::string(TQ_RCEDITOR_ARTEFACTS) + "/editor_window.png", wxBITMAP_TYPE_PNG));

    // Taken after the pump above, so that the labels have settled at their places before the drag.
    const wxPoint window = dialog->GetPosition();
    const wxPoint label0 = dialog->CommandButton(0)->FloatingText()->GetPosition();
    const wxPoint label23 = dialog->CommandButton(23)->FloatingText()->GetPosition();
    // A real pointer is used so that the press, the moves and the release reach the window through
    // the X server. The point must lie on bare skin, not on a control.
    XDo("mousemove " + ScreenPoint(dialog, 600, 80));
    Pump(100);
    XDo("mousedown 1");
    Pump(100);
    for (int step = 1; step <= 4; ++step)
    {
        XDo("mousemove " + ScreenPoint(dialog, 600 + 10, 80 + 5)); // relative to where the window is now
        Pump(100);
    }
    XDo("mouseup 1");
    // Four steps of (10, 5) add up to (40, 20).
    const wxPoint moved(40, 20);
    // The move goes through the X server and may take effect late, so the position is polled.
    EXPECT_TRUE(PumpUntil([&]() { return dialog->GetPosition() == window + moved; }, 3000))
        << dialog->GetPosition().x << "," << dialog->GetPosition().y;
    // Only waits for the label to catch up; the checks below report the outcome.
    PumpUntil([&]() { return dialog->CommandButton(0)->FloatingText()->GetPosition() == label0 + moved; },
              3000);
    EXPECT_EQ(label0 + moved, dialog->CommandButton(0)->FloatingText()->GetPosition());
    EXPECT_EQ(label23 + moved, dialog->CommandButton(23)->FloatingText()->GetPosition());
    EXPECT_FALSE(dialog->CommandButton(1)->FloatingText()->IsShown());
}

} // namespace

// Expands to main, which creates the environment, stores it in gEnv and registers it before
// running the tests.
TQ_EDITOR_GUITEST_MAIN(gEnv)
