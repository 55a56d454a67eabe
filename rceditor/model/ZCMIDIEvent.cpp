// The MIDI event of a mapping command.
#include "rceditor/model/ZCMIDIEvent.h"

#include <string.h>

#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "remote/mapping/ZURemoteMappingForms.h"
#include "remote/mapping/ZURemoteNumberText.h"

using zxZefraV9_7::XML::CXMLElement;
using zxZefraV9_7::XML::SubElementValue;

namespace
{

const char* const kPitchClasses[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const char* const kOctaves[12] = {"-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The note's name; numbers beyond the twelve octaves in decimal.
wxString NoteName(int64_t number)
{
    if (number < 0 || number >= 12 * 12)
        return wxString::Format("%lld", static_cast<long long>(number));
    return wxString::Format("%s%s", kPitchClasses[number % 12], kOctaves[number / 12]);
}

// The 16-bit field of a value read from a file; one that does not fit becomes the lowest value,
// which fails the field's check (below -2 for param, negative for the big number).
int16_t Field16(int64_t value)
{
    return value < INT16_MIN || value > INT16_MAX ? INT16_MIN : static_cast<int16_t>(value);
}

// The channel read from a file; one that does not fit becomes -1, outside 0 to 15.
int32_t Channel32(int64_t value)
{
    return value < INT32_MIN || value > INT32_MAX ? -1 : static_cast<int32_t>(value);
}

} // namespace

ZCMIDIEvent::ZCMIDIEvent() : m_Number(0), m_Param(0), m_Channel(0), m_BigNumber(0) {}

ZCMIDIEvent::ZCMIDIEvent(const char* messageType, uint8_t number, int16_t param, int32_t channel,
                         int16_t bigNumber)
    : ZCMIDIEvent()
{
    SetMIDIEvent(messageType, number, param, channel, bigNumber);
}

ZCMIDIEvent::ZCMIDIEvent(const CXMLElement* element) : ZCMIDIEvent()
{
    if (!SetMIDIEventFromXMLElement(element))
        throw static_cast<int>(kNoElement);
    if (int problem = ValidateMIDIEvent())
        throw problem;
}

void ZCMIDIEvent::SetMIDIEvent(const char* messageType, uint8_t number, int16_t param, int32_t channel,
                               int16_t bigNumber)
{
    m_MessageType = messageType;
    m_Number = number;
    m_Param = param;
    m_Channel = channel;
    m_BigNumber = bigNumber;
    if (int problem = ValidateMIDIEvent())
        throw problem;
}

int ZCMIDIEvent::ValidateMIDIEvent() const
{
    if (RemoteMIDIMessageTypeOf(m_MessageType.c_str()) == eRCMsgNone)
        return kBadMessageType;
    if (m_Number < 0)
        return kBadNumber;
    if (m_Param < -2)
        return kBadParam;
    if (static_cast<uint32_t>(m_Channel) >= 16)
        return kBadChannel;
    if (m_BigNumber < 0)
        return kBadNumber;
    return 0;
}

void ZCMIDIEvent::SetData2W(int16_t param)
{
    if (param == m_Param)
        return;
    if (param < -2)
        throw static_cast<int>(kBadParam);
    m_Param = param;
}

void ZCMIDIEvent::Clear()
{
    m_MessageType.clear();
    m_Number = 0;
    m_Param = 0;
    m_Channel = -1;
    m_BigNumber = 0;
}

bool ZCMIDIEvent::TypeIs(const char* name) const
{
    return strcmp(m_MessageType.c_str(), name) == 0;
}

bool ZCMIDIEvent::IsControlChange() const
{
    return TypeIs(RemoteMIDIMessageTypeName(eRCMsgControlChange));
}

bool ZCMIDIEvent::IsProgramChange() const
{
    return TypeIs(RemoteMIDIMessageTypeName(eRCMsgProgramChange));
}

bool ZCMIDIEvent::IsNoteOn() const
{
    return TypeIs(RemoteMIDIMessageTypeName(eRCMsgNoteOn));
}

bool ZCMIDIEvent::IsNoteOff() const
{
    return TypeIs(RemoteMIDIMessageTypeName(eRCMsgNoteOff));
}

bool ZCMIDIEvent::IsSystemExclusive() const
{
    return TypeIs(RemoteMIDIMessageTypeName(eRCMsgSystemExclusive));
}

bool ZCMIDIEvent::IsRPN() const
{
    return TypeIs(RemoteMIDIMessageTypeName(eRCMsgRPN));
}

bool ZCMIDIEvent::IsNRPN() const
{
    return TypeIs(RemoteMIDIMessageTypeName(eRCMsgNRPN));
}

bool ZCMIDIEvent::Compare(const ZCMIDIEvent& other, bool withParam) const
{
    return m_MessageType == other.m_MessageType && m_Number == other.m_Number &&
           m_Channel == other.m_Channel && m_BigNumber == other.m_BigNumber &&
           (!withParam || m_Param == other.m_Param);
}

bool ZCMIDIEvent::operator==(const ZCMIDIEvent& other) const
{
    return Compare(other, true);
}

wxString ZCMIDIEvent::GetMIDIEventString() const
{
    // The number as "%d" shows it: its low 32 bits.
    const int number = static_cast<int>(static_cast<uint32_t>(m_Number));
    if (IsControlChange())
        return wxString::Format("%s %d/%d", "CC", m_Channel, number);
    if (IsProgramChange())
        return wxString::Format("%s %d/%d", "PB", m_Channel, number);
    if (IsNoteOn() || IsNoteOff())
        return wxString::Format("%s %d/%s", "Note", m_Channel, NoteName(m_Number));
    if (IsRPN())
        return wxString::Format("%s %d/%d", "RP", m_Channel, static_cast<int>(m_BigNumber));
    if (IsNRPN())
        return wxString::Format("%s %d/%d", "NR", m_Channel, static_cast<int>(m_BigNumber));
    return wxString();
}

CXMLElement* ZCMIDIEvent::GetMIDIEventInXMLElment() const
{
    return NewRemoteMIDIPart(m_MessageType.c_str(), m_Channel, m_Number, m_Param, m_BigNumber);
}

bool ZCMIDIEvent::SetMIDIEventFromXMLElement(const CXMLElement* element)
{
    if (element == nullptr)
        return false;
    m_MessageType = SubElementValue(element, "MessageType");
    m_Channel = Channel32(ReadRemoteHexNumber(SubElementValue(element, "Channel")));
    const std::string number = SubElementValue(element, "Number");
    m_Number = IsSystemExclusive() ? static_cast<int64_t>(ReadRemoteHexNumber64(number))
                                   : ReadRemoteHexNumber(number);
    m_Param = Field16(ReadRemoteHexNumber(SubElementValue(element, "Param")));
    m_BigNumber = Field16(ReadRemoteHexNumber(SubElementValue(element, "BigNumber")));
    return true;
}
