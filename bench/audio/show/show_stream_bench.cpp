// A show as a user runs it: the real engine with 64 stereo racks of 8 stand-in plug-ins (gain, delay
// and compressor in turn) streaming on a JACK dummy server that the benchmark starts itself
// (jackd --no-realtime -S -d dummy, 48 kHz), once at 64 and once at 256 frames, each in a program
// of its own. Beside it, on the same server in the same run, the floors: plain JACK clients doing
// the same DSP work (the stand-in plug-ins' own process library, 64 x 8 calls a cycle), on one
// thread and split over two threads with a semaphore hand-off. For each: the callback's p50 and
// p99, xruns a minute and JACK's DSP load; for the engine also its CPU figure (TQCGetCPUUsage),
// once without and once with a snapshot recall that changes every plug-in every 500 ms, and the
// recalls' p50 and p99, and the callbacks that took longer than the period; beside JACK's xruns the
// overloads the audio stand-in raised on the engine's device (one an xrun) and the dropouts the
// engine reported (one an idle pass at most). The four take turns in rounds, so that the machine's
// noise meets them alike. Load average at the start and the end and the machine's wake round trip.
// Goals: the engine's xruns a minute at most the better floor's and its callback p99 at most 1.25 x
// that floor's; recall p99 under 30 ms with no more xruns a minute than without recalls; the CPU
// figure within 10 points of JACK's DSP load. The scale rows: the engine with 1, 2, 4, 8, 16, 32 and 64
// of its racks active beside the one-thread floor on as many racks, in the same rounds, with the callback's
// p50, p99 and p99.9, the callbacks longer than the period a minute and the share of the CPUs' time
// the host stole in their windows (/proc/stat); goals: at 8, 16 and 32 racks (where no worker pays)
// the engine's p50 at most 1.2 x the floor's, at 64 its late callbacks a minute at most the floor's;
// a line fitted to each one's p50 below 64 racks splits its block into a fixed and a per-rack cost.
// A row whose client had fewer than nine in ten of the server's cycles in its windows (the server
// dropped it, or the machine held it off), and a monitor the server dropped, are said to leave their
// goals unmeasured. TQ_BENCH_SECONDS sets each client's time over the rounds (default 60);
// TQ_SHOW_RACKS=N runs only the scale row of N racks.
#include "bench/audio/TQMachineNoise.h"
#include "bench/audio/show/TQShowStage.h"
#include "bench/engine/TQBenchEngineFolders.h"
#include "bench/engine/TQBenchShellEngine.h"
#include "engineapi/TQCApi.h"
#include "platform/coreaudio/HALDevice.h"
#include "platform/coreaudio/JackBridge.h"
#include "platform/coreaudio/virtual/TQVirtualAudio.h"
#include "peers/shell/dsp/ShellTestDSP.h"
#include "process/api/ZPProcessAPI.h"
#include "tests/support/TQJackServer.h"
#include "tests/support/TQTempFolder.h"

#include <CoreAudio/AudioHardware.h>

#include <dlfcn.h>
#include <jack/jack.h>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace tq_bench;

const int kRacks = 64;
const int kRounds = 4;
// The scale rows' rack counts; the last is the whole show. The smallest show the block's fixed cost
// beside the per-rack one; the p50 goal holds from 8 racks.
const int kScales[] = {1, 2, 4, 8, 16, 32, 64};
const int kGoalFrom = 8;
const int kScaleCount = int(sizeof kScales / sizeof kScales[0]);
const int kSlots = 8;
const char* const kKinds[3] = {"TGAN", "TDLY", "TCMP"};

// The stand-in plug-ins' DSP, called directly.
struct PlainDSP
{
    ZPAPI_1::ZTProcessFunc procs[3] = {nullptr, nullptr, nullptr};

    bool Load()
    {
        void* module = dlopen(TQ_SHELL_DSP, RTLD_NOW);
        if (module == nullptr)
            return false;
        const char* names[3] = {"ShellTestGainProc", "ShellTestDelayProc", "ShellTestCompressorProc"};
        for (int k = 0; k < 3; ++k)
            procs[k] = reinterpret_cast<ZPAPI_1::ZTProcessFunc>(dlsym(module, names[k]));
        return procs[0] != nullptr && procs[1] != nullptr && procs[2] != nullptr;
    }
};

// One rack of a plain client: its stereo buffer and its slots' coefficients and states.
struct PlainRack
{
    std::vector<float> left, right;
    ZPAPI_1::ZefraSoundBuf buffers[2];
    std::vector<std::vector<char>> coefficients, states;

