// ShellLV2Instance: lilv does the instantiation and the state; the ports are ours.
#include "peers/shell/lv2/ShellLV2Instance.h"

#include "peers/shell/lv2/ShellLV2Host.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

namespace
{

// Makes, primes, saves and frees the lilv instances behind one slot. Make runs under the host's
// lock in a fixed order: find the plug-in, read the state, fill the options and features,
// instantiate, set the controls, restore, activate, pre-roll. Along the way it fills m_Run with
// the handles, ports and buffers needed to run the plug-in. SaveState, the destructor and the
// timing calls take the same lock, which is not recursive, so a thread that holds it must not call
// them.
constexpr const char* kStateURI = "urn:trelliq:lv2-state";
constexpr const char* kSampleRate = "http://lv2plug.in/ns/ext/parameters#sampleRate";

// The slot's values stay what the bank gives: the state's port values are not taken.
void SetPortValue(const char*, void*, const void*, uint32_t, uint32_t) {}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point begun)
{
    return std::chrono::duration<double>(Clock::now() - begun).count();
}

// The plug-ins made at least once in this process: the crash mark guards only the first.
std::set<std::string>& MadeBefore()
{
    static std::set<std::string> made;
    return made;
}

// The times of every Make so far; used under the host's lock.
ShellLV2Instance::MakeTimes& AllTimes()
{
    static ShellLV2Instance::MakeTimes times;
    return times;
}

// One Make's times, added to the process's when it ends (under the host's lock, taken before it).
struct MakeTally : ShellLV2Instance::MakeTimes
{
    explicit MakeTally(Clock::time_point b) : begun(b) {}
    // Runs on every way out of Make once the lock is held, so `made` also counts the tries that
    // gave no instance.
    ~MakeTally()
    {
        ShellLV2Instance::MakeTimes& all = AllTimes();
        ++all.made;
        all.whole += Since(begun);
        all.instantiate += instantiate;
        all.activate += activate;
        all.preRoll += preRoll;
    }
    Clock::time_point begun;
};

} // namespace

ShellLV2Instance::MakeTimes ShellLV2Instance::Times()
{
    auto lock = ShellLV2Host::Get().Lock();
    return AllTimes();
}

void ShellLV2Instance::ResetTimes()
{
    auto lock = ShellLV2Host::Get().Lock();
    AllTimes() = MakeTimes();
}

std::unique_ptr<ShellLV2Instance> ShellLV2Instance::Make(const ShellLV2PlugIn& plugIn, int chainChannels,
                                                         double rate, const std::vector<float>& values,
                                                         const std::string& state, std::string& error)
{
    // Copies the description once, so the instance does not depend on the caller's object living
    // on.
    return Make(std::make_shared<const ShellLV2PlugIn>(plugIn), chainChannels, rate, values, state, error);
}

