// The common part of the MIDI ports: identity, state and opening and closing the stream.
#include "remote/midi/ZCTQMIDIPort.h"

#include "remote/midi/ZCTQMIDIInPortManager.h"

// A port is built closed, and a negative index skips the device lookup. ChangeActivity then opens
// or closes the stream for the derived ports, setting m_Stream and m_Active together between a
// stop and a restart of the manager's timer. A stream still open at the end is closed by the
// destructor.
ZCTQMIDIPort::ZCTQMIDIPort(ZCTQMIDIInPortManager* manager, int deviceIndex)
    : m_Manager(manager), m_DeviceIndex(deviceIndex), m_Stream(nullptr), m_Name("Unknown"), m_Active(false),
      m_Virtual(false)
{
    if (deviceIndex >= 0)
    {
        const PmDeviceInfo* info = TQPortMidi().Pm_GetDeviceInfo(deviceIndex);
        m_Name = info != nullptr && info->name != nullptr ? info->name : "";
    }
}

ZCTQMIDIPort::~ZCTQMIDIPort()
{
    if (m_Stream != nullptr)
        TQPortMidi().Pm_Close(m_Stream);
    m_Stream = nullptr;
}

int ZCTQMIDIPort::SetActive(bool)
{
    return 0;
}

int ZCTQMIDIPort::DoIdle()
{
    return 0;
}

int ZCTQMIDIPort::SendCustomCommand(int, void*)
{
    return 0;
}

bool ZCTQMIDIPort::IsVirtualPort() const
{
    return m_Virtual;
}

void ZCTQMIDIPort::SetVirtualPort(bool isVirtual)
{
    m_Virtual = isVirtual;
}

int ZCTQMIDIPort::ChangeActivity(bool active, bool input)
{
    // Asking for the present state ends here, so neither the stream nor the timer is disturbed.
    if (active == Active())
        return 0;
    // The timer callback reads the streams: it is stopped while one changes.
    m_Manager->StopPMTimer();
    if (active)
    {
        PortMidiStream* stream = nullptr;
        PmError opened =
            input ? TQPortMidi().Pm_OpenInput(&stream, m_DeviceIndex, nullptr, 0, nullptr, nullptr)
                  : TQPortMidi().Pm_OpenOutput(&stream, m_DeviceIndex, nullptr, 0, nullptr, nullptr, 0);
        if (opened != pmNoError || stream == nullptr)
        {
            m_Stream = nullptr;
            // Other inputs may still be open and need the timer, so a failed opening restarts it
            // too.
            m_Manager->StartPMTimerIfRequired();
            return -1;
        }
        m_Stream = stream;
        m_Active.store(true, std::memory_order_release);
    }
    else
    {
        // The flag drops before the stream closes, so a sender that tests Active() turns away
        // first.
        m_Active.store(false, std::memory_order_release);
        if (m_Stream != nullptr)
            TQPortMidi().Pm_Close(m_Stream);
        m_Stream = nullptr;
    }
    m_Manager->StartPMTimerIfRequired();
    return 0;
}
