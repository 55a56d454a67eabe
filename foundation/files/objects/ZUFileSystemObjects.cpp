// Folders, deletion, moving and the open-file limit.
#include "foundation/files/objects/ZUFileSystemObjects.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/paths/ZUFileSystemError.h"
#include "foundation/files/paths/ZUPathRef.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zxZefraV9_7
{
namespace FM
{

namespace
{

// Creates, deletes and moves file-system objects and adjusts the process limit on open files,
// turning errno values into ZTErr codes. Deleting and moving look at objects with lstat and so act
// on a link itself, while CreateFolder uses stat and accepts a link to a folder. Recursive
// deletion works downward through RemoveTree, and folder creation recurses upward through the
// parents. Neither is rolled back: a failure midway leaves what was already removed or created.
const int64_t kMostOpenFiles = 10240;

// Depth first, because rmdir takes only an empty folder. The first error ends the walk at every
// level. Each level keeps its listing open while it descends, so a deep tree uses one descriptor
// per level.
ZTErr RemoveTree(const std::string& text)
{
    struct stat info;
    if (::lstat(text.c_str(), &info) != 0)
        return ConvertFailedFileSystemCall(errno);
    if (S_ISDIR(info.st_mode))
    {
        DIR* listing = ::opendir(text.c_str());
        if (!listing)
            return ConvertFailedFileSystemCall(errno);
        ZTErr err = eNoErr;
        while (err == eNoErr)
        {
            // readdir returns null both at the end and on failure, and only errno tells them
            // apart. The calls made for the previous entry may have set it, so it is cleared on
            // each pass.
            errno = 0;
            struct dirent* entry = ::readdir(listing);
            if (!entry)
            {
                if (errno != 0)
                    err = ConvertFailedFileSystemCall(errno);
                break;
            }
            // Following these two would recurse into the same folder without end or climb into its
            // parent.
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            err = RemoveTree(text + "/" + entry->d_name);
        }
        ::closedir(listing);
        if (err != eNoErr)
            return err;
        if (::rmdir(text.c_str()) != 0)
            return ConvertFailedFileSystemCall(errno);
        return eNoErr;
    }
    if (::unlink(text.c_str()) != 0)
        return ConvertFailedFileSystemCall(errno);
    return eNoErr;
}

} // namespace

// Recurses until an ancestor exists, then creates on the way back. For /a/b/c with only /a
// present, the calls go c, b, a; the call for /a returns 0, then /a/b and /a/b/c are made.
ZTErr CreateFolder(const ZTPathType* path)
{
    if (!IsValid(path))
        return eFMFileNotFound;
    const char* text = GetPathAsString(path);
    struct stat info;
    if (::stat(text, &info) == 0)
        return S_ISDIR(info.st_mode) ? eNoErr : eFMIsNotAFolder;

    ZTPathType* parent = nullptr;
    ZTErr err = CreatePathRef(path, "..", parent);
    // Ends the recursion at a path whose parent is the path itself.
    if (err == eNoErr && !IsSamePath(parent, path))
        err = CreateFolder(parent);
    DisposePathRef(parent);
    if (err != eNoErr)
        return err;
    // 0777 less the creation mask: folders are never made writable for everyone behind the user's back.
    if (::mkdir(text, 0777) != 0)
    {
        // Saved first, because the stat on the next line may overwrite errno.
        const int error = errno;
        if (error == EEXIST && ::stat(text, &info) == 0 && S_ISDIR(info.st_mode))
            return eNoErr; // made by someone else meanwhile
        err = ConvertErrorBoostFileSystem(error);
        // A failed mkdir must not be reported as success, even when the conversion yields eNoErr.
        return err == eNoErr ? eFMCreateFailed : err;
    }
    return eNoErr;
}

ZTErr CreateFolder(const ZCStPath& path)
{
    return CreateFolder(path.GetPathRef());
}

// A null path is skipped and the result of chmod is ignored. The mask keeps the permission, set-id
// and sticky bits.
ZTErr RepairFolderAccessControl(const char* path, unsigned short mode)
{
    if (path)
        ::chmod(path, static_cast<mode_t>(mode) & 07777);
    return eNoErr;
}

ZTErr DeleteFileSystemObject(const ZTPathType* path)
{
    if (!IsValid(path))
        return eMemNullPointer;
    const char* text = GetPathAsString(path);
    struct stat info;
    if (::lstat(text, &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? eFMDeleteFailed : ConvertFailedFileSystemCall(errno);
    // info comes from lstat, so a link to a folder goes to unlink and the folder stays.
    const int rc = S_ISDIR(info.st_mode) ? ::rmdir(text) : ::unlink(text);
    if (rc != 0)
    {
        // Some systems report a non-empty folder as EEXIST.
        const int error = errno == EEXIST && S_ISDIR(info.st_mode) ? ENOTEMPTY : errno;
        return ConvertFailedFileSystemCall(error);
    }
    return eNoErr;
}

ZTErr DeleteFileSystemObject(const ZCStPath& path)
{
    return DeleteFileSystemObject(path.GetPathRef());
}

ZTErr DeleteFileSystemObjectRecursively(const ZTPathType* path)
{
    if (!IsValid(path))
        return eMemNullPointer;
    struct stat info;
    // Tested here so that a missing top object gives eFMDeleteFailed; inside RemoveTree a missing
    // object gets the general conversion instead.
    if (::lstat(GetPathAsString(path), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? eFMDeleteFailed : ConvertFailedFileSystemCall(errno);
    return RemoveTree(GetPathAsString(path));
}

ZTErr DeleteFileSystemObjectRecursively(const ZCStPath& path)
{
    return DeleteFileSystemObjectRecursively(path.GetPathRef());
}

ZTErr MoveFileSystemObject(const ZTPathType* source, const ZTPathType* destination)
{
    struct stat info;
    if (!IsValid(source) || ::lstat(GetPathAsString(source), &info) != 0)
        return eFMFileNotFound;
    // lstat also finds a dangling link, which therefore counts as an occupied destination.
    if (IsValid(destination) && ::lstat(GetPathAsString(destination), &info) == 0)
        return eFMFileAllreadyExists;
    if (!IsValid(destination))
        return eFMIllegalPathRef;
    // Refuse to replace atomically, so a destination made after the test above is not lost either.
    int rc = ::renameat2(AT_FDCWD, GetPathAsString(source), AT_FDCWD, GetPathAsString(destination),
                         RENAME_NOREPLACE);
    // A file system without support for the flag answers EINVAL and a kernel without the call
    // ENOSYS; the plain rename then follows the test made above.
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS))
        rc = ::rename(GetPathAsString(source), GetPathAsString(destination));
    if (rc != 0)
    {
        if (errno == EXDEV)
            return eFMMoveFailed;
        ZTErr err = ConvertErrorBoostFileSystem(errno);
        // A failed move that converts to no error or only to the generic one is reported as
        // eFMMoveFailed.
        return err == eNoErr || err == eGenericErr ? eFMMoveFailed : err;
    }
    return eNoErr;
}

ZTErr MoveFileSystemObject(const ZCStPath& source, const ZCStPath& destination)
{
    return MoveFileSystemObject(source.GetPathRef(), destination.GetPathRef());
}

ZTErr SetFileTypeInfo(const ZTPathType*, const ZCFileType&)
{
    return eNoErr;
}

ZTErr SetFileTypeInfo(const ZCStPath&, const ZCFileType&)
{
    return eNoErr;
}

int64_t GetMaxOpenFiles()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    return limit.rlim_cur == RLIM_INFINITY ? INT64_MAX : static_cast<int64_t>(limit.rlim_cur);
}

// With -1 and a hard limit of 4096 the request is 4096; with an unlimited one it is 10240. Asking
// for 20000 requests 10240, and other negative values return 0 without changing anything.
int64_t SetMaxOpenFiles(int64_t n)
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    rlim_t wanted;
    if (n == -1)
        wanted = limit.rlim_max != RLIM_INFINITY && limit.rlim_max < static_cast<rlim_t>(kMostOpenFiles)
                     ? limit.rlim_max
                     : static_cast<rlim_t>(kMostOpenFiles);
    else if (n < 0)
        return 0;
    else
        wanted = static_cast<rlim_t>(n < kMostOpenFiles ? n : kMostOpenFiles);
    // Only the soft limit changes; the hard limit goes back as it was read. A request above the
    // hard limit makes setrlimit fail, which gives 0.
    limit.rlim_cur = wanted;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    return GetMaxOpenFiles();
}

int PermConvertor(ZEPermitions permission)
{
    switch (permission)
    {
    case ePermRead:
        return 1;
    case ePermWrite:
        return 2;
    case ePermReadWrite:
        return 3;
    }
    return -1;
}

} // namespace FM
} // namespace zxZefraV9_7