std::unique_ptr<ShellLV2Instance> ShellLV2Instance::Make(std::shared_ptr<const ShellLV2PlugIn> described,
                                                         int chainChannels, double rate,
                                                         const std::vector<float>& values,
                                                         const std::string& state, std::string& error)
{
    // Taken before the lock, so the whole time includes waiting for it.
    const Clock::time_point begun = Clock::now();
    if (!described)
    {
        error = "not installed";
        return nullptr;
    }
    const ShellLV2PlugIn& plugIn = *described;
    if (!plugIn.reason.empty())
    {
        error = plugIn.reason;
        return nullptr;
    }
    // Declared before the lock on purpose: on a failed return the locals go in reverse order, so
    // the lock is released before this object's destructor takes it again. The other way round,
    // that would deadlock.
    std::unique_ptr<ShellLV2Instance> made(new ShellLV2Instance);
    ShellLV2Instance& s = *made;
    s.m_PlugIn = std::move(described);
    // A rate of zero, a negative one or NaN becomes 48000.
    s.m_Rate = rate > 0.0 ? rate : 48000.0;
    s.m_SampleRate = float(s.m_Rate);
    // Kept to 1 or 2: 0 gives 1 and 6 gives 2.
    s.m_Channels = chainChannels < 1 ? 1 : chainChannels > 2 ? 2 : chainChannels;

    ShellLV2Host& host = ShellLV2Host::Get();
    auto lock = host.Lock();
    // Declared after the lock, so it adds to the shared totals while the lock is still held.
    MakeTally tally(begun);
    const LilvPlugin* p = host.Find(plugIn.uri, plugIn.bundle);
    if (!p)
    {
        error = "not installed";
        return nullptr;
    }
    // The state belongs to the host's cache, and a later ReadState for the same plug-in may free
    // it; it is used here only while the lock is held.
    const LilvState* restore = state.empty() ? nullptr : host.ReadState(plugIn.uri, state, error);
    // A state that does not read ends the make before the mark is set or an instance is made, so
    // it never puts the plug-in on the failure list.
    if (!state.empty() && !restore)
        return nullptr;

    // The host's URIDs never change: mapped once.
    static const LV2_URID intType = host.Map(LV2_ATOM__Int), floatType = host.Map(LV2_ATOM__Float),
                          minBlock = host.Map(LV2_BUF_SIZE__minBlockLength),
                          maxBlock = host.Map(LV2_BUF_SIZE__maxBlockLength),
                          nominalBlock = host.Map(LV2_BUF_SIZE__nominalBlockLength),
                          sequenceSize = host.Map(LV2_BUF_SIZE__sequenceSize),
                          sampleRate = host.Map(kSampleRate), sequenceType = host.Map(LV2_ATOM__Sequence),
                          chunkType = host.Map(LV2_ATOM__Chunk);
    // The options point at members of this object, which therefore has to stay at one address; it
    // lives on the heap and is handed on by pointer. The 4 is the size in bytes of the int or
    // float pointed at.
    s.m_Options[0] = {LV2_OPTIONS_INSTANCE, 0, minBlock, 4, intType, &s.m_MinBlock};
    s.m_Options[1] = {LV2_OPTIONS_INSTANCE, 0, maxBlock, 4, intType, &s.m_MaxBlock};
    s.m_Options[2] = {LV2_OPTIONS_INSTANCE, 0, nominalBlock, 4, intType, &s.m_NominalBlock};
    s.m_Options[3] = {LV2_OPTIONS_INSTANCE, 0, sequenceSize, 4, intType, &s.m_SequenceSize};
    s.m_Options[4] = {LV2_OPTIONS_INSTANCE, 0, sampleRate, 4, floatType, &s.m_SampleRate};
    // The all-zero entry ends the array for the plug-in.
    s.m_Options[5] = {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr};
    s.m_MapFeature = {LV2_URID__map, host.UridMap()};
    s.m_UnmapFeature = {LV2_URID__unmap, host.UridUnmap()};
    s.m_LogFeature = {LV2_LOG__log, host.Log()};
    s.m_OptionsFeature = {LV2_OPTIONS__options, s.m_Options};
    s.m_BoundedFeature = {LV2_BUF_SIZE__boundedBlockLength, nullptr};
    const LV2_Feature* features[] = {&s.m_MapFeature,     &s.m_UnmapFeature,   &s.m_LogFeature,
                                     &s.m_OptionsFeature, &s.m_BoundedFeature, nullptr};
    // Copied into the object because the local array ends with Make, while SaveState passes the
    // features again later. The last null ends the list.
    std::memcpy(s.m_Features, features, sizeof features);

    s.m_Run.sequenceType = sequenceType;
    s.m_Run.chunkType = chunkType;
    s.m_Run.latencyPort = plugIn.latencyPort;
    s.m_Run.enabledPort = plugIn.enabledPort;
    s.m_Run.inPlaceBroken = plugIn.inPlaceBroken;
    s.m_Run.scratch.assign(size_t(ShellLV2Run::kLanes) * ShellLV2Run::kLaneFrames, 0.0f);
    for (const ShellLV2Control& c : plugIn.controls)
        s.m_Run.controlPorts.push_back(uint32_t(c.port));

    // The mark stands from instantiate to the end of the pre-roll, the first time in this process.
    const bool first = MadeBefore().insert(plugIn.uri).second;
    // Written before the library is loaded, so if the program dies in the plug-in the mark is
    // still there for the next run to find.
    if (first)
        host.Failures().MarkTrying(plugIn.uri);
    if (!s.Instantiate(p, error, tally))
    {
        // A plain refusal is not a crash, so the mark is cleared and the error itself is listed as
        // the reason. Later tries in this process are neither marked nor listed, as the URI is
        // already in MadeBefore.
        if (first)
        {
            host.Failures().ClearTrying();
            host.Failures().Add(plugIn.uri, error);
        }
        return nullptr;
    }
    for (size_t k = 0; k < s.m_Instances.size(); ++k)
    {
        ShellLV2RunInstance& in = s.m_Run.instances[k];
        // Instantiate has already connected the control ports to this array, so storing a value is
        // all it takes. Values go by position in the controls, not by port number: with controls
        // on ports 4, 5 and 6 and values {0.2, 0.7}, port 4 gets 0.2, port 5 gets 0.7 and port 6
        // its default.
        for (size_t v = 0; v < plugIn.controls.size(); ++v)
            in.ports[size_t(plugIn.controls[v].port)] =
                v < values.size() ? values[v] : plugIn.controls[v].defaultValue;
        // 1 means processing rather than bypassed. Set after the controls, so it wins should they
        // hold the same port.
        if (plugIn.enabledPort >= 0)
            in.ports[size_t(plugIn.enabledPort)] = 1.0f;
        // Each instance gets the same state, before it is activated, so the pre-roll and the
        // latency read after it already reflect what was restored.
        if (restore)
            lilv_state_restore(restore, s.m_Instances[k], SetPortValue, nullptr, 0, s.m_Features);
    }
    if (restore)
        s.m_StateText = state;
    const Clock::time_point activating = Clock::now();
    for (LilvInstance* instance : s.m_Instances)
        lilv_instance_activate(instance);
    tally.activate += Since(activating);
    // Tells the destructor not to activate the instances a second time.
    s.m_Active = true;
    s.PreRoll(tally);
    if (first)
        host.Failures().ClearTrying();
    host.NoteLatency(plugIn.uri, s.Latency());
    return made;
}

