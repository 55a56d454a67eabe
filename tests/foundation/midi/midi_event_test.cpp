// MIDI event values: type names, status bytes, construction and the plug-in API record.
#include "foundation/midi/ZPAPI_1ZefraMidiEvent.h"
#include "foundation/midi/ZefraMidiEvent.h"

#include <string.h>

#include <string>

#include <gtest/gtest.h>

using zxZefraV9_7::ZCFixedString;
using namespace zxZefraV9_7::zxMIDI;

// The tests check event types, then event objects, then the exchange with the plug-in record.
// Types are converted between number, name and status byte, and whatever is not recognised becomes
// type 0. An event holds four message bytes of its own plus a pointer to further data that it does
// not copy. Derived events can supply longer data through the virtual functions, and the record
// carries the basic fields there and back.
TEST(MidiEventType, NamesStatusBytesAndParsingAsOneTable)
{
    // Each type with its name and a status byte that gives it (0 where none does).
    const struct
    {
        uint32_t type;
        const char* name;
        // For channel messages the upper half of the byte decides and the lower half is the
        // channel, so 0xA5 gives type 3 and 0xBF gives type 4.
        int status; // -1: no status byte maps here
    } rows[] = {
        {0, "Unknown", 0x7F},          {1, "Note Off", 0x80},
        {2, "Note On", 0x90},          {3, "Polyphonic Key Pressure", 0xA5},
        {4, "Control Change", 0xBF},   {5, "Program Change", 0xC0},
        {6, "Channel Pressure", 0xD3}, {7, "Pitch Wheel Change", 0xEE},
        {8, "System Exclusive", 0xF0}, {9, "Universal RealTime System Exclusive", -1},
    };
    for (const auto& row : rows)
    {
        ZCFixedString<63> name;
        ZefraMidiEvent::MidiEventTypeToString(row.type, name);
        EXPECT_EQ(std::string(row.name), name.c_str()) << row.type;
        EXPECT_EQ(row.type == 0 ? 0u : row.type,
                  static_cast<uint32_t>(ZefraMidiEvent::StringToMidiEventType(row.name)))
            << row.name;
        EXPECT_EQ(row.type == 0 ? 0u : row.type,
                  static_cast<uint32_t>(ZefraMidiEvent::StringToMidiEventType(name)))
            << row.name;
        if (row.status >= 0)
        {
            EXPECT_EQ(row.type, static_cast<uint32_t>(MIDICommandToMidiEventType(row.status))) << row.status;
        }
    }

    // Every system byte, real-time ones included, is system exclusive; data bytes unknown.
    for (int status : {0xF7, 0xF8, 0xFE, 0xFF})
        EXPECT_EQ(eMidiSystemExclusive, MIDICommandToMidiEventType(status)) << status;
    for (int status : {0x00, 0x40})
        EXPECT_EQ(eMidiUnknown, MIDICommandToMidiEventType(status)) << status;

    // Out of range types name as "Unknown"; text that is not a name exactly parses as 0.
    for (uint32_t type : {10u, 255u, 0xFFFFFFFFu})
    {
        // The earlier text shows that the name is replaced even when the type is out of range.
        ZCFixedString<63> name = "previous";
        ZefraMidiEvent::MidiEventTypeToString(type, name);
        EXPECT_EQ(std::string("Unknown"), name.c_str()) << type;
    }
    // Matching is exact: a different case, a trailing space or a missing space is enough to fail.
    // "Unknown" gives the same value as a failed match, so the result cannot tell the two apart.
    for (const char* text : {"note on", "Note On ", "NoteOn", "", "Unknown"})
        EXPECT_EQ(eMidiUnknown, ZefraMidiEvent::StringToMidiEventType(text)) << text;
    EXPECT_EQ(eMidiUnknown, ZefraMidiEvent::StringToMidiEventType(static_cast<const char*>(nullptr)));
}

