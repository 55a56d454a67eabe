// Conversion between path references and the platform's forms of a location: file URLs
// ("file:///a%20b/c"), in which desktop services hand over locations, and file-system references.
#pragma once

#include <Carbon/Files.h>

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

// The path of a file-system reference: a null reference, or one the file system did not make, has no
// location (eMemNullPointer); a location longer than 1023 bytes: eGenericErr. Then as
// CreatePathRefFromString.
ZTErr _CreatePathRefFromFSRef(const FSRef* fsRef, ZTPathType*& out);

// A file-system reference to the object at the path: eFMFileNotFound when nothing is there (an
// invalid reference included) or the file system gives no reference.
ZTErr _CreateFSRefFromPathRef(const ZTPathType* ref, FSRef& out);

} // namespace FM
} // namespace zxZefraV9_7
