// MIDI event value: construction, conversion to the plug-in API record and type names.
#include "foundation/midi/ZefraMidiEvent.h"

#include <string.h>

#include "foundation/midi/ZPAPI_1ZefraMidiEvent.h"

namespace zxZefraV9_7
{
namespace zxMIDI
{

namespace
{

// The position in this table is the MidiEventType value, and both name lookups below rely on that.
// A new type needs its name at the matching index.
const char* const kTypeNames[] = {
    "Unknown",          "Note Off",
    "Note On",          "Polyphonic Key Pressure",
    "Control Change",   "Program Change",
    "Channel Pressure", "Pitch Wheel Change",
    "System Exclusive", "Universal RealTime System Exclusive",
};
const uint32_t kTypeCount = sizeof(kTypeNames) / sizeof(kTypeNames[0]);

} // namespace

MidiEventType MIDICommandToMidiEventType(unsigned char status)
{
    // Values below 0x80 are MIDI data bytes, not the start of a message.
    if (status < 0x80)
        return eMidiUnknown;
    if (status >= 0xF0)
        return eMidiSystemExclusive;
    // The shift drops the channel in the low four bits and the subtraction maps 8..14 to 1..7:
    // 0x93 gives 9 - 7 = 2, "Note On", and 0xE0 gives 14 - 7 = 7, "Pitch Wheel Change".
    return static_cast<MidiEventType>((status >> 4) - 7);
}

ZefraMidiEvent::ZefraMidiEvent()
    : m_kind(0), m_timeStamp(0), m_eventType(eMidiUnknown), m_channel(1), m_message{0, 0, 0, 0},
      m_data(nullptr)
{
}

ZefraMidiEvent::ZefraMidiEvent(int kind, uint32_t timeStamp, MidiEventType eventType, int channel,
                               const unsigned char* bytes, unsigned char* data)
{
    SetAll(kind, timeStamp, eventType, channel, bytes, data);
}

// m_data is taken over as it stands, without duplicating the bytes behind it, so both events refer
// to the same data.
ZefraMidiEvent::ZefraMidiEvent(const ZefraMidiEvent& other)
    : m_kind(other.m_kind), m_timeStamp(other.m_timeStamp), m_eventType(other.m_eventType),
      m_channel(other.m_channel), m_data(other.m_data)
{
    memcpy(m_message, other.m_message, sizeof(m_message));
}

ZefraMidiEvent& ZefraMidiEvent::operator=(const ZefraMidiEvent& other)
{
    m_kind = other.m_kind;
    m_timeStamp = other.m_timeStamp;
    m_eventType = other.m_eventType;
    m_channel = other.m_channel;
    // memmove keeps self-assignment well defined, where source and target are the same array.
    memmove(m_message, other.m_message, sizeof(m_message));
    m_data = other.m_data;
    return *this;
}

ZefraMidiEvent::~ZefraMidiEvent() {}

const unsigned char* ZefraMidiEvent::GetEventData() const
{
    return m_message;
}

unsigned long ZefraMidiEvent::GetEventDataLength() const
{
    // This is the size of the whole array, not the length of the message: a program change, with
    // one data byte, reports the same length as a note on.
    return sizeof(m_message);
}

void ZefraMidiEvent::SetAll(int kind, uint32_t timeStamp, MidiEventType eventType, int channel,
                            const unsigned char* bytes, unsigned char* data)
{
    m_kind = kind;
    m_timeStamp = timeStamp;
    m_eventType = eventType;
    m_channel = channel;
    // A non-null pointer must have sizeof(m_message) readable bytes even when the message is
    // shorter, so callers pad short messages. Null clears the array.
    if (bytes != nullptr)
        memcpy(m_message, bytes, sizeof(m_message));
    else
        memset(m_message, 0, sizeof(m_message));
    m_data = data;
}

// The record has no data pointer, so m_data keeps what it held before. The event type is cast
// without a range check; MidiEventTypeToString copes with values outside the table.
void ZefraMidiEvent::InitFromZPAPI_1(const ZPAPI_1::ZefraMidiEvent& record)
{
    m_kind = record.kind;
    m_timeStamp = record.timeStamp;
    m_eventType = static_cast<MidiEventType>(record.eventType);
    m_channel = record.channel;
    memcpy(m_message, record.bytes, sizeof(m_message));
}

// m_data has no place in the record, so a system exclusive event loses its link to its data on the
// way through the plug-in API.
void ZefraMidiEvent::CopyToZPAPI_1(ZPAPI_1::ZefraMidiEvent& record) const
{
    record.kind = m_kind;
    record.timeStamp = m_timeStamp;
    record.eventType = m_eventType;
    record.channel = m_channel;
    memcpy(record.bytes, m_message, sizeof(m_message));
}

void ZefraMidiEvent::MidiEventTypeToString(uint32_t type, ZCFixedString<63>& name)
{
    // Type 0 and anything from kTypeCount (10) up share entry 0, "Unknown", so the index stays
    // inside the table.
    name = kTypeNames[type >= 1 && type < kTypeCount ? type : 0];
}

MidiEventType ZefraMidiEvent::StringToMidiEventType(const char* name)
{
    if (name == nullptr)
        return eMidiUnknown;
    // The match is exact and case-sensitive: "Note On" gives 2, "note on" gives eMidiUnknown. The
    // search starts at 1 because "Unknown" ends in the fallback anyway.
    for (uint32_t type = 1; type < kTypeCount; ++type)
        if (strcmp(name, kTypeNames[type]) == 0)
            return static_cast<MidiEventType>(type);
    return eMidiUnknown;
}

MidiEventType ZefraMidiEvent::StringToMidiEventType(const ZCFixedStringBase& name)
{
    return StringToMidiEventType(name.c_str());
}

} // namespace zxMIDI
} // namespace zxZefraV9_7
