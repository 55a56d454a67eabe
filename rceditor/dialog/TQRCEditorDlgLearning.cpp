// The editor's window at work: MIDI messages and keys shown in the event display, learnt for the
// selected command, moved from another command after a question, and deleted.
#include "rceditor/dialog/TQRCEditorDlg.h"

#include <string.h>

#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "app/common/CCustomMsgBoxDlg.h"
#include "rceditor/controls/CActionButton.h"
#include "rceditor/controls/TQRCCustomButton.h"

namespace
{

// Turns incoming MIDI messages and typed keys into assignments for the selected command button.
// Either input clears the current event, fills its MIDI or its key half, writes the text on the
// button and calls AssignCurrentEvent, which updates the command list or puts the button's former
// text back. m_Selected decides whether input is learnt at all, and m_CurrentSlot says for which
// command. Because both halves are cleared first, at most one is set when AssignCurrentEvent looks
// at them.
const wxColour kLearnableColour(51, 51, 51);
const wxColour kShownOnlyColour(255, 0, 0);
const int kEraseAfterMs = 2000;

ZTCommandName NameOf(const wxString& text)
{
    return CommandNameOf(text.ToStdString(wxConvUTF8));
}

} // namespace

void TQRCEditorDlg::OnActionButtonSetFocus(wxCommandEvent& event)
{
    const int slot = event.GetId() - kFirstCommandButtonId;
    CActionButton* button = CommandButton(slot);
    if (button == nullptr)
        return;
    // Focus alone is not enough to learn: the button must also report itself selected. An id
    // without a button leaves the former slot and selection in place.
    m_Selected = button->GetSelected();
    m_CurrentSlot = slot;
}

void TQRCEditorDlg::OnActionButtonKillFocus(wxCommandEvent&)
{
    // m_CurrentSlot keeps its value; with this flag off, MIDI messages are only shown and keys are
    // ignored.
    m_Selected = false;
}

void TQRCEditorDlg::UpdateCurrentEvent(const wxString& text, bool learnable)
{
    m_EventDisplay->SetTextColor(learnable ? kLearnableColour : kShownOnlyColour);
    m_EventDisplay->SetLabel(wxString::Format("%s %s", " ", text));
    // Starting the timer again restarts its wait, so the text disappears 2000 ms after the last
    // event, not the first.
    m_EraseTimer.StartOnce(kEraseAfterMs);
}

void TQRCEditorDlg::OnEraseCurrentEventTimer(wxTimerEvent&)
{
    m_EventDisplay->SetLabel(wxEmptyString);
}

void TQRCEditorDlg::ClearCurrentEvent()
{
    // The text must be saved before the event is cleared. MIDIDataReceivedNotification compares it
    // with the next event to recognise a control that keeps sending.
    m_LastEventText = m_CurrentMIDIEvent.GetMIDIEventString();
    m_CurrentMIDIEvent.Clear();
    m_CurrentKeyEvent.Clear();
}

void TQRCEditorDlg::OnIgnoreMIDIEventTimer(wxTimerEvent&)
{
    // Ends the pause after a refusal. With the current event emptied, the next message saves the
    // cleared event's text as the last one, so the same control no longer counts as a repeat and
    // can be asked about again.
    ClearCurrentEvent();
}

