// Learning in the editor's window: MIDI from a loopback input and keys as the toolkit reports them,
// shown, learnt for the selected command, refused, moved after the question, and deleted.
#include "tests/rceditor/dialog/TQEditorAtWork.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

using namespace tq_editor_test;

// Feeds MIDI messages and key events to the open editor dialog and checks what it displays, what
// the command's button says and what the command list stores. A test selects a slot and then sends
// an event; the dialog shows it and, if the command accepts it, stores it, updates the button and
// marks the document dirty. Refusals, events held by another command and deletions raise boxes,
// answered from the seam's queue, which must be filled beforehand. The last two tests also send
// input through the display server, which arrives later and has to be pumped for.
tq_editor_test::EditorEnvironment* tq_editor_test::gEnvironment = nullptr;

namespace
{

// Indexes into kCommandSlots, which gives the name a command is stored under. Added to
// kFirstCommandButtonId they give the id of the command's button.
enum
{
    kUpRack = 0,
    kNextSnapshot = 14,
    kInputGain = 23,
    kRackOnOff = 24,
    kRackMute = 26,
    kOutputGain = 27
};
const char* const kCaption = TQRCEditorDlg::kCaption;
// Text colours of the event display. In these tests red goes with a message shown as raw hex,
// which cannot be learnt.
const wxColour kLearnt(51, 51, 51), kRed(255, 0, 0);

typedef std::vector<std::vector<unsigned char>> Messages;

// Controller 7 on channel 0 with each value from 0 to 127, as a fader moved from end to end would
// send it.
Messages Sweep()
{
    Messages sweep;
    for (unsigned char value = 0; value < 128; ++value)
        sweep.push_back({0xB0, 7, value});
    return sweep;
}

class Learning : public EditorAtWork
{
};

// Each row starts with a fresh dialog, selects a slot, sends its messages and checks display,
// colour, button and stored event together.
TEST_F(Learning, MessagesShownAndLearnt)
{
    struct Row
    {
        const char* what;
        bool fourteenBit;
        int slot;
        Messages messages;
        const char* display;
        bool red;
        const char* button; // also the stored event's text; "" when nothing is stored
        const char* storedType;
        // For a plain controller the number is the controller itself and the big number is 0. For
        // RPN and NRPN the number is the controller that completed the sequence, 38 or 96, and the
        // big number is the parameter: controllers 99 = 1 and 98 = 2 give 1 * 128 + 2 = 130.
        int storedNumber, storedParam, storedBigNumber;
    };
    // The channel is the low half of the status byte, so 0xB3 with controller 80 reads "CC 3/80".
    // In 14-bit mode controller 7 waits for its partner 7 + 32 = 39 and stays red until that
    // arrives; controller 80 has no such partner and is learnt at once. An RPN needs its parameter
    // number and then controller 38 or 96; stopping at controller 6 leaves it unfinished, while
    // controller 6 with no parameter chosen is an ordinary controller.
    const Row rows[] = {
        {"CC 7 alone",
         false,
         kInputGain,
         {{0xB0, 7, 100}},
         "  CC 0/7",
         false,
         "CC 0/7",
         "Control Change",
         7,
         -2,
         0},
        {"14-bit MSB alone", true, kInputGain, {{0xB0, 7, 100}}, "  0xB0 0x07 0x64", true, "", "", 0, 0, 0},
        {"14-bit MSB then LSB",
         true,
         kInputGain,
         {{0xB0, 7, 100}, {0xB0, 39, 5}},
         "  CC 0/7",
         false,
         "CC 0/7",
         "Control Change",
         7,
         -2,
         0},
        {"high controller, 14 bit",
         true,
         kInputGain,
         {{0xB3, 80, 9}},
         "  CC 3/80",
         false,
         "CC 3/80",
         "Control Change",
         80,
         -2,
         0},
        {"high controller",
         false,
         kInputGain,
         {{0xB3, 80, 9}},
         "  CC 3/80",
         false,
         "CC 3/80",
         "Control Change",
         80,
         -2,
         0},
        {"RPN",
         false,
         kInputGain,
         {{0xB2, 101, 0}, {0xB2, 100, 7}, {0xB2, 6, 64}, {0xB2, 38, 5}},
         "  RP 2/7",
         false,
         "RP 2/7",
         "RPN Control Change",
         38,
         -2,
         7},
        {"NRPN",
         false,
         kInputGain,
         {{0xB2, 99, 1}, {0xB2, 98, 2}, {0xB2, 6, 64}, {0xB2, 38, 5}},
         "  NR 2/130",
         false,
         "NR 2/130",
         "NRPN Control Change",
         38,
         -2,
         130},
        {"RPN increment",
         false,
         kInputGain,
         {{0xB2, 101, 0}, {0xB2, 100, 7}, {0xB2, 96, 0}},
         "  RP 2/7",
         false,
         "RP 2/7",
         "RPN Control Change",
         96,
         -2,
         7},
        {"RPN unfinished",
         false,
         kInputGain,
         {{0xB2, 101, 0}, {0xB2, 100, 7}, {0xB2, 6, 64}},
         "  0xB2 0x06 0x40",
         true,
         "",
         "",
         0,
         0,
         0},
        {"data entry alone",
         false,
         kInputGain,
         {{0xB0, 6, 10}},
         "  CC 0/6",
         false,
         "CC 0/6",
         "Control Change",
         6,
         -2,
         0},
        {"note off", false, kUpRack, {{0x80, 60, 0}}, "  0x80 0x3C 0x00", true, "", "", 0, 0, 0},
        {"key pressure", false, kUpRack, {{0xA0, 60, 16}}, "  0xA0 0x3C 0x10", true, "", "", 0, 0, 0},
        {"channel pressure", false, kUpRack, {{0xD0, 16, 0}}, "  0xD0 0x10 0x00", true, "", "", 0, 0, 0},
        {"pitch wheel", false, kUpRack, {{0xE0, 0, 64}}, "  0xE0 0x00 0x40", true, "", "", 0, 0, 0},
        {"fader sweep", false, kInputGain, Sweep(), "  CC 0/7", false, "CC 0/7", "Control Change", 7, -2, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Open();
        if (row.fourteenBit)
        {
            dialog->Enable14BitToggle()->SetToggleState(true);
            // Switching the mode marks the document dirty; the flag is cleared so that the checks
            // below see just the effect of learning.
            dialog->SetDirtyStatus(false);
        }
        Select(row.slot);
        Send(row.messages);
        EXPECT_EQ(row.display, Display());
        EXPECT_EQ(row.red ? kRed : kLearnt, dialog->EventDisplay()->GetTextColor());
        EXPECT_EQ(row.button, ButtonText(row.slot));
        const ZCMIDIEvent* stored = StoredMIDI(kCommandSlots[row.slot].commandName);
        // A missing event is recorded with ADD_FAILURE, not ASSERT, so the clean-up below and the
        // remaining rows still run.
        if (*row.button == '\0')
        {
            EXPECT_EQ(nullptr, stored);
            EXPECT_FALSE(dialog->IsDirty());
        }
        else if (stored == nullptr)
            ADD_FAILURE() << "nothing stored";
        else
        {
            EXPECT_STREQ(row.storedType, stored->GetMIDIEventName());
            EXPECT_EQ(row.storedNumber, stored->GetNumber());
            EXPECT_EQ(row.storedParam, stored->GetParam());
            EXPECT_EQ(row.storedBigNumber, stored->GetBigNumber());
            EXPECT_TRUE(dialog->IsDirty());
            EXPECT_TRUE(dialog->SaveButton()->IsEnabled());
        }
        // Comparing with a std::string compares the text, not the pointers. The count stays at 1
        // even for the sweep, whose 128 messages are one assignment.
        EXPECT_EQ(row.button == std::string() ? 0u : 1u, dialog->CommandList().GetCommandCount());
        EXPECT_EQ(0u, seam.seen().size()) << "no question for a first assignment";
        dialog->SetDirtyStatus(false);
        dialog->Destroy();
        dialog = nullptr;
        Pump(20);
    }
}

// A system exclusive message is shown as one run of two-digit hex bytes, unlike short messages,
// whose bytes are separated and prefixed with 0x. The 18 bytes here make 36 digits after the two
// leading spaces.
TEST_F(Learning, SystemExclusiveIsShownInHexAndNeverLearnt)
{
    Open();
    Select(kInputGain);
    std::vector<unsigned char> message = {0xF0, 0x00, 0x20, 0x33, 0x01, 0x02, 0x03, 0x04, 0x05,
                                          0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0xF7};
    SendBytes(message);
    std::string hex = "  ";
    for (unsigned char byte : message)
        hex += wxString::Format("%02X", byte).utf8_string();
    EXPECT_EQ(hex, Display());
    EXPECT_EQ(kRed, dialog->EventDisplay()->GetTextColor());
    EXPECT_EQ("", ButtonText(kInputGain));
    EXPECT_EQ(0u, dialog->CommandList().GetCommandCount());
}

TEST_F(Learning, NothingIsLearntWithoutASelection)
{
    // With no slot selected yet, a message is displayed but not stored.
    Open();
    Send({{0xB0, 7, 1}});
    EXPECT_EQ("  CC 0/7", Display());
    EXPECT_EQ(0u, dialog->CommandList().GetCommandCount());
    Select(kInputGain);
    Deselect();
    // A different controller after Deselect: had the earlier selection lingered, this message
    // would be stored on Input Gain.
    Send({{0xB0, 8, 1}});
    EXPECT_EQ(0u, dialog->CommandList().GetCommandCount());
    EXPECT_FALSE(dialog->IsDirty());
}

TEST_F(Learning, RefusedEventsRestoreTheButtonAndAreAskedAgainAfterTheIgnoreTime)
{
    struct Row
    {
        const char* what;
        int slot;
        std::vector<unsigned char> message;
    };
    // Both messages are well formed; it is the kind of command that refuses them. The trigger test
    // below has the same program change accepted.
    const Row rows[] = {{"note on on a toggle", kRackOnOff, {0x90, 60, 100}},
                        {"program change on a continuous command", kInputGain, {0xC0, 5, 0}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Open();
        // The ignore time ends when the test says so.
        dialog->SetIgnoreTime(600000);
        // Ten minutes in milliseconds, far longer than the test runs, so the timer cannot expire
        // between two sends. It has to be set before the refusal that starts the timer.
        Select(row.slot);
        // Gives the button an assignment first, so that there is something to restore when the
        // next event is refused.
        Send({{0xB0, 30, 1}});
        ASSERT_EQ("CC 0/30", ButtonText(row.slot));
        dialog->SetDirtyStatus(false);
        seam.clear();
        // This one call, with 0 as its last argument, answers both boxes of the row: the first
        // refusal and the one after the ignore time.
        seam.Answer(kCaption, wxID_OK, TQDialogSeam::Action(), 0);
        Send({row.message});
        ASSERT_EQ(1u, seam.seen().size());
        EXPECT_EQ("This MIDI event is not allowed on this action command.", seam.seen()[0].text);
        EXPECT_EQ("CC 0/30", ButtonText(row.slot)) << "restored";
        EXPECT_EQ(1u, dialog->CommandList().GetCommandCount());
        EXPECT_TRUE(dialog->IgnoreTimer().IsRunning());
        // The same control again inside the ignore time: no second question.
        Send({row.message});
        EXPECT_EQ(1u, seam.seen().size());
        // After it: asked again.
        dialog->IgnoreTimer().Stop();
        dialog->IgnoreTimer().Notify();
        Send({row.message});
        EXPECT_EQ(2u, seam.seen().size());
        EXPECT_EQ("CC 0/30", ButtonText(row.slot));
        // The flag was cleared after the first assignment, so this shows that a refused event
        // leaves the document unmarked.
        EXPECT_FALSE(dialog->IsDirty());
        dialog->Destroy();
        dialog = nullptr;
        Pump(20);
        seam.clear();
    }
}

TEST_F(Learning, ProgramChangeIsLearntOnATrigger)
{
    Open();
    Select(kNextSnapshot);
    // A program change has one data byte, here program 5; the third byte only fills up the
    // message. The button shows channel and program as "PB 0/5".
    Send({{0xC0, 5, 0}});
    EXPECT_EQ("PB 0/5", ButtonText(kNextSnapshot));
    ASSERT_NE(nullptr, StoredMIDI("Recall Next Snapshot"));
    EXPECT_STREQ("Program Change", StoredMIDI("Recall Next Snapshot")->GetMIDIEventName());
}

// Runs the same conflict twice, once answered No and once Yes. Either way exactly one of the two
// commands holds the event at the end.
TEST_F(Learning, AnEventAnotherCommandHoldsMovesOnlyAfterYes)
{
    for (const bool yes : {false, true})
    {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Open();
        Select(kOutputGain);
        Send({{0xB0, 7, 1}});
        ASSERT_EQ("CC 0/7", ButtonText(kOutputGain));
        dialog->SetDirtyStatus(false);
        seam.Answer(kCaption, yes ? wxID_YES : wxID_NO);
        Select(kInputGain);
        // The value differs from the first message, 2 against 1, yet it counts as the same event:
        // the channel and controller decide, not the value.
        Send({{0xB0, 7, 2}});
        ASSERT_EQ(1u, seam.seen().size());
        EXPECT_EQ(
            "Current Event has already been assigned to [Output Gain] action, \nSelecting Yes will delete "
            "the assigenment of [Output Gain] action and assign it to current action.\nDo you want to "
            "proceed further?",
            seam.seen()[0].text);
        EXPECT_EQ(yes ? "" : "CC 0/7", ButtonText(kOutputGain));
        EXPECT_EQ(yes ? "CC 0/7" : "", ButtonText(kInputGain));
        EXPECT_EQ(yes, StoredMIDI("Input Gain") != nullptr);
        EXPECT_EQ(!yes, StoredMIDI("Output Gain") != nullptr);
        // After No nothing has changed, so the document stays clean; after Yes the move marks it
        // dirty.
        EXPECT_EQ(yes, dialog->IsDirty());
        dialog->Destroy();
        dialog = nullptr;
        Pump(20);
        seam.clear();
    }
}

TEST_F(Learning, KeysAreLearntMovedAndRefused)
{
    Open();
    Select(kRackMute);
    Key('M', 'm');
    EXPECT_EQ("m", ButtonText(kRackMute));
    EXPECT_EQ('m', StoredKey("Rack Mute On/Off"));
    EXPECT_TRUE(dialog->IsDirty());
    // Shift gives the other character.
    Select(kUpRack);
    // The first argument is the key and the second the character it gives; the character is what
    // gets learnt, so the button reads "!" and not "1".
    Key('1', '!');
    EXPECT_EQ("!", ButtonText(kUpRack));
    // An arrow, and keys outside the printable ones, are not learnt.
    Select(kRackOnOff);
    Key(WXK_LEFT, 0xFF51);
    // Space is refused although it gives a character; the other three come with codes beyond the
    // character range.
    Key(WXK_SPACE, ' ');
    Key(WXK_F1, 0xFFBE);
    Key(WXK_ESCAPE, 0xFF1B); // the focused button's
    EXPECT_EQ("", ButtonText(kRackOnOff));
    // StoredKey gives 0 when the command has no key.
    EXPECT_EQ(0, StoredKey("Rack On/Off"));
    // The same key on another command: No keeps it, Yes moves it.
    seam.Answer(kCaption, wxID_NO).Answer(kCaption, wxID_YES);
    Key('M', 'm');
    EXPECT_EQ("", ButtonText(kRackOnOff));
    EXPECT_EQ('m', StoredKey("Rack Mute On/Off"));
    // The same key asks again straight after a No; the ignore time seen with refused MIDI events
    // does not hold it back.
    Key('M', 'm');
    ASSERT_EQ(2u, seam.seen().size());
    EXPECT_EQ("m", ButtonText(kRackOnOff));
    EXPECT_EQ("", ButtonText(kRackMute));
    EXPECT_EQ('m', StoredKey("Rack On/Off"));
    EXPECT_EQ(0, StoredKey("Rack Mute On/Off"));
    // Nothing happens without a selection.
    Deselect();
    Key('Q', 'q');
    EXPECT_EQ('m', StoredKey("Rack On/Off"));
    EXPECT_EQ(2u, seam.seen().size());
}

TEST_F(Learning, BackspaceDeletesAfterTheQuestion)
{
    Open();
    Select(kRackMute);
    Send({{0xB0, 20, 1}});
    // A command can hold a MIDI event and a key at once, and its button lists both, the MIDI event
    // first.
    Key('M', 'm');
    ASSERT_EQ("CC 0/20,m", ButtonText(kRackMute));
    dialog->SetDirtyStatus(false);

    // Both kinds: the three-button box; Escape (its escape button) changes nothing.
    seam.Answer(kCaption, 2);
    // The three-button box returns the index of its button: 0 deletes the MIDI event, 1 deletes
    // the key and 2 leaves both.
    Key(WXK_BACK, 0xFF08);
    ASSERT_EQ(1u, seam.seen().size());
    // Just the first 63 characters are compared, the length of this sentence, so whatever text
    // follows it in the three-button box is not checked. The question uses the short name "Mute",
    // while the command list stores "Rack Mute On/Off".
    EXPECT_EQ("Are you sure you want to delete Mute remote control assignment?",
              seam.seen()[0].text.substr(0, 63));
    EXPECT_EQ("CC 0/20,m", ButtonText(kRackMute));
    EXPECT_FALSE(dialog->IsDirty());
    // 1 deletes the key, then one kind left: the Yes/No question; No keeps, Yes deletes.
    seam.Answer(kCaption, 1).Answer(kCaption, wxID_NO).Answer(kCaption, wxID_YES);
    Key(WXK_BACK, 0xFF08);
    EXPECT_EQ("CC 0/20", ButtonText(kRackMute));
    EXPECT_EQ(0, StoredKey("Rack Mute On/Off"));
    EXPECT_TRUE(dialog->IsDirty());
    Key(WXK_BACK, 0xFF08);
    EXPECT_EQ("CC 0/20", ButtonText(kRackMute));
    Key(WXK_BACK, 0xFF08);
    EXPECT_EQ("", ButtonText(kRackMute));
    EXPECT_EQ(nullptr, StoredMIDI("Rack Mute On/Off"));
    EXPECT_EQ(4u, seam.seen().size());
    // The same event can be learnt again at once; with both kinds again, 0 deletes the MIDI event.
    Send({{0xB0, 20, 1}});
    EXPECT_EQ("CC 0/20", ButtonText(kRackMute));
    Key('M', 'm');
    seam.Answer(kCaption, 0);
    Key(WXK_BACK, 0xFF08);
    EXPECT_EQ("m", ButtonText(kRackMute));
    EXPECT_EQ(nullptr, StoredMIDI("Rack Mute On/Off"));
    EXPECT_EQ('m', StoredKey("Rack Mute On/Off"));
    // An empty button, or no selection: no question.
    Select(kUpRack);
    Key(WXK_BACK, 0xFF08);
    Deselect();
    Key(WXK_BACK, 0xFF08);
    // The deletion with answer 0 was the fifth box; the last two presses added none.
    EXPECT_EQ(5u, seam.seen().size());
    EXPECT_EQ(0u, seam.unexpected());
}

TEST_F(Learning, TheDeleteMenuOnlyOverAButtonWithText)
{
    Open();
    // Focuses the editor's window, because the Escape sent later through the display server goes
    // to whichever window has the focus.
    XDo({"search", "--name", "^Zefra Trelliq - Remote", "windowfocus", "--sync", "%1"});
    int opened = 0;
    dialog->Bind(wxEVT_MENU_OPEN,
                 [&](wxMenuEvent& event)
                 {
                     ++opened;
                     // Skip lets the event go on to other handlers, so counting does not alter
                     // what the dialog does with it.
                     event.Skip();
                 });
    // Escape closes the menu once it is up (the tick repeats until the menu has gone).
    wxTimer closer;
    // The right click does not return while the menu is open, so the key that closes it has to
    // come from a timer started beforehand.
    closer.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    if (opened > 0)
                        XDo("key Escape");
                });
    closer.Start(200);
    const auto rightClick = [&](int slot)
    {
        // Sends the button's right-click event directly to the dialog, with the id made from the
        // slot number.
        wxCommandEvent right(wxEVT_ACTIONBUTTON_RIGHT_DOWN, kFirstCommandButtonId + slot);
        dialog->GetEventHandler()->ProcessEvent(right);
    };
    // Mute has no text yet, so no menu may open; the timer sends no Escape while the count is 0.
    rightClick(kRackMute);
    EXPECT_EQ(0, opened);
    Select(kRackMute);
    Key('M', 'm');
    rightClick(kRackMute);
    // The count stays above 0 from now on, so a timer left running would go on sending Escape,
    // into the question below as well.
    closer.Stop();
    EXPECT_EQ(1, opened);
    // Its item asks about the right-clicked command.
    seam.Answer(kCaption, wxID_YES);
    // Escape closed the menu without a choice, so the item's command is sent by hand.
    wxCommandEvent item(wxEVT_MENU, TQRCEditorDlg::ID_DELETE_ASSIGNMENT);
    dialog->GetEventHandler()->ProcessEvent(item);
    ASSERT_EQ(1u, seam.seen().size());
    EXPECT_EQ("Are you sure you want to delete Mute remote control assignment?", seam.seen()[0].text);
    EXPECT_EQ("", ButtonText(kRackMute));
}

TEST_F(Learning, AClickAndAKeyThroughTheDisplayServer)
{
    Open();
    XDo({"search", "--name", "^Zefra Trelliq - Remote", "windowfocus", "--sync", "%1"});
    Pump(100);
    CActionButton* button = dialog->CommandButton(kRackMute);
    // Points 20, 10 inside the button; the short sleep lets the pointer arrive before the click.
    XDo("mousemove " + ScreenPoint(button->Button(), 20, 10) + " sleep 0.2 click 1");
    // Input through the display server is handled some time after XDo returns, so events are
    // pumped for up to ten seconds until the slot is selected. The key must wait for this, since a
    // key without a selection is not learnt.
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsSelected() && dialog->CurrentSlot() == kRackMute; }, 10000));
    XDo("key m");
    EXPECT_TRUE(PumpUntil([&] { return ButtonText(kRackMute) == "m"; }, 10000));
    // The second key replaces the first on the same button, and waiting for "!" shows that the
    // shifted character came through.
    XDo("key shift+1");
    EXPECT_TRUE(PumpUntil([&] { return ButtonText(kRackMute) == "!"; }, 10000));
}

} // namespace

TQ_EDITOR_GUITEST_MAIN(tq_editor_test::gEnvironment)
