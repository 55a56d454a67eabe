// The show benchmarks' stage and its measures: a JACK dummy server with a monitor client that counts
// its xruns and reads its DSP load, the engine started on the server's device, plain JACK clients'
// stereo ports, callback times kept without allocating, turns taken in rounds (so the machine's
// noise meets every client alike), and the figures of a row: percentiles, xruns and late callbacks
// a minute, the host's stolen share.
#pragma once

#include "bench/engine/TQBenchShellEngine.h"
#include "engineapi/TQCApi.h"
#include "platform/coreaudio/HALDevice.h"
#include "platform/coreaudio/JackBridge.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "tests/support/TQJackServer.h"

#include <CoreAudio/AudioHardware.h>

#include <dlfcn.h>
#include <jack/jack.h>
#include <pthread.h>
#include <sched.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tq_bench
{

typedef std::chrono::steady_clock Clock;

// The engine takes the standard streams over for its log: messages go to a copy made first.
inline FILE* Errors()
{
    static FILE* errors = fdopen(dup(2), "w");
    return errors != nullptr ? errors : stderr;
}

// The engine's dropouts (reason 48, one an idle pass at most) and the device's overloads as the
// audio stand-in raises them (one an xrun of the server's).
inline std::atomic<long> gDropouts{0};
inline std::atomic<long> gOverloads{0};

inline unsigned Notify(void*, void*, int reason, void*)
{
    if (reason == 48)
        ++gDropouts;
    return 0;
}

inline OSStatus CountOverload(AudioDeviceID, UInt32, Boolean, AudioDevicePropertyID property, void*)
{
    if (property == kAudioDeviceProcessorOverload)
        ++gOverloads;
    return noErr;
}

inline double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * p))];
}

inline double Mean(const std::vector<double>& values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0.0 : sum / double(values.size());
}

// The plain clients' threads run as the engine's do: the process thread at the audio stand-in's I/O
// priority, the helper at its workers' (real time when the machine grants it, else as they are).
inline void RunAtPriority(int permille)
{
    struct sched_param param;
    param.sched_priority = std::max(1, (sched_get_priority_max(SCHED_FIFO) * permille + 500) / 1000);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

inline void RunAtIOPriority(void*)
{
    tq_coreaudio::HALDevice::RunAtIOPriority();
}

// Callback times (µs), kept in storage reserved beforehand, while recording.
struct CallbackTimes
{
    std::vector<double> micros;
    std::atomic<bool> recording{false};
    std::atomic<size_t> count{0};

    void Reserve(size_t n) { micros.assign(n, 0.0); }
    void Add(double us)
    {
        if (!recording.load(std::memory_order_acquire))
            return;
        const size_t k = count.load(std::memory_order_relaxed);
        if (k < micros.size())
        {
            micros[k] = us;
            count.store(k + 1, std::memory_order_release);
        }
    }
    std::vector<double> Taken() const
    {
        return std::vector<double>(micros.begin(), micros.begin() + long(count.load()));
    }
};

// What one phase measured.
struct Row
{
    std::string name;
    std::vector<double> callbacks; // µs
    long xruns = 0;
    long overloads = 0; // raised by the audio stand-in on the engine's device
    long dropouts = 0;  // the engine's dropout notifications
    double minutes = 0.0;
    long expectedCycles = 0;     // the server's cycles in the row's windows
    std::vector<double> loads;   // JACK's DSP load every 100 ms
    std::vector<double> figures; // the engine's CPU figure every 100 ms
    std::vector<double> recalls; // ms
    // The CPUs' time in the row's windows and the host's share of it (clock ticks of /proc/stat).
    unsigned long long cpuTicks = 0, stolenTicks = 0;
};

// The time of the CPUs this process may run on, and what the host stole of it, from /proc/stat.
struct CPUTime
{
    unsigned long long total = 0, stolen = 0;
};

inline CPUTime ReadCPUTime()
{
    CPUTime time;
    cpu_set_t mine;
    CPU_ZERO(&mine);
    if (sched_getaffinity(0, sizeof mine, &mine) != 0)
        return time;
    FILE* f = fopen("/proc/stat", "r");
    if (f == nullptr)
        return time;
    char line[512];
    while (fgets(line, sizeof line, f) != nullptr)
    {
        int cpu = -1;
        unsigned long long v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        if (sscanf(line, "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &v[0], &v[1], &v[2], &v[3],
                   &v[4], &v[5], &v[6], &v[7]) != 9 ||
            cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &mine))
            continue;
        for (unsigned long long ticks : v)
            time.total += ticks;
        time.stolen += v[7];
    }
    fclose(f);
    return time;
}

// Counts the server's xruns and reads its DSP load.
struct Monitor
{
    jack_client_t* client = nullptr;
    std::atomic<long> xruns{0};
    // The server dropped the monitor (under heavy load it may): its load is not read from then on,
    // since libjack's shared memory it reads is gone.
    std::atomic<bool> dropped{false};
    double cyclesPerSecond = 0.0;

