// The RPN/NRPN state machine (controllers 101/100, 99/98, 6/38, 96/97).
#include "remote/midi/ZCRNRPNParser.h"

#include <string.h>

// Keeps one small state machine per MIDI channel, so sequences interleaved on different channels
// don't disturb each other. Number MSB, number LSB, value MSB and value LSB each move the state
// on, and the last of them fills the result. An increment or decrement controller takes the place
// of both value steps.
ZCRNRPNParser::ZCRNRPNParser()
{
    Clear();
}

void ZCRNRPNParser::Clear()
{
    memset(m_Channels, 0, sizeof m_Channels);
}

ZCRNRPNParser::Result ZCRNRPNParser::MIDIDataReceived(zxZefraV9_7::zxMIDI::ZefraMidiEvent event,
                                                      bool& consumed)
{
    Result result = {eNone, 0, 0, 0};
    consumed = false;
    // Events other than control changes leave before any state is touched, so a note between two
    // controllers doesn't break a sequence.
    const unsigned char* bytes = event.GetEventData();
    if (bytes == nullptr || (bytes[0] & 0xF0) != 0xB0)
        return result;
    const uint8_t ch = bytes[0] & 0x0F;
    const uint8_t d1 = bytes[1] & 0x7F;
    const uint8_t d2 = bytes[2] & 0x7F;
    Channel& c = m_Channels[ch];
    // The MSB takes bits 7 to 13 and leaves the low seven for the LSB: controller 6 with 12, then
    // 38 with 5, gives 12 * 128 + 5 = 1541.
    const uint16_t shifted = static_cast<uint16_t>((d2 << 7) & 0x3F80);
    bool complete = false;
    switch (c.state)
    {
    case 0:
    case 5:
        if (d1 == 101 || d1 == 99)
        {
            c.kind = d1 == 101 ? eRPN : eNRPN;
            c.state = d1 == 101 ? 1 : 2;
            c.parameterNumber = shifted;
            c.value = 0;
            consumed = true;
        }
        return result;
    case 1:
    case 2:
        if ((c.state == 1 && d1 == 100) || (c.state == 2 && d1 == 98))
        {
            c.state = 3;
            c.parameterNumber |= d2;
            consumed = true;
            return result;
        }
        break;
    case 3:
        if (d1 == 6)
        {
            c.state = 4;
            c.value = shifted;
            consumed = true;
            return result;
        }
        if (d1 == 96 || d1 == 97)
        {
            c.state = 5;
            // Both markers lie above 0x3FFF, the largest 14-bit value, so they can't be mistaken
            // for data; the controller's own data byte is ignored.
            c.value = d1 == 96 ? kIncrement : kDecrement;
            consumed = complete = true;
        }
        break;
    case 4:
        if (d1 == 38)
        {
            c.state = 5;
            c.value |= d2;
            consumed = complete = true;
        }
        break;
    default:
        break;
    }
    if (complete)
    {
        result.kind = c.kind;
        result.channel = ch;
        result.parameterNumber = c.parameterNumber;
        result.value = c.value;
        return result;
    }
    // Any other controller in the middle of a sequence ends it, and passes as an ordinary one.
    c.kind = eNone;
    c.state = 0;
    c.parameterNumber = 0;
    c.value = 0;
    return result;
}
