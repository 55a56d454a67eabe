// A show of the user's own plug-ins: the real engine with 64 stereo racks, each the same eight LV2
// slots (swh gate, x42 fil4, swh sc4, swh triplePara, x42 darc, swh delay_c, x42 dpl, swh plate, from
// the installed LV2 path), streaming on a JACK dummy server that the benchmark starts (48 kHz), once
// at 64 and once at 256 frames, each in a program of its own. The floor, on the same server in the
// same run: a plain JACK client that runs the same plug-ins' instances (made as a slot makes them)
// one rack after another in its callback. The two take turns in rounds, so that the machine's noise
// meets them alike. For each: the callback's p50 and p99, the callbacks longer than the period a
// minute, xruns a minute and JACK's DSP load.
// Goals: the engine's callback p50 at most 1.2 x the floor's; its late callbacks a minute at most the
// floor's; a client short of the server's cycles, or a dropped monitor, is said to leave them unmeasured.
// Before the rounds, the show is saved and opened again, three times: the open's instantiating of
// the session's plug-ins (every LV2 instance made on the main thread: the slots' making, the
// stand-in's counts) beside the plug-ins' own calls in it (instantiate, activate and the pre-roll
// that reads the latency, a mono plug-in twice, as a stereo rack runs it); goal at most 1.5 x
// their sum. Beside it: the whole open, also against the instantiate calls alone, the same racks
// opened without their plug-ins (the engine's own work per rack), and a plain floor: the same
// instances made straight through lilv in the same call order (instantiate, connect, activate,
// pre-roll) with nothing of ours, with the open's ratio to it. The scan of the installed plug-ins, cold and
// from its cache, is shell_lv2_bench's. TQ_BENCH_SECONDS sets each client's time over the rounds (default
// 60), TQ_BENCH_OPENS the opens (default 3).
#include "bench/audio/TQMachineNoise.h"
#include "bench/audio/show/TQShowStage.h"
#include "bench/engine/TQBenchEngineFolders.h"
#include "bench/engine/TQBenchShellEngine.h"
#include "bench/shell_lv2/TQBenchLV2Strip.h"
#include "engineapi/TQCApi.h"
#include "peers/shell/lv2/ShellLV2Ids.h"
#include "tests/support/TQJackServer.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <jack/jack.h>
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/log/log.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <stdarg.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace tq_bench;

const int kRacks = 64;
const int kRounds = 4;
const int kSlots = kStripSlots;
// The opens of the session (TQ_BENCH_OPENS, default 3): the median one is the goal's.
int Opens()
{
    const char* opens = getenv("TQ_BENCH_OPENS");
    return opens != nullptr && atoi(opens) > 0 ? atoi(opens) : 3;
}

int gContext = 0; // the racks' notification context (never read)

unsigned RackNotify(void*, void*, int, void*)
{
    return 0;
}

// The engine's notifications: the GUI's part while the session opens, the dropouts counted.
unsigned EngineNotify(void* engine, void* context, int reason, void* data)
{
    Notify(engine, context, reason, data);
    return AnswerAsGUI(engine, reason, data, &RackNotify, &gContext);
}

// One rack of the floor: its stereo pair, the strip run on it in place.
struct PlainLV2Rack
{
    std::vector<float> left, right;
    PlainLV2Strip strip;
};

// The floor: a plain JACK client running the show's strips serially in its callback.
struct PlainLV2Client
{
    jack_client_t* client = nullptr;
    jack_port_t* in[2] = {nullptr, nullptr};
    jack_port_t* out[2] = {nullptr, nullptr};
    std::vector<std::unique_ptr<PlainLV2Rack>> racks;
    CallbackTimes* times = nullptr;

    // The racks' instances, made once for every round; the URI that could not be made, or empty.
    std::string Make(int frames)
    {
        for (int r = 0; r < kRacks; ++r)
        {
            racks.push_back(std::make_unique<PlainLV2Rack>());
            PlainLV2Rack& rack = *racks.back();
            rack.left.assign(size_t(frames), 0.0f);
            rack.right.assign(size_t(frames), 0.0f);
            const std::string missing = rack.strip.Make(48000.0);
            if (!missing.empty())
                return missing;
            rack.strip.Connect(rack.left.data(), rack.right.data());
        }
        return std::string();
    }