    void Make(int frames, int value)
    {
        left.assign(size_t(frames), 0.0f);
        right.assign(size_t(frames), 0.0f);
        memset(buffers, 0, sizeof buffers);
        buffers[0].fData = left.data();
        buffers[1].fData = right.data();
        buffers[0].fStride = buffers[1].fStride = 1;
        buffers[0].fCount = buffers[1].fCount = 1;
        for (int s = 0; s < kSlots; ++s)
        {
            std::vector<char> c(64 * 4, 0);
            const float v = float(value + s); // the engine's state: control 0 of every slot
            memcpy(c.data(), &v, sizeof v);
            if (s % 3 == 2)
            {
                const float ratio = 4.0f, attack = 5.0f, release = 50.0f;
                memcpy(c.data() + 4 * ShellTestDSP::kCompRatioWord, &ratio, 4);
                memcpy(c.data() + 4 * ShellTestDSP::kCompAttackWord, &attack, 4);
                memcpy(c.data() + 4 * ShellTestDSP::kCompReleaseWord, &release, 4);
            }
            coefficients.push_back(c);
            const int stateWords = s % 3 == 1 ? ShellTestDSP::kDelayStateWords
                                              : (s % 3 == 2 ? ShellTestDSP::kCompStateWords : 1);
            states.push_back(std::vector<char>(size_t(stateWords) * 4, 0));
        }
    }

    // Input into the rack, through its slots, added to the output.
    void Run(const PlainDSP& dsp, const float* inL, const float* inR, float* outL, float* outR, int frames,
             ZPAPI_1::sNativeShellInfo* shell)
    {
        memcpy(left.data(), inL, sizeof(float) * size_t(frames));
        memcpy(right.data(), inR, sizeof(float) * size_t(frames));
        for (int s = 0; s < kSlots; ++s)
        {
            int32_t result = 0;
            dsp.procs[s % 3](buffers, 2, frames, buffers, 2, &result, coefficients[size_t(s)].data(),
                             states[size_t(s)].data(), nullptr, shell);
        }
        for (int k = 0; k < frames; ++k)
        {
            outL[k] += left[size_t(k)];
            outR[k] += right[size_t(k)];
        }
    }
};

// A plain JACK client doing the show's DSP on one thread or on two (the second rack half on a
// helper thread woken by a semaphore each cycle).
struct PlainClient
{
    jack_client_t* client = nullptr;
    jack_port_t* in[2] = {nullptr, nullptr};
    jack_port_t* out[2] = {nullptr, nullptr};
    PlainDSP dsp;
    std::vector<PlainRack> racks;
    ZPAPI_1::sNativeShellInfo shell;
    bool twoThreads = false;
    std::thread helper;
    sem_t start, done;
    std::atomic<bool> stop{false};
    std::vector<float> helperLeft, helperRight;
    const float* cycleIn[2] = {nullptr, nullptr};
    int cycleFrames = 0;
    int racksRun = kRacks;
    CallbackTimes* times = nullptr;

    bool Open(const char* name, bool split, int frames, CallbackTimes* t, int racksToRun = kRacks)
    {
        twoThreads = split;
        times = t;
        racksRun = racksToRun;
        shell = ZPAPI_1::sNativeShellInfo();
        shell.fSideChainChannels = 0;
        shell.fBlockSize = frames;
        if (!dsp.Load())
            return false;
        racks.resize(kRacks);
        for (PlainRack& rack : racks)
            rack.Make(frames, 500);
        helperLeft.assign(size_t(frames), 0.0f);
        helperRight.assign(size_t(frames), 0.0f);
        sem_init(&start, 0, 0);
        sem_init(&done, 0, 0);
        client = tq_coreaudio::JackBridge::Get().OpenClient(name);
        if (client == nullptr)
            return false;
        RegisterStereoPorts(client, in, out);
        if (twoThreads)
            helper = std::thread(
                [this]
                {
                    RunAtPriority(800);
                    for (;;)
                    {
                        sem_wait(&start);
                        if (stop.load())
                            return;
                        std::fill(helperLeft.begin(), helperLeft.end(), 0.0f);
                        std::fill(helperRight.begin(), helperRight.end(), 0.0f);
                        for (int r = racksRun / 2; r < racksRun; ++r)
                            racks[size_t(r)].Run(dsp, cycleIn[0], cycleIn[1], helperLeft.data(),
                                                 helperRight.data(), cycleFrames, &shell);
                        sem_post(&done);
                    }
                });
        jack_set_thread_init_callback(client, &RunAtIOPriority, nullptr);
        jack_set_process_callback(client, &PlainClient::Process, this);
        if (jack_activate(client) != 0)
            return false;
        ConnectToSystem(client, in, out);
        return true;
    }

