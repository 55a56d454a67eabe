// ZCTQMIDIOutPort: a MIDI output device, written without latency (the MIDI thru of the inputs).
#pragma once

#include "remote/midi/ZCTQMIDIPort.h"

class ZCTQMIDIOutPort : public ZCTQMIDIPort
{
public:
    ZCTQMIDIOutPort(ZCTQMIDIInPortManager* manager, int deviceIndex);
    ~ZCTQMIDIOutPort() override;

    int SetActive(bool active) override;
    // Writes one event when the port is open (PortMidi's result); 0 when closed.
    int SendMIDIEvent(PmEvent event);
};
