// Errors of the store's XML readers and writers raised inside the store.
#pragma once

#include "session/errors/TQSessionErrors.h"

namespace tq_session
{

// A rack preset document whose root is neither a preset chunk nor a preset file.
TQ_SESSION_ERROR(tq_session_bad_rack_preset_error);

} // namespace tq_session
