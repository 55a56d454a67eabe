// The loopback PortMidi backend: a device list guarded by one mutex and a timer thread.
#include "platform/portmidi/TQPortMidiLoopback.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace
{

// One virtual device. The record's heap address doubles as the PortMidiStream handle given out by
// Open, so a record must stay where it is for as long as the device list holds it.
struct Device
{
    // Owns the characters info.name points to, so it must not change once AddDevice has set that
    // pointer.
    std::string name;
    PmDeviceInfo info;
    bool opened = false;
    bool openFails = false;
    int failReads = 0;
    // Id of the device that receives a copy of each written event; -1 is out of range for DeviceAt
    // and so means no link.
    int link = -1;
    std::deque<PmEvent> pending;  // input: waiting to be read
    std::vector<PmEvent> written; // output: written since the last TakeWritten
    std::vector<std::vector<unsigned char>> writtenSysEx;
};

// Two mutexes split the state: mutex guards the devices and the initialisation fields, timerMutex
// the starting and stopping of the timer. They are separate so that a timer callback can still
// read and write devices while LbStop holds timerMutex and waits for the thread to end.
struct State
{
    std::mutex mutex;
    // Held by pointer so that growing the vector leaves stream handles and info pointers valid.
    std::vector<std::unique_ptr<Device>> devices;
    int initialisations = 0;
    bool initializeFails = false;

    // The timer.
    std::mutex timerMutex;
    std::thread timer;
    std::atomic<bool> timerRunning{false};
    std::atomic<bool> timerStop{false};
    std::atomic<uint64_t> ticks{0};
};

State& S()
{
    static State* state = new State; // never destroyed: a timer may outlive static destruction order
    return *state;
}

// Looks an id up by index; null for one out of range. The caller must hold the state mutex, here
// and in StreamDevice, and keep it while using the record.
Device* DeviceAt(int id)
{
    State& s = S();
    if (id < 0 || static_cast<size_t>(id) >= s.devices.size())
        return nullptr;
    return s.devices[static_cast<size_t>(id)].get();
}

// A stream is the device record itself; only open devices are valid streams.
Device* StreamDevice(PortMidiStream* stream)
{
    // The handle is only compared, never dereferenced, so null or an unknown pointer simply finds
    // no device.
    for (auto& d : S().devices)
        if (d.get() == stream && d->opened)
            return d.get();
    return nullptr;
}

int AddDevice(const char* name, bool input)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto d = std::make_unique<Device>();
    d->name = name != nullptr ? name : "";
    d->info.structVersion = 0;
    d->info.interf = "Loopback";
    d->info.name = nullptr;
    d->info.input = input ? 1 : 0;
    d->info.output = input ? 0 : 1;
    d->info.opened = 0;
    s.devices.push_back(std::move(d));
    Device* added = s.devices.back().get();
    // Points into the record's own string, which stays in place until Forget clears the list.
    added->info.name = added->name.c_str();
    return static_cast<int>(s.devices.size()) - 1;
}

PmError LbInitialize()
{
    std::lock_guard<std::mutex> lock(S().mutex);
    if (S().initializeFails)
        return pmHostError;
    ++S().initialisations;
    return pmNoError;
}

PmError LbTerminate()
{
    std::lock_guard<std::mutex> lock(S().mutex);
    // The count stops at zero, so a surplus terminate still answers pmNoError.
    if (S().initialisations > 0)
        --S().initialisations;
    return pmNoError;
}

int LbCountDevices()
{
    std::lock_guard<std::mutex> lock(S().mutex);
    return static_cast<int>(S().devices.size());
}

const PmDeviceInfo* LbGetDeviceInfo(PmDeviceID id)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    Device* d = DeviceAt(id);
    // The caller gets a pointer into the live record: its opened field follows later opens and
    // closes, and it is valid only until the device list is cleared.
    return d != nullptr ? &d->info : nullptr;
}

PmError Open(PortMidiStream** stream, PmDeviceID id, bool input)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    if (stream == nullptr)
        return pmBadPtr;
    *stream = nullptr;
    Device* d = DeviceAt(id);
    // An unknown id, a device already open, a forced failure and the wrong direction all give the
    // same answer, with *stream left null.
    if (d == nullptr || d->opened || d->openFails || (d->info.input != 0) != input)
        return pmInvalidDeviceId;
    d->opened = true;
    d->info.opened = 1;
    *stream = d;
    return pmNoError;
}

PmError LbOpenInput(PortMidiStream** stream, PmDeviceID id, void*, int32_t, PmTimeProcPtr, void*)
{
    return Open(stream, id, true);
}

PmError LbOpenOutput(PortMidiStream** stream, PmDeviceID id, void*, int32_t, PmTimeProcPtr, void*, int32_t)
{
    return Open(stream, id, false);
}

