// ZCTQMIDIInPortManager: a port object for every MIDI device PortMidi reports; reads the open inputs
// on PortMidi's 1 ms timer thread, echoes every input event to the open outputs and hands the events
// to its client, at once on the timer thread or through a bounded queue emptied by DoIdle.
#pragma once

#include <stdint.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/memory/ZCRefManager.h"
#include "foundation/midi/ZefraMidiEvent.h"
#include "platform/portmidi/TQPortMidi.h"

class ZCTQAGMIDIInPort;
class ZCTQMIDIInPort;
class ZCTQMIDIOutPort;
class ZCTQMIDIInPortManagerClient;

class ZCTQMIDIInPortManager : public ZCRefManager
{
public:
    enum NotificationOption
    {
        eNotifyOnTimerThread = 0,
        eNotifyQueued = 1
    };

    // Initialises PortMidi (throws -1 when it cannot) and makes the ports. A queue limit of 0 keeps
    // every event.
    ZCTQMIDIInPortManager(ZCTQMIDIInPortManagerClient* client, int notificationOption, bool virtualPorts,
                          unsigned queueLimit);
    ~ZCTQMIDIInPortManager() override;

    // Main thread: delivers queued events for at most ms milliseconds (0: all of them; at least one
    // when any waits), then runs every port's DoIdle; the last non-zero result of those, else 0.
    virtual int DoIdle(unsigned ms);
    // Makes a port for every device; the device count. Called once, at construction.
    virtual int UpdatePortList();

    const std::vector<ZCTQMIDIInPort*>& InPorts() const { return m_InPorts; }
    const std::vector<ZCTQMIDIOutPort*>& OutPorts() const { return m_OutPorts; }
    // The first port whose name is exactly the name, or null.
    ZCTQMIDIInPort* FindInPortByName(const std::string& name) const;
    ZCTQMIDIOutPort* FindOutPortByName(const std::string& name) const;

    // Timer thread: the thru of one input event to every open output.
    void SendEventToActiveOutPorts(PmEvent event);
    // Timer thread: hands an event to the client, or queues it (the oldest go beyond the limit).
    // The System Exclusive event is the manager's from here on.
    void SendMIDIEventToClient(ZCTQMIDIInPort* port, const zxZefraV9_7::zxMIDI::ZefraMidiEvent& event);
    void SendSysExMIDIEventToClient(ZCTQMIDIInPort* port, zxZefraV9_7::zxMIDI::ZefraMidiEvent* event);
    void SendNotificationToClient(int reason, void* pointer);

    // Virtual ports (the mapping editor's pipe-fed port; the engine makes none). CreateVirtualPort
    // makes a pipe-fed input port of that name unless a virtual port has it already (a device of
    // the same name is not one) and keeps it as the manager's virtual port; the port, or null when
    // it cannot be made.
    ZCTQAGMIDIInPort* CreateVirtualPort(const std::string& name);
    // Removes the virtual port of that name from the inputs and frees it, with its queued events.
    void DestroyVirtualPort(const std::string& name);
    // The virtual port made last, or null.
    ZCTQAGMIDIInPort* VirtualPort() const { return m_VirtualPort; }
    // Whether the virtual port of that name is active; false when there is none.
    bool IsAGPortActive(const std::string& name) const;
    // Hands the bytes to that virtual port's stream parser when it is active.
    void ProcessAGMIDIEvent(const std::string& name, const unsigned char* bytes, int length);
    // Writes one System Exclusive message (ending with 0xF7) to every open output.
    void SendSysExDataToActiveOutPorts(const std::vector<unsigned char>& bytes);

    // The timer runs while an input port is active: started here when one is (0, or -1 when PortTime
    // refuses), stopped after the running callback has let go (0, or -1).
    int StartPMTimerIfRequired();
    int StopPMTimer();
    bool StopRequested() const { return m_StopRequested.load(std::memory_order_acquire); }
    // Events waiting in the queue.
    size_t QueuedCount();

private:
    struct Record
    {
        ZCTQMIDIInPort* port;
        zxZefraV9_7::zxMIDI::ZefraMidiEvent event;
        zxZefraV9_7::zxMIDI::ZefraMidiEvent* sysEx;
    };

    static void TimerCallback(PtTimestamp timestamp, void* manager);
    void OnTimer();
    void Enqueue(Record* record);
    bool TimerRunning() const;
    ZCTQAGMIDIInPort* FindVirtualPort(const std::string& name) const;

    ZCTQAGMIDIInPort* m_VirtualPort; // in the input list, which holds its reference
    ZCTQMIDIInPortManagerClient* m_Client;
    std::vector<ZCTQMIDIInPort*> m_InPorts;
    std::vector<ZCTQMIDIOutPort*> m_OutPorts;
    std::deque<Record*> m_Queue;
    std::recursive_mutex m_QueueMutex; // the timer thread appends, the main thread takes
    unsigned m_QueueLimit;
    int m_NotificationOption;
    bool m_Initialized;
    bool m_TimerStarted;
    std::atomic<bool> m_StopRequested;
    std::atomic<bool> m_StopAcknowledged;
    std::atomic<bool> m_ShuttingDown;
};
