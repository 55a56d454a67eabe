// The System Exclusive event's bytes.
#include "remote/midi/ZefraMidiSysExEvent.h"

#include <string.h>

// The event keeps its own copy of the message and points m_data at it, so the caller's buffer may
// go afterwards.
ZefraMidiSysExEvent::ZefraMidiSysExEvent(const unsigned char* bytes, unsigned long length)
    : ZefraMidiEvent(0, 0, zxZefraV9_7::zxMIDI::eMidiSystemExclusive, 0, nullptr, nullptr), m_Bytes{},
      m_Length(length < kLength ? length : kLength)
{
    // Null bytes leave the buffer zeroed, with the clamped length still stored.
    if (bytes != nullptr)
        memcpy(m_Bytes, bytes, m_Length);
    m_data = m_Bytes;
}

ZefraMidiSysExEvent::~ZefraMidiSysExEvent() {}

const unsigned char* ZefraMidiSysExEvent::GetEventData() const
{
    return m_Bytes;
}

unsigned long ZefraMidiSysExEvent::GetEventDataLength() const
{
    return m_Length;
}