    bool Open(CallbackTimes* t)
    {
        times = t;
        client = tq_coreaudio::JackBridge::Get().OpenClient("tqplainlv2");
        if (client == nullptr)
            return false;
        RegisterStereoPorts(client, in, out);
        jack_set_thread_init_callback(client, &RunAtIOPriority, nullptr);
        jack_set_process_callback(client, &PlainLV2Client::Process, this);
        if (jack_activate(client) != 0)
            return false;
        ConnectToSystem(client, in, out);
        return true;
    }

    void Close()
    {
        if (client == nullptr)
            return;
        jack_deactivate(client);
        tq_coreaudio::JackBridge::Get().CloseClient(client);
        client = nullptr;
    }

    static int Process(jack_nframes_t frames, void* arg)
    {
        PlainLV2Client* self = static_cast<PlainLV2Client*>(arg);
        const auto begin = Clock::now();
        const float* inL = static_cast<const float*>(jack_port_get_buffer(self->in[0], frames));
        const float* inR = static_cast<const float*>(jack_port_get_buffer(self->in[1], frames));
        float* outL = static_cast<float*>(jack_port_get_buffer(self->out[0], frames));
        float* outR = static_cast<float*>(jack_port_get_buffer(self->out[1], frames));
        std::fill(outL, outL + frames, 0.0f);
        std::fill(outR, outR + frames, 0.0f);
        for (auto& rack : self->racks)
        {
            std::copy(inL, inL + frames, rack->left.begin());
            std::copy(inR, inR + frames, rack->right.begin());
            rack->strip.Run(int(frames));
            for (jack_nframes_t k = 0; k < frames; ++k)
            {
                outL[k] += rack->left[k];
                outR[k] += rack->right[k];
            }
        }
        self->times->Add(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        return 0;
    }
};

// The calling thread's CPU seconds so far: beside a wall time, what the machine's other work did not
// add to it.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The open's plain floor: the strip's plug-ins made for every rack straight through lilv, with a
// world, a URID map, options and a log of its own and nothing of ours: for each slot as many
// instances as the slot makes (a mono plug-in twice in a stereo rack), each instantiated at the
// rack's rate, its ports connected (controls at their defaults, atom ports to buffers of the
// sequence size, audio to silent scratch), activated and pre-rolled as a slot does it (run(0), then
// one block of silence). Freed after each making, which is not timed.
class PlainLilvMaking
{
public:
    struct Times
    {
        double whole = -1.0, cpu = 0.0, instantiate = 0.0, activate = 0.0, preRoll = 0.0;
        size_t instances = 0;
    };

    PlainLilvMaking() : m_World(lilv_world_new())
    {
        lilv_world_load_all(m_World);
        m_Map = {this, &PlainLilvMaking::Map};
        m_Unmap = {this, &PlainLilvMaking::Unmap};
        m_Log = {this, &PlainLilvMaking::LogPrintf, &PlainLilvMaking::LogVPrintf};
        const LV2_URID intType = Map(this, LV2_ATOM__Int), floatType = Map(this, LV2_ATOM__Float);
        m_Options[0] = {LV2_OPTIONS_INSTANCE, 0, Map(this, LV2_BUF_SIZE__minBlockLength), 4, intType,
                        &m_MinBlock};
        m_Options[1] = {LV2_OPTIONS_INSTANCE, 0, Map(this, LV2_BUF_SIZE__maxBlockLength), 4, intType,
                        &m_MaxBlock};
        m_Options[2] = {LV2_OPTIONS_INSTANCE, 0, Map(this, LV2_BUF_SIZE__nominalBlockLength), 4, intType,
                        &m_NominalBlock};
        m_Options[3] = {LV2_OPTIONS_INSTANCE, 0, Map(this, LV2_BUF_SIZE__sequenceSize), 4, intType,
                        &m_SequenceSize};
        m_Options[4] = {LV2_OPTIONS_INSTANCE,
                        0,
                        Map(this, "http://lv2plug.in/ns/ext/parameters#sampleRate"),
                        4,
                        floatType,
                        &m_Rate};
        m_Options[5] = {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr};
        m_Sequence = Map(this, LV2_ATOM__Sequence);
        m_Chunk = Map(this, LV2_ATOM__Chunk);
        m_Features[0] = {LV2_URID__map, &m_Map};
        m_Features[1] = {LV2_URID__unmap, &m_Unmap};
        m_Features[2] = {LV2_LOG__log, &m_Log};
        m_Features[3] = {LV2_OPTIONS__options, m_Options};
        m_Features[4] = {LV2_BUF_SIZE__boundedBlockLength, nullptr};
        for (int f = 0; f < 5; ++f)
            m_FeatureList[f] = &m_Features[f];
        m_FeatureList[5] = nullptr;
        m_Scratch.assign(4 * size_t(kBlock), 0.0f);
    }
    ~PlainLilvMaking() { lilv_world_free(m_World); }
    PlainLilvMaking(const PlainLilvMaking&) = delete;
    PlainLilvMaking& operator=(const PlainLilvMaking&) = delete;

