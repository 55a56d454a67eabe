// Errors of the system inventory raised inside the store.
#pragma once

#include "session/errors/TQSessionErrors.h"

namespace tq_session
{

// A device saved under a MAC that is stored as a device of another kind.
TQ_SESSION_ERROR(tq_session_device_kind_mismatch_error);

} // namespace tq_session