    bool Open()
    {
        client = tq_coreaudio::JackBridge::Get().OpenClient("tqmonitor");
        if (client == nullptr)
            return false;
        cyclesPerSecond =
            double(jack_get_sample_rate(client)) / double(std::max(1u, jack_get_buffer_size(client)));
        jack_on_shutdown(
            client, [](void* arg) { static_cast<Monitor*>(arg)->dropped.store(true); }, this);
        jack_set_xrun_callback(
            client,
            [](void* arg)
            {
                static_cast<Monitor*>(arg)->xruns.fetch_add(1);
                return 0;
            },
            this);
        return jack_activate(client) == 0;
    }
    void Close()
    {
        if (client != nullptr)
            tq_coreaudio::JackBridge::Get().CloseClient(client);
        client = nullptr;
    }
};

// One turn of `seconds` of a client, added to its row: callback times, the DSP load (and the
// engine's figure) every 100 ms, a recall every 500 ms when asked, and idle passes as the GUI runs
// them.
inline void RunTurn(Row& row, double seconds, CallbackTimes& times, Monitor& monitor, void* engine,
                    bool recall)
{
    times.count = 0;
    const long xrunsBefore = monitor.xruns.load();
    const long overloadsBefore = gOverloads.load(), dropoutsBefore = gDropouts.load();
    const CPUTime cpuBefore = ReadCPUTime();
    times.recording = true;
    const Clock::time_point start = Clock::now();
    Clock::time_point nextRecall = start + std::chrono::milliseconds(500);
    int snapshot = 0;
    while (Clock::now() - start < std::chrono::duration<double>(seconds))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!monitor.dropped.load())
            row.loads.push_back(double(jack_cpu_load(monitor.client)));
        if (engine != nullptr)
        {
            int percent = 0;
            TQCGetCPUUsage(engine, &percent);
            row.figures.push_back(double(percent));
            TQCDoIdle(engine, nullptr, false);
            if (recall && Clock::now() >= nextRecall)
            {
                snapshot ^= 1;
                const Clock::time_point begin = Clock::now();
                TQCRecallSnapshot(engine, snapshot);
                row.recalls.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
                nextRecall += std::chrono::milliseconds(500);
            }
        }
    }
    times.recording = false;
    const CPUTime cpuAfter = ReadCPUTime();
    row.cpuTicks += cpuAfter.total - cpuBefore.total;
    row.stolenTicks += cpuAfter.stolen - cpuBefore.stolen;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    row.minutes += elapsed / 60.0;
    row.expectedCycles += long(elapsed * monitor.cyclesPerSecond);
    const std::vector<double> taken = times.Taken();
    row.callbacks.insert(row.callbacks.end(), taken.begin(), taken.end());
    if (engine != nullptr)
        TQCDoIdle(engine, nullptr, false); // the last overloads are reported
    tq_coreaudio::FlushNotifications();
    row.xruns += monitor.xruns.load() - xrunsBefore;
    row.overloads += gOverloads.load() - overloadsBefore;
    row.dropouts += gDropouts.load() - dropoutsBefore;
}

// Per minute of a row's turns.
inline double PerMinute(const Row& row, double count)
{
    return row.minutes > 0.0 ? count / row.minutes : 0.0;
}

inline double XrunsPerMinute(const Row& row)
{
    return PerMinute(row, double(row.xruns));
}

inline void EngineBufferTimer(void* context, uint64_t start, uint64_t end)
{
    static_cast<CallbackTimes*>(context)->Add(double(end - start) / 1000.0);
}

inline AudioDeviceID Listed(const char* name)
{
    for (AudioDeviceID id : tq_coreaudio::ListedDevices())
    {
        char text[256] = {0};
        UInt32 size = sizeof text;
        if (AudioDeviceGetProperty(id, 0, false, kAudioDevicePropertyDeviceName, &size, text) == noErr &&
            strcmp(name, text) == 0)
            return id;
    }
    return 0;
}

// Whether a row's client missed more than a tenth of the server's cycles in its windows: the server
// dropped it, or the machine held it off, and its figures per minute are short by as much.
inline bool ShortOfCycles(const Row& row)
{
    return double(row.callbacks.size()) < 0.9 * double(row.expectedCycles);
}

// Says so when a row is short of cycles (`where`: which of the rows of its name it is): the goals on
// it are not measured in this run. A row that did not run had no cycles to miss.
inline void SayIfShort(FILE* out, const Row& row, const std::string& where = std::string())
{
    if (ShortOfCycles(row))
        fprintf(out,
                "not measured: %s%s had %zu of the server's %ld cycles, and the goals on it neither hold nor "
                "fail\n",
                row.name.c_str(), where.c_str(), row.callbacks.size(), row.expectedCycles);
}

// Says so when the server dropped the monitor: its xruns and DSP load stopped there.
inline void SayIfMonitorDropped(FILE* out, const Monitor& monitor)
{
    if (monitor.dropped.load())
        fprintf(
            out,
            "not measured: the server dropped the monitor, whose xrun count and DSP load stopped there\n");
}

