// ZCTQMIDIOutPort: a MIDI output device, written without latency (the MIDI thru of the inputs).
#pragma once

#include <vector>

#include "remote/midi/ZCTQMIDIPort.h"

class ZCTQMIDIOutPort : public ZCTQMIDIPort
{
public:
    ZCTQMIDIOutPort(ZCTQMIDIInPortManager* manager, int deviceIndex);
    ~ZCTQMIDIOutPort() override;

    int SetActive(bool active) override;
    // Writes one event when the port is open (PortMidi's result); 0 when closed.
    int SendMIDIEvent(PmEvent event);
    // Writes one System Exclusive message (ending with 0xF7) when the port is open; 0 when closed
    // or when the bytes do not end with 0xF7 (PortMidi would read past them).
    int SendSysExData(const std::vector<unsigned char>& bytes);
};