void TQRCEditorDlg::MIDIDataReceivedNotification(ZCTQMIDIInPort*, zxZefraV9_7::zxMIDI::ZefraMidiEvent event)
{
    using namespace zxZefraV9_7::zxMIDI;
    ++m_ReceivedMIDICount;
    zxZefraV9_7::ZCFixedString<63> typeName;
    ZefraMidiEvent::MidiEventTypeToString(event.m_eventType, typeName);
    bool consumed = false;
    const ZCRNRPNParser::Result assembled = m_RNRPNParser.MIDIDataReceived(event, consumed);
    // The parser took the message as part of an RPN or NRPN sequence that is not yet complete, so
    // there is nothing to learn from it yet.
    const bool partial = consumed && assembled.kind == ZCRNRPNParser::eNone;

    const unsigned char status = event.m_message[0];
    // The low four bits of the status byte are the channel, counted from 0: 0xB3 is a control
    // change on channel 3.
    const int channel = status & 0x0F;
    int number = event.m_message[1];
    // A 7-bit value is scaled to the 14-bit range, so 64 becomes 8192 and 127 becomes 16256.
    int value = event.m_message[2] * 128;
    bool shownOnly = false;
    // In MIDI, controllers 0 to 31 carry the high seven bits of a 14-bit value and 32 to 63 the
    // low seven bits of the same controllers, in that order. Numbers from 64 up have no partner
    // and keep the scaled value.
    if (m_Enable14Bit->GetToggleState() && event.m_eventType == eMidiControlChange && number <= 63)
    {
        if (number <= 31)
        {
            // The high part is only stored, per channel and controller, until its low part
            // arrives. Controller 7 with value 100 stores 12800.
            m_MSBTable[channel][number] = static_cast<int16_t>((event.m_message[2] * 128) & 0x3F80);
            shownOnly = true;
        }
        else
        {
            // The pair is learnt under the number of its high controller. After that 12800,
            // controller 39 with value 5 gives number 7 and value 12805.
            number -= 32;
            value = (event.m_message[2] & 0x7F) + (m_MSBTable[channel][number] & 0x3F80);
        }
    }
    const bool learnable = event.m_eventType == eMidiNoteOn || event.m_eventType == eMidiControlChange ||
                           event.m_eventType == eMidiProgramChange;
    if (shownOnly || partial || !learnable)
    {
        UpdateCurrentEvent(wxString::Format("0x%.2X 0x%.2X 0x%.2X", status, number, event.m_message[2]),
                           false);
        // Leaving before ClearCurrentEvent keeps the current event, so a high byte that arrives
        // between two low bytes does not upset the check for repeats.
        return;
    }

    try
    {
        ClearCurrentEvent();
        std::string type = typeName.c_str();
        int16_t bigNumber = 0;
        // A completed RPN or NRPN replaces the value of the single message with the assembled one
        // and adds the parameter number; for other messages that number stays 0.
        if (assembled.kind == ZCRNRPNParser::eRPN || assembled.kind == ZCRNRPNParser::eNRPN)
        {
            type = (assembled.kind == ZCRNRPNParser::eRPN ? "RPN " : "NRPN ") + type;
            value = assembled.value;
            bigNumber = static_cast<int16_t>(assembled.parameterNumber);
        }
        m_CurrentMIDIEvent.SetMIDIEvent(type.c_str(), static_cast<uint8_t>(number),
                                        static_cast<int16_t>(value), channel, bigNumber);
        const wxString text = m_CurrentMIDIEvent.GetMIDIEventString();
        UpdateCurrentEvent(text, true);
        if (!m_Selected)
            return;
        // A control that keeps sending (a fader) is taken once; its later messages only show.
        if (m_LastLearnedSlot == m_CurrentSlot && text == m_LastEventText)
            return;
        CActionButton* button = CommandButton(m_CurrentSlot);
        if (button == nullptr)
            return;
        // Recorded before the assignment is tried, so an event that is then refused also counts as
        // taken, and its repeats do not bring the question up again.
        m_LastLearnedSlot = m_CurrentSlot;
        // AssignCurrentEvent restores this text if the event is refused, so it must be read before
        // the button is overwritten.
        m_PreviousMIDIText = button->GetMIDIEventText();
        button->SetMIDIEventText(text);
        // An event the button already shows needs no change to the command list.
        if (m_PreviousMIDIText != text)
            AssignCurrentEvent(m_CurrentSlot);
    }
    catch (...)
    {
        // A message the event rejects is neither shown nor learnt.
    }
}

void TQRCEditorDlg::SysExMIDIDataReceivedNotification(ZCTQMIDIInPort*,
                                                      zxZefraV9_7::zxMIDI::ZefraMidiEvent* event)
{
    // Counted before the null check, so a notification without an event is included.
    ++m_ReceivedMIDICount;
    if (event == nullptr)
        return;
    wxString text;
    const unsigned char* bytes = event->GetEventData();
    const unsigned long length = event->GetEventDataLength();
    // Each byte adds two hex digits without a space, so F0 7E 09 shows as "F07E09". Missing data
    // gives an empty text.
    for (unsigned long i = 0; bytes != nullptr && i < length; ++i)
        text += wxString::Format("%02X", bytes[i]);
    UpdateCurrentEvent(text, false);
}

void TQRCEditorDlg::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
    {
        event.Skip();
        return;
    }
    // The key as it types: the toolkit's raw code is the key's symbol with Shift applied, which for
    // printable ASCII is the character; any other key keeps its key code (Backspace is 8).
    wxKeyEvent key(event);
    // The copy is handed on as a character event, while the original is not skipped, so the
    // focused control does not act on the key as well.
    key.SetEventType(wxEVT_CHAR);
    const long raw = static_cast<long>(event.GetRawKeyCode());
    if (raw >= 0x20 && raw <= 0x7E)
    {
        key.m_keyCode = raw;
        key.m_uniChar = static_cast<wxChar>(raw);
    }
    OnChar(key);
}