    // The strip for `racks` stereo racks made once; the URI that could not be made, or empty.
    std::string Make(int racks, Times& times)
    {
        times = Times();
        if (!Describe())
            return "one of the strip's plug-ins";
        std::vector<Made> made;
        made.reserve(size_t(racks) * kSlots * 2);
        const double cpuBefore = ThreadSeconds();
        const auto begun = Clock::now();
        std::string missing;
        for (int r = 0; r < racks && missing.empty(); ++r)
            for (int slot = 0; slot < kSlots && missing.empty(); ++slot)
                if (!MakeSlot(m_PlugIns[size_t(slot)], made, times))
                    missing = kStrip[slot];
        times.whole = std::chrono::duration<double>(Clock::now() - begun).count();
        times.cpu = ThreadSeconds() - cpuBefore;
        times.instances = made.size();
        for (Made& m : made)
        {
            lilv_instance_deactivate(m.instance);
            lilv_instance_free(m.instance);
        }
        return missing;
    }

private:
    static constexpr int kBlock = 256; // the pre-roll block, as a slot's
    struct Made
    {
        LilvInstance* instance;
        std::vector<float> ports;
        std::vector<std::vector<uint8_t>> atoms;
    };

    static double Seconds(Clock::time_point begun)
    {
        return std::chrono::duration<double>(Clock::now() - begun).count();
    }

    // What a slot knows of its plug-in before it makes one: read from the TTL once, not timed.
    struct PlugIn
    {
        const LilvPlugin* plugin = nullptr;
        enum Kind
        {
            Audio,
            Control,
            AtomIn,
            AtomOut,
            Other
        };
        std::vector<Kind> kinds;
        std::vector<float> defaults;
        int instances = 1;
    };

    // The strip's plug-ins described; false when one is not installed.
    bool Describe()
    {
        if (!m_PlugIns.empty())
            return true;
        LilvNode* audio = lilv_new_uri(m_World, LV2_CORE__AudioPort);
        LilvNode* control = lilv_new_uri(m_World, LV2_CORE__ControlPort);
        LilvNode* atom = lilv_new_uri(m_World, LV2_ATOM__AtomPort);
        LilvNode* input = lilv_new_uri(m_World, LV2_CORE__InputPort);
        LilvNode* output = lilv_new_uri(m_World, LV2_CORE__OutputPort);
        bool all = true;
        for (const char* uri : kStrip)
        {
            LilvNode* node = lilv_new_uri(m_World, uri);
            PlugIn d;
            d.plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(m_World), node);
            lilv_node_free(node);
            if (d.plugin == nullptr)
            {
                all = false;
                break;
            }
            const uint32_t ports = lilv_plugin_get_num_ports(d.plugin);
            d.defaults.assign(ports, 0.0f);
            lilv_plugin_get_port_ranges_float(d.plugin, nullptr, nullptr, d.defaults.data());
            for (uint32_t i = 0; i < ports; ++i)
            {
                const LilvPort* port = lilv_plugin_get_port_by_index(d.plugin, i);
                if (std::isnan(d.defaults[i]))
                    d.defaults[i] = 0.0f;
                d.kinds.push_back(lilv_port_is_a(d.plugin, port, audio)     ? PlugIn::Audio
                                  : lilv_port_is_a(d.plugin, port, control) ? PlugIn::Control
                                  : !lilv_port_is_a(d.plugin, port, atom)   ? PlugIn::Other
                                  : lilv_port_is_a(d.plugin, port, input)   ? PlugIn::AtomIn
                                                                            : PlugIn::AtomOut);
            }
            const uint32_t ins = lilv_plugin_get_num_ports_of_class(d.plugin, audio, input, nullptr);
            const uint32_t outs = lilv_plugin_get_num_ports_of_class(d.plugin, audio, output, nullptr);
            d.instances = std::max(ins, outs) >= 2 ? 1 : 2; // a mono plug-in twice in a stereo rack
            m_PlugIns.push_back(d);
        }
        for (LilvNode* n : {audio, control, atom, input, output})
            lilv_node_free(n);
        if (!all)
            m_PlugIns.clear();
        return all;
    }

