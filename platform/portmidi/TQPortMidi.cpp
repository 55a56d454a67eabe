// The PortMidi call table: libportmidi's by default, replaceable as a whole.
#include "platform/portmidi/TQPortMidi.h"

#include <atomic>

namespace
{

PtError LibraryPtStop()
{
    return Pt_Stop();
}

int LibraryPtStarted()
{
    return Pt_Started();
}

PmError LibraryPmInitialize()
{
    return Pm_Initialize();
}

PmError LibraryPmTerminate()
{
    return Pm_Terminate();
}

int LibraryPmCountDevices()
{
    return Pm_CountDevices();
}

// The initialisers are positional, so their order must follow the fields of TQPortMidiCalls.
const TQPortMidiCalls kLibrary = {
    LibraryPmInitialize,
    LibraryPmTerminate,
    LibraryPmCountDevices,
    Pm_GetDeviceInfo,
    Pm_OpenInput,
    Pm_OpenOutput,
    Pm_Close,
    Pm_Poll,
    Pm_Read,
    Pm_Write,
    Pm_WriteSysEx,
    Pt_Start,
    LibraryPtStop,
    LibraryPtStarted,
};

// Null stands for kLibrary, so TQPortMidi() has a valid table before TQPortMidiUse is ever called.
std::atomic<const TQPortMidiCalls*> gCalls{nullptr};

} // namespace

const TQPortMidiCalls& TQPortMidi()
{
    // Pairs with the release store in TQPortMidiUse: a thread that sees the new pointer also sees
    // the table contents written before it.
    const TQPortMidiCalls* calls = gCalls.load(std::memory_order_acquire);
    return calls != nullptr ? *calls : kLibrary;
}

// Only the pointer is kept, so the table must outlive its use.
void TQPortMidiUse(const TQPortMidiCalls* calls)
{
    gCalls.store(calls, std::memory_order_release);
}

const TQPortMidiCalls& TQPortMidiLibraryCalls()
{
    return kLibrary;
}
