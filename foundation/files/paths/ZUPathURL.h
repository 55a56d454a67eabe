// Conversion between path references and file URLs ("file:///a%20b/c"), the form in which desktop
// services hand over locations.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZTPathType.h"

#include <string>

namespace zxZefraV9_7
{
namespace FM
{

// A "file:" URL (empty host or "localhost"), percent-decoded into a path. Anything else, or a decoded
// path longer than 1023 bytes: eGenericErr. Then as CreatePathRefFromString.
ZTErr CreatePathRefFromFileURL(const char* url, ZTPathType*& out);

// The file URL of the path, percent-encoded, ending in '/' when the path is a folder. An invalid
// reference: eFMIllegalPathRef.
ZTErr CreateFileURLFromPathRef(const ZTPathType* ref, std::string& url);

} // namespace FM
} // namespace zxZefraV9_7
