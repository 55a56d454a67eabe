// The MIDI port manager: ports, the timer, the thru and the event queue.
#include "remote/midi/ZCTQMIDIInPortManager.h"

#include <new>

#include "foundation/threads/ZUThread.h"
#include "remote/midi/ZCTQAGMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPort.h"
#include "remote/midi/ZCTQMIDIInPortManagerClient.h"
#include "remote/midi/ZCTQMIDIOutPort.h"

using zxZefraV9_7::zxMIDI::ZefraMidiEvent;
namespace zxThread = zxZefraV9_7::zxThread;

// Owns the MIDI ports and moves their input to one client. A PortTime timer walks the input list
// and lets active ports read; what they find goes to the client at once on that thread or into a
// queue that DoIdle empties on its caller's thread, depending on the notification option. The
// queue has a mutex but the input list has none, so the timer must be stopped while that list
// changes. The constructor lists the devices but starts no timer; that takes an active input and a
// call of StartPMTimerIfRequired.
ZCTQMIDIInPortManager::ZCTQMIDIInPortManager(ZCTQMIDIInPortManagerClient* client, int notificationOption,
                                             bool, unsigned queueLimit)
    : m_VirtualPort(nullptr), m_Client(client), m_QueueLimit(queueLimit),
      m_NotificationOption(notificationOption), m_Initialized(false), m_TimerStarted(false),
      m_StopRequested(false), m_StopAcknowledged(false), m_ShuttingDown(false)
{
    // An exception here skips the destructor, so Pm_Terminate isn't called for a library that
    // failed to start.
    if (TQPortMidi().Pm_Initialize() != pmNoError)
        throw -1;
    m_Initialized = true;
    UpdatePortList();
}

ZCTQMIDIInPortManager::~ZCTQMIDIInPortManager()
{
    // Set first so that StartPMTimerIfRequired can't start the timer again. The timer thread uses
    // the queue and the ports, so it must be stopped before either is freed, and PortMidi is
    // closed only after the ports are released.
    m_ShuttingDown = true;
    StopPMTimer();
    {
        std::lock_guard<std::recursive_mutex> lock(m_QueueMutex);
        for (Record* record : m_Queue)
        {
            delete record->sysEx;
            delete record;
        }
        m_Queue.clear();
    }
    m_VirtualPort = nullptr;
    while (!m_InPorts.empty())
    {
        ZCTQMIDIInPort* port = m_InPorts.back();
        m_InPorts.pop_back();
        port->Release();
    }
    while (!m_OutPorts.empty())
    {
        ZCTQMIDIOutPort* port = m_OutPorts.back();
        m_OutPorts.pop_back();
        port->Release();
    }
    if (m_Initialized)
        TQPortMidi().Pm_Terminate();
}

// Appends without clearing, so it expects empty lists: a second run would enter each device twice.
int ZCTQMIDIInPortManager::UpdatePortList()
{
    const TQPortMidiCalls& pm = TQPortMidi();
    const int count = pm.Pm_CountDevices();
    for (int i = 0; i < count; ++i)
    {
        const PmDeviceInfo* info = pm.Pm_GetDeviceInfo(i);
        if (info != nullptr && info->input)
            m_InPorts.push_back(new ZCTQMIDIInPort(this, i));
        else
            m_OutPorts.push_back(new ZCTQMIDIOutPort(this, i));
    }
    return count;
}

ZCTQMIDIInPort* ZCTQMIDIInPortManager::FindInPortByName(const std::string& name) const
{
    for (ZCTQMIDIInPort* port : m_InPorts)
        if (port->PortName() == name)
            return port;
    return nullptr;
}

ZCTQMIDIOutPort* ZCTQMIDIInPortManager::FindOutPortByName(const std::string& name) const
{
    for (ZCTQMIDIOutPort* port : m_OutPorts)
        if (port->PortName() == name)
            return port;
    return nullptr;
}

void ZCTQMIDIInPortManager::SendEventToActiveOutPorts(PmEvent event)
{
    for (ZCTQMIDIOutPort* port : m_OutPorts)
        if (port->Active())
            port->SendMIDIEvent(event);
}

ZCTQAGMIDIInPort* ZCTQMIDIInPortManager::FindVirtualPort(const std::string& name) const
{
    // The cast relies on the virtual flag being set for ZCTQAGMIDIInPort objects alone, as
    // CreateVirtualPort does.
    for (ZCTQMIDIInPort* port : m_InPorts)
        if (port->IsVirtualPort() && port->PortName() == name)
            return static_cast<ZCTQAGMIDIInPort*>(port);
    return nullptr;
}

