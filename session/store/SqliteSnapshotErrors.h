// Errors raised when a snapshot operation is asked for something that would damage the session:
// they are reported before anything is written, so an open batch goes on unharmed.
#pragma once

#include "session/errors/TQSessionErrors.h"

namespace tq_session
{

// The live state (snapshot id -1) named where a stored snapshot is needed: recalling it into itself
// or storing it over itself.
TQ_SESSION_ERROR(tq_session_live_state_snapshot_error);
// A renumbering that would carry the live state or give a snapshot a negative number.
TQ_SESSION_ERROR(tq_session_snapshot_number_out_of_range_error);
// A snapshot's rack listing one slot twice for the same setup: which plug-in that slot holds would
// depend on the order its rows are read in.
TQ_SESSION_ERROR(tq_session_duplicate_snapshot_slot_error);

} // namespace tq_session
