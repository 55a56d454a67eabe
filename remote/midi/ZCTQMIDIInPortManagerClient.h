// ZCTQMIDIInPortManagerClient: what the MIDI port manager tells its owner; every operation of the
// base does nothing.
#pragma once

#include "foundation/midi/ZefraMidiEvent.h"

class ZCTQMIDIInPort;

class ZCTQMIDIInPortManagerClient
{
public:
    enum
    {
        eInputBufferOverflow = 1 // the pointer is the input port
    };
    virtual ~ZCTQMIDIInPortManagerClient();
    virtual void MIDIPortManagerNotification(int reason, void* pointer);
    virtual void MIDIDataReceivedNotification(ZCTQMIDIInPort* port,
                                              zxZefraV9_7::zxMIDI::ZefraMidiEvent event);
    virtual void SysExMIDIDataReceivedNotification(ZCTQMIDIInPort* port,
                                                   zxZefraV9_7::zxMIDI::ZefraMidiEvent* event);
};