bool ShellLV2Instance::Instantiate(const LilvPlugin* p, std::string& error, MakeTimes& times)
{
    // An instance covers as many channels as the larger of its input and output counts. With two
    // channels, a 1-in 1-out plug-in gives two instances, while 1-in 2-out or 2-in 2-out gives
    // one; with one channel there is always one.
    const int perInstance = m_PlugIn->audioIn > m_PlugIn->audioOut ? m_PlugIn->audioIn : m_PlugIn->audioOut;
    const int count = perInstance >= m_Channels ? 1 : m_Channels;
    using PortKind = ShellLV2Host::PortKind;
    const std::vector<PortKind>& kinds = ShellLV2Host::Get().PortKinds(m_PlugIn->uri, p);
    for (int k = 0; k < count; ++k)
    {
        const Clock::time_point instantiating = Clock::now();
        LilvInstance* instance = lilv_plugin_instantiate(p, m_Rate, m_Features);
        times.instantiate += Since(instantiating);
        // Instances made before the failing one stay in m_Instances, and the destructor frees
        // them.
        if (!instance)
        {
            error = "it could not be made: its library does not load or it refused the rate";
            break;
        }
        // Counted as soon as it exists, since the destructor reports each entry of m_Instances as
        // freed; the two must match or a retired world would go too early or never.
        ShellLV2Host::Get().InstanceMade();
        m_Instances.push_back(instance);
        m_Run.instances.emplace_back();
        ShellLV2RunInstance& in = m_Run.instances.back();
        in.descriptor = lilv_instance_get_descriptor(instance);
        in.handle = lilv_instance_get_handle(instance);
        // Sized once, before any address in it is handed to the plug-in. Resizing it later would
        // leave the control ports pointing at freed memory.
        in.ports.assign(kinds.size(), 0.0f);
        for (uint32_t i = 0; i < kinds.size(); ++i)
            switch (kinds[i])
            {
            // Audio ports are only listed here; PreRoll gives them their first buffers.
            case PortKind::AudioIn:
                in.audioIn.push_back(i);
                break;
            case PortKind::AudioOut:
                in.audioOut.push_back(i);
                break;
            case PortKind::ControlIn:
            case PortKind::ControlOut:
                lilv_instance_connect_port(instance, i, &in.ports[i]);
                // The instances are of one plug-in and have the same ports, so the output ports
                // are listed from the first alone.
                if (k == 0 && kinds[i] == PortKind::ControlOut)
                    m_Run.outputPorts.push_back(i);
                break;
            case PortKind::AtomIn:
            case PortKind::AtomOut:
                m_AtomBuffers.emplace_back(size_t(m_SequenceSize), uint8_t(0));
                // The plug-in and in.atoms share one buffer, so the headers PreRoll writes through
                // in.atoms are the ones the plug-in reads.
                in.atoms.push_back(
                    {i, kinds[i] == PortKind::AtomIn, m_AtomBuffers.back().data(), uint32_t(m_SequenceSize)});
                lilv_instance_connect_port(instance, i, m_AtomBuffers.back().data());
                break;
            case PortKind::Other:
                lilv_instance_connect_port(instance, i, nullptr);
                break;
            }
    }
    m_Run.outputValues.reset(new std::atomic<float>[m_Run.outputPorts.size() + 1]);
    // False when the loop stopped early, even if some instances were made.
    return int(m_Instances.size()) == count;
}