ZCTQAGMIDIInPort* ZCTQMIDIInPortManager::CreateVirtualPort(const std::string& name)
{
    if (ZCTQAGMIDIInPort* existing = FindVirtualPort(name))
        return existing;
    ZCTQAGMIDIInPort* port = new (std::nothrow) ZCTQAGMIDIInPort(this, -1);
    if (port == nullptr)
        return nullptr;
    port->SetPortName(name);
    port->SetVirtualPort(true);
    // The timer thread walks the input list: it is stopped while the list grows.
    StopPMTimer();
    m_InPorts.push_back(port);
    StartPMTimerIfRequired();
    m_VirtualPort = port;
    return port;
}

void ZCTQMIDIInPortManager::DestroyVirtualPort(const std::string& name)
{
    ZCTQAGMIDIInPort* port = FindVirtualPort(name);
    if (port == nullptr)
        return;
    StopPMTimer();
    for (auto it = m_InPorts.begin(); it != m_InPorts.end(); ++it)
        if (*it == port)
        {
            m_InPorts.erase(it);
            break;
        }
    StartPMTimerIfRequired();
    {
        // Queued events would name a freed port.
        std::lock_guard<std::recursive_mutex> lock(m_QueueMutex);
        for (auto it = m_Queue.begin(); it != m_Queue.end();)
            if ((*it)->port == port)
            {
                delete (*it)->sysEx;
                delete *it;
                it = m_Queue.erase(it);
            }
            else
                ++it;
    }
    if (m_VirtualPort == port)
        m_VirtualPort = nullptr;
    // Comes last, once the list, the queue and m_VirtualPort no longer point to the port.
    port->Release();
}

bool ZCTQMIDIInPortManager::IsAGPortActive(const std::string& name) const
{
    const ZCTQAGMIDIInPort* port = FindVirtualPort(name);
    return port != nullptr && port->Active();
}

void ZCTQMIDIInPortManager::ProcessAGMIDIEvent(const std::string& name, const unsigned char* bytes,
                                               int length)
{
    if (IsAGPortActive(name))
        FindVirtualPort(name)->ProcessMIDIData(bytes, length);
}

void ZCTQMIDIInPortManager::SendSysExDataToActiveOutPorts(const std::vector<unsigned char>& bytes)
{
    for (ZCTQMIDIOutPort* port : m_OutPorts)
        if (port->Active())
            port->SendSysExData(bytes);
}

void ZCTQMIDIInPortManager::Enqueue(Record* record)
{
    std::lock_guard<std::recursive_mutex> lock(m_QueueMutex);
    m_Queue.push_back(record);
    // The newest input wins: with a limit of 3, a fourth record pushes out the first, along with
    // its System Exclusive event. A limit of 0 lets the queue grow freely.
    while (m_QueueLimit != 0 && m_Queue.size() > m_QueueLimit)
    {
        Record* oldest = m_Queue.front();
        m_Queue.pop_front();
        delete oldest->sysEx;
        delete oldest;
    }
}

void ZCTQMIDIInPortManager::SendMIDIEventToClient(ZCTQMIDIInPort* port, const ZefraMidiEvent& event)
{
    // In this mode the client is called on whichever thread delivers the event, the timer's for
    // devices, and the queue is not touched.
    if (m_NotificationOption == eNotifyOnTimerThread)
    {
        if (m_Client != nullptr)
            m_Client->MIDIDataReceivedNotification(port, event);
        return;
    }
    Record* record = new (std::nothrow) Record{port, event, nullptr};
    if (record != nullptr)
        Enqueue(record);
}

// Takes ownership of the event on every path: it is deleted right after a direct call, later
// together with its queue record, or here if no record could be made. A client must copy what it
// wants to keep.
void ZCTQMIDIInPortManager::SendSysExMIDIEventToClient(ZCTQMIDIInPort* port, ZefraMidiEvent* event)
{
    if (m_NotificationOption == eNotifyOnTimerThread)
    {
        if (m_Client != nullptr)
            m_Client->SysExMIDIDataReceivedNotification(port, event);
        delete event;
        return;
    }
    Record* record = new (std::nothrow) Record{port, ZefraMidiEvent(), event};
    if (record != nullptr)
        Enqueue(record);
    else
        delete event;
}

