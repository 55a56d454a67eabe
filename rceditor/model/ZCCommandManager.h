// ZCCommandManager: the mapping editor's document content, the ordered list of commands with their
// events, turned into the mapping file's "Commands" element and back.
#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

#include "rceditor/model/ZCCommand.h"

class ZCCommandManager
{
public:
    ZCCommandManager();
    ZCCommandManager(const ZCCommandManager&) = delete;
    ZCCommandManager& operator=(const ZCCommandManager&) = delete;
    ~ZCCommandManager();

    // The first command of exactly that name; null for a null or empty name.
    ZCCommand* GetCommandByCommandName(const char* name) const;
    // Gives the event to the command of that name, or appends a new command of it. Null, and the
    // list unchanged, when that fails (an empty name; for a MIDI event, a name outside the vocabulary).
    ZCCommand* AddCommand(const ZTCommandName& name, const ZCKeyEvent& keyEvent);
    ZCCommand* AddCommand(const ZTCommandName& name, const ZCMIDIEvent& midiEvent);
    // Moves the event from the command that held it to another; nothing when the first is not found.
    void AssignKeyEventToCommand(const ZTCommandName& fromName, const ZTCommandName& toName,
                                 const ZCKeyEvent& keyEvent);
    void AssignMidiEventToCommand(const ZTCommandName& fromName, const ZTCommandName& toName,
                                  const ZCMIDIEvent& midiEvent);
    // Removes events of the named command, which stays in the list.
    void DetachAllEventFromCommand(const ZTCommandName& name);
    void DetachMidiEventFromCommand(const ZTCommandName& name);
    void DetachKeyEventFromCommand(const ZTCommandName& name);

    // The first command that holds the event, by name.
    bool IsExist(const ZCKeyEvent& keyEvent, ZTCommandName& holder) const;
    bool IsExist(const ZCMIDIEvent& midiEvent, ZTCommandName& holder) const;
    // A Program Change or Note On is not for a toggle or continuous command; everything else is.
    bool IsMIDIEventAllowedForCommand(const ZCMIDIEvent& midiEvent, const ZTCommandName& name) const;
    // The command's event texts (empty for an absent event); false when there is no such command.
    bool GetEventStringForCommand(const ZTCommandName& name, wxString& midiText, wxString& keyText) const;

    void RemoveAllCommands();
    size_t GetCommandCount() const { return m_Commands.size(); }
    const ZCCommand* GetCommand(size_t index) const
    {
        return index < m_Commands.size() ? m_Commands[index].get() : nullptr;
    }

    // A new "Commands" element owned by the caller. Commands without events are dropped from the
    // list first; "NumberOfCommands" counts those written.
    zxZefraV9_7::XML::CXMLElement* GetCommandsInXMLElement();
    // Replaces the list with the commands of a "Commands" element (null: the list stays). A command
    // that does not read, or whose event another command before it holds, is left out; its problems
    // go to the records. False when any command reported a problem.
    bool SetCommandsFromXMLElement(const zxZefraV9_7::XML::CXMLElement* element,
                                   ZCTQ_RC_FAILED_PARAMS* midiProblems, ZCTQ_RC_FAILED_PARAMS* keyProblems);

private:
    ZCCommand* Find(const ZTCommandName& name) const { return GetCommandByCommandName(name.c_str()); }
    template <class Event>
    ZCCommand* AddEvent(const ZTCommandName& name, const Event& event,
                        void (ZCCommand::*attach)(const Event&));
    template <class Event> bool FindHolder(const Event& event, ZTCommandName& holder) const;

    std::vector<std::unique_ptr<ZCCommand>> m_Commands;
};
