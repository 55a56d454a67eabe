// ShellLV2Host: the world, the URID tables and the log.
#include "peers/shell/lv2/ShellLV2Host.h"

#include "peers/shell/lv2/ShellLV2StateText.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{

// Holds what the instances share: the lilv world with the plug-ins, port kinds and states read
// from it, the URID tables and the log. The C callbacks get the host back from their handle and
// pass on to Map, Unmap and Keep. World data is read on demand, kept by plug-in URI and dropped by
// Reset, all under the caller's Lock(). The URID tables and the latencies have mutexes of their
// own, and the log uses atomics alone, because plug-in code can call in while Lock() is held.
LV2_URID MapURI(LV2_URID_Map_Handle handle, const char* uri)
{
    return static_cast<ShellLV2Host*>(handle)->Map(uri);
}

const char* UnmapURI(LV2_URID_Unmap_Handle handle, LV2_URID id)
{
    return static_cast<ShellLV2Host*>(handle)->Unmap(id);
}

int LogVPrintf(LV2_Log_Handle handle, LV2_URID, const char* format, va_list args)
{
    // A message over 255 characters is cut here, while the value returned is still the full length
    // vsnprintf reports.
    char text[256];
    const int n = std::vsnprintf(text, sizeof text, format, args);
    static_cast<ShellLV2Host*>(handle)->Keep(text);
    return n;
}

int LogPrintf(LV2_Log_Handle handle, LV2_URID type, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = LogVPrintf(handle, type, format, args);
    va_end(args);
    return n;
}

} // namespace

ShellLV2Host& ShellLV2Host::Get()
{
    static ShellLV2Host host;
    return host;
}

// The empty string takes index 0, since URID 0 means "no id" in LV2; the first URI mapped gets 1.
ShellLV2Host::ShellLV2Host() : m_Uris{std::string()}
{
    m_Map = LV2_URID_Map{this, MapURI};
    m_Unmap = LV2_URID_Unmap{this, UnmapURI};
    m_Log = LV2_Log_Log{this, LogPrintf, LogVPrintf};
}

ShellLV2Host::~ShellLV2Host()
{
    // Reset may move the current world to m_Retired, so the retired ones are freed after it.
    Reset();
    for (LilvWorld* world : m_Retired)
        lilv_world_free(world);
}

LilvWorld* ShellLV2Host::World()
{
    if (!m_World)
        m_World = lilv_world_new();
    return m_World;
}

void ShellLV2Host::LoadAll()
{
    lilv_world_load_all(World());
}

void ShellLV2Host::Reset()
{
    // The states and the plug-in pointers belong to the world, so they go before it does.
    for (auto& [uri, read] : m_States)
        if (read.state)
            lilv_state_free(read.state);
    m_States.clear();
    m_PortKinds.clear();
    m_Found.clear();
    if (m_World && m_LiveInstances > 0)
        m_Retired.push_back(m_World);
    else if (m_World)
        lilv_world_free(m_World);
    m_World = nullptr;
}

void ShellLV2Host::InstanceFreed()
{
    // The count covers the instances of every world, so a retired world also waits for instances
    // made from a newer one.
    if (--m_LiveInstances > 0)
        return;
    for (LilvWorld* world : m_Retired)
        lilv_world_free(world);
    m_Retired.clear();
}

LV2_URID ShellLV2Host::Map(const char* uri)
{
    // Not m_Mutex: a plug-in may map URIs while it is instantiated, when this thread already holds
    // Lock(), and taking that again would deadlock.
    std::lock_guard<std::mutex> lock(m_UridMutex);
    auto it = m_Ids.find(uri);
    if (it != m_Ids.end())
        return it->second;
    // An id is the URI's index in m_Uris. Entries are never removed or reordered, so an id stays
    // good for the life of the process, across Reset too.
    m_Uris.push_back(uri);
    return m_Ids[uri] = LV2_URID(m_Uris.size() - 1);
}

const char* ShellLV2Host::Unmap(LV2_URID id)
{
    std::lock_guard<std::mutex> lock(m_UridMutex);
    return id > 0 && id < m_Uris.size() ? m_Uris[id].c_str() : nullptr;
}

bool ShellLV2Host::Serves(const std::string& uri)
{
    // worker#schedule is refused: there is no worker thread nor a lock-free queue to serve it.
    static const char* const kServed[] = {
        LV2_URID__map, LV2_URID__unmap,  LV2_OPTIONS__options,    LV2_BUF_SIZE__boundedBlockLength,
        LV2_LOG__log,  LV2_CORE__isLive, LV2_CORE__inPlaceBroken, LV2_CORE__hardRTCapable};
    for (const char* served : kServed)
        if (uri == served)
            return true;
    return false;
}

const LilvPlugin* ShellLV2Host::Find(const std::string& uri, const std::string& bundle)
{
    // A world's plug-ins stay where they are until it is freed: every slot of a plug-in finds it
    // once.
    const auto known = m_Found.find(uri);
    if (known != m_Found.end())
        return known->second;
    LilvWorld* world = World();
    LilvNode* node = lilv_new_uri(world, uri.c_str());
    const LilvPlugin* plugin =
        node ? lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), node) : nullptr;
    if (!plugin && node && !bundle.empty())
    {
        // lilv wants a bundle's URI to end in a slash, hence the one added to the path.
        if (LilvNode* folder = lilv_new_file_uri(world, nullptr, (bundle + "/").c_str()))
        {
            lilv_world_load_bundle(world, folder);
            lilv_node_free(folder);
            plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), node);
        }
    }
    lilv_node_free(node);
    // Only a hit is kept; a plug-in not found is looked for again at the next call.
    if (plugin)
        m_Found[uri] = plugin;
    return plugin;
}

