// The command list of the mapping editor.
#include "rceditor/model/ZCCommandManager.h"

#include <string.h>

#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "remote/mapping/ZURemoteFailedParams.h"
#include "remote/mapping/ZURemoteMappingForms.h"

using zxZefraV9_7::XML::CXMLElement;

ZCCommandManager::ZCCommandManager() {}

ZCCommandManager::~ZCCommandManager() {}

ZCCommand* ZCCommandManager::GetCommandByCommandName(const char* name) const
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    for (const std::unique_ptr<ZCCommand>& c : m_Commands)
        if (strcmp(c->GetName().c_str(), name) == 0)
            return c.get();
    return nullptr;
}

ZCCommand* ZCCommandManager::AddCommand(const ZTCommandName& name, const ZCKeyEvent& keyEvent)
{
    return AddEvent(name, keyEvent, &ZCCommand::AttachKeyEvent);
}

ZCCommand* ZCCommandManager::AddCommand(const ZTCommandName& name, const ZCMIDIEvent& midiEvent)
{
    return AddEvent(name, midiEvent, &ZCCommand::AttachMidiEvent);
}

template <class Event>
ZCCommand* ZCCommandManager::AddEvent(const ZTCommandName& name, const Event& event,
                                      void (ZCCommand::*attach)(const Event&))
{
    try
    {
        if (ZCCommand* existing = Find(name))
        {
            (existing->*attach)(event);
            return existing;
        }
        m_Commands.emplace_back(new ZCCommand(name, event));
        return m_Commands.back().get();
    }
    catch (...)
    {
        return nullptr;
    }
}

void ZCCommandManager::AssignKeyEventToCommand(const ZTCommandName& fromName, const ZTCommandName& toName,
                                               const ZCKeyEvent& keyEvent)
{
    if (ZCCommand* from = Find(fromName))
    {
        from->DetachKeyEvent();
        AddCommand(toName, keyEvent);
    }
}

void ZCCommandManager::AssignMidiEventToCommand(const ZTCommandName& fromName, const ZTCommandName& toName,
                                                const ZCMIDIEvent& midiEvent)
{
    if (ZCCommand* from = Find(fromName))
    {
        from->DetachMidiEvent();
        AddCommand(toName, midiEvent);
    }
}

void ZCCommandManager::DetachAllEventFromCommand(const ZTCommandName& name)
{
    if (ZCCommand* c = Find(name))
    {
        c->DetachMidiEvent();
        c->DetachKeyEvent();
    }
}

void ZCCommandManager::DetachMidiEventFromCommand(const ZTCommandName& name)
{
    if (ZCCommand* c = Find(name))
        c->DetachMidiEvent();
}

void ZCCommandManager::DetachKeyEventFromCommand(const ZTCommandName& name)
{
    if (ZCCommand* c = Find(name))
        c->DetachKeyEvent();
}

bool ZCCommandManager::IsExist(const ZCKeyEvent& keyEvent, ZTCommandName& holder) const
{
    return FindHolder(keyEvent, holder);
}

bool ZCCommandManager::IsExist(const ZCMIDIEvent& midiEvent, ZTCommandName& holder) const
{
    return FindHolder(midiEvent, holder);
}

template <class Event> bool ZCCommandManager::FindHolder(const Event& event, ZTCommandName& holder) const
{
    for (const std::unique_ptr<ZCCommand>& c : m_Commands)
    {
        if (c->IsExist(event))
        {
            holder = c->GetName();
            return true;
        }
    }
    return false;
}

bool ZCCommandManager::IsMIDIEventAllowedForCommand(const ZCMIDIEvent& midiEvent,
                                                    const ZTCommandName& name) const
{
    if (!midiEvent.IsProgramChange() && !midiEvent.IsNoteOn())
        return true;
    return !IsToggleCommand(name) && !IsContinuousCommand(name);
}

bool ZCCommandManager::GetEventStringForCommand(const ZTCommandName& name, wxString& midiText,
                                                wxString& keyText) const
{
    const ZCCommand* c = Find(name);
    if (c == nullptr)
        return false;
    midiText = c->GetMIDIEventString();
    keyText = c->GetKeyEventString();
    return true;
}

void ZCCommandManager::RemoveAllCommands()
{
    m_Commands.clear();
}

CXMLElement* ZCCommandManager::GetCommandsInXMLElement()
{
    CXMLElement* list = NewRemoteCommandList(static_cast<long>(m_Commands.size()));
    for (auto it = m_Commands.begin(); it != m_Commands.end();)
    {
        if ((*it)->canDelete())
        {
            it = m_Commands.erase(it);
            continue;
        }
        list->push_back((*it)->GetCommandInXMLElment());
        ++it;
    }
    zxZefraV9_7::XML::SubElement(list, "NumberOfCommands")->SetText(std::to_string(m_Commands.size()));
    return list;
}

bool ZCCommandManager::SetCommandsFromXMLElement(const CXMLElement* element,
                                                 ZCTQ_RC_FAILED_PARAMS* midiProblems,
                                                 ZCTQ_RC_FAILED_PARAMS* keyProblems)
{
    if (element == nullptr)
        return true;
    RemoveAllCommands();
    bool result = true;
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (child == nullptr || !(child->GetName() == "Command"))
            continue;
        std::unique_ptr<ZCCommand> command;
        try
        {
            command.reset(new ZCCommand(child, midiProblems, keyProblems));
        }
        catch (...)
        {
            result = false;
            continue;
        }
        if (!command->IsReadWithoutProblem())
            result = false;
        bool conflict = false;
        ZTCommandName holder;
        if (command->GetMIDIEvent() != nullptr && IsExist(*command->GetMIDIEvent(), holder))
        {
            AddFailedParameter(midiProblems, eRCDuplicateKey, command->GetName().c_str(), holder.c_str());
            conflict = true;
        }
        if (command->GetKeyEvent() != nullptr && IsExist(*command->GetKeyEvent(), holder))
        {
            AddFailedParameter(keyProblems, eRCDuplicateKey, command->GetName().c_str(), holder.c_str());
            conflict = true;
        }
        if (conflict)
            result = false;
        else
            m_Commands.push_back(std::move(command));
    }
    return result;
}
