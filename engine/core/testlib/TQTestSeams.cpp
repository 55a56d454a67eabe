// The TQTest functions of TrelliqCoreTest: C entry points over the audio stand-in's virtual devices and
// the loopback MIDI backend, the same copies the engine objects of this library use.
#include "engineapi/TQTestApi.h"

#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "platform/portmidi/TQPortMidiLoopback.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace
{

// The mutex is built on first use, so it is ready whatever order static objects are initialised
// in. It guards both maps below: their accessors return plain references, so callers lock it
// before touching an entry.
std::mutex& KeptMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Output samples and MIDI bytes taken from the stand-ins and not yet handed to the caller.
std::map<unsigned, std::deque<float>>& KeptSamples()
{
    // Keyed by device id; an entry appears on the first take and holds what did not fit the
    // caller's buffer.
    static std::map<unsigned, std::deque<float>> kept;
    return kept;
}

std::map<int, std::deque<unsigned char>>& KeptBytes()
{
    // Keyed by output number, oldest byte first.
    static std::map<int, std::deque<unsigned char>> kept;
    return kept;
}

// Raised by install and lowered by uninstall. The other MIDI functions test it first and answer a
// failure or zero without calling the loopback. It is atomic because they read it without the
// mutex.
std::atomic<bool> g_MidiInstalled{false};

// The C entry points answer 0 for success, so the sense of the bool is turned round.
int Result(bool ok)
{
    return ok ? 0 : 1;
}

// Lets a take tell an unknown device (-1) from a listed one that has nothing to give (0).
bool Known(unsigned device)
{
    const std::vector<AudioDeviceID> listed = tq_coreaudio::ListedDevices();
    return std::find(listed.begin(), listed.end(), AudioDeviceID(device)) != listed.end();
}

// Bytes of a channel or system message that starts with the status byte; 0 for no status byte and
// for System Exclusive (its length is its end byte's place).
size_t MessageLength(unsigned char status)
{
    // A data byte yields 0, so running status is not understood: each message must carry its own
    // status byte.
    if (status < 0x80 || status == 0xF0)
        return 0;
    // Program change and channel pressure have one data byte, the other channel messages two: 0xC5
    // masks to 0xC0 and gives 2, 0x93 gives 3.
    if (status < 0xF0)
        return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
    switch (status)
    {
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    default:
        return 1; // tune request, end of exclusive and the real-time bytes
    }
}

// The bytes of one event read from an output, as PortMidi packs them (first byte lowest).
void AppendEvent(const PmEvent& event, bool& inSysEx, std::deque<unsigned char>& out)
{
    const unsigned message = unsigned(event.message);
    const unsigned char status = message & 0xFF;
    // The low byte counts as a status only outside a System Exclusive stream; inside one it is the
    // next byte of the stream.
    if (!inSysEx && status != 0xF0)
    {
        // At least one byte is kept even when the length is unknown. A message of 0x00403C90 comes
        // out as 90 3C 40.
        const size_t length = std::max<size_t>(MessageLength(status), 1);
        for (size_t i = 0; i < length; ++i)
            out.push_back(static_cast<unsigned char>((message >> (8 * i)) & 0xFF));
        return;
    }
    // A System Exclusive stream: four bytes an event until its end byte.
    inSysEx = true;
    // F0 01 02 03 followed by 04 F7 00 00 yields six bytes: the loop stops at F7, so the padding
    // is dropped and the next event is read as a new message.
    for (int i = 0; i < 4; ++i)
    {
        const unsigned char byte = (message >> (8 * i)) & 0xFF;
        out.push_back(byte);
        if (byte == 0xF7)
        {
            inSysEx = false;
            break;
        }
    }
}

} // namespace

