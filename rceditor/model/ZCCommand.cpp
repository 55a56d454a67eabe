// A command of the mapping and its reading from the file.
#include "rceditor/model/ZCCommand.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "remote/mapping/ZURemoteFailedParams.h"
#include "remote/mapping/ZURemoteMappingForms.h"

using zxZefraV9_7::XML::CXMLElement;

namespace
{

// The problem entered for a MIDI part's validation code; 0 for none.
int MIDIProblemOf(int code)
{
    switch (code)
    {
    case ZCMIDIEvent::kBadMessageType:
        return eRCUnknownMessageType;
    case ZCMIDIEvent::kBadNumber:
        return eRCNumberOutOfRange;
    case ZCMIDIEvent::kBadParam:
        return eRCParamOutOfRange;
    case ZCMIDIEvent::kBadChannel:
        return eRCChannelOutOfRange;
    default:
        return 0;
    }
}

} // namespace

ZCCommand::ZCCommand(const ZTCommandName& name, const ZCKeyEvent& keyEvent)
    : m_Name(name), m_CommandType(eCommandKindNone), m_ReadWithoutProblem(true)
{
    if (m_Name.empty())
        throw -1;
    m_KeyEvent.reset(new ZCKeyEvent(keyEvent));
}

ZCCommand::ZCCommand(const ZTCommandName& name, const ZCMIDIEvent& midiEvent)
    : m_Name(name), m_CommandType(eCommandKindNone), m_ReadWithoutProblem(true)
{
    if (m_Name.empty())
        throw -1;
    DecideCommandTypeForMIDIEvent();
    if (m_CommandType == eCommandKindNone)
        throw -1;
    m_MIDIEvent.reset(new ZCMIDIEvent(midiEvent));
    UpdateData2OfMIDIEventAsPerCmdType();
}

ZCCommand::ZCCommand(const CXMLElement* element, ZCTQ_RC_FAILED_PARAMS* midiProblems,
                     ZCTQ_RC_FAILED_PARAMS* keyProblems)
    : m_CommandType(eCommandKindNone), m_ReadWithoutProblem(true)
{
    m_ReadWithoutProblem = SetCommandFromXMLElement(element, midiProblems, keyProblems);
    // Every command of the list has a name: a "Command" without one has nothing to keep.
    if (m_Name.empty() || (!m_ReadWithoutProblem && canDelete()))
        throw -1;
}

ZCCommand::~ZCCommand() {}

void ZCCommand::DecideCommandTypeForMIDIEvent()
{
    if (IsToggleCommand(m_Name))
        m_CommandType = eCommandKindToggle;
    else if (IsContinuousCommand(m_Name))
        m_CommandType = eCommandKindContinuous;
    else if (IsRelativeCommand(m_Name))
        m_CommandType = eCommandKindRelative;
    else
        m_CommandType = eCommandKindNone;
}

void ZCCommand::UpdateData2OfMIDIEventAsPerCmdType()
{
    if (!m_MIDIEvent)
        return;
    if (m_CommandType == eCommandKindRelative)
        m_MIDIEvent->SetData2W(-1);
    else if (m_CommandType == eCommandKindToggle || m_CommandType == eCommandKindContinuous)
        m_MIDIEvent->SetData2W(-2);
}

void ZCCommand::AttachMidiEvent(const ZCMIDIEvent& midiEvent)
{
    if (m_MIDIEvent)
        *m_MIDIEvent = midiEvent;
    else
        m_MIDIEvent.reset(new ZCMIDIEvent(midiEvent));
    UpdateData2OfMIDIEventAsPerCmdType();
}

void ZCCommand::AttachKeyEvent(const ZCKeyEvent& keyEvent)
{
    if (m_KeyEvent)
        *m_KeyEvent = keyEvent;
    else
        m_KeyEvent.reset(new ZCKeyEvent(keyEvent));
}

void ZCCommand::DetachMidiEvent()
{
    m_MIDIEvent.reset();
}

void ZCCommand::DetachKeyEvent()
{
    m_KeyEvent.reset();
}

bool ZCCommand::IsExist(const ZCKeyEvent& keyEvent) const
{
    return m_KeyEvent && *m_KeyEvent == keyEvent;
}

bool ZCCommand::IsExist(const ZCMIDIEvent& midiEvent) const
{
    return m_MIDIEvent && m_MIDIEvent->Compare(midiEvent, m_CommandType == eCommandKindNone);
}

bool ZCCommand::canDelete() const
{
    return !m_MIDIEvent && !m_KeyEvent;
}

wxString ZCCommand::GetMIDIEventString() const
{
    return m_MIDIEvent ? m_MIDIEvent->GetMIDIEventString() : wxString();
}

wxString ZCCommand::GetKeyEventString() const
{
    return m_KeyEvent ? m_KeyEvent->GetKeyEventString() : wxString();
}

CXMLElement* ZCCommand::GetCommandInXMLElment() const
{
    if (canDelete())
        return nullptr;
    CXMLElement* command = NewRemoteCommand(m_Name.c_str());
    if (m_MIDIEvent)
        command->push_back(m_MIDIEvent->GetMIDIEventInXMLElment());
    if (m_KeyEvent)
        command->push_back(m_KeyEvent->GetKeyEventInXMLElment());
    return command;
}

bool ZCCommand::SetCommandFromXMLElement(const CXMLElement* element, ZCTQ_RC_FAILED_PARAMS* midiProblems,
                                         ZCTQ_RC_FAILED_PARAMS* keyProblems)
{
    if (element == nullptr)
        return true;
    bool result = true;
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (child == nullptr)
            continue;
        if (child->GetName() == "Name")
        {
            m_Name = CommandNameOf(child->GetText());
            if (m_Name.empty())
                throw -1;
            DecideCommandTypeForMIDIEvent();
            if (m_CommandType == eCommandKindNone)
            {
                AddFailedParameter(midiProblems, eRCUnknownCommandName, m_Name.c_str(), nullptr);
                result = false;
            }
        }
        else if (child->GetName() == "MIDI")
        {
            try
            {
                m_MIDIEvent.reset(new ZCMIDIEvent(child));
            }
            catch (int code)
            {
                if (int problem = MIDIProblemOf(code))
                    AddFailedParameter(midiProblems, problem, m_Name.c_str(), nullptr);
                result = false;
            }
        }
        else if (child->GetName() == "KEYBOARD")
        {
            try
            {
                m_KeyEvent.reset(new ZCKeyEvent(child));
            }
            catch (int code)
            {
                if (code == ZCKeyEvent::kBadKeyCode)
                {
                    AddFailedParameter(keyProblems, eRCKeyCodeOutOfRange, m_Name.c_str(), nullptr);
                    result = false;
                }
            }
        }
    }
    return result;
}
