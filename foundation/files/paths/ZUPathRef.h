// The path-reference functions of the file manager: making references from texts (normalised, never
// relative), joining, comparing, splitting into components, testing on disk, and the bundle folders.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZTPathType.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace FM
{

// Null text: eMemNullPointer; empty: eFMPathTooShort; a text without a leading '/': eFMIncompletePath
// (nothing is made). Otherwise the text is normalised (NormalizePathString, then "." and "x/.."
// elements resolved lexically) and out receives a new reference.
ZTErr CreatePathRefFromString(const char* text, ZTPathType*& out);

// parent + relative, joined with one '/' (an absolute relative part is appended, not substituted)
// and normalised lexically. When out already holds parent, that reference is changed in place;
// otherwise parent is untouched and out receives a new reference. Null parent: eMemNullPointer.
ZTErr CreatePathRef(const ZTPathType* parent, const char* relative, ZTPathType*& out);

// Frees the reference and sets it to null; null is accepted. Always 0.
ZTErr DisposePathRef(ZTPathType*& ref);

// At most 1023 characters, then trailing slashes removed (a lone slash stays). Always 0.
ZTErr NormalizePathString(const char* text, ZCFixedStringBase& out);

// The stored text; "" for null. Valid as long as the reference is.
const char* GetPathAsString(const ZTPathType* ref);
// The text copied into out (empty for null); returns out's characters.
const char* GetNativePathAsString(const ZTPathType* ref, ZCFixedStringBase& out);
const char* GetPathAsPosixString(const ZTPathType* ref, ZCFixedStringBase& out);

// The last element ("/" for the root); the leaf without its extension; the extension without its dot
// (text after the leaf's last '.', empty when there is none). Empty for null; each returns out's text.
const char* GetLeaf(const ZTPathType* ref, ZCFixedStringBase& out);
const char* GetBase(const ZTPathType* ref, ZCFixedStringBase& out);
const char* GetExtension(const ZTPathType* ref, ZCFixedStringBase& out);

// Non-null and absolute.
bool IsValid(const ZTPathType* ref);
// Something exists at the path (links followed); false on null or any error.
bool DoesFileExist(const ZTPathType* ref);
// Exists and is a folder (links followed).
bool IsFolder(const ZTPathType* ref);
// Exists and is not a folder (devices, sockets and pipes count as files).
bool IsFile(const ZTPathType* ref);
// Byte-wise equal texts; false when either is null.
bool IsSamePath(const ZTPathType* a, const ZTPathType* b);
// Both name the same file-system object (device and inode); false when either is null or on error.
bool IsSameFile(const ZTPathType* a, const ZTPathType* b);
// Both texts cut to 15 characters and lower-cased, then compared; null counts as empty.
bool IsSameExtension(const char* a, const char* b);
// One of "bundle", "app", "component", "dpm", "vst", "vst3", "framework", "aaxplugin", ignoring case.
bool IsBundleExtension(const char* extension);
bool IsBundlePath(const ZTPathType* ref);
bool IsExistingBundle(const ZTPathType* ref);

// out = 0 first; not a file (null included): eFMIsNotAFile; otherwise the size in bytes.
ZTErr GetFileSizeFromPathRef(const ZTPathType* ref, uint64_t& out);
// out = 0 first; null: eMemNullPointer; otherwise the modification time in seconds since 1970 (UTC).
ZTErr GetFileLastWriteTimeFromPathRef(const ZTPathType* ref, long& out);
// out = false first; missing: eFMFileNotFound; otherwise out is the object's immutable flag (false on
// file systems that keep no such flag).
ZTErr IsLocked(const ZTPathType* ref, bool& out);

// The relative path from one path (taken as a folder) to the other: "../" for every element of from
// after the common leading run, then the rest of to ("" for equal paths). Either null: eMemNullPointer.
ZTErr GetRelativeDifference(const ZTPathType* from, const ZTPathType* to, ZCFixedStringBase& out);

// bundle/Contents/MacOS, bundle/Contents/Resources, bundle/Contents/Linux32 as new references.
ZTErr GetPathToBundleDLLFolder(const ZTPathType* bundle, ZTPathType*& out);
ZTErr GetPathToBundleResourcesFolder(const ZTPathType* bundle, ZTPathType*& out);
ZTErr GetPathToBundleLinux32Folder(const ZTPathType* bundle, ZTPathType*& out);

} // namespace FM
} // namespace zxZefraV9_7
