// The seam between the MIDI ports and PortMidi: every PortMidi and PortTime call the ports make goes
// through one table of function pointers, bound to Debian's libportmidi unless another table (the
// loopback backend of the tests) is put in its place.
#pragma once

#include <portmidi.h>
#include <porttime.h>

struct TQPortMidiCalls
{
    PmError (*Pm_Initialize)();
    PmError (*Pm_Terminate)();
    int (*Pm_CountDevices)();
    const PmDeviceInfo* (*Pm_GetDeviceInfo)(PmDeviceID id);
    PmError (*Pm_OpenInput)(PortMidiStream** stream, PmDeviceID inputDevice, void* inputDriverInfo,
                            int32_t bufferSize, PmTimeProcPtr timeProc, void* timeInfo);
    PmError (*Pm_OpenOutput)(PortMidiStream** stream, PmDeviceID outputDevice, void* outputDriverInfo,
                             int32_t bufferSize, PmTimeProcPtr timeProc, void* timeInfo, int32_t latency);
    PmError (*Pm_Close)(PortMidiStream* stream);
    PmError (*Pm_Poll)(PortMidiStream* stream);
    int (*Pm_Read)(PortMidiStream* stream, PmEvent* buffer, int32_t length);
    PmError (*Pm_Write)(PortMidiStream* stream, PmEvent* buffer, int32_t length);
    PmError (*Pm_WriteSysEx)(PortMidiStream* stream, PmTimestamp when, unsigned char* message);
    PtError (*Pt_Start)(int resolution, PtCallback* callback, void* userData);
    PtError (*Pt_Stop)();
    int (*Pt_Started)();
};

// The table in use: the one given to TQPortMidiUse, else libportmidi's.
const TQPortMidiCalls& TQPortMidi();
// Puts a table in place (null: libportmidi's again). Call it while no port is open and no timer runs.
void TQPortMidiUse(const TQPortMidiCalls* calls);
// The table of the real library.
const TQPortMidiCalls& TQPortMidiLibraryCalls();
