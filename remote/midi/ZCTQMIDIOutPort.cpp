// The output port.
#include "remote/midi/ZCTQMIDIOutPort.h"

// Both senders write straight to the PortMidi stream that ChangeActivity opens, so SetActive(true)
// has to succeed first. Until then they return 0 without calling PortMidi.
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

int ZCTQMIDIOutPort::SendSysExData(const std::vector<unsigned char>& bytes)
{
    if (m_Stream == nullptr || !Active() || bytes.empty() || bytes.back() != 0xF7)
        return 0;
    // Pm_WriteSysEx takes a non-const pointer, so it gets a copy.
    std::vector<unsigned char> message(bytes);
    return TQPortMidi().Pm_WriteSysEx(m_Stream, 0, message.data());
}
