// ZefraMidiSysExEvent: a MIDI event that holds one complete 18-byte System Exclusive message (kind 0,
// type System Exclusive), the only length the remote control reads.
#pragma once

#include "foundation/midi/ZefraMidiEvent.h"

class ZefraMidiSysExEvent : public zxZefraV9_7::zxMIDI::ZefraMidiEvent
{
public:
    static constexpr unsigned long kLength = 18;

    // Copies at most kLength bytes; missing ones are 0.
    ZefraMidiSysExEvent(const unsigned char* bytes, unsigned long length);
    ~ZefraMidiSysExEvent() override;

    const unsigned char* GetEventData() const override;
    // The stored length, at most kLength.
    unsigned long GetEventDataLength() const override;

private:
    unsigned char m_Bytes[kLength];
    unsigned long m_Length;
};