// Callbacks that took longer than the period, a minute: an xrun without one was the machine's.
inline double LatePerMinute(const Row& row, double period)
{
    return PerMinute(row, double(std::count_if(row.callbacks.begin(), row.callbacks.end(),
                                               [period](double us) { return us > period; })));
}

// The stolen share of the CPUs' time in a row's windows, in percent.
inline double StolenPercent(const Row& row)
{
    return row.cpuTicks > 0 ? 100.0 * double(row.stolenTicks) / double(row.cpuTicks) : 0.0;
}

// A plain client's stereo ports, made on `client` and, once it is active, joined to the server's
// capture and playback ports by ConnectToSystem.
inline void RegisterStereoPorts(jack_client_t* client, jack_port_t* in[2], jack_port_t* out[2])
{
    for (int c = 0; c < 2; ++c)
    {
        in[c] = jack_port_register(client, ("in_" + std::to_string(c + 1)).c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                   JackPortIsInput, 0);
        out[c] = jack_port_register(client, ("out_" + std::to_string(c + 1)).c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                    JackPortIsOutput, 0);
    }
}

inline void ConnectToSystem(jack_client_t* client, jack_port_t* in[2], jack_port_t* out[2])
{
    for (int c = 0; c < 2; ++c)
    {
        jack_connect(client, ("system:capture_" + std::to_string(c + 1)).c_str(), jack_port_name(in[c]));
        jack_connect(client, jack_port_name(out[c]), ("system:playback_" + std::to_string(c + 1)).c_str());
    }
}

// The server (dummy driver, 48 kHz, `frames` a period) and its monitor; the engine's device is
// listed and its overloads counted. False (said) when one of them did not start.
inline bool StartStage(tq_test::TQJackServer& server, Monitor& monitor, int frames)
{
    server.SetFrames(frames);
    if (!tq_test::TQJackServer::Installed() || !server.StartOnFreeName())
    {
        fprintf(Errors(), "jackd -d dummy could not be started\n");
        return false;
    }
    if (!monitor.Open())
    {
        fprintf(Errors(), "no monitor client\n");
        return false;
    }
    tq_test::WaitFor([] { return Listed("JACK system") != 0; });
    AudioDeviceAddPropertyListener(Listed("JACK system"), 0, false, kAudioDeviceProcessorOverload,
                                   CountOverload, nullptr);
    return true;
}

#ifdef TQ_SHELL_BUNDLE
// The engine on the server's device at `frames` a period, its notifications to `notify`, with the
// chainer stand-in's test control; false (said) when something did not start.
inline bool StartEngineOnServer(int frames, ShellEngine& e, TQCNotificationFunction notify = &Notify)
{
    char version[512];
    bool read = false;
    const std::string app = TQ_APP_BUNDLE;
    const int init =
        TQCInit(&e.engine, nullptr, const_cast<char*>(app.c_str()), &read, notify, &e, version, false);
    if (init != 0)
    {
        fprintf(Errors(), "the engine did not start: %d\n", init);
        return false;
    }
    ZCTQ_AUDIO_PARAMS params = {};
    snprintf(params.DeviceName, sizeof params.DeviceName, "JACK system");
    params.SamplingRate = 48000;
    params.BufferSize = frames;
    params.LeftMonitor = 1;
    params.RightMonitor = 2;
    int result = TQCSetAudioParams(e.engine, &params);
    if (result == 0)
        result = TQCConnectAudio(e.engine);
    if (result != 0)
    {
        fprintf(Errors(), "the engine did not take the server's device: %d\n", result);
        return false;
    }
    void* shell = dlopen(TQ_SHELL_BUNDLE "/Contents/MacOS/PluginShell", RTLD_NOW | RTLD_NOLOAD);
    if (shell == nullptr)
    {
        fprintf(Errors(), "the chainer stand-in is not loaded\n");
        return false;
    }
    e.command =
        reinterpret_cast<int (*)(int, const char*, char*, int)>(dlsym(shell, "PluginShellTest_Command"));
    e.list = reinterpret_cast<int (*)(char*, int)>(dlsym(shell, "PluginShellTest_ListInstances"));
    if (e.command == nullptr || e.list == nullptr)
    {
        fprintf(Errors(), "the chainer stand-in has no test control\n");
        return false;
    }
    return true;
}
#endif

// Runs `run` for 64 and then 256 frames, each period in a program of its own (one engine a
// process), or the one period named on the command line; TQ_BENCH_SECONDS sets each client's time
// over the rounds (default 60). The number of periods that failed.
inline int RunEachPeriod(int argc, char** argv, int (*run)(int frames, double seconds))
{
    const char* limit = getenv("TQ_BENCH_SECONDS");
    const double seconds = limit != nullptr && atof(limit) > 0 ? atof(limit) : 60.0;
    if (argc > 1)
        return run(atoi(argv[1]), seconds);
    int failed = 0;
    for (const char* frames : {"64", "256"})
    {
        char* args[] = {argv[0], const_cast<char*>(frames), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args, environ) != 0)
            return 1;
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failed;
    }
    return failed;
}

} // namespace tq_bench
