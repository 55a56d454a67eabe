// Symbolic links; aliases answer that there are none.
#include "foundation/files/paths/ZUPathLinks.h"

#include "foundation/base/ZUErrorConversion.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/files/paths/ZUPathRef.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace zxZefraV9_7
{
namespace FM
{

bool IsPOSIXSymlink(const ZTPathType* ref)
{
    // lstat looks at the link itself; stat would follow it and never report a link. A dangling
    // link therefore counts as one.
    struct stat info;
    return IsValid(ref) && ::lstat(GetPathAsString(ref), &info) == 0 && S_ISLNK(info.st_mode);
}

ZTErr ResolvePOSIXSymlink(const ZTPathType* link, ZTPathType*& out)
{
    if (!link)
        return eMemNullPointer;
    if (!IsPOSIXSymlink(link))
        return eFMIsNoAFileSystemLink;
    // With a null buffer realpath allocates the result with malloc, hence the free below. It fails
    // when the target does not exist.
    char* real = ::realpath(GetPathAsString(link), nullptr);
    if (!real)
        return eFMSymlinkBroken;
    ZTErr err = CreatePathRefFromString(real, out);
    std::free(real);
    return err == eNoErr ? eNoErr : eFMSymlinkBroken;
}

ZTErr CreatePOSIXSymlink(const ZTPathType* target, ZECreateFlags flags, ZTPathType* const& link)
{
    if (!target)
        return eMemNullPointer;
    // This check follows links, so a target that is itself a dangling link is refused.
    if (!DoesFileExist(target))
        return eFMFileNotFound;
    if (!IsValid(link))
        return eMemNullPointer;
    struct stat info;
    // lstat also finds a dangling link, which would occupy the name and make symlink fail.
    if (::lstat(GetPathAsString(link), &info) == 0)
    {
        if (flags == eCreateNew)
            return eFMFileAllreadyExists;
        // Whatever is already there is kept and reported as success, without checking that it is a
        // link or where it points.
        if (flags != eCreateOrTruncate)
            return eNoErr;
        ZTErr err = DeleteFileSystemObject(link);
        if (err != eNoErr)
            return err;
    }
    ZTPathType* parent = nullptr;
    // Joining with ".." drops the last element, so /a/b/link gives /a/b. parent starts null, so it
    // can be disposed below whether or not the join succeeded.
    ZTErr err = CreatePathRef(link, "..", parent);
    if (err == eNoErr)
        err = CreateFolder(parent);
    DisposePathRef(parent);
    if (err != eNoErr)
        return err;
    if (::symlink(GetPathAsString(target), GetPathAsString(link)) != 0)
        return ConvertErrorPOSIX(errno);
    return eNoErr;
}

ZTErr CreateFileSystemLink(const ZTPathType* target, ZECreateFlags flags, ZTPathType* const& link)
{
    return CreatePOSIXSymlink(target, flags, link);
}

bool IsMacAlias(const ZTPathType*)
{
    return false;
}

ZTErr ResolveMacAlias(const ZTPathType* alias, ZTPathType*&)
{
    return alias ? eFMIsNoAFileSystemLink : eMemNullPointer;
}

bool IsFileSystemLink(const ZTPathType* ref)
{
    return IsMacAlias(ref) || IsPOSIXSymlink(ref);
}

// out is written only when a link was resolved, so a caller can keep its old reference on an
// error.
ZTErr ResolveFileSystemLink(const ZTPathType* ref, ZTPathType*& out)
{
    if (IsMacAlias(ref))
        return ResolveMacAlias(ref, out);
    if (IsPOSIXSymlink(ref))
        return ResolvePOSIXSymlink(ref, out);
    return eFMIsNoAFileSystemLink;
}

} // namespace FM
} // namespace zxZefraV9_7
