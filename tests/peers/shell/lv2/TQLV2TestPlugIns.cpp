// LV2 plug-ins made for the tests: "abort", "abort-activate" and "abort-run" end the process in
// instantiate, in activate and in run (plug-ins that crash their host at first load), "double"
// doubles its one input and reports its control as latency (a latency that changes while it runs),
// "abort-window" passes its input through and has a window of its own whose making ends the
// process.
#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

// The instance behind "double", "abort-activate" and "abort-run". It holds only pointers to the
// host's buffers, which it does not own and which stay null until DoubleConnect sets them. Despite
// its name, gain does not scale the audio: it is the control that DoubleRun reports as latency.
struct Double
{
    const float* gain = nullptr;
    float* latency = nullptr;
    const float* in = nullptr;
    float* out = nullptr;
};

// Aborting is unlike returning null, which a host can take as a plain refusal: here the calling
// process itself ends, and no handle ever comes back.
LV2_Handle AbortInstantiate(const LV2_Descriptor*, double, const char*, const LV2_Feature* const*)
{
    std::abort();
}

LV2_Handle DoubleInstantiate(const LV2_Descriptor*, double, const char*, const LV2_Feature* const*)
{
    return new Double;
}

// The port numbers are those of the "double" bundle's Turtle: controls at 0 and 1, audio at 2 and
// 3. A host may connect a port again between runs, so the latest pointer counts, and an unknown
// number is ignored.
void DoubleConnect(LV2_Handle h, uint32_t port, void* data)
{
    Double* d = static_cast<Double*>(h);
    switch (port)
    {
    case 0:
        d->gain = static_cast<const float*>(data);
        break;
    case 1:
        d->latency = static_cast<float*>(data);
        break;
    case 2:
        d->in = static_cast<const float*>(data);
        break;
    case 3:
        d->out = static_cast<float*>(data);
        break;
    }
}

// Each output sample is written after the input sample of the same index is read, so both may be
// one buffer. An input of 0.25 comes out as 0.5. The audio ports must be connected if n is above
// 0.
void DoubleRun(LV2_Handle h, uint32_t n)
{
    Double* d = static_cast<Double*>(h);
    for (uint32_t k = 0; k < n; ++k)
        d->out[k] = 2.0f * d->in[k];
    // The latency is written even when n is 0, so a host can learn it without processing audio. An
    // unconnected control counts as 0.
    if (d->latency)
        *d->latency = d->gain ? *d->gain : 0.0f;
}

// Used for both activate and deactivate, which share this signature; the instances keep nothing
// between runs that would need a reset.
void Nothing(LV2_Handle) {}

// Takes the place of activate, so the process ends only after the instance was made without
// trouble.
void Abort(LV2_Handle)
{
    std::abort();
}

void AbortRun(LV2_Handle, uint32_t)
{
    std::abort();
}

// Leaves the instance's pointers null. That holds only for descriptors whose processing is never
// reached or never reads a port.
void Ignore(LV2_Handle, uint32_t, void*) {}

struct Through
{
    const float* in = nullptr;
    float* out = nullptr;
};

LV2_Handle ThroughInstantiate(const LV2_Descriptor*, double, const char*, const LV2_Feature* const*)
{
    return new Through;
}

void ThroughConnect(LV2_Handle h, uint32_t port, void* data)
{
    Through* t = static_cast<Through*>(h);
    if (port == 0)
        t->in = static_cast<const float*>(data);
    else if (port == 1)
        t->out = static_cast<float*>(data);
}

// memmove rather than memcpy, because a host may pass one buffer as both input and output. The
// count is in bytes: 256 samples are 1024.
void ThroughRun(LV2_Handle h, uint32_t n)
{
    Through* t = static_cast<Through*>(h);
    std::memmove(t->out, t->in, n * sizeof(float));
}

void ThroughCleanup(LV2_Handle h)
{
    delete static_cast<Through*>(h);
}

// Ends the process when the window is made. The plug-in's own descriptor does not come here, so
// its audio runs normally until then.
LV2UI_Handle AbortUI(const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function,
                     LV2UI_Controller, LV2UI_Widget*, const LV2_Feature* const*)
{
    std::abort();
}

// The handle is a void pointer, so each descriptor using this must also use DoubleInstantiate;
// another type would be deleted wrongly.
void DoubleCleanup(LV2_Handle h)
{
    delete static_cast<Double*>(h);
}

// The remaining callbacks can be null because no instance ever exists to call them on.
const LV2_Descriptor kAbort = {
    "urn:trelliq:test:abort", AbortInstantiate, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const LV2_Descriptor kDouble = {"urn:trelliq:test:double",
                                DoubleInstantiate,
                                DoubleConnect,
                                Nothing,
                                DoubleRun,
                                Nothing,
                                DoubleCleanup,
                                nullptr};
// DoubleRun would read null pointers here, as Ignore drops the connections, but activate comes
// before run and ends the process first.
const LV2_Descriptor kAbortActivate = {"urn:trelliq:test:abort-activate",
                                       DoubleInstantiate,
                                       Ignore,
                                       Abort,
                                       DoubleRun,
                                       Nothing,
                                       DoubleCleanup,
                                       nullptr};
// Making, connecting and activating all succeed, so the failure comes only with the first block of
// audio.
const LV2_Descriptor kAbortRun = {"urn:trelliq:test:abort-run",
                                  DoubleInstantiate,
                                  Ignore,
                                  Nothing,
                                  AbortRun,
                                  Nothing,
                                  DoubleCleanup,
                                  nullptr};

const LV2_Descriptor kAbortWindow = {"urn:trelliq:test:abort-window",
                                     ThroughInstantiate,
                                     ThroughConnect,
                                     Nothing,
                                     ThroughRun,
                                     Nothing,
                                     ThroughCleanup,
                                     nullptr};
const LV2UI_Descriptor kAbortWindowUI = {"urn:trelliq:test:abort-window#ui", AbortUI, nullptr, nullptr,
                                         nullptr};

} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    // A host counts up from 0 until it gets null. The 5 below must match the length of this list:
    // index 4 gives "abort-window" and 5 ends the count.
    const LV2_Descriptor* const all[] = {&kAbort, &kDouble, &kAbortActivate, &kAbortRun, &kAbortWindow};
    return index < 5 ? all[index] : nullptr;
}

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    return index == 0 ? &kAbortWindowUI : nullptr;
}
