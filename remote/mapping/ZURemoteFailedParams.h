// Appending a rejected setting or command to the GUI's problem record.
#pragma once

#include "engineapi/TQCTypes.h"

// Problem codes of the remote-control settings and mapping file.
enum ZERemoteControlProblem
{
    eRCSnapshotRecallChannel = 18,
    eRCSnapshotGroupController = 19,
    eRCFileNotFound = 20,
    eRCWrongRoot = 21,
    eRCWrongFileVersion = 22,
    eRCUnknownCommandName = 23,
    eRCChannelOutOfRange = 24,
    eRCNumberOutOfRange = 25,
    eRCParamOutOfRange = 26,
    eRCUnknownMessageType = 27,
    eRCDuplicateKey = 28,
    eRCPortNotOpened = 29,
    eRCNoInputPortOpened = 30, // a result, never an entry
    eRCKeyCodeOutOfRange = 33
};

// Appends {code, name, other name} to the record (nothing for a null record). The record holds 64
// entries: once they are used further problems are dropped, so count never exceeds 64. Names are cut
// to 63 characters and always end in a NUL; a null name leaves its field empty.
void AddFailedParameter(ZCTQ_RC_FAILED_PARAMS* record, int code, const char* name, const char* otherName);
