// The input port and its reading on the timer thread.
#include "remote/midi/ZCTQMIDIInPort.h"

#include <new>

#include "remote/midi/ZCTQMIDIInPortManager.h"
#include "remote/midi/ZCTQMIDIInPortManagerClient.h"
#include "remote/midi/ZefraMidiSysExEvent.h"

using zxZefraV9_7::zxMIDI::MIDICommandToMidiEventType;
using zxZefraV9_7::zxMIDI::MidiEventType;
using zxZefraV9_7::zxMIDI::ZefraMidiEvent;

// Drains a device stream one event at a time on the timer thread. Each event read goes first to
// the open outputs, then through the System Exclusive parser, and only what the parser doesn't
// claim is examined as a short message. The manager delivers or queues the results, and its stop
// flag ends the loop early.
ZCTQMIDIInPort::ZCTQMIDIInPort(ZCTQMIDIInPortManager* manager, int deviceIndex)
    : ZCTQMIDIPort(manager, deviceIndex)
{
}

ZCTQMIDIInPort::~ZCTQMIDIInPort() {}

int ZCTQMIDIInPort::SetActive(bool active)
{
    return ChangeActivity(active, true);
}

void ZCTQMIDIInPort::ProcessMIDIData()
{
    if (m_Stream == nullptr)
        return;
    const TQPortMidiCalls& pm = TQPortMidi();
    // The stop flag is checked before every poll, since StopPMTimer waits for the callback and a
    // busy device could otherwise hold it up.
    while (!m_Manager->StopRequested() && pm.Pm_Poll(m_Stream) == pmGotData)
    {
        PmEvent event;
        const int read = pm.Pm_Read(m_Stream, &event, 1);
        if (read == pmBufferOverflow)
        {
            m_Manager->SendNotificationToClient(ZCTQMIDIInPortManagerClient::eInputBufferOverflow, this);
            continue;
        }
        if (read != 1)
            break; // another failure would repeat on every poll
        // Echoed before any sorting, so chunks and event types the client never gets still reach
        // the outputs.
        m_Manager->SendEventToActiveOutPorts(event);
        const uint32_t message = static_cast<uint32_t>(event.message);
        const unsigned char bytes[4] = {static_cast<unsigned char>(message & 0xFF),
                                        static_cast<unsigned char>((message >> 8) & 0xFF),
                                        static_cast<unsigned char>((message >> 16) & 0xFF),
                                        static_cast<unsigned char>((message >> 24) & 0xFF)};
        const uint16_t parsed = m_SysEx.MIDIDataReceived(4, bytes);
        if (parsed & ZCSysExParser::kCompleted)
        {
            const std::vector<unsigned char>& sysEx = m_SysEx.Completed();
            // The size counts F0 and F7; a finished message of another length is dropped here,
            // though the outputs already had its chunks.
            if (sysEx.size() == ZefraMidiSysExEvent::kLength)
            {
                ZefraMidiSysExEvent* built =
                    new (std::nothrow) ZefraMidiSysExEvent(sysEx.data(), sysEx.size());
                // Ownership passes to the manager, which deletes the event after delivery or when
                // the queue drops it.
                if (built != nullptr)
                    m_Manager->SendSysExMIDIEventToClient(this, built);
            }
        }
        if (parsed & ZCSysExParser::kTaken)
            continue;
        // A word without a status byte, such as the tail of a message whose F0 was never read,
        // holds no short event.
        if (!(bytes[0] & 0x80))
            continue;
        const MidiEventType type = MIDICommandToMidiEventType(bytes[0]);
        if (type == zxZefraV9_7::zxMIDI::eMidiUnknown)
            continue;
        const unsigned char shortBytes[4] = {bytes[0], bytes[1], bytes[2], 0};
        ZefraMidiEvent shortEvent(1, static_cast<uint32_t>(event.timestamp), type, bytes[0] & 0x0F,
                                  shortBytes, nullptr);
        m_Manager->SendMIDIEventToClient(this, shortEvent);
    }
}