    bool MakeSlot(const PlugIn& d, std::vector<Made>& made, Times& times)
    {
        for (int k = 0; k < d.instances; ++k)
        {
            const auto instantiating = Clock::now();
            LilvInstance* instance = lilv_plugin_instantiate(d.plugin, double(m_Rate), m_FeatureList);
            times.instantiate += Seconds(instantiating);
            if (instance == nullptr)
                return false;
            made.push_back(Made{instance, d.defaults, {}});
            Made& m = made.back();
            std::vector<LV2_Atom_Sequence*> inputs, outputs;
            int lane = 0;
            for (uint32_t i = 0; i < d.kinds.size(); ++i)
                switch (d.kinds[i])
                {
                case PlugIn::Audio:
                    lilv_instance_connect_port(instance, i, m_Scratch.data() + size_t(lane++ % 4) * kBlock);
                    break;
                case PlugIn::Control:
                    lilv_instance_connect_port(instance, i, &m.ports[i]);
                    break;
                case PlugIn::AtomIn:
                case PlugIn::AtomOut:
                {
                    m.atoms.emplace_back(size_t(m_SequenceSize), uint8_t(0));
                    auto* seq = reinterpret_cast<LV2_Atom_Sequence*>(m.atoms.back().data());
                    (d.kinds[i] == PlugIn::AtomIn ? inputs : outputs).push_back(seq);
                    lilv_instance_connect_port(instance, i, seq);
                    break;
                }
                case PlugIn::Other:
                    lilv_instance_connect_port(instance, i, nullptr);
                    break;
                }
            const auto activating = Clock::now();
            lilv_instance_activate(instance);
            times.activate += Seconds(activating);
            for (uint32_t frames : {0u, uint32_t(kBlock)})
            {
                for (LV2_Atom_Sequence* seq : inputs)
                    *seq = LV2_Atom_Sequence{{uint32_t(sizeof(LV2_Atom_Sequence_Body)), m_Sequence}, {0, 0}};
                for (LV2_Atom_Sequence* seq : outputs)
                    *seq = LV2_Atom_Sequence{{uint32_t(m_SequenceSize) - uint32_t(sizeof(LV2_Atom)), m_Chunk},
                                             {0, 0}};
                const auto running = Clock::now();
                lilv_instance_run(instance, frames);
                times.preRoll += Seconds(running);
            }
        }
        return true;
    }

    static LV2_URID Map(LV2_URID_Map_Handle handle, const char* uri)
    {
        auto* self = static_cast<PlainLilvMaking*>(handle);
        auto it = self->m_Ids.find(uri);
        if (it != self->m_Ids.end())
            return it->second;
        self->m_Uris.push_back(uri);
        return self->m_Ids[uri] = LV2_URID(self->m_Uris.size());
    }
    static const char* Unmap(LV2_URID_Unmap_Handle handle, LV2_URID id)
    {
        auto* self = static_cast<PlainLilvMaking*>(handle);
        return id >= 1 && id <= self->m_Uris.size() ? self->m_Uris[id - 1].c_str() : nullptr;
    }
    static int LogVPrintf(LV2_Log_Handle, LV2_URID, const char*, va_list) { return 0; }
    static int LogPrintf(LV2_Log_Handle, LV2_URID, const char*, ...) { return 0; }

