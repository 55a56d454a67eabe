/*
 * Collapses the engine's signed error codes into the API's result codes through one stateless
 * switch, so that an unlisted code loses its identity and reaches the caller as the general
 * failure.
 */
#include "engine/core/api/ZUResultTable.h"

#include "engineapi/TQCTypes.h"

int MapEngineResult(zxZefraV9_7::ZTErr err)
{
    switch (err)
    {
    case 0:
        return TQ_ERR_NONE;
    case -15501:
        return TQ_ERR_SESSION_DB;
    case -12001:
        return TQ_ERR_EVENT_NOT_HANDLED;
    case -4005:
        return TQ_ERR_BUFFER_TOO_SHORT;
    case -1002:
        return TQ_ERR_FILE_NOT_FOUND;
    case -15:
        return TQ_ERR_TIMEOUT;
    case -8:
        return TQ_ERR_REFUSED;
    case -7:
        return TQ_ERR_NOT_INITIALIZED;
    case -2:
        return TQ_ERR_USER_CANCELED;
    default:
        return TQ_ERR_FAILURE;
    }
}