PmError LbClose(PortMidiStream* stream)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    Device* d = StreamDevice(stream);
    if (d == nullptr)
        return pmBadPtr;
    // Only the open state changes: events still pending or not yet taken stay with the device and
    // are there after a reopen.
    d->opened = false;
    d->info.opened = 0;
    return pmNoError;
}

PmError LbPoll(PortMidiStream* stream)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    Device* d = StreamDevice(stream);
    if (d == nullptr || !d->info.input)
        return pmBadPtr;
    // A forced failure counts as data, so a caller that reads only after a positive poll still
    // reaches the failing read when the queue is empty.
    return (d->failReads > 0 || !d->pending.empty()) ? pmGotData : pmNoData;
}

int LbRead(PortMidiStream* stream, PmEvent* buffer, int32_t length)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    Device* d = StreamDevice(stream);
    if (d == nullptr || !d->info.input || buffer == nullptr)
        return pmBadPtr;
    // A forced failure uses up one count and leaves the queue alone: after FailReads(id, 2) with
    // three events waiting, two reads overflow and the third can return all three.
    if (d->failReads > 0)
    {
        --d->failReads;
        return pmBufferOverflow;
    }
    int32_t n = 0;
    // Takes the oldest events first, up to length: with three waiting and a length of 2 it returns
    // 2 and leaves one. An empty queue gives 0.
    while (n < length && !d->pending.empty())
    {
        buffer[n++] = d->pending.front();
        d->pending.pop_front();
    }
    return n;
}

PmError LbWrite(PortMidiStream* stream, PmEvent* buffer, int32_t length)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    Device* d = StreamDevice(stream);
    if (d == nullptr || !d->info.output || buffer == nullptr)
        return pmBadPtr;
    // Resolved at each write, under the same lock as the queues; the linked device need not be
    // open to receive events.
    Device* linked = DeviceAt(d->link);
    for (int32_t i = 0; i < length; ++i)
    {
        d->written.push_back(buffer[i]);
        if (linked != nullptr)
            linked->pending.push_back(buffer[i]);
    }
    return pmNoError;
}

PmError LbWriteSysEx(PortMidiStream* stream, PmTimestamp, unsigned char* message)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    Device* d = StreamDevice(stream);
    if (d == nullptr || !d->info.output || message == nullptr)
        return pmBadPtr;
    // PortMidi reads up to and with the end byte; a message without one would run on, so the
    // backend stops at a bound no real message reaches.
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i < 65536; ++i)
    {
        bytes.push_back(message[i]);
        // Tested after the byte is stored, so F0 01 F7 is kept as three bytes.
        if (message[i] == 0xF7)
            break;
    }
    d->writtenSysEx.push_back(bytes);
    return pmNoError;
}

PtError LbStart(int resolution, PtCallback* callback, void* userData)
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.timerMutex);
    if (s.timerRunning)
        return ptAlreadyStarted;
    // A period of zero would never move the deadline forward, and the loop would spin without
    // sleeping.
    if (resolution < 1)
        resolution = 1;
    // Must be cleared before the thread exists: LbStop leaves it true, and a new thread would
    // otherwise end at once.
    s.timerStop = false;
    s.timerRunning = true;
    try
    {
        s.timer = std::thread(
            [resolution, callback, userData]()
            {
                State& st = S();
                const auto start = std::chrono::steady_clock::now();
                auto next = start;
                while (!st.timerStop.load(std::memory_order_acquire))
                {
                    // Each deadline builds on the previous one, not on the current time, so delays
                    // do not add up. With a period of 10 the deadlines are 10, 20, 30 ms; after a
                    // callback that overruns, the missed ones follow without sleeping until the
                    // loop has caught up.
                    next += std::chrono::milliseconds(resolution);
                    std::this_thread::sleep_until(next);
                    // Checked again so that a stop requested during the sleep does not lead to one
                    // more callback.
                    if (st.timerStop.load(std::memory_order_acquire))
                        break;
                    // Measured time since the start, not ticks times the period, so a late
                    // callback gets a correspondingly later timestamp.
                    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start);
                    if (callback != nullptr)
                        callback(static_cast<PtTimestamp>(elapsed.count()), userData);
                    st.ticks.fetch_add(1, std::memory_order_relaxed);
                }
            });
    }
    catch (...)
    {
        // Thread creation failed: taking the flag back lets a later start try again.
        s.timerRunning = false;
        return ptHostError;
    }
    return ptNoError;
}

// Waits for the thread to end, so no callback runs after it returns. It must not be called from
// the callback, which would be joining its own thread.
PtError LbStop()
{
    State& s = S();
    std::lock_guard<std::mutex> lock(s.timerMutex);
    if (!s.timerRunning)
        return ptAlreadyStopped;
    s.timerStop = true;
    if (s.timer.joinable())
        s.timer.join();
    s.timerRunning = false;
    return ptNoError;
}

int LbStarted()
{
    // Reads the atomic without timerMutex, so it can answer even while LbStop is waiting in join.
    return S().timerRunning ? 1 : 0;
}

