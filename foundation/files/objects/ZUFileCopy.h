// Duplicating a file in process: its data, extended attributes, permission bits and times, written
// beside the destination and renamed over it, so a destination is replaced whole or not at all.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/files/io/ZTOpenFileType.h"
#include "foundation/files/paths/ZTPathType.h"

namespace zxZefraV9_7
{
namespace FM
{

class ZCStPath;

// Source missing: eFMFileNotFound; not a file: eFMIsNotAFile; destination present and flags 1:
// eFMFileAllreadyExists; the same text: eFMSamePath; destination not valid: eFMIllegalPathRef.
// Otherwise missing parents are created and an existing destination is replaced.
ZTErr DuplicateFile(const ZTPathType* source, const ZTPathType* destination, ZECreateFlags flags);
ZTErr DuplicateFile(const ZCStPath& source, const ZCStPath& destination, ZECreateFlags flags);

} // namespace FM
} // namespace zxZefraV9_7
