// ZCTQAGMIDIInPort: an input port without a device, fed by the process itself: 4-byte records from
// the attach pipe are delivered like a device's events, and a byte stream is parsed into short and
// System Exclusive messages that go to the open outputs (and, when complete, to the client).
#pragma once

#include <vector>

#include "remote/midi/ZCTQMIDIInPort.h"

class ZCTQAGMIDIInPort : public ZCTQMIDIInPort
{
public:
    static constexpr int kForwardToOutPorts = 1;
    static constexpr int kDeliverToClient = 2;

    // A port of the manager's without a stream (device index -1 gives none).
    ZCTQAGMIDIInPort(ZCTQMIDIInPortManager* manager, int deviceIndex);
    ~ZCTQAGMIDIInPort() override;

    // Only stores the flag: there is no stream to open.
    int SetActive(bool active) override;
    void SetPortName(const std::string& name);

    // The manager's polling entry: nothing waits on a device here.
    void ProcessMIDIData() override;
    // Parses the bytes (running status, real-time bytes at once, System Exclusive to the outputs).
    virtual void ProcessMIDIData(const unsigned char* bytes, int length);
    // One record of the attach pipe: status, data 1, data 2 and a byte not looked at. A record that
    // does not start with a status byte (a keep-alive) delivers nothing.
    virtual void ProcessMIDIData(const unsigned char record[4]);

    // Bit kForwardToOutPorts: the message to every open output; bit kDeliverToClient: to the
    // client, when byte 0 is a status byte.
    void SendMIDIEventToClientEx(const unsigned char message[4], int flags);
    void SendSysExDataToMIDIThruPorts();
    void SendRealTimeEventToMIDIThruPorts(unsigned char byte);

    // The byte with its bit order reversed.
    static unsigned char ReverseByte(unsigned char byte);

private:
    void ClearMessage();
    static int DataBytesOf(unsigned char status);

    bool m_InSysEx;
    std::vector<unsigned char> m_SysExBuffer;
    unsigned char m_RunningStatus;
    int m_Count;    // bytes of the message being assembled
    int m_Expected; // data bytes still expected
    unsigned char m_Message[4];
};