    LilvWorld* m_World;
    std::map<std::string, LV2_URID> m_Ids;
    std::deque<std::string> m_Uris;
    LV2_URID_Map m_Map;
    LV2_URID_Unmap m_Unmap;
    LV2_Log_Log m_Log;
    LV2_URID m_Sequence = 0, m_Chunk = 0;
    int32_t m_MinBlock = 1, m_MaxBlock = 4096, m_NominalBlock = kBlock, m_SequenceSize = 8192;
    float m_Rate = 48000.0f;
    LV2_Options_Option m_Options[6];
    LV2_Feature m_Features[5];
    const LV2_Feature* m_FeatureList[6];
    std::vector<float> m_Scratch;
    std::vector<PlugIn> m_PlugIns; // in the strip's order
};

// The pinned ids of the strip's URIs, from the shell's table in the user's data folder; empty when
// one has none.
std::vector<std::string> StripIds()
{
    ShellLV2Ids ids("");
    ids.Read(tq_test::ReadFile(std::string(getenv("XDG_DATA_HOME")) + "/Zefra/LV2/ids"));
    std::vector<std::string> out;
    for (const char* uri : kStrip)
    {
        const std::string id = ids.IdOf(uri);
        if (ids.UriOf(id) != uri)
            return {};
        out.push_back(id);
    }
    return out;
}

// The show's racks with the strip in each, the racks saved to `bare` before their slots are filled;
// false (said) when one was not made.
bool MakeShow(ShellEngine& e, const std::string& bare)
{
    std::vector<std::string> ids;
    char reply[512];
    for (int r = 0; r < kRacks; ++r)
    {
        void* rack = nullptr;
        static int view = 0;
        const ZCTQ_RECT rect = {0, 0, 400, 300};
        if (TQCCreateRack(e.engine, &rack, &view, rect, 2, &RackNotify, &gContext) != 0 || rack == nullptr)
        {
            fprintf(Errors(), "rack %d was not made\n", r);
            return false;
        }
        TQCSetRackActive(rack, true, false, false);
        TQCSetRackAudioDeviceChannels(rack, 0, 0, 0, 0);
        GUIRacks().push_back(rack);
    }
    if (TQCSaveSession(e.engine, bare.c_str(), false, ZCTQ_SESSION_FILE_FORMAT_DATABASE, false, false) != 0)
    {
        fprintf(Errors(), "the racks were not saved\n");
        return false;
    }
    for (int r = 0; r < kRacks; ++r)
    {
        if (ids.empty())
            ids = StripIds(); // the shell scanned when its first instance was made
        if (ids.empty())
        {
            fprintf(Errors(), "the shell pinned no id for one of the strip's plug-ins\n");
            return false;
        }
        const int instance = e.list(nullptr, 0) - kRacks + r;
        for (int s = 0; s < kSlots; ++s)
            if (e.command(instance, ("insert " + std::to_string(s) + " " + ids[size_t(s)]).c_str(), reply,
                          sizeof reply) != 0)
            {
                fprintf(Errors(), "rack %d slot %d (%s): %s\n", r, s, kStrip[s], reply);
                return false;
            }
    }
    return true;
}

// Whether the show's racks are there, each chainer instance (subtype TQCS) with a running plug-in in
// every slot of the strip; the first that is not is said.
bool EverySlotRuns(ShellEngine& e)
{
    static char text[16384];
    e.list(text, sizeof text);
    std::vector<int> chainers;
    for (const char* line = text; *line != 0;)
    {
        int index = -1;
        char subtype[8] = {0};
        if (sscanf(line, "%d %7s", &index, subtype) == 2 && strcmp(subtype, "TQCS") == 0)
            chainers.push_back(index);
        const char* next = strchr(line, '\n');
        line = next != nullptr ? next + 1 : line + strlen(line);
    }
    if (chainers.size() != size_t(kRacks))
    {
        fprintf(Errors(), "%zu chainer instances for %d racks\n", chainers.size(), kRacks);
        return false;
    }
    char reply[512];
    for (int i : chainers)
        for (int s = 0; s < kSlots; ++s)
            if (e.command(i, ("instance " + std::to_string(s)).c_str(), reply, sizeof reply) != 0)
            {
                fprintf(Errors(), "instance %d slot %d: %s\n", i, s, reply);
                return false;
            }
    return true;
}