void ShellLV2Instance::PreRoll(MakeTimes& times)
{
    std::fill(m_Run.scratch.begin(), m_Run.scratch.end(), 0.0f);
    for (ShellLV2RunInstance& in : m_Run.instances)
    {
        // Inputs start at lane 0 and outputs at lane 2, so a stereo plug-in reads lanes 0 and 1
        // and writes 2 and 3, and its input stays silent.
        for (size_t i = 0; i < in.audioIn.size(); ++i)
            in.descriptor->connect_port(in.handle, in.audioIn[i], m_Run.Lane(int(i)));
        for (size_t o = 0; o < in.audioOut.size(); ++o)
            in.descriptor->connect_port(in.handle, in.audioOut[o], m_Run.Lane(2 + int(o)));
        // run(0) alone does not make every plug-in report its latency (x42 nodelay reports its delay
        // only after run(0) and a block with frames): both, before the audio side ever runs it, the
        // atom sequences given their capacity before each.
        for (uint32_t frames : {0u, uint32_t(kPreRoll)})
        {
            for (ShellLV2RunInstance::Atom& a : in.atoms)
            {
                auto* seq = reinterpret_cast<LV2_Atom_Sequence*>(a.buffer);
                // An input is an empty sequence: its size covers just the body's unit and pad,
                // with no events. An output holds the room left after the 8-byte atom header, 8184
                // for a buffer of 8192, and is typed as a chunk until the plug-in writes a
                // sequence. The plug-in may overwrite these fields, so they are set again before
                // the second run.
                seq->atom.size = a.input ? uint32_t(sizeof(LV2_Atom_Sequence_Body))
                                         : a.capacity - uint32_t(sizeof(LV2_Atom));
                seq->atom.type = a.input ? m_Run.sequenceType : m_Run.chunkType;
                seq->body.unit = 0;
                seq->body.pad = 0;
            }
            const Clock::time_point running = Clock::now();
            in.descriptor->run(in.handle, frames);
            times.preRoll += Since(running);
        }
    }
    // The first instance speaks for all, as they have the same controls and state. There is at
    // least one, because Make comes here only after Instantiate succeeded.
    if (m_Run.latencyPort >= 0)
        m_Run.latency.store(m_Run.instances[0].ports[size_t(m_Run.latencyPort)]);
    m_Run.KeepOutputs();
}

ShellLV2Instance::~ShellLV2Instance()
{
    ShellLV2Host& host = ShellLV2Host::Get();
    auto lock = host.Lock();
    // Freed only after activate and deactivate: some plug-ins crash when one never activated is freed.
    for (LilvInstance* instance : m_Instances)
    {
        if (!m_Active)
            lilv_instance_activate(instance);
        lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
        // Told after the free, not before: the last call frees the retired worlds, which lilv
        // still needs while it frees the instance.
        host.InstanceFreed();
    }
}

// The index counts output control ports, not all ports: with outputs on ports 5 and 9, index 1
// gives port 9 and index 2 returns false, leaving port and value untouched.
bool ShellLV2Instance::OutputValue(size_t index, uint32_t& port, float& value) const
{
    if (index >= m_Run.outputPorts.size())
        return false;
    port = m_Run.outputPorts[index];
    value = m_Run.outputValues[index].load(std::memory_order_relaxed);
    return true;
}

int ShellLV2Instance::Latency() const
{
    const float l = m_Run.latency.load(std::memory_order_relaxed);
    // The plug-in's float is not taken on trust: NaN, infinity, zero, negatives and anything from
    // 1e9 up give 0, so the rounded value fits an int. 63.6 gives 64.
    return std::isfinite(l) && l > 0.0f && l < 1e9f ? int(std::lround(l)) : 0;
}

std::string ShellLV2Instance::SaveState()
{
    if (!m_PlugIn->hasState || m_Instances.empty())
        return std::string();
    ShellLV2Host& host = ShellLV2Host::Get();
    auto lock = host.Lock();
    // After a rescan this may read the bundle into the new world; if the plug-in is gone from
    // there, nothing is saved.
    const LilvPlugin* p = host.Find(m_PlugIn->uri, m_PlugIn->bundle);
    if (!p)
        return std::string();
    // The plug-in's own state only: the port values are the slot's controls, kept beside it, so
    // the text changes only when the plug-in's state does.
    LilvState* state =
        lilv_state_new_from_instance(p, m_Instances[0], host.UridMap(), nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, m_Features);
    if (!state)
        return std::string();
    char* text =
        lilv_state_to_string(host.World(), host.UridMap(), host.UridUnmap(), state, kStateURI, nullptr);
    lilv_state_free(state);
    if (!text)
        return std::string();
    // Replaced only once lilv has given a text; each earlier return leaves the previous one in
    // place. The text comes from the first instance, and Make restores it into every one.
    m_StateText = text;
    lilv_free(text);
    // Without the trailing blank lines a chunk's text does not keep, so the text read back from a
    // session is the running instance's and recalling it replaces nothing.
    while (!m_StateText.empty() && (m_StateText.back() == '\n' || m_StateText.back() == ' '))
        m_StateText.pop_back();
    return m_StateText;
}
