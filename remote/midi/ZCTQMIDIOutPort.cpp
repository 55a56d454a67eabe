// The output port.
#include "remote/midi/ZCTQMIDIOutPort.h"

ZCTQMIDIOutPort::ZCTQMIDIOutPort(ZCTQMIDIInPortManager* manager, int deviceIndex)
    : ZCTQMIDIPort(manager, deviceIndex)
{
}

ZCTQMIDIOutPort::~ZCTQMIDIOutPort() {}

int ZCTQMIDIOutPort::SetActive(bool active)
{
    return ChangeActivity(active, false);
}

int ZCTQMIDIOutPort::SendMIDIEvent(PmEvent event)
{
    if (m_Stream == nullptr || !Active())
        return 0;
    return TQPortMidi().Pm_Write(m_Stream, &event, 1);
}