// The session cleared and `path` opened; its seconds, -1 (said) when one of them failed.
// The session cleared and `path` opened; its seconds and the main thread's CPU seconds in it, -1
// (said) when one of them failed.
double OpenSeconds(ShellEngine& e, const std::string& path, double* cpu = nullptr)
{
    if (TQCClearSession(e.engine, false) != 0)
    {
        fprintf(Errors(), "the session was not cleared\n");
        return -1.0;
    }
    const double cpuBefore = ThreadSeconds();
    const auto opening = Clock::now();
    const int opened = TQCLoadSession(e.engine, path.c_str(), false, false, false, false, false, false);
    const double seconds = std::chrono::duration<double>(Clock::now() - opening).count();
    if (cpu != nullptr)
        *cpu = ThreadSeconds() - cpuBefore;
    if (opened != 0)
    {
        fprintf(Errors(), "%s did not open: %d\n", path.c_str(), opened);
        return -1.0;
    }
    return seconds;
}

// One open of the session: its seconds, and the stand-in's LV2 instances made by it with the
// seconds of their making, of which the plug-ins' own instantiate, activate and pre-roll calls.
struct OpenFigures
{
    double seconds = -1.0, cpu = 0.0;
    long made = 0;
    double making = 0.0, instantiate = 0.0, activate = 0.0, preRoll = 0.0;

    double PlugIns() const { return instantiate + activate + preRoll; }
    double Ours() const { return making - PlugIns(); }
};

// The session cleared and `path` opened with the stand-in's counts; false (said) when it failed.
bool OpenCounted(ShellEngine& e, const std::string& path, OpenFigures& f)
{
    char reply[256];
    if (e.command(-1, "lv2-times reset", reply, sizeof reply) != 0)
    {
        fprintf(Errors(), "the stand-in does not count its LV2 instances: %s\n", reply);
        return false;
    }
    f.seconds = OpenSeconds(e, path, &f.cpu);
    if (f.seconds < 0.0 || e.command(-1, "lv2-times", reply, sizeof reply) != 0 ||
        sscanf(reply, "ok %ld %lf %lf %lf %lf", &f.made, &f.making, &f.instantiate, &f.activate,
               &f.preRoll) != 5)
    {
        fprintf(Errors(), "%s did not open with the stand-in's counts: %s\n", path.c_str(), reply);
        return false;
    }
    return true;
}

void PrintRow(FILE* out, const Row& row, double period)
{
    fprintf(out, "%-30s %9.0f %9.0f %10.0f %9.1f %10.1f %7.0f %7.1f %8zu %6ld\n", row.name.c_str(),
            Percentile(row.callbacks, 0.5), Percentile(row.callbacks, 0.99), Percentile(row.callbacks, 0.999),
            LatePerMinute(row, period), XrunsPerMinute(row), Mean(row.loads), StolenPercent(row),
            row.callbacks.size(), row.xruns);
}

