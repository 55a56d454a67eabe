// The text the mapping editor shows for the problems a read of a mapping file found in one record.
#pragma once

#include <wx/string.h>

#include "engine/api/TQCTypes.h"

// One piece per entry, in entry order (at most 64, none for a count below 1); empty for no entries.
wxString GetRemoteControlErrorString(const ZCTQ_RC_FAILED_PARAMS& problems);
