// The pipe-fed input port: record entry and byte-stream parser.
#include "remote/midi/ZCTQAGMIDIInPort.h"

#include <string.h>

#include "remote/midi/ZCTQMIDIInPortManager.h"

using zxZefraV9_7::zxMIDI::MIDICommandToMidiEventType;
using zxZefraV9_7::zxMIDI::MidiEventType;
using zxZefraV9_7::zxMIDI::ZefraMidiEvent;

// Splits a raw MIDI byte stream into messages and passes them on through the manager. A byte below
// 0x80 fills the open short message or starts a new one under the running status; a new status
// byte first flushes an unfinished message. Complete short messages go to the outputs and then
// take the same route to the client as a 4-byte record, while System Exclusive data goes to the
// outputs alone. Parse state persists between calls, so a message may be split over several
// buffers, but it has no lock, so calls must not overlap.
ZCTQAGMIDIInPort::ZCTQAGMIDIInPort(ZCTQMIDIInPortManager* manager, int deviceIndex)
    : ZCTQMIDIInPort(manager, deviceIndex), m_InSysEx(false), m_RunningStatus(0), m_Count(0),
      m_Expected(0), m_Message{0, 0, 0, 0}
{
}

ZCTQAGMIDIInPort::~ZCTQAGMIDIInPort() {}

int ZCTQAGMIDIInPort::SetActive(bool active)
{
    m_Active.store(active, std::memory_order_release);
    return 0;
}

void ZCTQAGMIDIInPort::SetPortName(const std::string& name)
{
    m_Name = name;
}

void ZCTQAGMIDIInPort::ProcessMIDIData() {}

void ZCTQAGMIDIInPort::ProcessMIDIData(const unsigned char record[4])
{
    const MidiEventType type = MIDICommandToMidiEventType(record[0]);
    if (type == zxZefraV9_7::zxMIDI::eMidiUnknown)
        return;
    ZefraMidiEvent event(1, 0, type, record[0] & 0x0F, record, nullptr);
    m_Manager->SendMIDIEventToClient(this, event);
}

int ZCTQAGMIDIInPort::DataBytesOf(unsigned char status)
{
    // Program change, channel pressure, 0xF1 and 0xF3 carry one data byte; the rest, including the
    // 0 that stands for no status yet, count as two.
    if ((status >= 0xC0 && status <= 0xDF) || status == 0xF1 || status == 0xF3)
        return 1;
    return 2;
}

void ZCTQAGMIDIInPort::ClearMessage()
{
    memset(m_Message, 0, sizeof m_Message);
    m_Count = 0;
    m_Expected = 0;
}

void ZCTQAGMIDIInPort::ProcessMIDIData(const unsigned char* bytes, int length)
{
    for (int i = 0; bytes != nullptr && i < length; ++i)
    {
        const unsigned char b = bytes[i];
        // Handled before any parser state is looked at, so a clock byte may stand inside a
        // message: 90 F8 3C 40 sends F8 first and then the intact 90 3C 40.
        if (b == 0xF8 || b == 0xFE)
        {
            SendRealTimeEventToMIDIThruPorts(b);
            continue;
        }
        if (m_InSysEx)
        {
            if (b < 0x80)
            {
                m_SysExBuffer.push_back(b);
                continue;
            }
            if (b == 0xF7)
            {
                m_SysExBuffer.push_back(b);
                SendSysExDataToMIDIThruPorts();
                m_SysExBuffer.clear();
                continue;
            }
            if (!m_SysExBuffer.empty())
            {
                m_SysExBuffer.push_back(0xF7);
                SendSysExDataToMIDIThruPorts();
                m_SysExBuffer.clear();
            }
            m_InSysEx = false;
        }
        if (b == 0xF0)
        {
            // A message cut short goes to the outputs only, its missing data bytes 0 because
            // ClearMessage zeroed the array.
            if (m_Count > 0)
            {
                SendMIDIEventToClientEx(m_Message, kForwardToOutPorts);
                ClearMessage();
            }
            m_InSysEx = true;
            m_SysExBuffer.assign(1, b);
            continue;
        }
        if (b >= 0x80)
        {
            if (m_Count > 0)
            {
                SendMIDIEventToClientEx(m_Message, kForwardToOutPorts);
                ClearMessage();
            }
            m_Message[0] = b;
            m_Count = 1;
            if (b == 0xF6 || b >= 0xFA)
            {
                SendMIDIEventToClientEx(m_Message, kForwardToOutPorts | kDeliverToClient);
                ClearMessage();
                continue;
            }
            // Reached only after single-byte messages have left above, so 0xF6 or 0xFA doesn't
            // replace the running status.
            m_RunningStatus = b;
            m_Expected = DataBytesOf(b);
            continue;
        }
        if (m_Expected > 0)
            m_Message[m_Count] = b;
        else
        {
            // Running status (0 before any status byte: forwarded, never delivered).
            m_Message[0] = m_RunningStatus;
            // After 90 3C 40, the bytes 3E 40 start here with the stored 0x90 and are sent as 90
            // 3E 40.
            m_Count = 1;
            m_Expected = DataBytesOf(m_RunningStatus);
            m_Message[1] = b;
        }
        ++m_Count;
        --m_Expected;
        if (m_Expected == 0 || m_Count == 4)
        {
            SendMIDIEventToClientEx(m_Message, kForwardToOutPorts | kDeliverToClient);
            ClearMessage();
        }
    }
}

void ZCTQAGMIDIInPort::SendMIDIEventToClientEx(const unsigned char message[4], int flags)
{
    if (flags & kForwardToOutPorts)
    {
        PmEvent event;
        // The status goes lowest, as PortMidi packs it: 90 3C 40 becomes 0x403C90.
        event.message = static_cast<PmMessage>(message[0] + message[1] * 256 + message[2] * 65536);
        event.timestamp = 0;
        m_Manager->SendEventToActiveOutPorts(event);
    }
    if ((flags & kDeliverToClient) && (message[0] & 0x80))
        ProcessMIDIData(message);
}

void ZCTQAGMIDIInPort::SendSysExDataToMIDIThruPorts()
{
    if (!m_SysExBuffer.empty())
        m_Manager->SendSysExDataToActiveOutPorts(m_SysExBuffer);
}

void ZCTQAGMIDIInPort::SendRealTimeEventToMIDIThruPorts(unsigned char byte)
{
    PmEvent event;
    event.message = static_cast<PmMessage>(byte);
    event.timestamp = 0;
    m_Manager->SendEventToActiveOutPorts(event);
}

// Bit n moves to bit 7 - n: 0x16 (00010110) becomes 0x68 (01101000).
unsigned char ZCTQAGMIDIInPort::ReverseByte(unsigned char byte)
{
    unsigned char reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1u << bit))
            reversed = static_cast<unsigned char>(reversed | (0x80u >> bit));
    return reversed;
}