    void Close()
    {
        if (client != nullptr)
        {
            jack_deactivate(client);
            tq_coreaudio::JackBridge::Get().CloseClient(client);
            client = nullptr;
        }
        if (helper.joinable())
        {
            stop = true;
            sem_post(&start);
            helper.join();
        }
        sem_destroy(&start);
        sem_destroy(&done);
    }

    static int Process(jack_nframes_t frames, void* arg)
    {
        PlainClient* self = static_cast<PlainClient*>(arg);
        const auto begin = Clock::now();
        const float* inL = static_cast<const float*>(jack_port_get_buffer(self->in[0], frames));
        const float* inR = static_cast<const float*>(jack_port_get_buffer(self->in[1], frames));
        float* outL = static_cast<float*>(jack_port_get_buffer(self->out[0], frames));
        float* outR = static_cast<float*>(jack_port_get_buffer(self->out[1], frames));
        std::fill(outL, outL + frames, 0.0f);
        std::fill(outR, outR + frames, 0.0f);
        int mine = self->racksRun;
        if (self->twoThreads)
        {
            self->cycleIn[0] = inL;
            self->cycleIn[1] = inR;
            self->cycleFrames = int(frames);
            sem_post(&self->start);
            mine = self->racksRun / 2;
        }
        for (int r = 0; r < mine; ++r)
            self->racks[size_t(r)].Run(self->dsp, inL, inR, outL, outR, int(frames), &self->shell);
        if (self->twoThreads)
        {
            sem_wait(&self->done);
            for (jack_nframes_t k = 0; k < frames; ++k)
            {
                outL[k] += self->helperLeft[k];
                outR[k] += self->helperRight[k];
            }
        }
        self->times->Add(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        return 0;
    }
};

// Recalls the snapshot whose values the plain clients' racks hold (control 0 of slot s at 500 + s:
// the delays as long as theirs), so that the engine's rows without recalls run the same DSP.
void RecallFloorValues(void* engine)
{
    TQCRecallSnapshot(engine, 0);
    tq_bench::RunIdlePasses(engine);
}

// The engine on the server's device with the show's racks and two snapshots that differ in every
// plug-in; null when something did not start.
void* StartEngine(int frames, tq_bench::ShellEngine& e, std::vector<void*>& racks)
{
    if (!StartEngineOnServer(frames, e))
        return nullptr;
    static int view = 0;
    char reply[512];
    std::vector<int> instances;
    for (int r = 0; r < kRacks; ++r)
    {
        void* rack = nullptr;
        const ZCTQ_RECT rect = {0, 0, 400, 300};
        if (TQCCreateRack(e.engine, &rack, &view, rect, 2, &Notify, &e) != 0 || rack == nullptr)
        {
            fprintf(Errors(), "rack %d was not made\n", r);
            return nullptr;
        }
        TQCSetRackActive(rack, true, false, false);
        TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 0);
        racks.push_back(rack);
        instances.push_back(e.list(nullptr, 0) - 1);
        for (int s = 0; s < kSlots; ++s)
            if (e.command(instances.back(), ("insert " + std::to_string(s) + " " + kKinds[s % 3]).c_str(),
                          reply, sizeof reply) != 0)
            {
                fprintf(Errors(), "rack %d slot %d: %s\n", r, s, reply);
                return nullptr;
            }
    }
    for (int state = 0; state < 2; ++state)
    {
        tq_bench::SetGainState(e, instances, kSlots, state == 0 ? 500 : 250);
        TQCAddNewSnapshot(e.engine, state, ("Scene " + std::to_string(state)).c_str(), "", false);
    }
    RecallFloorValues(e.engine);
    return e.engine;
}

