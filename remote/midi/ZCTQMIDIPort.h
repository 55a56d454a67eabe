// ZCTQMIDIPort: one MIDI device that PortMidi reports, opened and closed on request; reference
// counted, and freed (its stream closed) when the last reference goes.
#pragma once

#include <atomic>
#include <string>

#include "foundation/memory/ZCRefManager.h"
#include "platform/portmidi/TQPortMidi.h"

class ZCTQMIDIInPortManager;

class ZCTQMIDIPort : public ZCRefManager
{
public:
    // The name is the device's, "Unknown" for device -1.
    ZCTQMIDIPort(ZCTQMIDIInPortManager* manager, int deviceIndex);
    ~ZCTQMIDIPort() override;

    // Opens (true) or closes the port's stream; 0, or -1 when it cannot be opened (it then stays
    // inactive). The base only answers 0.
    virtual int SetActive(bool active);
    virtual int DoIdle();
    virtual int SendCustomCommand(int command, void* pointer);
    virtual bool IsVirtualPort() const;
    virtual void SetVirtualPort(bool isVirtual);

    bool Active() const { return m_Active.load(std::memory_order_acquire); }
    const std::string& PortName() const { return m_Name; }
    int DeviceIndex() const { return m_DeviceIndex; }

protected:
    // Opens or closes the stream, with the manager's timer stopped around it.
    int ChangeActivity(bool active, bool input);

    ZCTQMIDIInPortManager* m_Manager;
    int m_DeviceIndex;
    PortMidiStream* m_Stream;
    std::string m_Name;
    std::atomic<bool> m_Active;
    bool m_Virtual;
};
