// The LV2 host side every instance shares: one lilv world (the scan reads every bundle of the LV2
// path into it and lets it go; after a scan, only the bundles of the plug-ins made since), what
// slots read of it once per plug-in (its ports' kinds, the state text its slots last restored), the
// URID map and unmap, the log, and the features a slot serves. Only the control side uses it,
// under its lock; the audio side never does.
#pragma once

#include "peers/shell/lv2/ShellLV2Failures.h"

#include <lilv/lilv.h>
#include <lv2/log/log.h>
#include <lv2/urid/urid.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ShellLV2Host
{
public:
    static ShellLV2Host& Get();

    // The largest block an instance is given in one run(); longer blocks run in pieces.
    static constexpr int kMaxBlock = 4096;

    // The world; the caller holds Lock() while it uses it.
    LilvWorld* World();
    // Reads every bundle of the LV2 path (LV2_PATH, else lilv's default folders) into the world.
    void LoadAll();
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_Mutex); }
    // Forgets the world and what was read of it, so the next use reads the folders again (a rescan).
    // A world that made instances still alive is kept until the last of them is freed: their
    // libraries are registered in it, and freeing one looks it up there.
    void Reset();
    // Each instance lilv makes and frees, told under Lock().
    void InstanceMade() { ++m_LiveInstances; }
    void InstanceFreed();

    LV2_URID Map(const char* uri);
    const char* Unmap(LV2_URID id);
    LV2_URID_Map* UridMap() { return &m_Map; }
    LV2_URID_Unmap* UridUnmap() { return &m_Unmap; }
    LV2_Log_Log* Log() { return &m_Log; }

    // The plug-ins' log messages, kept in fixed slots (a plug-in may log from run(): no I/O, no
    // lock, no allocation there) and written to stderr by the control side here.
    void DrainLog();
    void Keep(const char* text);

    // Whether a required feature is one a slot serves.
    static bool Serves(const std::string& featureURI);

    // The plug-in of that URI in the world, its bundle read into it first when it is not there
    // yet; null when it is in neither. One found is kept for its URI until the world is reset.
    const LilvPlugin* Find(const std::string& uri, const std::string& bundle);

    // What each port of a plug-in found in the world is to a slot.
    enum class PortKind : uint8_t
    {
        AudioIn,
        AudioOut,
        ControlIn,
        ControlOut,
        AtomIn,
        AtomOut,
        Other
    };
    const std::vector<PortKind>& PortKinds(const std::string& uri, const LilvPlugin* plugin);

    // A state text of that plug-in, read by lilv once it passed the check that keeps lilv from a
    // text it would crash on; the text last read for each plug-in stays read (the same state in many
    // slots is read once). Null with the reason when the text does not read or is another plug-in's.
    const LilvState* ReadState(const std::string& uri, const std::string& text, std::string& error);

    // The latency each plug-in reported when it was last made or seen to change, in samples; -1
    // for one not made in this process.
    void NoteLatency(const std::string& uri, int samples);
    int NotedLatency(const std::string& uri);

    // The failure list and crash mark, kept in that folder from now on (empty: in memory only).
    void UseFailures(const std::string& folder);
    ShellLV2Failures& Failures();

private:
    ShellLV2Host();
    ~ShellLV2Host();

    std::mutex m_Mutex;
    LilvWorld* m_World = nullptr;
    int m_LiveInstances = 0;
    std::vector<LilvWorld*> m_Retired;
    std::map<std::string, std::vector<PortKind>> m_PortKinds;
    std::map<std::string, const LilvPlugin*> m_Found;
    struct ReadText
    {
        std::string text;
        LilvState* state = nullptr;
    };
    std::map<std::string, ReadText> m_States;
    std::unique_ptr<ShellLV2Failures> m_Failures;
    std::mutex m_LatencyMutex;
    std::map<std::string, int> m_Latencies;
    std::mutex m_UridMutex;
    std::map<std::string, LV2_URID> m_Ids;
    std::vector<std::string> m_Uris;
    LV2_URID_Map m_Map;
    LV2_URID_Unmap m_Unmap;
    LV2_Log_Log m_Log;

    static constexpr int kLogSlots = 64;
    static constexpr int kLogBytes = 256;
    struct LogSlot
    {
        std::atomic<int> state{0}; // 0 free, 1 being written, 2 written
        char text[kLogBytes];
    };
    LogSlot m_LogSlots[kLogSlots];
    std::atomic<unsigned> m_LogNext{0};
    std::atomic<unsigned> m_LogLost{0};
};
