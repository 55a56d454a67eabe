// ShellLV2Proc: an LV2 slot's process function, wrapped by the slot's WrapperUtilityFunc entry.
// The active bank's values go into the port floats, the chain's buffers onto the audio ports (in
// place; scratch copies for a plug-in that cannot run in place or a buffer with a stride, in pieces
// no longer than a scratch lane then), the atom sequences get their capacity again, run(), and the
// latency port and the other control outputs are kept in atomics. No allocation, no lock, no I/O.
#include "peers/shell/lv2/ShellLV2Run.h"
#include "process/api/ZPProcessAPI.h"
#include "process/common/ZUProcessMemory.h"

#include <lv2/atom/atom.h>

#include <algorithm>
#include <cstring>
#include <immintrin.h>

namespace
{

namespace M = ZUProcessMemory;
using ZPAPI_1::ZefraSoundBuf;

void ResetAtoms(ShellLV2Run& run, ShellLV2RunInstance& in)
{
    for (ShellLV2RunInstance::Atom& a : in.atoms)
    {
        auto* seq = reinterpret_cast<LV2_Atom_Sequence*>(a.buffer);
        if (a.input)
        {
            seq->atom.size = sizeof(LV2_Atom_Sequence_Body);
            seq->atom.type = run.sequenceType;
            seq->body.unit = 0;
            seq->body.pad = 0;
        }
        else
        {
            seq->atom.size = a.capacity - uint32_t(sizeof(LV2_Atom));
            seq->atom.type = run.chunkType;
        }
    }
}

// A buffer's samples [from, from + n) as one contiguous run: itself, or a copy in the lane.
float* Gather(const ZefraSoundBuf& b, int from, int n, float* lane, bool copy)
{
    if (b.fStride == 1 && !copy)
        return b.fData + from;
    for (int k = 0; k < n; ++k)
        lane[k] = b.fData[intptr_t(from + k) * b.fStride];
    return lane;
}

void Scatter(const float* lane, const ZefraSoundBuf& b, int from, int n)
{
    if (b.fData + from == lane)
        return;
    for (int k = 0; k < n; ++k)
        b.fData[intptr_t(from + k) * b.fStride] = lane[k];
}

// Plug-ins are built for SSE: run after code that left the upper halves of the vector registers in
// use (an AVX-512 routine of the chain that did not clear them), each of their SSE instructions
// waits on those halves and a plug-in runs about twice as long. They are cleared first, where the
// processor has them.
__attribute__((target("avx"))) void ClearUpperHalves()
{
    _mm256_zeroupper();
}

const bool kHaveAvx = []
{
    __builtin_cpu_init(); // this module's initialisers may run before the C runtime's own
    return __builtin_cpu_supports("avx") != 0;
}();

// Whether a block goes through the scratch lanes, as RunPiece puts it: a copy for a plug-in that
// cannot run in place or a buffer with a stride, the mono sum, an output the chain does not have.
bool UsesLanes(const ShellLV2Run& run, const ZefraSoundBuf* inputs, int numInputs,
               const ZefraSoundBuf* outputs, int numOutputs)
{
    if (run.inPlaceBroken)
        return true;
    for (int c = 0; c < numInputs; ++c)
        if (inputs[c].fStride != 1)
            return true;
    for (int c = 0; c < numOutputs; ++c)
        if (outputs[c].fStride != 1)
            return true;
    const int instances = int(run.instances.size());
    for (int k = 0; k < instances; ++k)
    {
        const ShellLV2RunInstance& in = run.instances[size_t(k)];
        if (in.audioIn.size() == 1 && instances == 1 && numInputs > 1)
            return true;
        if ((instances > 1 ? k : 0) + int(in.audioOut.size()) > numOutputs)
            return true;
    }
    return false;
}

// One piece of at most kMaxBlock frames, or of at most a lane's when it goes through the lanes.
void RunPiece(ShellLV2Run& run, ZefraSoundBuf* inputs, int numInputs, ZefraSoundBuf* outputs, int numOutputs,
              int from, int n)
{
    const int instances = int(run.instances.size());
    for (int k = 0; k < instances; ++k)
    {
        ShellLV2RunInstance& in = run.instances[size_t(k)];
        const int pluginIns = int(in.audioIn.size());
        const int pluginOuts = int(in.audioOut.size());
        // The chain channels this instance takes and feeds: its own one when there is one
        // instance per channel, else from the first.
        const int first = instances > 1 ? k : 0;
        float* src[2] = {nullptr, nullptr};
        if (pluginIns == 1 && instances == 1 && numInputs > 1)
        {
            // One input for a stereo chain: the mono sum.
            float* sum = run.Lane(0);
            const ZefraSoundBuf& a = inputs[0];
            const ZefraSoundBuf& b = inputs[1];
            for (int s = 0; s < n; ++s)
                sum[s] = 0.5f *
                         (a.fData[intptr_t(from + s) * a.fStride] + b.fData[intptr_t(from + s) * b.fStride]);
            src[0] = sum;
        }
        else
            for (int i = 0; i < pluginIns; ++i)
            {
                const int c = std::min(first + i, numInputs - 1);
                src[i] = Gather(inputs[c], from, n, run.Lane(i), run.inPlaceBroken);
            }
        float* dst[2] = {nullptr, nullptr};
        int dstChannel[2] = {-1, -1};
        for (int o = 0; o < pluginOuts; ++o)
        {
            const int c = first + o;
            if (c < numOutputs && outputs[c].fStride == 1)
                dst[o] = outputs[c].fData + from;
            else
                dst[o] = run.Lane(2 + o); // a stride, or an output the chain does not have
            dstChannel[o] = c < numOutputs ? c : -1;
        }
        for (int i = 0; i < pluginIns; ++i)
            in.descriptor->connect_port(in.handle, in.audioIn[size_t(i)], src[i]);
        for (int o = 0; o < pluginOuts; ++o)
            in.descriptor->connect_port(in.handle, in.audioOut[size_t(o)], dst[o]);
        ResetAtoms(run, in);
        if (kHaveAvx)
            ClearUpperHalves();
        in.descriptor->run(in.handle, uint32_t(n));
        for (int o = 0; o < pluginOuts; ++o)
            if (dstChannel[o] >= 0)
                Scatter(dst[o], outputs[dstChannel[o]], from, n);
        // One output for a stereo chain: both channels get it.
        if (pluginOuts == 1 && instances == 1)
            for (int c = 1; c < numOutputs; ++c)
                Scatter(dst[0], outputs[c], from, n);
    }
}

} // namespace

