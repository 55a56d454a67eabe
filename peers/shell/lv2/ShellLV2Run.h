// What the audio side of an LV2 slot reads: its instances (one, or one per channel for a mono
// plug-in in a stereo rack), where each one's ports are, short scratch lanes made beforehand, and
// the latency the plug-in last reported. Made and freed on the control side; the process function
// only reads it and writes the port floats, the atom headers, the scratch and the latency.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct ShellLV2RunInstance
{
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;
    std::vector<float> ports; // the float each control port is connected to, by port index
    std::vector<uint32_t> audioIn, audioOut;
    struct Atom
    {
        uint32_t port;
        bool input;
        uint8_t* buffer;
        uint32_t capacity;
    };
    std::vector<Atom> atoms;
};

struct ShellLV2Run
{
    static constexpr int kMaxBlock = 4096; // frames one run() gets; longer blocks run in pieces
    static constexpr int kLanes = 4;       // scratch lanes: two inputs, two outputs
    // A lane's frames: a block that needs the lanes (a plug-in that cannot run in place, a buffer with
    // a stride, the mono sum, an output the chain does not have) runs in pieces no longer than this.
    static constexpr int kLaneFrames = 256;

    std::vector<ShellLV2RunInstance> instances;
    std::vector<uint32_t> controlPorts; // the port of each bank value, in the slot's control order
    int latencyPort = -1;
    int enabledPort = -1;
    bool inPlaceBroken = false;
    LV2_URID sequenceType = 0;
    LV2_URID chunkType = 0;
    std::vector<float> scratch; // kLanes * kLaneFrames
    std::atomic<float> latency{0.0f};
    // The first instance's control outputs, and their values after its last run (for its window).
    std::vector<uint32_t> outputPorts;
    std::unique_ptr<std::atomic<float>[]> outputValues;

    void KeepOutputs()
    {
        for (size_t o = 0; o < outputPorts.size(); ++o)
            outputValues[o].store(instances[0].ports[outputPorts[o]], std::memory_order_relaxed);
    }

    float* Lane(int lane) { return scratch.data() + size_t(lane) * kLaneFrames; }
};

// The coefficient bank of an LV2 slot, in 32-bit words.
namespace ShellLV2Bank
{
constexpr int kRun = 0;     // words 0-1: the ShellLV2Run
constexpr int kCount = 2;   // the number of values
constexpr int kEnabled = 3; // 1.0f, or 0.0f while bypassed through the plug-in's enable port
constexpr int kValues = 4;  // the control values
} // namespace ShellLV2Bank