const TQPortMidiCalls kLoopback = {
    LbInitialize, LbTerminate, LbCountDevices, LbGetDeviceInfo, LbOpenInput, LbOpenOutput, LbClose,
    LbPoll,       LbRead,      LbWrite,        LbWriteSysEx,    LbStart,     LbStop,       LbStarted,
};

void Forget()
{
    // The timer stops before the state mutex is taken: a callback may be waiting for that mutex,
    // and joining its thread while holding it would deadlock.
    if (S().timerRunning)
        LbStop();
    std::lock_guard<std::mutex> lock(S().mutex);
    // Destroys the records, which ends all stream handles and info pointers; ids start from 0
    // again.
    S().devices.clear();
    S().initialisations = 0;
    S().initializeFails = false;
    S().ticks = 0;
}

} // namespace

const TQPortMidiCalls& TQPortMidiLoopback::Calls()
{
    return kLoopback;
}

void TQPortMidiLoopback::Install()
{
    Forget();
    TQPortMidiUse(&kLoopback);
}

void TQPortMidiLoopback::Uninstall()
{
    Forget();
    TQPortMidiUse(nullptr);
}

int TQPortMidiLoopback::AddInput(const char* name)
{
    return AddDevice(name, true);
}

int TQPortMidiLoopback::AddOutput(const char* name)
{
    return AddDevice(name, false);
}

void TQPortMidiLoopback::SetOpenFails(int device, bool fails)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    // Consulted only in Open, so a stream that is already open keeps working.
    if (Device* d = DeviceAt(device))
        d->openFails = fails;
}

bool TQPortMidiLoopback::IsOpen(int device)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    Device* d = DeviceAt(device);
    return d != nullptr && d->opened;
}

void TQPortMidiLoopback::Write(int input, const PmEvent& event)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    Device* d = DeviceAt(input);
    if (d != nullptr && d->info.input)
        d->pending.push_back(event);
}

void TQPortMidiLoopback::WriteShort(int input, unsigned char status, unsigned char data1, unsigned char data2,
                                    int32_t timestamp)
{
    PmEvent event;
    // The status goes in the low byte: 0x90, 60, 100 become 0x643C90.
    event.message = Pm_Message(status, data1, data2);
    event.timestamp = timestamp;
    // Write takes the mutex itself; locking it here as well would deadlock, since it is not
    // recursive.
    Write(input, event);
}

void TQPortMidiLoopback::WriteBytes(int input, const std::vector<unsigned char>& bytes)
{
    // Held over the whole stream, so no other event can land between the words of one message.
    std::lock_guard<std::mutex> lock(S().mutex);
    Device* d = DeviceAt(input);
    if (d == nullptr || !d->info.input)
        return;
    for (size_t i = 0; i < bytes.size(); i += 4)
    {
        uint32_t word = 0;
        // F0 01 02 03 F7 becomes 0x030201F0 and 0x000000F7. The cast comes before the shift
        // because a high byte moved up by 24 bits would not fit a signed int.
        for (size_t k = 0; k < 4 && i + k < bytes.size(); ++k)
            word |= static_cast<uint32_t>(bytes[i + k]) << (8 * k);
        PmEvent event;
        event.message = static_cast<PmMessage>(word);
        event.timestamp = 0;
        d->pending.push_back(event);
    }
}

size_t TQPortMidiLoopback::Pending(int input)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    Device* d = DeviceAt(input);
    return d != nullptr ? d->pending.size() : 0;
}

void TQPortMidiLoopback::FailReads(int input, int count)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    // Replaces the remaining count rather than adding to it, so 0 cancels failures still due.
    if (Device* d = DeviceAt(input))
        d->failReads = count;
}

std::vector<PmEvent> TQPortMidiLoopback::TakeWritten(int output)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    std::vector<PmEvent> out;
    // The swap hands over the list and empties the device's in one locked step, so no event is
    // lost or returned twice.
    if (Device* d = DeviceAt(output))
        out.swap(d->written);
    return out;
}

std::vector<std::vector<unsigned char>> TQPortMidiLoopback::TakeWrittenSysEx(int output)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    std::vector<std::vector<unsigned char>> out;
    if (Device* d = DeviceAt(output))
        out.swap(d->writtenSysEx);
    return out;
}

void TQPortMidiLoopback::Link(int output, int input)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    // Just the id is stored, unchecked, so the input may be added later. An output has one link,
    // but several outputs may feed the same input.
    if (Device* d = DeviceAt(output))
        d->link = input;
}

bool TQPortMidiLoopback::TimerRunning()
{
    return S().timerRunning;
}

uint64_t TQPortMidiLoopback::TimerTicks()
{
    return S().ticks;
}

int TQPortMidiLoopback::Initialisations()
{
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().initialisations;
}

void TQPortMidiLoopback::SetInitializeFails(bool fails)
{
    std::lock_guard<std::mutex> lock(S().mutex);
    S().initializeFails = fails;
}