void TQRCEditorDlg::OnChar(wxKeyEvent& event)
{
    const long keyCode = event.GetKeyCode();
    if (!m_Selected)
        return;
    CActionButton* button = CommandButton(m_CurrentSlot);
    if (button == nullptr)
        return;
    // Backspace is the command to delete the assignment, so it cannot itself be learnt as a key.
    if (keyCode == WXK_BACK)
    {
        if (!button->GetText().empty())
            DeleteAssignment(m_CurrentSlot);
        return;
    }
    try
    {
        ClearCurrentEvent();
        // This may throw, and it runs before the button's text is touched, so a rejected key
        // leaves the button as it was.
        m_CurrentKeyEvent.SetKeyEvent(keyCode);
        m_PreviousKeyText = button->GetKeyEventText();
        const wxString text = m_CurrentKeyEvent.GetKeyEventString();
        button->SetKeyEventText(text);
        if (text != m_PreviousKeyText)
            AssignCurrentEvent(m_CurrentSlot);
    }
    catch (...)
    {
        // A key outside the printable ones is not learnt.
        m_CurrentKeyEvent.Clear();
    }
}

void TQRCEditorDlg::AssignCurrentEvent(int slot)
{
    CActionButton* button = CommandButton(slot);
    if (button == nullptr)
        return;
    const ZTCommandName name = NameOf(m_Slots[slot].commandName);
    // The event for this command: added when no command holds it, taken from another after the
    // question (that command's button loses the text); false when the user keeps it there.
    const auto take =
        [this, slot, &name](const auto& event, void (CActionButton::*clearText)(const wxString&), auto move)
    {
        // One body serves MIDI and key events: the caller passes the button's matching text setter
        // and the command list's matching move as member pointers.
        ZTCommandName holder;
        if (!m_CommandList.IsExist(event, holder))
        {
            if (m_CommandList.AddCommand(name, event) != nullptr)
            {
                m_CurrentSlot = slot;
                SetDirtyStatus(true);
            }
            return true;
        }
        // The command holds this event already, so there is nothing to move and the document does
        // not become dirty.
        if (strcmp(holder.c_str(), name.c_str()) == 0)
            return true;
        int holderSlot = -1;
        const wxString label = GetDisplayCommandName(m_Slots, wxString::FromUTF8(holder.c_str()), holderSlot);
        wxMessageDialog box(this,
                            wxString::Format("Current Event has already been assigned to [%s] action, \n"
                                             "Selecting Yes will delete the assigenment of [%s] action and "
                                             "assign it to current action.\nDo you want to proceed further?",
                                             label, label),
                            kCaption, wxYES_NO | wxICON_QUESTION);
        if (box.ShowModal() != wxID_YES)
            return false;
        // The former holder's button is emptied together with the move in the command list, so two
        // buttons never show the event that just moved.
        if (CActionButton* other = CommandButton(holderSlot))
            (other->*clearText)(wxEmptyString);
        (m_CommandList.*move)(holder, name, event);
        m_CurrentSlot = slot;
        SetDirtyStatus(true);
        return true;
    };

    // An empty event name means that no MIDI event is pending, and the key is tried instead.
    if (*m_CurrentMIDIEvent.GetMIDIEventName() != '\0')
    {
        // Checked before take, so the user is not asked to move an event that this command could
        // not accept.
        if (!m_CommandList.IsMIDIEventAllowedForCommand(m_CurrentMIDIEvent, name))
            wxMessageBox("This MIDI event is not allowed on this action command.", kCaption, wxOK | wxCENTRE,
                         nullptr);
        else if (take(m_CurrentMIDIEvent, &CActionButton::SetMIDIEventText,
                      &ZCCommandManager::AssignMidiEventToCommand))
            return;
        // Refused or kept: the button as it was, and the same control is not asked about again at once.
        button->SetMIDIEventText(m_PreviousMIDIText);
        // Until this timer fires, the current event and the last learnt slot still match the
        // control, so its further messages are shown without a new question.
        m_IgnoreTimer.StartOnce(m_IgnoreTimeMs);
        return;
    }
    // Key code 0 stands for no key. A key that stays with its other command needs only its text
    // put back, without a pause.
    if (m_CurrentKeyEvent.GetKeyCode() != 0 &&
        !take(m_CurrentKeyEvent, &CActionButton::SetKeyEventText, &ZCCommandManager::AssignKeyEventToCommand))
        button->SetKeyEventText(m_PreviousKeyText);
}