// Skips the queue in both modes, so an overflow found while reading reaches the client on the
// timer thread.
void ZCTQMIDIInPortManager::SendNotificationToClient(int reason, void* pointer)
{
    if (m_Client != nullptr)
        m_Client->MIDIPortManagerNotification(reason, pointer);
}

size_t ZCTQMIDIInPortManager::QueuedCount()
{
    std::lock_guard<std::recursive_mutex> lock(m_QueueMutex);
    return m_Queue.size();
}

int ZCTQMIDIInPortManager::DoIdle(unsigned ms)
{
    const bool bounded = ms != 0;
    // Counted in microseconds: an ms of 5 sets the deadline 5000 ahead. The test comes after a
    // delivery, so a bounded call handles at least one waiting record; an ms of 0 runs until the
    // queue is empty.
    const uint32_t deadline = zxThread::now() + ms * 1000u;
    for (;;)
    {
        Record* record = nullptr;
        {
            // Held only while the record is taken, so the timer thread can enqueue while the
            // client works, and a full queue can no longer delete this record.
            std::lock_guard<std::recursive_mutex> lock(m_QueueMutex);
            if (m_Queue.empty())
                break;
            record = m_Queue.front();
            m_Queue.pop_front();
        }
        if (m_Client != nullptr)
        {
            if (record->sysEx != nullptr &&
                record->sysEx->m_eventType == zxZefraV9_7::zxMIDI::eMidiSystemExclusive)
                m_Client->SysExMIDIDataReceivedNotification(record->port, record->sysEx);
            else
                m_Client->MIDIDataReceivedNotification(record->port, record->event);
        }
        delete record->sysEx;
        delete record;
        if (bounded && zxThread::ElapsedMicroseconds(deadline, zxThread::now()) >= 0)
            break;
    }
    int result = 0;
    // Every port gets its turn even after a non-zero result; the last such result is returned, so
    // an output's replaces an input's.
    for (ZCTQMIDIInPort* port : m_InPorts)
        if (int r = port->DoIdle())
            result = r;
    for (ZCTQMIDIOutPort* port : m_OutPorts)
        if (int r = port->DoIdle())
            result = r;
    return result;
}

bool ZCTQMIDIInPortManager::TimerRunning() const
{
    return m_TimerStarted;
}

int ZCTQMIDIInPortManager::StartPMTimerIfRequired()
{
    if (TimerRunning() || m_ShuttingDown)
        return 0;
    bool anyActive = false;
    for (ZCTQMIDIInPort* port : m_InPorts)
        anyActive = anyActive || port->Active();
    if (!anyActive)
        return 0;
    // Cleared before Pt_Start because the first tick may read them at once; a stale stop request
    // would end each tick before any port was read.
    m_StopRequested = false;
    m_StopAcknowledged = false;
    if (TQPortMidi().Pt_Start(1, &ZCTQMIDIInPortManager::TimerCallback, this) != ptNoError)
        return -1;
    m_TimerStarted = true;
    return 0;
}

int ZCTQMIDIInPortManager::StopPMTimer()
{
    if (!TimerRunning())
        return 0;
    // The request makes the callback leave before its next port; ticks between the acknowledgement
    // and Pt_Stop see it too and touch no port. Don't call this on the timer thread, for example
    // from a client callback in direct mode: it would wait for its own acknowledgement.
    m_StopRequested = true;
    // The callback acknowledges on its next tick; PortTime's thread may also have ended already.
    while (!m_StopAcknowledged.load(std::memory_order_acquire) && TQPortMidi().Pt_Started())
        zxThread::sleep_milliseconds(10);
    m_TimerStarted = false;
    return TQPortMidi().Pt_Stop() == ptNoError ? 0 : -1;
}

void ZCTQMIDIInPortManager::TimerCallback(PtTimestamp, void* manager)
{
    static_cast<ZCTQMIDIInPortManager*>(manager)->OnTimer();
}

void ZCTQMIDIInPortManager::OnTimer()
{
    for (ZCTQMIDIInPort* port : m_InPorts)
    {
        // Tested before each port, so a stop doesn't have to wait for the rest of the list.
        if (m_StopRequested.load(std::memory_order_acquire))
        {
            m_StopAcknowledged.store(true, std::memory_order_release);
            return;
        }
        if (port->Active())
            port->ProcessMIDIData();
    }
    // Answers a stop that comes during the last port, and is the only answer when the list is
    // empty.
    if (m_StopRequested.load(std::memory_order_acquire))
        m_StopAcknowledged.store(true, std::memory_order_release);
}
