// A PortMidi backend without hardware, for tests and benchmarks: virtual input and output devices
// that the caller feeds and reads, outputs that can be linked to inputs, reads that can be made to
// answer pmBufferOverflow, and a PortTime timer that is a real thread calling back every period.
#pragma once

#include "platform/portmidi/TQPortMidi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TQPortMidiLoopback
{
public:
    // The backend's call table.
    static const TQPortMidiCalls& Calls();
    // Forgets every device (the timer must be stopped) and puts the backend's table in use.
    static void Install();
    // Puts libportmidi's table back and forgets every device.
    static void Uninstall();

    // Adds a device; its id is its index in the device list, in order of adding.
    static int AddInput(const char* name);
    static int AddOutput(const char* name);
    // The next opens of the device fail (pmInvalidDeviceId) while set.
    static void SetOpenFails(int device, bool fails);
    static bool IsOpen(int device);

    // Queues an event on an input device (read whether or not the device is open).
    static void Write(int input, const PmEvent& event);
    static void WriteShort(int input, unsigned char status, unsigned char data1, unsigned char data2,
                           int32_t timestamp = 0);
    // Queues a byte stream as PortMidi delivers System Exclusive: four bytes per event, the first
    // in the low byte; the last event is padded with zero bytes.
    static void WriteBytes(int input, const std::vector<unsigned char>& bytes);
    // Events still waiting on an input.
    static size_t Pending(int input);
    // The next count reads on the input answer pmBufferOverflow (before any data it holds).
    static void FailReads(int input, int count);

    // What was written to an output device since the last call; the list is emptied.
    static std::vector<PmEvent> TakeWritten(int output);
    // The System Exclusive messages written to an output device since the last call (each up to and
    // with its 0xF7); the list is emptied.
    static std::vector<std::vector<unsigned char>> TakeWrittenSysEx(int output);
    // Everything written to the output is also queued on the input (-1 unlinks).
    static void Link(int output, int input);

    // Whether the timer thread runs, and how many callbacks it made since Install.
    static bool TimerRunning();
    static uint64_t TimerTicks();
    // How many times the library was initialised and not terminated.
    static int Initialisations();
    // Pm_Initialize answers pmHostError while set (until the next Install).
    static void SetInitializeFails(bool fails);
};
