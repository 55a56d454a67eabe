// Translation of operating-system failures (classic status codes, errno values, domain-tagged
// errors) into the library's ZTErr codes. Unlisted input always becomes eGenericErr.
#pragma once

#include "foundation/base/ZTErr.h"

namespace zxZefraV9_7
{

// Domains of a domain-tagged error (the platform's error objects carry a domain text and a code).
extern const char* const kErrorDomainOSStatus; // "NSOSStatusErrorDomain"
extern const char* const kErrorDomainPOSIX;    // "NSPOSIXErrorDomain"
extern const char* const kErrorDomainMach;     // "NSMachErrorDomain"
extern const char* const kErrorDomainCocoa;    // "NSCocoaErrorDomain"

// A classic status code (0 no error, -43 file not found, ...).
ZTErr ConvertErrorOSX(long status);

// An errno value of this system, matched by its symbolic name (ENOENT, EAGAIN, ELOOP, ...).
ZTErr ConvertErrorPOSIX(int error);

// A domain-tagged error: status-domain codes go through ConvertErrorOSX, POSIX-domain codes through
// ConvertErrorPOSIX, the Cocoa domain through its own table; the Mach domain, any other domain and a
// null domain give eGenericErr.
ZTErr ConvertErrorOSXCocoa(const char* domain, long code);

} // namespace zxZefraV9_7
