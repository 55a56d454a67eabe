// A control's MIDI attachment in a preset.
#include "framework/model/presets/sPresetControlData.h"

#include "foundation/midi/ZefraMidiEvent.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"

using namespace zxZefraV9_7;

// Fills the caller's element in place and returns the same pointer, so a null argument comes back
// as null with nothing written.
XML::CXMLElement* sPresetControlData::WriteToXML(XML::CXMLElement* element) const
{
    if (!element)
        return element;
    element->SetAttrib("Name", m_ControlName.c_str());
    element->push_back(new XML::CXMLElement("MIDIChannel", static_cast<int>(m_MIDIChannel)));
    element->push_back(new XML::CXMLElement("MIDIControlID", static_cast<int>(m_MIDIControlID)));
    ZCFixedString<63> type;
    // The event type is stored as a name rather than a number. ReadFromXML turns it back with
    // StringToMidiEventType, so the two conversions have to stay in step.
    zxMIDI::ZefraMidiEvent::MidiEventTypeToString(static_cast<uint32_t>(m_MIDIEventType), type);
    element->push_back(new XML::CXMLElement("MIDIEventType", type.c_str()));
    return element;
}

void sPresetControlData::ReadFromXML(const XML::CXMLElement* element)
{
    if (!element)
        return;
    element->GetAttrib("Name", m_ControlName);
    // Children are matched by name, so a repeated one overwrites the earlier value, and a missing
    // one leaves its field as it was before the call.
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (!child)
            continue;
        const ZCFixedString<31>& name = child->GetName();
        if (name == "MIDIChannel")
        {
            // Starts from the current field, so the field keeps its value if the parser leaves the
            // variable untouched.
            int value = m_MIDIChannel;
            XML::ReadFromXML_Int(child, value);
            m_MIDIChannel = value;
        }
        else if (name == "MIDIControlID")
        {
            int value = m_MIDIControlID;
            XML::ReadFromXML_Int(child, value);
            m_MIDIControlID = value;
        }
        else if (name == "MIDIEventType")
            m_MIDIEventType =
                static_cast<int32_t>(zxMIDI::ZefraMidiEvent::StringToMidiEventType(child->GetText().c_str()));
    }
}

// Two records are equal only when the name and all three MIDI fields match.
bool sPresetControlData::operator==(const sPresetControlData& other) const
{
    return m_ControlName == other.m_ControlName && m_MIDIChannel == other.m_MIDIChannel &&
           m_MIDIEventType == other.m_MIDIEventType && m_MIDIControlID == other.m_MIDIControlID;
}