TEST(ZefraMidiEvent, ConstructionAndCopies)
{
    const ZefraMidiEvent empty;
    EXPECT_EQ(0u, empty.m_timeStamp);
    EXPECT_EQ(eMidiUnknown, empty.m_eventType);
    EXPECT_EQ(1, empty.m_channel);
    EXPECT_EQ(nullptr, empty.m_data);
    EXPECT_EQ(4u, empty.GetEventDataLength());
    EXPECT_EQ(0, memcmp(empty.GetEventData(), "\0\0\0\0", 4));

    // 0x93 is a note-on status with channel value 3, in agreement with the type and channel passed
    // separately below.
    const unsigned char bytes[4] = {0x93, 60, 100, 0};
    unsigned char extra[2] = {1, 2};
    const ZefraMidiEvent noteOn(1, 12345, eMidiNoteOn, 3, bytes, extra);
    EXPECT_EQ(0, memcmp(noteOn.GetEventData(), bytes, 4));
    // The event keeps the caller's pointer, so the array must outlive the event and its copies.
    EXPECT_EQ(extra, noteOn.m_data);

    ZefraMidiEvent copy(noteOn);
    EXPECT_EQ(1, copy.m_kind);
    EXPECT_EQ(12345u, copy.m_timeStamp);
    EXPECT_EQ(eMidiNoteOn, copy.m_eventType);
    EXPECT_EQ(3, copy.m_channel);
    EXPECT_EQ(0, memcmp(copy.m_message, bytes, 4));
    EXPECT_EQ(extra, copy.m_data); // the pointer, not what it points to

    // Missing bytes become four zeros while the type stays as given, so the type is not worked out
    // from the bytes.
    const ZefraMidiEvent nullBytes(1, 9, eMidiControlChange, 0, nullptr, nullptr);
    EXPECT_EQ(0, memcmp(nullBytes.GetEventData(), "\0\0\0\0", 4));
    EXPECT_EQ(4u, nullBytes.GetEventDataLength());

    // Passing null clears the bytes left from the earlier copy; they are not kept.
    copy.SetAll(0, 7, eMidiSystemExclusive, 15, nullptr, nullptr);
    EXPECT_EQ(0, copy.m_kind);
    EXPECT_EQ(eMidiSystemExclusive, copy.m_eventType);
    EXPECT_EQ(0, memcmp(copy.m_message, "\0\0\0\0", 4));
    EXPECT_EQ(nullptr, copy.m_data);
    copy = noteOn;
    EXPECT_EQ(0, memcmp(copy.m_message, bytes, 4));
}

// A system-exclusive event exposes its own bytes through the two virtual operations.
class SysExEvent : public ZefraMidiEvent
{
public:
    // The base class holds four message bytes, too few for this six-byte message. Pointer and
    // length must be overridden together, or a reader would get a length that does not fit the
    // data.
    const unsigned char* GetEventData() const override { return m_sysex; }
    unsigned long GetEventDataLength() const override { return sizeof(m_sysex); }
    unsigned char m_sysex[6] = {0xF0, 0x7F, 0x7F, 0x04, 0x01, 0xF7};
};

TEST(ZefraMidiEvent, DerivedSystemExclusiveOverridesData)
{
    SysExEvent sysex;
    // Calling through the base type proves that the functions are virtual. Index 5 is valid only
    // because the derived length is 6.
    const ZefraMidiEvent& base = sysex;
    EXPECT_EQ(6u, base.GetEventDataLength());
    EXPECT_EQ(0xF7, base.GetEventData()[5]);
}

TEST(ZefraMidiEvent, PluginRecordRoundTripKeepsDataPointer)
{
    const unsigned char bytes[4] = {0xB2, 7, 127, 0};
    unsigned char extra[1] = {0};
    const ZefraMidiEvent source(1, 0xFFFFFFF0u, eMidiControlChange, 2, bytes, extra);

    ZPAPI_1::ZefraMidiEvent record;
    // The filler makes a field that the copy forgets to write show up as a mismatch.
    memset(&record, 0xCC, sizeof(record));
    source.CopyToZPAPI_1(record);
    EXPECT_EQ(1, record.kind);
    EXPECT_EQ(0xFFFFFFF0u, record.timeStamp);
    EXPECT_EQ(4u, record.eventType);
    EXPECT_EQ(2, record.channel);
    EXPECT_EQ(0, memcmp(record.bytes, bytes, 4));

    unsigned char receiverData[1] = {9};
    // The receiver starts with different values, so the fields compared below must have come from
    // the record. Its data pointer is the exception: it stays its own and is not replaced by the
    // source's.
    ZefraMidiEvent receiver(0, 0, eMidiUnknown, 0, nullptr, receiverData);
    receiver.InitFromZPAPI_1(record);
    EXPECT_EQ(source.m_kind, receiver.m_kind);
    EXPECT_EQ(source.m_timeStamp, receiver.m_timeStamp);
    EXPECT_EQ(source.m_eventType, receiver.m_eventType);
    EXPECT_EQ(source.m_channel, receiver.m_channel);
    EXPECT_EQ(0, memcmp(source.m_message, receiver.m_message, 4));
    EXPECT_EQ(receiverData, receiver.m_data);
}