void TQRCEditorDlg::OnActionButtonRightDown(wxCommandEvent& event)
{
    // The popup menu's command does not say which button was clicked, so the slot is kept here for
    // MnuDeleteAssignmentClick.
    m_RightClickedSlot = event.GetId() - kFirstCommandButtonId;
    CActionButton* button = CommandButton(m_RightClickedSlot);
    if (button != nullptr && !button->GetText().empty())
        PopupMenu(m_DeleteMenu, ScreenToClient(wxGetMousePosition()));
}

void TQRCEditorDlg::MnuDeleteAssignmentClick(wxCommandEvent&)
{
    CActionButton* button = CommandButton(m_RightClickedSlot);
    if (button != nullptr && !button->GetText().empty())
        DeleteAssignment(m_RightClickedSlot);
}

void TQRCEditorDlg::DeleteAssignment(int slot)
{
    CActionButton* button = CommandButton(slot);
    if (button == nullptr || button->GetText().empty())
        return;
    const ZTCommandName name = NameOf(m_Slots[slot].commandName);
    // Only answers 0 and 1 change anything; each removes the event from the command list and
    // clears the matching text on the button, so the two stay in step.
    const int answer = AskBeforeDeletingAssignement(slot);
    if (answer == 0)
    {
        m_CommandList.DetachMidiEventFromCommand(name);
        button->SetMIDIEventText(wxEmptyString);
    }
    else if (answer == 1)
    {
        m_CommandList.DetachKeyEventFromCommand(name);
        button->SetKeyEventText(wxEmptyString);
    }
    else
        return;
    // The same event can be learnt again at once.
    m_LastLearnedSlot = -1;
    m_LastEventText.clear();
    SetDirtyStatus(true);
}

int TQRCEditorDlg::AskBeforeDeletingAssignement(int slot)
{
    if (slot < 0 || slot >= kCommandSlotCount || m_Slots[slot].label.empty())
        return 3;
    const wxString question = wxString::Format(
        "Are you sure you want to delete %s remote control assignment?", m_Slots[slot].label);
    const wxString& midiText = m_CommandButtons[slot]->GetMIDIEventText();
    const wxString& keyText = m_CommandButtons[slot]->GetKeyEventText();
    // With at most one assignment there is nothing to choose, so a plain Yes or No is enough, and
    // the answer follows from which text is present.
    if (midiText.empty() || keyText.empty())
    {
        wxMessageDialog box(this, question, kCaption, wxYES_NO | wxCENTRE);
        if (box.ShowModal() != wxID_YES)
            return 2;
        return !midiText.empty() ? 0 : !keyText.empty() ? 1 : 3;
    }
    // The box's result is returned unchanged as this method's answer, so the captions must stay in
    // the order of the codes: 0 MIDI, 1 key, 2 cancel.
    wxArrayString captions;
    captions.Add("Delete &MIDI Assignment");
    captions.Add("Delete &Key Assignment");
    captions.Add("&Cancel");
    try
    {
        return wxCustomMessageBox(this, question, kCaption, captions, 2, 2,
                                  wxArtProvider::GetIcon(wxART_QUESTION, wxART_MESSAGE_BOX), false, nullptr,
                                  -1, true, true);
    }
    catch (unsigned int code)
    {
        // A box that could not be shown reports a numeric code; answering 3 makes DeleteAssignment
        // leave everything in place.
        wxShowErrMsgOfCustomMessageBox(code);
        return 3;
    }
}

bool TQRCEditorDlg::GetAssignedEventString(int slot, wxString& midiText, wxString& keyText)
{
    // Cleared before the range check, so a slot outside the table yields two empty texts rather
    // than old contents.
    midiText.clear();
    keyText.clear();
    if (slot < 0 || slot >= kCommandSlotCount)
        return false;
    return m_CommandList.GetEventStringForCommand(NameOf(m_Slots[slot].commandName), midiText, keyText);
}

// Rebuilds the button texts from the command list, or empties them when clear is true. The list
// itself is not changed here, and slots without a button are passed over.
void TQRCEditorDlg::SetEventForAllCommands(bool clear)
{
    for (int slot = 0; slot < kCommandSlotCount; ++slot)
    {
        wxString midiText, keyText;
        if (!clear)
            GetAssignedEventString(slot, midiText, keyText);
        if (m_CommandButtons[slot] != nullptr)
            m_CommandButtons[slot]->SetMidiAndKeyEventText(midiText, keyText);
    }
}
