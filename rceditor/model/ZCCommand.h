// ZCCommand: one command of the mapping: a name of the editor's vocabulary with at most one MIDI
// event and at most one key event that trigger it.
#pragma once

#include <memory>

#include <wx/string.h>

#include "engineapi/TQCTypes.h"
#include "rceditor/model/ZCKeyEvent.h"
#include "rceditor/model/ZCMIDIEvent.h"
#include "rceditor/model/ZURCCommandVocabulary.h"

class ZCCommand
{
public:
    // A command of a key event; its type is left 0 (none). Throws -1 for an empty name.
    ZCCommand(const ZTCommandName& name, const ZCKeyEvent& keyEvent);
    // A command of a MIDI event, whose param follows the command's type. Throws -1 for an empty name
    // or a name outside the vocabulary.
    ZCCommand(const ZTCommandName& name, const ZCMIDIEvent& midiEvent);
    // A command read from a "Command" element, its problems entered in the two records (either may be
    // null). Throws -1 when it has no usable name, or when reading failed and left it no event.
    ZCCommand(const zxZefraV9_7::XML::CXMLElement* element, ZCTQ_RC_FAILED_PARAMS* midiProblems,
              ZCTQ_RC_FAILED_PARAMS* keyProblems);
    ZCCommand(const ZCCommand&) = delete;
    ZCCommand& operator=(const ZCCommand&) = delete;
    ~ZCCommand();

    // The type from the name: toggle, continuous, relative, else none.
    void DecideCommandTypeForMIDIEvent();
    // A relative command's MIDI event triggers at any value (-1), a toggle's or continuous one's
    // follows the value (-2); a command of no type leaves the param as it is.
    void UpdateData2OfMIDIEventAsPerCmdType();

    // Takes a copy of the event (the type is not decided again).
    void AttachMidiEvent(const ZCMIDIEvent& midiEvent);
    void AttachKeyEvent(const ZCKeyEvent& keyEvent);
    void DetachMidiEvent();
    void DetachKeyEvent();

    // The command holds this key; this MIDI event (the param compared only for a command of no type).
    bool IsExist(const ZCKeyEvent& keyEvent) const;
    bool IsExist(const ZCMIDIEvent& midiEvent) const;
    // Neither event is left.
    bool canDelete() const;

    const ZTCommandName& GetName() const { return m_Name; }
    int GetCommandType() const { return m_CommandType; }
    const ZCMIDIEvent* GetMIDIEvent() const { return m_MIDIEvent.get(); }
    const ZCKeyEvent* GetKeyEvent() const { return m_KeyEvent.get(); }
    // The events' display texts, empty for an absent one.
    wxString GetMIDIEventString() const;
    wxString GetKeyEventString() const;
    // Reading the element reported no problem.
    bool IsReadWithoutProblem() const { return m_ReadWithoutProblem; }

    // A new "Command" element owned by the caller; null for a command without events.
    zxZefraV9_7::XML::CXMLElement* GetCommandInXMLElment() const;
    // Reads "Name", "MIDI" and "KEYBOARD" in document order, entering each problem in its record
    // under the name known at that point; false when any was found. True for a null element. Throws
    // -1 for an empty name.
    bool SetCommandFromXMLElement(const zxZefraV9_7::XML::CXMLElement* element,
                                  ZCTQ_RC_FAILED_PARAMS* midiProblems, ZCTQ_RC_FAILED_PARAMS* keyProblems);

private:
    ZTCommandName m_Name;
    std::unique_ptr<ZCKeyEvent> m_KeyEvent;
    std::unique_ptr<ZCMIDIEvent> m_MIDIEvent;
    int m_CommandType;
    bool m_ReadWithoutProblem;
};
