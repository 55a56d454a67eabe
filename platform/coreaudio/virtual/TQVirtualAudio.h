// Control interface of the audio hardware stand-in's virtual devices: tests (and the description
// file named by TQ_VIRTUAL_AUDIO_DEVICES) add, change and remove devices, feed their inputs and
// read their outputs, clock or step them, and raise the notifications real hardware would.
#pragma once

#include <CoreAudio/AudioHardware.h>

#include <string>
#include <vector>

namespace tq_coreaudio
{

// The most channels a virtual device has on either side: as many as the engine's device record names.
const UInt32 kMaxVirtualChannels = 256;

struct VirtualDeviceSpec
{
    std::string name = "Virtual Device";
    std::string uid;   // made from the device ID when empty
    UInt32 inputs = 2; // channels
    UInt32 outputs = 2;
    std::vector<AudioValueRange> rateRanges{{44100.0, 48000.0}};
    AudioValueRange frameSizeRange{32.0, 4096.0};
    std::vector<double> acceptedRates;  // empty: every rate inside the ranges
    std::vector<UInt32> acceptedSizes;  // empty: every size inside the range
    double rate = 48000.0;              // the nominal rate at start
    UInt32 frameSize = 256;             // the buffer frame size at start
    int rateChangeDelayMs = 0;          // a rate written takes effect this much later; -1: never
    std::vector<AudioDeviceID> related; // 'akin'; the device itself is always related
    UInt32 clockDomain = 0;
    bool relatedReadable = true;
    bool clockDomainReadable = true;
    bool uidReadable = true;
    UInt32 classID = kAudioDeviceClassID;
    bool stepped = false; // true: runs one buffer per Step call, not on a clock
};

// Adds a device (raising 'dev#') and returns its ID.
AudioDeviceID AddVirtualDevice(const VirtualDeviceSpec& spec);
// Removes a device (raising 'dev#'); its I/O thread ends first. False for an unknown ID.
bool RemoveVirtualDevice(AudioDeviceID device);
// The always-listed loopback device: a duplex virtual device (2 in, 2 out, 44100 to 96000 Hz,
// 32 to 4096 frames), until a test removes it. RestoreLoopbackDevice lists it again (new ID).
AudioDeviceID LoopbackDeviceID();
AudioDeviceID RestoreLoopbackDevice();
// Removes every virtual device (a JACK server's stay), lists a fresh loopback device and forgets the
// host-clock offset.
void ResetVirtualDevices();

// Switches between clocking by the device's real-time I/O thread and stepping by the test.
bool SetStepped(AudioDeviceID device, bool stepped);
// Runs buffers on the device's I/O thread (stepped devices with a started unit) and returns when
// they are done: each of `count` buffers has `frames` frames (0: the current buffer frame size).
// False when the device is unknown, not stepped or not running.
bool Step(AudioDeviceID device, unsigned count = 1, UInt32 frames = 0);
// Callbacks stall: the I/O thread keeps its clock but calls nothing until released.
bool StallCallbacks(AudioDeviceID device, bool stalled);
// Inputs the next buffers take, interleaved by the input count; silence once they run out.
bool FeedInput(AudioDeviceID device, const std::vector<float>& interleaved);
// Takes every output sample produced so far, interleaved by the output count.
std::vector<float> TakeOutput(AudioDeviceID device);
// Buffers the device has run since its unit started.
UInt64 BuffersRun(AudioDeviceID device);

// Raises a device notification ('diff', 'over', 'nsrt', ...) from the notification thread.
bool RaiseDeviceProperty(AudioDeviceID device, AudioDevicePropertyID property, bool isInput = false);
// Adds to the host clock (AudioGetCurrentHostTime) from now on.
void AdvanceHostClock(UInt64 nanos);
// Changes a device as a configuration change would (without notifying).
bool SetAcceptedRates(AudioDeviceID device, const std::vector<double>& rates);
bool SetAcceptedSizes(AudioDeviceID device, const std::vector<UInt32>& sizes);
bool SetRateChangeDelay(AudioDeviceID device, int delayMs);
// Reads device descriptions, one device per line: "key=value" fields separated by ';', blank lines
// and lines starting with '#' skipped. Keys: name, uid, inputs, outputs (0 to kMaxVirtualChannels),
// rates (ranges "min-max" separated by ','), frames ("min-max", 1 to 8192), rate, size, clock, stepped (0 or
// 1). False with a message naming the line for anything else; nothing is added then.
bool ParseDeviceDescriptions(const std::string& text, std::vector<VirtualDeviceSpec>* devices,
                             std::string* error);
// The file named by TQ_VIRTUAL_AUDIO_DEVICES, read when the stand-in starts, adds its devices after
// the loopback device (a file that cannot be read or parsed adds none and says so on stderr).
// Devices of the file that share a clock domain other than 0 are related to one another.
constexpr const char* kDeviceDescriptionsVariable = "TQ_VIRTUAL_AUDIO_DEVICES";
// Set (to anything but empty) when the stand-in starts, no JACK server is looked for: a program that
// needs none (a test of the virtual devices, say) keeps clear of libjack and its machine-wide state.
constexpr const char* kNoJackVariable = "TQ_NO_JACK";
// Set when the stand-in starts, they name the loopback device's sample files (see HALLoopbackFiles):
// the input file plays into its inputs over and over, the output file holds its latest output.
constexpr const char* kLoopbackInputVariable = "TQ_LOOPBACK_INPUT";
constexpr const char* kLoopbackOutputVariable = "TQ_LOOPBACK_OUTPUT";
// The most frames a loopback input file holds: 10 s at 48 kHz.
const size_t kMaxLoopbackFrames = 480000;
// Reads a loopback sample file: 32-bit little-endian floats interleaved by the channel count, a
// whole number of frames (at least one, at most kMaxLoopbackFrames), every sample finite and within
// -16 to 16. False with a message for anything else; nothing is kept then.
bool ParseLoopbackSamples(const std::string& bytes, UInt32 channels, std::vector<float>* samples,
                          std::string* error);

// Called on the I/O thread after every buffer any device runs, with the monotonic clock's
// nanoseconds at the start and the end of its I/O procedure (benchmarks time the callbacks with
// it). Null stops the calls.
typedef void (*BufferTimer)(void* context, uint64_t startNanos, uint64_t endNanos);
void SetBufferTimer(BufferTimer timer, void* context);

// Every listed device, in listing order.
std::vector<AudioDeviceID> ListedDevices();
// Waits until the notification thread has delivered everything raised before the call.
void FlushNotifications();

// Looks for a JACK server now, on the calling thread, as the stand-in's probe thread does once a
// second: a server that runs is listed (and one that has gone unlisted) when it returns. Nothing
// under TQ_NO_JACK.
void ProbeServers();
// True while the stand-in holds a client of a JACK server: one that runs, or one that has gone and
// whose client is not closed yet. A program that opens JACK clients of its own waits, after its
// server has gone, until this is false: libjack, opening a client while another one's server is
// gone, closes that one itself, in the middle of its shutdown.
bool HoldsJackClient();
// Sets a variable of the process environment (value nullptr: removes it) once no probe for a JACK
// server runs, and keeps the next one from starting until it is done. libjack reads the environment
// while it looks for a server, and a variable added may free the array such a read walks: a program
// that changes its environment while the stand-in runs changes it here.
void SetEnvironmentVariable(const char* name, const char* value);

} // namespace tq_coreaudio
