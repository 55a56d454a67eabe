// The MIDI message types a mapping file's "MessageType" names.
#pragma once

enum ZERemoteMIDIMessageType
{
    eRCMsgNone = 0,
    eRCMsgControlChange,
    eRCMsgProgramChange,
    eRCMsgNoteOn,
    eRCMsgNoteOff,
    eRCMsgRPN,
    eRCMsgNRPN,
    eRCMsgSystemExclusive
};
