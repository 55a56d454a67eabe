// The GUI's text and key tables: engine key codes for keyboard events, the texts of remote-control
// mapping problems, snapshot-group range labels and one-line audio-device descriptions. Plain
// functions over wxString, free of windows, so the tables are testable without a display.
#pragma once

#include "app/common/ZUTextChecks.h"
#include "engineapi/TQCTypes.h"

#include <wx/string.h>

// The engine key code of a wx key code; 0 for every key the engine does not know.
unsigned TQMapKeyCode(int wxKeyCode);

// One text per problem of the list (at most its 64 entries).
wxString GetRemoteControlErrorString(const ZCTQ_RC_FAILED_PARAMS& problems);
// The heading, then the MIDI and keyboard problem texts under their names.
wxString GetRemoteControlErrorStringEx(const ZCTQ_RC_FAILED_PARAMS& midi,
                                       const ZCTQ_RC_FAILED_PARAMS& keyboard);
// "  129 - 256  " for group 0 up to group 6, which ends at 1000; empty for any other group.
wxString GetSnapshotGroupRangeString(int group);

// The text as UTF-8 into a field of capacity bytes: cut to at most capacity - 1 bytes where no
// character is split, then NUL-terminated.
void TQCopyUtf8Cut(char* out, size_t capacity, const wxString& text);
// A text field of the engine's records, read no further than its capacity: the engine cuts long texts
// at a byte count, which can split the last character, so an unfinished character at the end is
// dropped (as UTF-8 the field would otherwise give no text at all).
wxString TQFieldText(const char* field, size_t capacity);
template <size_t N> wxString TQFieldText(const char (&field)[N])
{
    return TQFieldText(field, N);
}

wxString DeviceParamsToString(const ZCTQ_AUDIO_PARAMS& params, const wxString& prefix);
wxString DeviceInfoToString(const ZCTQ_AUDIO_DEVICE_INFO& info, const wxString& prefix);