ZP_PROCESS_EXPORT void ShellLV2Proc(ZefraSoundBuf* inputs, int32_t numInputs, int32_t numSamples,
                                    ZefraSoundBuf* outputs, int32_t numOutputs, int32_t* result,
                                    char* coefficients, char*, ZPAPI_1::ExternStruct*,
                                    ZPAPI_1::sNativeShellInfo*)
{
    if (result != nullptr)
        *result = numSamples;
    if (coefficients == nullptr || numSamples <= 0 || numInputs <= 0 || numOutputs <= 0)
        return;
    auto* run = static_cast<ShellLV2Run*>(M::ReadPointer(coefficients, 4 * ShellLV2Bank::kRun));
    if (run == nullptr || run->instances.empty())
        return;
    const int32_t count = M::ReadInt(coefficients, 4 * ShellLV2Bank::kCount);
    const size_t values = std::min(size_t(count > 0 ? count : 0), run->controlPorts.size());
    const float enabled = M::ReadFloat(coefficients, 4 * ShellLV2Bank::kEnabled);
    for (ShellLV2RunInstance& in : run->instances)
    {
        for (size_t v = 0; v < values; ++v)
            in.ports[run->controlPorts[v]] = M::ReadFloat(coefficients, 4 * (ShellLV2Bank::kValues + v));
        if (run->enabledPort >= 0)
            in.ports[size_t(run->enabledPort)] = enabled;
    }
    const int ins = std::min<int32_t>(numInputs, 2);
    const int outs = std::min<int32_t>(numOutputs, 2);
    const int piece =
        UsesLanes(*run, inputs, ins, outputs, outs) ? ShellLV2Run::kLaneFrames : ShellLV2Run::kMaxBlock;
    for (int from = 0; from < numSamples; from += piece)
        RunPiece(*run, inputs, ins, outputs, outs, from, std::min(piece, numSamples - from));
    if (run->latencyPort >= 0)
        run->latency.store(run->instances[0].ports[size_t(run->latencyPort)], std::memory_order_relaxed);
    run->KeepOutputs();
}
