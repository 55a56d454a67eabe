// The port-manager client's empty defaults.
#include "remote/midi/ZCTQMIDIInPortManagerClient.h"

// Each handler discards its arguments, so a client overrides just the notifications it wants to
// act on, and the System Exclusive default leaves the event it receives alone.
ZCTQMIDIInPortManagerClient::~ZCTQMIDIInPortManagerClient() {}

void ZCTQMIDIInPortManagerClient::MIDIPortManagerNotification(int, void*) {}

void ZCTQMIDIInPortManagerClient::MIDIDataReceivedNotification(ZCTQMIDIInPort*,
                                                               zxZefraV9_7::zxMIDI::ZefraMidiEvent)
{
}

void ZCTQMIDIInPortManagerClient::SysExMIDIDataReceivedNotification(ZCTQMIDIInPort*,
                                                                    zxZefraV9_7::zxMIDI::ZefraMidiEvent*)
{
}
