// The bounded problem-record append.
#include "remote/mapping/ZURemoteFailedParams.h"

#include <string.h>

namespace
{

// Appends problems to a record the caller owns, with the limit taken from the entries array itself
// so that it follows the array's declaration.
const int32_t kCapacity =
    static_cast<int32_t>(sizeof(ZCTQ_RC_FAILED_PARAMS::entries) / sizeof(ZCTQ_RC_FAILED_PARAMS::entries[0]));

void CopyName(char (&field)[64], const char* name)
{
    memset(field, 0, sizeof field);
    if (name != nullptr)
        strncpy(field, name, sizeof field - 1);
}

} // namespace

void AddFailedParameter(ZCTQ_RC_FAILED_PARAMS* record, int code, const char* name, const char* otherName)
{
    // A negative count would index in front of the array, so such a record is left unchanged.
    if (record == nullptr || record->count < 0 || record->count >= kCapacity)
        return;
    ZCTQ_RC_FAILED_PARAM& entry = record->entries[record->count];
    entry.code = code;
    CopyName(entry.name, name);
    CopyName(entry.secondName, otherName);
    ++record->count;
}
