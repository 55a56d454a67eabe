// Whole-file reads, and whole-file writes by write-beside-and-rename.
#include "foundation/files/io/ZUWholeFile.h"

#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/files/scoped/ZCStFileRead.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/base/ZUErrorConversion.h"
#include "foundation/files/paths/ZUFileSystemError.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/files/io/ZUOpenFile.h"
#include "foundation/files/paths/ZUPathRef.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zxZefraV9_7
{
namespace FM
{

// Writes and reads whole files. ReplaceFileContents resolves a link, creates the parent folder,
// takes the lock of an existing target, then fills a temporary file in that folder and renames it
// over the target; WriteFileFromZCStMemObj is a front for it with mode 0644. From the folder step
// on, err carries the first failure: later work is skipped, yet the closing, unlinking and
// disposing at the end still run.
ZTErr ReplaceFileContents(const ZTPathType* target, const void* data, uint64_t size, unsigned short mode)
{
    if (!IsValid(target))
        return eMemNullPointer;
    // Null data is accepted with size 0 and gives an empty file.
    if (!data && size)
        return eMemNullPointer;

    // Write through a link to the file it names instead of replacing the link by a file.
    std::string text = GetPathAsString(target);
    struct stat info;
    if (::lstat(text.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
    {
        // With a null buffer realpath allocates the result itself, so it has to be released with
        // free.
        if (char* real = ::realpath(text.c_str(), nullptr))
        {
            text = real;
            std::free(real);
        }
    }
    ZTPathType* file = nullptr;
    ZTErr err = CreatePathRefFromString(text.c_str(), file);
    if (err != eNoErr)
        return err;
    // Tested on the resolved path, so a link to a folder is refused too, before anything is
    // created.
    if (IsFolder(file))
    {
        DisposePathRef(file);
        return eFMIsAFolder;
    }

    ZTPathType* folder = nullptr;
    err = CreatePathRef(file, "..", folder);
    if (err == eNoErr)
        err = CreateFolder(folder);

    // Other writers of the target hold its lock: wait for them as a writing open would.
    int lock = -1;
    if (err == eNoErr && ::stat(text.c_str(), &info) == 0)
    {
        // O_NONBLOCK keeps the open from hanging on a FIFO. The descriptor serves only to hold the
        // lock and is closed after the rename.
        lock = ::open(text.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (lock >= 0)
            err = LockOpenFileForWriting(lock);
    }

    ZTOpenFileType fd = GetInvalidOpenFileRef();
    ZTPathType* temporary = nullptr;
    if (err == eNoErr)
        err = CreateTempFile(folder, fd, temporary);
    if (err == eNoErr)
        err = WriteAllToFile(fd, data, size);
    // The temporary starts with 0600, so the bits are set before the rename and the target never
    // appears with the narrower ones. fchmod ignores the creation mask: 0644 stays 0644.
    if (err == eNoErr && ::fchmod(static_cast<int>(fd), static_cast<mode_t>(mode) & 07777) != 0)
        err = ConvertErrorPOSIX(errno);
    // The data must reach the disk before the name does, or a crash could leave the target naming
    // an incomplete file.
    if (err == eNoErr && ::fsync(static_cast<int>(fd)) != 0)
        err = ConvertErrorPOSIX(errno);
    // Renamed while still open: a closed temporary is anybody's to remove as a killed writer's.
    if (err == eNoErr && ::rename(GetPathAsString(temporary), text.c_str()) != 0)
        err = ConvertFailedFileSystemCall(errno);
    if (IsValidOpenFileRef(fd))
    {
        ZTErr closed = CloseFile(fd);
        if (err == eNoErr)
            err = closed;
    }
    if (err != eNoErr && temporary)
        ::unlink(GetPathAsString(temporary));
    if (lock >= 0)
        ::close(lock);
    DisposePathRef(temporary);
    DisposePathRef(folder);
    DisposePathRef(file);
    return err;
}

ZTErr WriteFileFromZCStMemObj(const ZCStPath& path, const Utils::ZCStConstMemObj& block)
{
    return ReplaceFileContents(path.GetPathRef(), block.GetPtr(), block.GetPtrSize(), 0644);
}

ZTErr ReadFileToZCStMemObj(const ZCStPath& path, Utils::ZCStMemObj& block)
{
    ZCStFileRead file(path);
    if (!file.IsValidSelf())
        return file.GetLastErr();
    return ReadTheWholeFile(file.GetFileRef(), block);
}

} // namespace FM
} // namespace zxZefraV9_7
