// The fixture of the tests that work with the editor's window in-process: the window over the
// loopback PortMidi backend with one input, the dialog seam answering its boxes, MIDI written into
// the input and delivered by the window's own idle timer, commands selected as a click selects
// them, and keys handed in as the toolkit hands them.
#pragma once

#include "tests/rceditor/dialog/TQEditorBench.h"

#include <string>
#include <vector>

#include "platform/portmidi/TQPortMidiLoopback.h"
#include "rceditor/controls/CActionButton.h"
#include "rceditor/controls/CBitmapButton.h"
#include "rceditor/controls/TQRCCustomButton.h"
#include "rceditor/controls/TQRCCustomEvents.h"
#include "rceditor/dialog/TQRCEditorDlg.h"
#include "rceditor/model/ZCCommand.h"
#include "tests/support/TQDialogSeam.h"

namespace tq_editor_test
{

// Set by the program's main.
extern EditorEnvironment* gEnvironment;

class EditorAtWork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gEnvironment->ok());
        TQPortMidiLoopback::Install();
        input = TQPortMidiLoopback::AddInput("Keys");
    }
    void TearDown() override
    {
        if (dialog != nullptr)
            dialog->Destroy();
        dialog = nullptr;
        Pump(50);
        TQPortMidiLoopback::Uninstall();
    }
    void Open()
    {
        dialog = new TQRCEditorDlg(nullptr, 1, TQRCEditorDlg::kCaption);
        dialog->Show();
        Pump(100);
    }
    // The command of the slot selected, as the first click on its button selects it.
    void Select(int slot)
    {
        CActionButton* button = dialog->CommandButton(slot);
        button->Button()->SetToggleState(true);
        wxCommandEvent clicked(wxEVT_ACTIONBUTTON_CLICKED, kFirstCommandButtonId + slot);
        dialog->GetEventHandler()->ProcessEvent(clicked);
    }
    void Deselect()
    {
        wxCommandEvent lost(wxEVT_ACTIONBUTTON_KILLFOCUS, kFirstCommandButtonId);
        dialog->GetEventHandler()->ProcessEvent(lost);
    }
    // Writes the short messages into the input and runs the loop until the window has them all.
    void Send(const std::vector<std::vector<unsigned char>>& messages)
    {
        const uint64_t before = dialog->ReceivedMIDICount();
        for (const std::vector<unsigned char>& m : messages)
            TQPortMidiLoopback::WriteShort(input, m[0], m.size() > 1 ? m[1] : 0, m.size() > 2 ? m[2] : 0);
        EXPECT_TRUE(
            PumpUntil([&] { return dialog->ReceivedMIDICount() >= before + messages.size(); }, 20000));
    }
    void SendBytes(const std::vector<unsigned char>& bytes)
    {
        const uint64_t before = dialog->ReceivedMIDICount();
        TQPortMidiLoopback::WriteBytes(input, bytes);
        EXPECT_TRUE(PumpUntil([&] { return dialog->ReceivedMIDICount() > before; }, 20000));
    }
    // A key as the toolkit reports it to the window first: its key code and the symbol it types.
    void Key(long keyCode, long typed)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = keyCode;
        key.m_rawCode = static_cast<wxUint32>(typed);
        key.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(key);
    }
    std::string Display() const { return dialog->EventDisplay()->GetLabel().utf8_string(); }
    std::string ButtonText(int slot) const { return dialog->CommandButton(slot)->GetText().utf8_string(); }
    const ZCCommand* Command(const char* name) { return dialog->CommandList().GetCommandByCommandName(name); }
    const ZCMIDIEvent* StoredMIDI(const char* name)
    {
        const ZCCommand* command = Command(name);
        return command != nullptr ? command->GetMIDIEvent() : nullptr;
    }
    long StoredKey(const char* name)
    {
        const ZCCommand* command = Command(name);
        return command != nullptr && command->GetKeyEvent() != nullptr ? command->GetKeyEvent()->GetKeyCode()
                                                                       : 0;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TQDialogSeam::Seen& seen : seam.seen())
            texts.push_back(seen.text);
        return texts;
    }

    TQDialogSeam seam;
    TQRCEditorDlg* dialog = nullptr;
    int input = -1;
};

} // namespace tq_editor_test
