// ZCRNRPNParser: follows the controller messages that select and set a registered (RPN) or
// non-registered (NRPN) parameter, per channel, and reports each finished parameter value.
#pragma once

#include <stdint.h>

#include "foundation/midi/ZefraMidiEvent.h"

class ZCRNRPNParser
{
public:
    enum Kind : int32_t
    {
        eNone = 0,
        eRPN = 1,
        eNRPN = 2
    };
    // Data increment and decrement stand in the value as these markers.
    static constexpr uint16_t kIncrement = 0x4000;
    static constexpr uint16_t kDecrement = 0x4001;

    struct Result
    {
        int32_t kind; // eNone when nothing was completed
        uint8_t channel;
        uint16_t parameterNumber; // 14 bits
        uint16_t value;           // 14 bits, or a marker
    };

    ZCRNRPNParser();
    // Forgets every channel's sequence.
    void Clear();
    // consumed is true when the event belonged to a parameter sequence (it is then no ordinary
    // controller); the result's kind is set only when the event completed a value.
    Result MIDIDataReceived(zxZefraV9_7::zxMIDI::ZefraMidiEvent event, bool& consumed);

private:
    struct Channel
    {
        int32_t kind;
        int32_t state; // 0 idle, 1 RPN MSB, 2 NRPN MSB, 3 number complete, 4 data MSB, 5 done
        uint16_t parameterNumber;
        uint16_t value;
    };
    Channel m_Channels[16];
};