extern "C"
{

    unsigned TQTestLoopbackDevice(void)
    {
        return tq_coreaudio::LoopbackDeviceID();
    }

    unsigned TQTestRestoreLoopbackDevice(void)
    {
        return tq_coreaudio::RestoreLoopbackDevice();
    }

    int TQTestResetDevices(void)
    {
        tq_coreaudio::ResetVirtualDevices();
        // Taken after the device call, so the mutex is not held while the devices are reset.
        std::lock_guard<std::mutex> lock(KeptMutex());
        KeptSamples().clear();
        return 0;
    }

    unsigned TQTestAddDevices(const char* description)
    {
        if (description == nullptr)
            return 0;
        std::vector<tq_coreaudio::VirtualDeviceSpec> specs;
        std::string error;
        // The whole description is parsed before a device is added, so one that does not parse
        // adds nothing and answers 0.
        if (!tq_coreaudio::ParseDeviceDescriptions(description, &specs, &error) || specs.empty())
            return 0;
        unsigned first = 0;
        for (const tq_coreaudio::VirtualDeviceSpec& spec : specs)
        {
            const AudioDeviceID id = tq_coreaudio::AddVirtualDevice(spec);
            // Keeps the first non-zero id; an add that answers 0 is passed over.
            if (first == 0)
                first = id;
        }
        return first;
    }

    int TQTestRemoveDevice(unsigned device)
    {
        const bool removed = tq_coreaudio::RemoveVirtualDevice(device);
        std::lock_guard<std::mutex> lock(KeptMutex());
        // Kept samples go even when the removal fails; only the answer tells the two cases apart.
        KeptSamples().erase(device);
        return Result(removed);
    }

    // Answers the full number of devices, not the number written. With three devices and a
    // capacity of 2, two ids are written and 3 is returned; a null array just asks for the count.
    int TQTestListDevices(unsigned* devices, int capacity)
    {
        const std::vector<AudioDeviceID> listed = tq_coreaudio::ListedDevices();
        for (int i = 0; devices != nullptr && i < capacity && size_t(i) < listed.size(); ++i)
            devices[i] = listed[size_t(i)];
        return int(listed.size());
    }

    int TQTestSetStepped(unsigned device, bool stepped)
    {
        return Result(tq_coreaudio::SetStepped(device, stepped));
    }

    int TQTestStep(unsigned device, unsigned count, unsigned frames)
    {
        return Result(tq_coreaudio::Step(device, count, frames));
    }

    int TQTestStallDevice(unsigned device, bool stalled)
    {
        return Result(tq_coreaudio::StallCallbacks(device, stalled));
    }

    unsigned long long TQTestBuffersRun(unsigned device)
    {
        return tq_coreaudio::BuffersRun(device);
    }

    int TQTestFeedInput(unsigned device, const float* interleaved, size_t count)
    {
        // Null is accepted with a count of 0, which feeds an empty block.
        if (interleaved == nullptr && count != 0)
            return 1;
        return Result(tq_coreaudio::FeedInput(device, std::vector<float>(interleaved, interleaved + count)));
    }

    // Moves the device's new output behind what was kept, then hands out up to capacity samples
    // from the front. With 512 samples waiting and room for 200, it returns 200 and the next call
    // starts at the 201st.
    long TQTestTakeOutput(unsigned device, float* out, size_t capacity)
    {
        if (!Known(device))
            return -1;
        const std::vector<float> taken = tq_coreaudio::TakeOutput(device);
        std::lock_guard<std::mutex> lock(KeptMutex());
        std::deque<float>& kept = KeptSamples()[device];
        kept.insert(kept.end(), taken.begin(), taken.end());
        // A null buffer gives n = 0: nothing is copied or lost, and the output stays kept for a
        // later call.
        const size_t n = out != nullptr ? std::min(capacity, kept.size()) : 0;
        std::copy(kept.begin(), kept.begin() + long(n), out);
        kept.erase(kept.begin(), kept.begin() + long(n));
        return long(n);
    }

    int TQTestRaiseDeviceNotification(unsigned device, unsigned property, bool isInput)
    {
        return Result(tq_coreaudio::RaiseDeviceProperty(device, property, isInput));
    }

    void TQTestFlushDeviceNotifications(void)
    {
        tq_coreaudio::FlushNotifications();
    }

    int TQTestMidiInstall(void)
    {
        TQPortMidiLoopback::Install();
        g_MidiInstalled = true;
        std::lock_guard<std::mutex> lock(KeptMutex());
        // Bytes kept from an earlier installation must not show up in the first take of this one.
        KeptBytes().clear();
        return 0;
    }

    int TQTestMidiUninstall(void)
    {
        TQPortMidiLoopback::Uninstall();
        g_MidiInstalled = false;
        std::lock_guard<std::mutex> lock(KeptMutex());
        KeptBytes().clear();
        return 0;
    }

    int TQTestMidiAddInput(const char* name)
    {
        // -1 stands for a null name or a backend that is not installed.
        return g_MidiInstalled && name != nullptr ? TQPortMidiLoopback::AddInput(name) : -1;
    }

    int TQTestMidiAddOutput(const char* name)
    {
        return g_MidiInstalled && name != nullptr ? TQPortMidiLoopback::AddOutput(name) : -1;
    }

    // Works in two passes: the first cuts the bytes into messages and checks them, the second
    // writes them. 90 3C 40 F0 01 F7 becomes a short piece at 0 of length 3 and an exclusive piece
    // at 3 of length 3.
    int TQTestMidiPut(int input, const unsigned char* bytes, size_t count)
    {
        if (!g_MidiInstalled || (bytes == nullptr && count != 0))
            return 1;
        // Checked whole first: a message cut short puts nothing.
        struct Piece
        {
            // Place and size within the caller's bytes, which are not copied until they are
            // written.
            size_t at, length;
            bool sysEx;
        };
        std::vector<Piece> pieces;
        for (size_t at = 0; at < count;)
        {
            if (bytes[at] == 0xF0)
            {
                size_t end = at + 1;
                while (end < count && bytes[end] != 0xF7)
                    ++end;
                // No end byte before the data runs out: the call fails with nothing written.
                if (end == count)
                    return 1;
                pieces.push_back({at, end + 1 - at, true});
                at = end + 1;
                continue;
            }
            const size_t length = MessageLength(bytes[at]);
            // Refuses a data byte where a status byte must stand, and a message that runs past the
            // end.
            if (length == 0 || at + length > count)
                return 1;
            // A status byte in a data place means the message was cut short by the next one.
            for (size_t i = 1; i < length; ++i)
                if (bytes[at + i] >= 0x80)
                    return 1;
            pieces.push_back({at, length, false});
            at += length;
        }
        for (const Piece& piece : pieces)
        {
            if (piece.sysEx)
                TQPortMidiLoopback::WriteBytes(
                    input, std::vector<unsigned char>(bytes + piece.at, bytes + piece.at + piece.length));
            else
                TQPortMidiLoopback::WriteShort(input, bytes[piece.at],
                                               piece.length > 1 ? bytes[piece.at + 1] : 0,
                                               piece.length > 2 ? bytes[piece.at + 2] : 0);
        }
        return 0;
    }

    int TQTestMidiPending(int input)
    {
        return g_MidiInstalled ? int(TQPortMidiLoopback::Pending(input)) : 0;
    }

    unsigned long long TQTestMidiTimerTicks(void)
    {
        return g_MidiInstalled ? TQPortMidiLoopback::TimerTicks() : 0;
    }

    long TQTestMidiTake(int output, unsigned char* bytes, size_t capacity)
    {
        if (!g_MidiInstalled)
            return -1;
        const std::vector<PmEvent> events = TQPortMidiLoopback::TakeWritten(output);
        std::lock_guard<std::mutex> lock(KeptMutex());
        // One flag for each output, kept between calls, so a System Exclusive message whose events
        // are split over two takes is carried on correctly. The mutex taken above guards it too.
        static std::map<int, bool> inSysEx;
        std::deque<unsigned char>& kept = KeptBytes()[output];
        for (const PmEvent& event : events)
            AppendEvent(event, inSysEx[output], kept);
        // As with audio output, bytes beyond the capacity stay for the next call, and a null
        // buffer takes none.
        const size_t n = bytes != nullptr ? std::min(capacity, kept.size()) : 0;
        std::copy(kept.begin(), kept.begin() + long(n), bytes);
        kept.erase(kept.begin(), kept.begin() + long(n));
        return long(n);
    }
}
