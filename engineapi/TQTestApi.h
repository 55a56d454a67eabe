/* TQTestApi.h: the seams of the engine library's test build (TrelliqCoreTest), for programs that drive
 * the engine from outside it: the virtual audio devices (the loopback device among them) and the
 * loopback MIDI ports. TrelliqCoreTest exports these beside every TQC function; TrelliqCore has none
 * of them. Results are 0 for success and 1 for a failure unless a function says otherwise. */
#ifndef TQ_TEST_API_H
#define TQ_TEST_API_H

#include <stddef.h>

#ifndef __cplusplus
#include <stdbool.h>
#endif

#define TQTEST_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C"
{
#endif

    /* ---- audio devices ---- */
    /* The always-listed loopback device (2 inputs, 2 outputs); 0 once it was removed. */
    TQTEST_EXPORT unsigned TQTestLoopbackDevice(void);
    /* Lists the loopback device again (a new ID) and returns it. */
    TQTEST_EXPORT unsigned TQTestRestoreLoopbackDevice(void);
    /* Removes every virtual device and lists a fresh loopback device; 0. */
    TQTEST_EXPORT int TQTestResetDevices(void);
    /* Adds the devices of a description text (the form of the TQ_VIRTUAL_AUDIO_DEVICES file: one device
     * a line, "key=value" fields separated by ';') and returns the ID of the first; 0 when the text
     * does not parse or describes no device (nothing is added then). */
    TQTEST_EXPORT unsigned TQTestAddDevices(const char* description);
    /* Removes a device as unplugging it would (the engine is told through the device list). */
    TQTEST_EXPORT int TQTestRemoveDevice(unsigned device);
    /* The devices listed now, in listing order: their number; at most capacity IDs are written. */
    TQTEST_EXPORT int TQTestListDevices(unsigned* devices, int capacity);

    /* Clocking: stepped devices run only when Step is called (each of count buffers of frames frames,
     * 0 for the device's buffer size) and return when those buffers are done; 1 when the device is
     * unknown, not stepped or not running. */
    TQTEST_EXPORT int TQTestSetStepped(unsigned device, bool stepped);
    TQTEST_EXPORT int TQTestStep(unsigned device, unsigned count, unsigned frames);
    /* Stalls the device's callbacks (its clock goes on) or releases them. */
    TQTEST_EXPORT int TQTestStallDevice(unsigned device, bool stalled);
    /* Buffers the device has run since its I/O started. */
    TQTEST_EXPORT unsigned long long TQTestBuffersRun(unsigned device);

    /* Samples for the next buffers' inputs, interleaved by the device's input count (silence once they
     * run out). */
    TQTEST_EXPORT int TQTestFeedInput(unsigned device, const float* interleaved, size_t count);
    /* Takes output samples produced so far, interleaved by the output count, oldest first: at most
     * capacity are written and the rest kept for the next call. The number written; -1 for an unknown
     * device. */
    TQTEST_EXPORT long TQTestTakeOutput(unsigned device, float* out, size_t capacity);

    /* Raises a device notification as hardware would (a four-character property such as 'diff',
     * 'over', 'nsrt'), from the device layer's notification thread. */
    TQTEST_EXPORT int TQTestRaiseDeviceNotification(unsigned device, unsigned property, bool isInput);
    /* Returns once every notification raised before the call has been delivered. */
    TQTEST_EXPORT void TQTestFlushDeviceNotifications(void);

    /* ---- MIDI ports ---- */
    /* Puts the loopback MIDI table in place of PortMidi's, with no port; call it before TQCInit and
     * while no port is open. Uninstall puts PortMidi back. */
    TQTEST_EXPORT int TQTestMidiInstall(void);
    TQTEST_EXPORT int TQTestMidiUninstall(void);
    /* Adds a port under the name; its number (the PortMidi device id), -1 without the loopback table. */
    TQTEST_EXPORT int TQTestMidiAddInput(const char* name);
    TQTEST_EXPORT int TQTestMidiAddOutput(const char* name);
    /* Puts MIDI bytes on an input port: complete channel and system messages in order, a System
     * Exclusive message (F0 ... F7) as PortMidi delivers it. 1 for a message cut short or a stray data
     * byte (nothing is put then). */
    TQTEST_EXPORT int TQTestMidiPut(int input, const unsigned char* bytes, size_t count);
    /* Events put on the input and not yet read by the engine. */
    TQTEST_EXPORT int TQTestMidiPending(int input);
    /* Ticks of the MIDI timer thread so far (the engine reads its inputs on each tick). */
    TQTEST_EXPORT unsigned long long TQTestMidiTimerTicks(void);
    /* Takes the bytes written to an output port since the last call, oldest first: at most capacity
     * are written and the rest kept. The number written; -1 without the loopback table. */
    TQTEST_EXPORT long TQTestMidiTake(int output, unsigned char* bytes, size_t capacity);

#ifdef __cplusplus
}
#endif

#endif /* TQ_TEST_API_H */
