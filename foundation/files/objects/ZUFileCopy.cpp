// Duplicating files in process (no copy tool, no shell: a path is never parsed by anything).
#include "foundation/files/objects/ZUFileCopy.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/base/ZUErrorConversion.h"
#include "foundation/files/paths/ZUFileSystemError.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/files/io/ZUOpenFile.h"
#include "foundation/files/paths/ZUPathRef.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace zxZefraV9_7
{
namespace FM
{

namespace
{

ZTErr CopyData(int from, ZTOpenFileType to)
{
    std::vector<char> buffer(1 << 16);
    for (;;)
    {
        uint64_t got = 0;
        ZTErr err = ReadFromFile(from, buffer.data(), buffer.size(), got);
        if (err != eNoErr)
            return err;
        if (got == 0)
            return eNoErr;
        err = WriteAllToFile(to, buffer.data(), got);
        if (err != eNoErr)
            return err;
    }
}

// Every extended attribute the destination can hold. Attributes of name spaces the process may not
// write (trusted, security) and file systems without attributes are passed over; other failures count.
ZTErr CopyAttributes(int from, int to)
{
    ssize_t length = ::flistxattr(from, nullptr, 0);
    if (length < 0)
        return errno == ENOTSUP ? eNoErr : ConvertErrorPOSIX(errno);
    if (length == 0)
        return eNoErr;
    std::vector<char> names(static_cast<size_t>(length));
    length = ::flistxattr(from, names.data(), names.size());
    if (length < 0)
        return ConvertErrorPOSIX(errno);
    for (size_t pos = 0; pos < static_cast<size_t>(length); pos += std::strlen(&names[pos]) + 1)
    {
        const char* name = &names[pos];
        ssize_t size = ::fgetxattr(from, name, nullptr, 0);
        if (size < 0)
            continue; // removed meanwhile, or unreadable for this process
        std::vector<char> value(static_cast<size_t>(size) + 1);
        size = ::fgetxattr(from, name, value.data(), value.size());
        if (size < 0)
            continue;
        if (::fsetxattr(to, name, value.data(), static_cast<size_t>(size), 0) != 0 && errno != ENOTSUP &&
            errno != EPERM)
            return ConvertErrorPOSIX(errno);
    }
    return eNoErr;
}

} // namespace

ZTErr DuplicateFile(const ZTPathType* source, const ZTPathType* destination, ZECreateFlags flags)
{
    struct stat info;
    if (!IsValid(source) || ::stat(GetPathAsString(source), &info) != 0)
        return eFMFileNotFound;
    if (S_ISDIR(info.st_mode))
        return eFMIsNotAFile;
    if (!IsValid(destination))
        return eFMIllegalPathRef;
    struct stat existing;
    if (flags == eCreateNew && ::lstat(GetPathAsString(destination), &existing) == 0)
        return eFMFileAllreadyExists;
    if (IsSamePath(source, destination))
        return eFMSamePath;

    int from;
    do
        from = ::open(GetPathAsString(source), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    while (from < 0 && errno == EINTR);
    if (from < 0)
        return ConvertErrorPOSIX(errno);
    if (::fstat(from, &info) != 0 || S_ISDIR(info.st_mode))
    {
        ::close(from);
        return eFMIsNotAFile;
    }

    // The copy is made beside the destination, so the final rename stays within one volume.
    ZTPathType* folder = nullptr;
    ZTErr err = CreatePathRef(destination, "..", folder);
    if (err == eNoErr)
        err = CreateFolder(folder);
    ZTOpenFileType to = GetInvalidOpenFileRef();
    ZTPathType* temporary = nullptr;
    if (err == eNoErr)
        err = CreateTempFile(folder, to, temporary);
    DisposePathRef(folder);

    if (err == eNoErr)
        err = CopyData(from, to);
    if (err == eNoErr)
        err = CopyAttributes(from, static_cast<int>(to));
    if (err == eNoErr && ::fchmod(static_cast<int>(to), info.st_mode & 07777) != 0)
        err = ConvertErrorPOSIX(errno);
    if (err == eNoErr)
    {
        // Times last: every write above would move the modification time again.
        const struct timespec times[2] = {info.st_atim, info.st_mtim};
        if (::futimens(static_cast<int>(to), times) != 0)
            err = ConvertErrorPOSIX(errno);
    }
    if (err == eNoErr && ::fsync(static_cast<int>(to)) != 0)
        err = ConvertErrorPOSIX(errno);
    ::close(from);
    // Renamed while still open: a closed temporary is anybody's to remove as a killed writer's.
    if (err == eNoErr && ::rename(GetPathAsString(temporary), GetPathAsString(destination)) != 0)
        err = ConvertFailedFileSystemCall(errno);
    if (IsValidOpenFileRef(to))
    {
        ZTErr closed = CloseFile(to);
        if (err == eNoErr)
            err = closed;
    }
    if (err != eNoErr && temporary)
        ::unlink(GetPathAsString(temporary));
    DisposePathRef(temporary);
    return err;
}

ZTErr DuplicateFile(const ZCStPath& source, const ZCStPath& destination, ZECreateFlags flags)
{
    return DuplicateFile(source.GetPathRef(), destination.GetPathRef(), flags);
}

} // namespace FM
} // namespace zxZefraV9_7