int RunShow(int frames, double seconds)
{
    const double period = frames * 1e6 / 48000.0;
    Errors();
    const double loadStart = LoadAverage();
    const WakeRoundTrip wake = MeasureWakeRoundTrip();
    tq_test::TQTempFolder folder("tq_lv2_show_stream_bench");
    PrepareEngineFolders(folder);
    tq_test::TQJackServer server("trelliq-lv2show-");
    Monitor monitor;
    if (!StartStage(server, monitor, frames))
        return 1;
    CallbackTimes times;
    times.Reserve(size_t(seconds / kRounds * 48000.0 / frames * 3.0) + 1000); // a late driver catches up

    ShellEngine e;
    const std::string bare = folder / "Racks.tqdb", session = folder / "LV2 show.tqdb";
    if (!StartEngineOnServer(frames, e, &EngineNotify) || !MakeShow(e, bare))
    {
        fprintf(Errors(), "the engine or its show did not start on the server\n");
        return 1;
    }
    // The show saved and opened again while the server streams; the same racks without their
    // plug-ins opened first, so the reader sees what the plug-ins add.
    if (TQCSaveSession(e.engine, session.c_str(), true, ZCTQ_SESSION_FILE_FORMAT_DATABASE, false, false) != 0)
    {
        fprintf(Errors(), "the show was not saved\n");
        return 1;
    }
    // Each open beside one making of the plain floor, so that the machine's noise meets them alike;
    // the floor makes its instances while the racks without plug-ins are open, so that it finds the
    // process's memory as the show's open finds it (the last show's instances freed).
    const int openCount = Opens();
    std::vector<OpenFigures> bareOpens(static_cast<size_t>(openCount)), opens(static_cast<size_t>(openCount));
    std::vector<PlainLilvMaking::Times> floors(static_cast<size_t>(openCount));
    PlainLilvMaking plainMaking;
    for (int k = 0; k < openCount; ++k)
    {
        if (!OpenCounted(e, bare, bareOpens[size_t(k)]))
        {
            fprintf(Errors(), "the racks without plug-ins did not open\n");
            return 1;
        }
        const std::string unmade = plainMaking.Make(kRacks, floors[size_t(k)]);
        if (!unmade.empty())
        {
            fprintf(Errors(), "the plain floor could not make %s\n", unmade.c_str());
            return 1;
        }
        if (!OpenCounted(e, session, opens[size_t(k)]) || !EverySlotRuns(e))
        {
            fprintf(Errors(), "the show did not open again with every slot running\n");
            return 1;
        }
    }
    RunIdlePasses(e.engine);

    // The floor's instances, made as a slot makes them (instantiate, connect, activate, pre-roll).
    PlainLV2Client plain;
    const std::string missing = plain.Make(frames);
    if (!missing.empty())
    {
        fprintf(Errors(), "the floor's %s could not be made\n", missing.c_str());
        return 1;
    }
    size_t perRack = 0;
    for (auto& slot : plain.racks[0]->strip.slots)
        perRack += slot->Run()->instances.size();

    tq_coreaudio::SetBufferTimer(&EngineBufferTimer, &times);
    std::vector<Row> rows(2);
    rows[0].name = "plain LV2 client (floor)";
    rows[1].name = "engine";
    const double turn = seconds / kRounds;
    for (int round = 0; round < kRounds; ++round)
    {
        server.Watch(); // the watchdog watches a round, not the whole run
        fprintf(Errors(), "(round %d of %d ...)\n", round + 1, kRounds);
        fflush(Errors());
        // The engine is off the server while the floor runs.
        if (TQCDisconnectAudio(e.engine) != 0)
        {
            fprintf(Errors(), "the engine did not leave the server\n");
            return 1;
        }
        if (!plain.Open(&times))
        {
            fprintf(Errors(), "the plain client did not start\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        RunTurn(rows[0], turn, times, monitor, nullptr, false);
        plain.Close();
        if (TQCConnectAudio(e.engine) != 0)
        {
            fprintf(Errors(), "the engine did not take the server's device again\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        RunTurn(rows[1], turn, times, monitor, e.engine, false);
    }
    tq_coreaudio::SetBufferTimer(nullptr, nullptr);
    const double loadEnd = LoadAverage();

    FILE* out = Errors();
    fprintf(out,
            "\n%d frames at 48 kHz (period %.0f us), %.0f s a client in %d rounds; show of %d racks x %d LV2 "
            "slots (%zu instances a rack)\n",
            frames, period, seconds, kRounds, kRacks, kSlots, perRack);
    fprintf(out,
            "load average %.2f at the start, %.2f at the end; wake round trip p50 %.0f us, p99 %.0f us (%d "
            "CPUs)\n",
            loadStart, loadEnd, wake.p50Micros, wake.p99Micros, int(std::thread::hardware_concurrency()));
    fprintf(out, "%-30s %9s %9s %10s %9s %10s %7s %7s %8s %6s\n", "client", "cb p50us", "cb p99us",
            "cb p999us", "late/min", "xruns/min", "DSP %", "steal%", "cycles", "xruns");
    for (const Row& row : rows)
        PrintRow(out, row, period);
    const Row& floor = rows[0];
    const Row& engine = rows[1];
    fprintf(out, "goal: engine cb p50 <= 1.2 x floor %.0f = %.0f us: %.0f (%.2f x)\n",
            Percentile(floor.callbacks, 0.5), 1.2 * Percentile(floor.callbacks, 0.5),
            Percentile(engine.callbacks, 0.5),
            Percentile(engine.callbacks, 0.5) / std::max(1.0, Percentile(floor.callbacks, 0.5)));
    fprintf(out, "goal: engine late/min <= floor's %.1f: %.1f (xruns/min %.1f vs %.1f)\n",
            LatePerMinute(floor, period), LatePerMinute(engine, period), XrunsPerMinute(engine),
            XrunsPerMinute(floor));
    for (const Row& row : rows)
        SayIfShort(out, row);
    SayIfMonitorDropped(out, monitor);
    fprintf(
        out,
        "\nopening the %d-rack session (%d LV2 slots, %zu instances), %d times, in ms: the whole open (wall "
        "time, and the main thread's CPU time in it, which the machine's other work does not lengthen); the "
        "same racks without plug-ins; the slots' making, of which the host's own part and the plug-ins' own "
        "instantiate, activate and pre-roll calls, and its ratio to those calls (the goal); the plain floor "
        "(the same instances made straight through lilv: instantiate, connect, activate, pre-roll) and the "
        "whole open's ratios to the plug-ins' instantiate calls and to the floor (wall and CPU times)\n",
        kRacks, kRacks * kSlots, perRack * kRacks, openCount);
    fprintf(out, "%-5s %8s %8s %11s %8s %8s %11s %8s %8s %9s %6s %8s %9s %9s %8s %8s %9s\n", "open", "whole",
            "cpu", "no plug-ins", "making", "ours", "instantiate", "activate", "pre-roll", "x own", "made",
            "floor", "floor cpu", "floor ins", "x inst", "x floor", "cpu x flr");
    std::vector<double> ratios;
    for (int k = 0; k < openCount; ++k)
    {
        const OpenFigures& f = opens[size_t(k)];
        const PlainLilvMaking::Times& p = floors[size_t(k)];
        ratios.push_back(f.making / std::max(1e-9, f.PlugIns()));
        fprintf(out,
                "%-5d %8.1f %8.1f %11.1f %8.1f %8.1f %11.1f %8.1f %8.1f %9.2f %6ld %8.1f %9.1f %9zu %8.2f "
                "%8.2f %9.2f\n",
                k + 1, 1000.0 * f.seconds, 1000.0 * f.cpu, 1000.0 * bareOpens[size_t(k)].seconds,
                1000.0 * f.making, 1000.0 * f.Ours(), 1000.0 * f.instantiate, 1000.0 * f.activate,
                1000.0 * f.preRoll, ratios.back(), f.made, 1000.0 * p.whole, 1000.0 * p.cpu, p.instances,
                f.seconds / std::max(1e-9, f.instantiate), f.seconds / std::max(1e-9, p.whole),
                f.cpu / std::max(1e-9, p.cpu));
    }
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const size_t at = size_t(std::find(ratios.begin(), ratios.end(), median) - ratios.begin());
    const OpenFigures& m = opens[at];
    const PlainLilvMaking::Times& plainFloor = floors[at];
    const double bareSeconds = bareOpens[at].seconds;
    fprintf(
        out,
        "goal: instantiating the session's plug-ins on open (the slots' making) <= 1.5 x the plug-ins' own "
        "calls in it (the median open) %.1f ms = %.1f ms: %.1f ms (%.2f x): %s\n",
        1000.0 * m.PlugIns(), 1500.0 * m.PlugIns(), 1000.0 * m.making, median,
        median <= 1.5 ? "met" : "missed");
    fprintf(out,
            "      the whole open %.1f ms, %.2f x the plug-ins' instantiate calls alone (%.1f ms); "
            "beside the plain floor %.1f ms (its instantiate %.1f, activate %.1f, pre-roll %.1f ms): the "
            "whole open %.2f x, the slots' making %.2f x; the engine's racks without plug-ins %.1f ms; the "
            "slots' making %.1f ms, of which the host's own part %.1f ms; the rest (the racks' chunks read, "
            "the engine's work for each slot) %.1f ms\n",
            1000.0 * m.seconds, m.seconds / std::max(1e-9, m.instantiate), 1000.0 * m.instantiate,
            1000.0 * plainFloor.whole, 1000.0 * plainFloor.instantiate, 1000.0 * plainFloor.activate,
            1000.0 * plainFloor.preRoll, m.seconds / std::max(1e-9, plainFloor.whole),
            m.making / std::max(1e-9, plainFloor.whole), 1000.0 * bareSeconds, 1000.0 * m.making,
            1000.0 * m.Ours(), 1000.0 * (m.seconds - m.making - bareSeconds));
    fflush(out);
    monitor.Close();
    TQCRelease(e.engine);
    // The engine's threads and the server go with the program.
    server.Stop();
    _exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    return RunEachPeriod(argc, argv, &RunShow);
}
