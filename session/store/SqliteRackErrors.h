// Errors raised when a rack or plug-in operation names a rack or slot that is not there; they are
// reported before anything is written, so an open batch goes on unharmed.
#pragma once

#include "session/errors/TQSessionErrors.h"

namespace tq_session
{

// No rack has the given number.
TQ_SESSION_ERROR(tq_session_rack_not_found_error);
// The slot lies outside the rack's chain (below 0 or past its plug-ins).
TQ_SESSION_ERROR(tq_session_slot_out_of_range_error);
// A user rack number of 100 or more, which the renumbering's detour by 100 cannot keep apart.
TQ_SESSION_ERROR(tq_session_rack_number_out_of_range_error);
// A preset digest that is not exactly 32 bytes long.
TQ_SESSION_ERROR(tq_session_bad_preset_hash_error);

} // namespace tq_session