void PrintRow(FILE* out, const Row& row, double period)
{
    char cpu[32] = "-", recallP50[32] = "-", recallP99[32] = "-";
    if (!row.figures.empty())
        snprintf(cpu, sizeof cpu, "%.0f", Mean(row.figures));
    if (!row.recalls.empty())
    {
        snprintf(recallP50, sizeof recallP50, "%.1f", Percentile(row.recalls, 0.5));
        snprintf(recallP99, sizeof recallP99, "%.1f", Percentile(row.recalls, 0.99));
    }
    fprintf(out, "%-32s %9.0f %9.0f %10.1f %9.1f %8.0f %8s %9s %9s %8zu %7ld %9ld %8ld\n", row.name.c_str(),
            Percentile(row.callbacks, 0.5), Percentile(row.callbacks, 0.99), XrunsPerMinute(row),
            LatePerMinute(row, period), Mean(row.loads), cpu, recallP50, recallP99, row.callbacks.size(),
            row.xruns, row.overloads, row.dropouts);
}

// TQ_SHOW_RACKS names one of the scale rows' rack counts: only that row (the one-thread floor and
// the engine) runs, for comparing two builds in less time. The index of the row, or -1 for all.
int OnlyScaleRow()
{
    const char* racks = getenv("TQ_SHOW_RACKS");
    for (int k = 0; racks != nullptr && k < kScaleCount; ++k)
        if (kScales[k] == atoi(racks))
            return k;
    return -1;
}

// Makes the first `count` racks of the show active and the others not; false when the engine
// refuses.
bool ActivateRacks(const std::vector<void*>& racks, int count)
{
    for (size_t r = 0; r < racks.size(); ++r)
        if (TQCSetRackActive(racks[r], int(r) < count, false, false) != 0)
        {
            fprintf(Errors(), "rack %zu could not be made %s\n", r, int(r) < count ? "active" : "inactive");
            return false;
        }
    return true;
}

// The scale table: per rack count the floor's row and the engine's, then the goals on them.
void PrintScaleRows(FILE* out, const std::vector<const Row*>& floors, const std::vector<const Row*>& engines,
                    double period)
{
    fprintf(out,
            "\nscale rows (the same rounds; steal: the host's share of the CPUs' time in the windows)\n");
    fprintf(out, "%-28s %5s %9s %9s %10s %9s %10s %7s %8s\n", "client", "racks", "cb p50us", "cb p99us",
            "cb p999us", "late/min", "xruns/min", "steal%", "cycles");
    for (int k = 0; k < kScaleCount; ++k)
        for (const Row* row : {floors[size_t(k)], engines[size_t(k)]})
            if (!row->callbacks.empty()) // rows TQ_SHOW_RACKS left out are not printed
                fprintf(out, "%-28s %5d %9.1f %9.0f %10.0f %9.1f %10.1f %7.1f %8zu\n", row->name.c_str(),
                        kScales[k], Percentile(row->callbacks, 0.5), Percentile(row->callbacks, 0.99),
                        Percentile(row->callbacks, 0.999), LatePerMinute(*row, period), XrunsPerMinute(*row),
                        StolenPercent(*row), row->callbacks.size());
    // Least squares of the p50 over the rows the audio thread runs alone: fixed + racks x per-rack.
    for (const auto* rows : {&floors, &engines})
    {
        if (OnlyScaleRow() >= 0)
            break; // one row: no line to fit
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int k = 0; k + 1 < kScaleCount; ++k)
        {
            const double x = kScales[k], y = Percentile((*rows)[size_t(k)]->callbacks, 0.5);
            n += 1;
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        const double perRack = (n * sxy - sx * sy) / std::max(1e-9, n * sxx - sx * sx);
        fprintf(out, "fit %-24s cb p50 = %.1f us + racks x %.2f us (1 to %d racks)\n",
                (*rows)[0]->name.c_str(), (sy - perRack * sx) / n, perRack, kScales[kScaleCount - 2]);
    }
    for (int k = 0; k < kScaleCount; ++k)
    {
        const Row& floor = *floors[size_t(k)];
        const Row& engine = *engines[size_t(k)];
        if (kScales[k] < kGoalFrom || floor.callbacks.empty() || engine.callbacks.empty())
            continue;
        if (kScales[k] < kRacks)
            fprintf(out, "goal %2d racks: engine cb p50 <= 1.2 x floor %.0f = %.0f us: %.0f (%.2f x)\n",
                    kScales[k], Percentile(floor.callbacks, 0.5), 1.2 * Percentile(floor.callbacks, 0.5),
                    Percentile(engine.callbacks, 0.5),
                    Percentile(engine.callbacks, 0.5) / std::max(1.0, Percentile(floor.callbacks, 0.5)));
        else
            fprintf(out, "goal %2d racks: engine late/min <= floor's %.1f: %.1f (stolen %.1f%% vs %.1f%%)\n",
                    kScales[k], LatePerMinute(floor, period), LatePerMinute(engine, period),
                    StolenPercent(engine), StolenPercent(floor));
    }
    for (int k = 0; k < kScaleCount; ++k)
        for (const Row* row : {floors[size_t(k)], engines[size_t(k)]})
            SayIfShort(out, *row,
                       " at " + std::to_string(kScales[k]) + (kScales[k] == 1 ? " rack" : " racks"));
}

