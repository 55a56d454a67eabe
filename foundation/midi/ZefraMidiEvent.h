// One MIDI event passed between the MIDI input ports, the remote control and the plug-in
// process interface: a short channel message with its time stamp, type and channel, or the
// header of a system-exclusive message (a derived class then holds the message bytes).
#pragma once

#include <stdint.h>

#include "foundation/base/ZCFixedString.h"

namespace ZPAPI_1
{
struct ZefraMidiEvent;
}

namespace zxZefraV9_7
{
namespace zxMIDI
{

enum MidiEventType : uint32_t
{
    eMidiUnknown = 0,
    eMidiNoteOff = 1,
    eMidiNoteOn = 2,
    eMidiPolyphonicKeyPressure = 3,
    eMidiControlChange = 4,
    eMidiProgramChange = 5,
    eMidiChannelPressure = 6,
    eMidiPitchWheelChange = 7,
    eMidiSystemExclusive = 8,
    eMidiUniversalRealTimeSystemExclusive = 9
};

// The event type of a status byte: 0x8n to 0xEn give 1 to 7, every 0xFn byte 8, a data
// byte (below 0x80) 0.
MidiEventType MIDICommandToMidiEventType(unsigned char status);

class ZefraMidiEvent
{
public:
    // Time stamp, type and bytes 0, channel 1, no data. Owners set the kind (it starts at 0).
    ZefraMidiEvent();
    // The four message bytes are copied from bytes, or set to 0 when it is null.
    ZefraMidiEvent(int kind, uint32_t timeStamp, MidiEventType eventType, int channel,
                   const unsigned char* bytes, unsigned char* data);
    ZefraMidiEvent(const ZefraMidiEvent& other);
    ZefraMidiEvent& operator=(const ZefraMidiEvent& other);
    virtual ~ZefraMidiEvent();

    // The message bytes and their count (4); a system-exclusive event gives its own.
    virtual const unsigned char* GetEventData() const;
    virtual unsigned long GetEventDataLength() const;

    void SetAll(int kind, uint32_t timeStamp, MidiEventType eventType, int channel,
                const unsigned char* bytes, unsigned char* data);

    // Copy kind, time stamp, type, channel and message bytes; the data pointer stays.
    void InitFromZPAPI_1(const ZPAPI_1::ZefraMidiEvent& record);
    void CopyToZPAPI_1(ZPAPI_1::ZefraMidiEvent& record) const;

    // The type's display and mapping-file name; "Unknown" outside 1 to 9.
    static void MidiEventTypeToString(uint32_t type, ZCFixedString<63>& name);
    // The type whose name equals the text exactly (case matters); 0 for any other text.
    static MidiEventType StringToMidiEventType(const char* name);
    static MidiEventType StringToMidiEventType(const ZCFixedStringBase& name);

    int m_kind; // 1 short message, 0 system exclusive
    uint32_t m_timeStamp;
    MidiEventType m_eventType;
    int m_channel;              // 0 to 15, the low four bits of the status byte
    unsigned char m_message[4]; // status, data 1, data 2, 0
    unsigned char* m_data;      // extra data, not owned; null for short messages
};

} // namespace zxMIDI
} // namespace zxZefraV9_7
