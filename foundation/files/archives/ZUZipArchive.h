// Opening zip archives for reading (libzip), and looking an entry up by its file name. Nothing is
// ever written into an archive.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"

struct zip;

namespace zxZefraV9_7
{
namespace FM
{

class ZCStPath;

// Opens the archive read-only. 0 with the archive, or: an empty path eFMIllegalPathRef, no such file
// eFMFileNotFound, not an archive (or a damaged one) eInvalidFileFormatProblem, a refusal of the system
// its converted error, anything else eFMOpenFailed; zipError receives libzip's own error number.
ZTErr OpenZipArchive(const ZCStPath& path, struct zip*& archive, int& zipError);

// The index of the first entry whose last name element is name (folder components ignored), or -1.
long long LocateZipEntryByFileName(struct zip* archive, const char* name);

// The archive holds an entry of that file name (folder components ignored); false when it cannot be
// opened.
bool IsFileInZip(const ZCStPath& path, const ZCFixedString<255>& name);

} // namespace FM
} // namespace zxZefraV9_7
