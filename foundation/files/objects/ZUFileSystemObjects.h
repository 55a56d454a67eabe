// Operations on file-system objects as a whole: creating folders with their ancestors, deleting,
// moving, the file-type setter and the process limit on open files.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/files/io/ZTOpenFileType.h"
#include "foundation/files/paths/ZTPathType.h"

#include <cstdint>

namespace zxZefraV9_7
{

class ZCFileType;

namespace FM
{

class ZCStPath;

// Not valid: eFMFileNotFound. Something there: 0 when it is a folder, else eFMIsNotAFolder. Otherwise
// every missing ancestor is created top-down, then the folder, each with 0777 less the creation mask.
ZTErr CreateFolder(const ZTPathType* path);
ZTErr CreateFolder(const ZCStPath& path);

// Sets the permission bits of the object at the text path. Always 0.
ZTErr RepairFolderAccessControl(const char* path, unsigned short mode);

// Removes a file, a link (not its target) or an empty folder. Null: eMemNullPointer; nothing there:
// eFMDeleteFailed; a non-empty folder: eFMFileNotEmpty.
ZTErr DeleteFileSystemObject(const ZTPathType* path);
ZTErr DeleteFileSystemObject(const ZCStPath& path);

// Removes the object and everything below it (links are removed, never followed). Null:
// eMemNullPointer; nothing there: eFMDeleteFailed.
ZTErr DeleteFileSystemObjectRecursively(const ZTPathType* path);
ZTErr DeleteFileSystemObjectRecursively(const ZCStPath& path);

// Renames within one volume. Source null or missing: eFMFileNotFound; something at the destination:
// eFMFileAllreadyExists (never replaced); destination not valid: eFMIllegalPathRef; another volume:
// eFMMoveFailed.
ZTErr MoveFileSystemObject(const ZTPathType* source, const ZTPathType* destination);
ZTErr MoveFileSystemObject(const ZCStPath& source, const ZCStPath& destination);

// This system keeps no type and creator codes: no effect, 0.
ZTErr SetFileTypeInfo(const ZTPathType* path, const ZCFileType& type);
ZTErr SetFileTypeInfo(const ZCStPath& path, const ZCFileType& type);

// The current (soft) limit on open files; 0 when it cannot be read.
int64_t GetMaxOpenFiles();
// Sets the soft limit to n, at most 10240; -1 asks for the most allowed (the hard limit, at most 10240).
// Returns the limit read back, 0 when setting or reading fails.
int64_t SetMaxOpenFiles(int64_t n);

// The resource-file permission of an opening permission: 1 read, 2 write, 3 both; -1 otherwise.
int PermConvertor(ZEPermitions permission);

} // namespace FM
} // namespace zxZefraV9_7
