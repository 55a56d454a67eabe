// The texts the mapping editor shows for the problems a read of a mapping file found.
#pragma once

#include <wx/string.h>

#include "engineapi/TQCTypes.h"

// One piece per entry, in entry order (at most 64, none for a count below 1); empty for no entries.
wxString GetRemoteControlErrorString(const ZCTQ_RC_FAILED_PARAMS& problems);

// The entries a record really holds: its count kept within the record's 64 entries.
int32_t EntryCountOf(const ZCTQ_RC_FAILED_PARAMS& problems);
// The heading, then "MIDI" and the MIDI record's text, then "Keyboard" and the key record's text,
// each part only when its record holds entries.
wxString GetRemoteControlErrorStringEx(const ZCTQ_RC_FAILED_PARAMS& midiProblems,
                                       const ZCTQ_RC_FAILED_PARAMS& keyProblems);