int RunShow(int frames, double seconds)
{
    const double period = frames * 1e6 / 48000.0;
    Errors();
    const double loadStart = tq_bench::LoadAverage();
    const tq_bench::WakeRoundTrip wake = tq_bench::MeasureWakeRoundTrip();
    tq_test::TQTempFolder folder("tq_show_stream_bench");
    tq_bench::PrepareEngineFolders(folder);
    for (const char* bundle : {"ShellDelay.bundle", "ShellCompressor.bundle"})
        std::filesystem::copy(std::string(TQ_SHELL_TEST_PLUGINS) + "/" + bundle,
                              folder / (std::string("data/Zefra/ZPAPI/Main/Plug-Ins/") + bundle),
                              std::filesystem::copy_options::recursive);
    tq_test::TQJackServer server("trelliq-show-");
    Monitor monitor;
    if (!StartStage(server, monitor, frames))
        return 1;
    CallbackTimes times;
    times.Reserve(size_t(seconds / kRounds * 48000.0 / frames * 3.0) + 1000); // a late driver catches up
    tq_bench::ShellEngine e;
    const Clock::time_point built = Clock::now();
    std::vector<void*> racks;
    void* engine = StartEngine(frames, e, racks);
    if (engine == nullptr)
    {
        fprintf(Errors(), "the engine or its show did not start on the server\n");
        return 1;
    }
    const double buildSeconds = std::chrono::duration<double>(Clock::now() - built).count();
    tq_coreaudio::SetBufferTimer(&EngineBufferTimer, &times);
    // The machine's noise comes and goes over minutes: the clients take turns, a round at a time, so
    // that each meets the same moments.
    std::vector<Row> rows(4);
    rows[0].name = "plain, one thread (floor)";
    rows[1].name = "plain, two threads (floor)";
    rows[2].name = "engine, no recalls";
    rows[3].name = "engine, a recall every 500 ms";
    // The scale rows below the whole show; at 64 racks they are rows 0 and 2.
    std::vector<Row> floors(kScaleCount - 1), engines(kScaleCount - 1);
    for (int k = 0; k + 1 < kScaleCount; ++k)
    {
        floors[size_t(k)].name = "plain, one thread (floor)";
        engines[size_t(k)].name = "engine, no recalls";
    }
    const auto floorRow = [&](int k) -> Row& { return k + 1 < kScaleCount ? floors[size_t(k)] : rows[0]; };
    const auto engineRow = [&](int k) -> Row& { return k + 1 < kScaleCount ? engines[size_t(k)] : rows[2]; };
    const double turn = seconds / kRounds;
    const int only = OnlyScaleRow();
    bool connected = true;
    // The engine leaves the server while a plain client runs, and takes its device again for its own
    // turns; false when it does not.
    const auto connect = [&](bool on)
    {
        if (connected == on)
            return true;
        if ((on ? TQCConnectAudio(engine) : TQCDisconnectAudio(engine)) != 0)
        {
            fprintf(Errors(), "the engine did not %s\n",
                    on ? "take the server's device again" : "leave the server");
            return false;
        }
        connected = on;
        return true;
    };
    // A plain client's turn on `racksOn` racks (split over two threads when asked).
    const auto plainTurn = [&](Row& row, int racksOn, bool split)
    {
        if (!connect(false))
            return false;
        PlainClient plain;
        if (!plain.Open(split ? "tqplain2" : "tqplain1", split, frames, &times, racksOn))
        {
            fprintf(Errors(), "the plain client did not start\n");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        RunTurn(row, turn, times, monitor, nullptr, false);
        plain.Close();
        return true;
    };
    // The engine's turn with its first `racksOn` racks active.
    const auto engineTurn = [&](Row& row, int racksOn, bool recall)
    {
        if (!connect(true) || !ActivateRacks(racks, racksOn))
            return false;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        RunTurn(row, turn, times, monitor, engine, recall);
        return true;
    };
    for (int round = 0; round < kRounds; ++round)
    {
        server.Watch(); // the watchdog watches a round, not the whole run
        fprintf(Errors(), "(round %d of %d ...)\n", round + 1, kRounds);
        fflush(Errors());
        // Each scale row's floor and engine run one after the other, so that a noisy spell of the
        // host meets both of a pair; which goes first turns from round to round, so that a drift
        // over the pair's seconds favours neither.
        const bool engineFirst = round % 2 == 1;
        for (int k = 0; k < kScaleCount; ++k)
        {
            if (only >= 0 && k != only)
                continue;
            const auto floorTurn = [&] { return plainTurn(floorRow(k), kScales[k], false); };
            const auto ownTurn = [&] { return engineTurn(engineRow(k), kScales[k], false); };
            if (!(engineFirst ? ownTurn() && floorTurn() : floorTurn() && ownTurn()))
                return 1;
        }
        if (only < 0 && !(plainTurn(rows[1], kRacks, true) && engineTurn(rows[3], kRacks, true)))
            return 1;
        RecallFloorValues(engine); // the recalls left either snapshot
    }
    tq_coreaudio::SetBufferTimer(nullptr, nullptr);
    const double loadEnd = tq_bench::LoadAverage();

    FILE* out = Errors();
    fprintf(out,
            "\n%d frames at 48 kHz (period %.0f us), %.0f s a client in %d rounds; show of %d racks x %d "
            "plug-ins made in %.1f s\n",
            frames, period, seconds, kRounds, kRacks, kSlots, buildSeconds);
    fprintf(out,
            "load average %.2f at the start, %.2f at the end; wake round trip p50 %.0f us, p99 %.0f us (%d "
            "CPUs)\n",
            loadStart, loadEnd, wake.p50Micros, wake.p99Micros, int(std::thread::hardware_concurrency()));
    fprintf(out, "%-32s %9s %9s %10s %9s %8s %8s %9s %9s %8s %7s %9s %8s\n", "client", "cb p50us", "cb p99us",
            "xruns/min", "late/min", "DSP %", "CPU %", "recall50", "recall99", "cycles", "xruns", "overloads",
            "dropouts");
    for (const Row& row : rows)
        PrintRow(out, row, period);
    const Row& one = rows[0];
    const Row& two = rows[1];
    const Row& better = XrunsPerMinute(two) < XrunsPerMinute(one) ? two : one;
    const Row& quiet = rows[2];
    const Row& recalling = rows[3];
    fprintf(out, "goals: engine xruns/min <= %.1f (the better floor, %s): %.1f and %.1f\n",
            XrunsPerMinute(better), better.name.c_str(), XrunsPerMinute(quiet), XrunsPerMinute(recalling));
    fprintf(out, "       engine callback p99 <= 1.25 x %.0f = %.0f us: %.0f and %.0f\n",
            Percentile(better.callbacks, 0.99), 1.25 * Percentile(better.callbacks, 0.99),
            Percentile(quiet.callbacks, 0.99), Percentile(recalling.callbacks, 0.99));
    fprintf(out, "       recall p99 < 30 ms: %.1f ms; xruns/min with recalls %.1f <= without %.1f\n",
            Percentile(recalling.recalls, 0.99), XrunsPerMinute(recalling), XrunsPerMinute(quiet));
    fprintf(out,
            "       every xrun one overload of the engine's device: %ld xruns, %ld overloads (%ld dropouts "
            "reported, one an idle pass at most)\n",
            quiet.xruns + recalling.xruns, quiet.overloads + recalling.overloads,
            quiet.dropouts + recalling.dropouts);
    fprintf(out, "       CPU figure within 10 points of JACK's DSP load: %.0f vs %.0f, %.0f vs %.0f\n",
            Mean(quiet.figures), Mean(quiet.loads), Mean(recalling.figures), Mean(recalling.loads));
    std::vector<const Row*> scaleFloors, scaleEngines;
    for (int k = 0; k < kScaleCount; ++k)
    {
        scaleFloors.push_back(&floorRow(k));
        scaleEngines.push_back(&engineRow(k));
    }
    PrintScaleRows(out, scaleFloors, scaleEngines, period);
    for (const Row* row : {&rows[1], &rows[3]}) // the whole show's others are the 64-rack scale rows
        SayIfShort(out, *row);
    SayIfMonitorDropped(out, monitor);
    fflush(out);
    monitor.Close();
    TQCRelease(engine);
    // The engine's threads and the server go with the program.
    server.Stop();
    _exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    return tq_bench::RunEachPeriod(argc, argv, &RunShow);
}