const std::vector<ShellLV2Host::PortKind>& ShellLV2Host::PortKinds(const std::string& uri,
                                                                   const LilvPlugin* p)
{
    // The reference returned stays good until Reset, as a std::map does not move its entries when
    // others are added.
    auto it = m_PortKinds.find(uri);
    if (it != m_PortKinds.end())
        return it->second;
    LilvWorld* world = World();
    LilvNode* audio = lilv_new_uri(world, LV2_CORE__AudioPort);
    LilvNode* control = lilv_new_uri(world, LV2_CORE__ControlPort);
    LilvNode* atom = lilv_new_uri(world, LV2_ATOM__AtomPort);
    LilvNode* input = lilv_new_uri(world, LV2_CORE__InputPort);
    // A port that is neither audio, control nor atom stays Other; one of those three that is not
    // an input counts as an output.
    std::vector<PortKind> kinds(lilv_plugin_get_num_ports(p), PortKind::Other);
    for (uint32_t i = 0; i < kinds.size(); ++i)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(p, i);
        const bool isInput = lilv_port_is_a(p, port, input);
        if (lilv_port_is_a(p, port, audio))
            kinds[i] = isInput ? PortKind::AudioIn : PortKind::AudioOut;
        else if (lilv_port_is_a(p, port, control))
            kinds[i] = isInput ? PortKind::ControlIn : PortKind::ControlOut;
        else if (lilv_port_is_a(p, port, atom))
            kinds[i] = isInput ? PortKind::AtomIn : PortKind::AtomOut;
    }
    lilv_node_free(audio);
    lilv_node_free(control);
    lilv_node_free(atom);
    lilv_node_free(input);
    return m_PortKinds[uri] = std::move(kinds);
}

const LilvState* ShellLV2Host::ReadState(const std::string& uri, const std::string& text, std::string& error)
{
    // This makes an entry even when the text then fails to read, so an entry's state may be null,
    // which Reset allows for.
    ReadText& read = m_States[uri];
    if (read.state && read.text == text)
        return read.state;
    const std::string of = ShellLV2StateText::PlugInOf(text);
    if (of != uri)
    {
        error = of.empty() ? "the state text does not parse" : "the state is another plug-in's";
        return nullptr;
    }
    LilvState* state = lilv_state_new_from_string(World(), UridMap(), text.c_str());
    if (!state)
    {
        error = "the state text does not parse";
        return nullptr;
    }
    // The old state is freed only once the new one has been read, so a bad text leaves the old one
    // in place. A pointer returned earlier for this plug-in ends here, so callers use it only
    // while they hold Lock().
    if (read.state)
        lilv_state_free(read.state);
    read.text = text;
    read.state = state;
    return state;
}

void ShellLV2Host::UseFailures(const std::string& folder)
{
    m_Failures = std::make_unique<ShellLV2Failures>(folder);
}

ShellLV2Failures& ShellLV2Host::Failures()
{
    // Without UseFailures the list lives in memory. A later UseFailures replaces the object, so a
    // reference from here must not be kept across it.
    if (!m_Failures)
        m_Failures = std::make_unique<ShellLV2Failures>(std::string());
    return *m_Failures;
}

void ShellLV2Host::Keep(const char* text)
{
    // Each message takes the next slot in turn, the 65th coming back to slot 0. The unsigned
    // counter may wrap, because 64 divides its range evenly.
    LogSlot& slot = m_LogSlots[m_LogNext.fetch_add(1, std::memory_order_relaxed) % kLogSlots];
    int expected = 0;
    // Claims the slot only if it is free. One still being written or not yet drained makes this
    // message count as lost, so the caller never waits.
    if (!slot.state.compare_exchange_strong(expected, 1, std::memory_order_acquire))
    {
        m_LogLost.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    std::strncpy(slot.text, text, kLogBytes - 1);
    // strncpy writes no terminator when the text fills the space.
    slot.text[kLogBytes - 1] = 0;
    // The release pairs with the acquire in DrainLog, so a reader that sees 2 also sees the whole
    // text.
    slot.state.store(2, std::memory_order_release);
}

void ShellLV2Host::DrainLog()
{
    // Slots print in index order, not by age: once the turn has wrapped, a newer message in slot 0
    // comes out before an older one in slot 63.
    for (LogSlot& slot : m_LogSlots)
        if (slot.state.load(std::memory_order_acquire) == 2)
        {
            const size_t n = std::strlen(slot.text);
            std::fprintf(stderr, "LV2 plug-in: %s%s", slot.text,
                         n > 0 && slot.text[n - 1] == '\n' ? "" : "\n");
            // Given back only after printing, since a writer may fill the slot at once.
            slot.state.store(0, std::memory_order_release);
        }
    if (const unsigned lost = m_LogLost.exchange(0))
        std::fprintf(stderr, "LV2 plug-in: %u log messages lost\n", lost);
}

void ShellLV2Host::NoteLatency(const std::string& uri, int samples)
{
    std::lock_guard<std::mutex> lock(m_LatencyMutex);
    m_Latencies[uri] = samples;
}

int ShellLV2Host::NotedLatency(const std::string& uri)
{
    std::lock_guard<std::mutex> lock(m_LatencyMutex);
    auto it = m_Latencies.find(uri);
    return it == m_Latencies.end() ? -1 : it->second;
}
