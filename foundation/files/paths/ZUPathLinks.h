// Symbolic links and aliases. This system has no alias files: IsMacAlias is always false and the
// file-system link functions work on symbolic links.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/files/io/ZTOpenFileType.h"
#include "foundation/files/paths/ZTPathType.h"

namespace zxZefraV9_7
{
namespace FM
{

// The path itself (not followed) is a symbolic link; false for null.
bool IsPOSIXSymlink(const ZTPathType* ref);

// Null: eMemNullPointer; not a link: eFMIsNoAFileSystemLink; the target missing or the real path not
// computable: eFMSymlinkBroken; otherwise out = the real path with every link resolved.
ZTErr ResolvePOSIXSymlink(const ZTPathType* link, ZTPathType*& out);

// Makes a symbolic link at the path held by link, pointing at target. Target null or link null:
// eMemNullPointer; target missing: eFMFileNotFound. Something (or a dangling link) already at the link
// path: flags 0 returns 0 and leaves it, 1 gives eFMFileAllreadyExists, 2 deletes it first. Missing
// parent folders of the link are created.
ZTErr CreatePOSIXSymlink(const ZTPathType* target, ZECreateFlags flags, ZTPathType* const& link);
ZTErr CreateFileSystemLink(const ZTPathType* target, ZECreateFlags flags, ZTPathType* const& link);

// Aliases do not exist here: always false.
bool IsMacAlias(const ZTPathType* ref);
// Never an alias here: eFMIsNoAFileSystemLink (eMemNullPointer for null).
ZTErr ResolveMacAlias(const ZTPathType* alias, ZTPathType*& out);

// A symbolic link (or an alias).
bool IsFileSystemLink(const ZTPathType* ref);
// Resolves an alias as an alias, else a symbolic link as a link, else eFMIsNoAFileSystemLink.
ZTErr ResolveFileSystemLink(const ZTPathType* ref, ZTPathType*& out);

} // namespace FM
} // namespace zxZefraV9_7
