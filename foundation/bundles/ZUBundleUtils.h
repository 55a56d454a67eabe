// Bundle utilities: bundle references from paths, the bundle that holds a code address, bundle
// version strings and the paths of open bundles and of the running application.
#pragma once

#include "foundation/base/ZCFixedStringBase.h"
#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace Utils
{

// A platform URL of the path (the path's own URL error is returned); the caller releases it with
// ReduceDLLRetainCount. out is null on failure.
ZTErr CreateURLFromPath(const FM::ZCStPath& path, void*& outURL);

// A bundle reference of the path, without loading its code; eMemNullPointer when no bundle can be
// made. The caller releases the reference (ReduceDLLRetainCount).
ZTErr CreateBundleFromPath(const FM::ZCStPath& path, ZTNativeDLLRefType& out);

// Adds or releases one reference of a platform object; its reference count (0 for null).
void RetainDLL(ZTNativeDLLRefType ref);
void ReduceDLLRetainCount(ZTNativeDLLRefType ref);
long GetDLLRetainCount(ZTNativeDLLRefType ref);

// Something exists at the path and it is a package folder (its package information can be read).
bool IsBundle(const FM::ZCStPath& path);

// The bundle folder's path; out is replaced only when that path is valid. Returns its error state,
// eGenericErr when it cannot be made.
ZTErr GetPathToOpenDLL(ZTNativeDLLRefType bundle, FM::ZCStPath& out);

// The main bundle's folder (unchanged when there is none); always 0.
ZTErr GetPathToCurrentApplication(FM::ZCStPath& out);

// The bundle above the image that holds the address: eDLLNotFound when the dynamic linker knows no
// image there or no bundle lies above it (up to the root folder, at most 129 levels); eFMFileNotFound
// when the image file is gone. A new reference the caller releases; null on failure.
ZTErr GetNativeDLLRefOfFunction(const void* address, ZTNativeDLLRefType& out);

// The bundle's CFBundleShortVersionString (shortVersion) or CFBundleGetInfoString, else
// CFBundleVersion, copied into out when the platform gives it as a Mac Roman C string (out is then
// emptied first; it stays empty when the text is not available in that form). -1 when the bundle
// cannot be opened; otherwise 0, also when no value was found (out then keeps its contents).
ZTErr GetVersionString(const FM::ZCStPath& path, ZCFixedStringBase& out, bool shortVersion);

// Loads a bundle from the system's frameworks folder; -50 when out is null. On any failure the
// reference is released and null, and the folder-search error or -4960 is converted with
// ConvertErrorOSX.
ZTErr LoadFrameworkBundle(const char* frameworkName, ZTNativeDLLRefType* out);

} // namespace Utils
} // namespace zxZefraV9_7
