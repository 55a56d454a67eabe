// ZCTQMIDIInPort: a MIDI input device; read on PortMidi's timer thread, where System Exclusive
// chunks are assembled by the port's own parser.
#pragma once

#include "remote/midi/ZCSysExParser.h"
#include "remote/midi/ZCTQMIDIPort.h"

class ZCTQMIDIInPort : public ZCTQMIDIPort
{
public:
    ZCTQMIDIInPort(ZCTQMIDIInPortManager* manager, int deviceIndex);
    ~ZCTQMIDIInPort() override;

    int SetActive(bool active) override;
    // Timer thread: reads what waits on the stream, echoes it to the open outputs and hands short
    // events and complete 18-byte System Exclusive messages to the manager.
    virtual void ProcessMIDIData();

private:
    ZCSysExParser m_SysEx;
};
