// The preferences dialog's window ids; OK and Cancel carry ids of their own, not the standard ones.
#pragma once

namespace TQPrefIds
{

enum
{
    kOk = 1001,
    kCancel,
    kApply,
    kNotebook,
    kDevice,
    kSampleRate,
    kBufferSize,
    kControlPanel,
    kRecovery,
    kVerboseLog,
    kInPorts,
    kThruPorts,
    kMidiChannel,
    kUseCC,
    kPickup,
    kSetupFile,
    kBrowse,
    kOpenEditor,
    kZPAPI,
    kFirstRange // seven ids from here
};

} // namespace TQPrefIds
