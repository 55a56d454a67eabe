// The plug-in process API's record of one MIDI event: the short-message part of the
// foundation's MIDI event value, 20 bytes, no data pointer.
#pragma once

#include <stdint.h>

namespace ZPAPI_1
{

struct ZefraMidiEvent
{
    int32_t kind;           // 1 short message, 0 system exclusive
    uint32_t timeStamp;     // milliseconds of the MIDI library's clock
    uint32_t eventType;     // a zxZefraV9_7::zxMIDI::MidiEventType value
    int32_t channel;        // 0 to 15
    unsigned char bytes[4]; // status, data 1, data 2, 0
};

static_assert(sizeof(ZefraMidiEvent) == 20, "the plug-in API record is 20 bytes");

} // namespace ZPAPI_1
