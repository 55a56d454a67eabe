// The open-file functions on POSIX descriptors, with flock locks for writers.
#include "foundation/files/io/ZUOpenFile.h"

#include "foundation/memory/ZCStMemObj.h"
#include "foundation/base/ZUErrorConversion.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/files/paths/ZUPathRef.h"
#include "foundation/files/system/ZUSystemFolders.h"

#include <cerrno>
#include <chrono>
#include <cctype>
#include <climits>
#include <dirent.h>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zxZefraV9_7
{
namespace FM
{

namespace
{

int AccessFlags(ZEPermitions permission)
{
    switch (permission)
    {
    case ePermRead:
        return O_RDONLY;
    case ePermWrite:
        return O_WRONLY;
    default:
        return O_RDWR;
    }
}

bool KnownPermission(ZEPermitions permission)
{
    return permission == ePermRead || permission == ePermWrite || permission == ePermReadWrite;
}

int OpenRetrying(const char* text, int flags, mode_t mode)
{
    int fd;
    do
        fd = ::open(text, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

void CloseQuietly(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// The cursor at the end for appending opens; the lock has been taken already.
ZTErr FinishOpen(int fd, ZEPermitions permission, ZTOpenFileType& out)
{
    if (permission == ePermWrite && ::lseek(fd, 0, SEEK_END) < 0)
    {
        ZTErr err = ConvertErrorPOSIX(errno);
        CloseQuietly(fd);
        return err;
    }
    out = fd;
    return eNoErr;
}

} // namespace

ZTOpenFileType GetInvalidOpenFileRef()
{
    return -1;
}

bool IsValidOpenFileRef(ZTOpenFileType fd)
{
    return fd >= 0;
}

ZTErr LockOpenFileForWriting(ZTOpenFileType fd)
{
    if (!IsValidOpenFileRef(fd))
        return eFMIllegalOpenFileRef;
    // A blocking flock would wait forever for a holder that never lets go (or for this very process):
    // try, and give up after the bound.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kFileLockWaitMilliseconds);
    for (;;)
    {
        if (::flock(static_cast<int>(fd), LOCK_EX | LOCK_NB) == 0)
            return eNoErr;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return ConvertErrorPOSIX(errno);
        if (std::chrono::steady_clock::now() >= deadline)
            return eFMBusyErr;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ZTErr OpenFile(const ZTPathType* path, ZEPermitions permission, ZTOpenFileType& out)
{
    out = GetInvalidOpenFileRef();
    if (!IsValid(path))
        return eMemNullPointer;
    if (!KnownPermission(permission))
        return eFMWrongParameters;
    if (!DoesFileExist(path))
        return eFMFileNotFound;
    int fd = OpenRetrying(GetPathAsString(path), AccessFlags(permission) | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0)
        return ConvertErrorPOSIX(errno);
    if (permission != ePermRead)
    {
        ZTErr err = LockOpenFileForWriting(fd);
        if (err != eNoErr)
        {
            CloseQuietly(fd);
            return err;
        }
    }
    return FinishOpen(fd, permission, out);
}

ZTErr CreateAFile(const ZTPathType* path, ZECreateFlags flags, ZEPermitions permission, ZTOpenFileType& out,
                  unsigned short mode)
{
    out = GetInvalidOpenFileRef();
    if (!IsValid(path))
        return eMemNullPointer;
    if (!KnownPermission(permission))
        return eFMWrongParameters;

    ZTPathType* parent = nullptr;
    ZTErr err = CreatePathRef(path, "..", parent);
    if (err == eNoErr)
        err = CreateFolder(parent);
    DisposePathRef(parent);
    if (err != eNoErr)
        return err;

    int oflags = AccessFlags(permission) | O_CREAT | O_CLOEXEC | O_NOCTTY;
    if (flags == eCreateNew)
        oflags |= O_EXCL;
    // A locked open empties the file only once it holds the lock, so it never cuts a file under
    // another writer; an unlocked read open has no lock to wait for.
    const bool truncate = flags == eCreateOrTruncate;
    if (truncate && permission == ePermRead)
        oflags |= O_TRUNC;
    const mode_t bits = static_cast<mode_t>(mode) & 07777;
    int fd = OpenRetrying(GetPathAsString(path), oflags, bits);
    if (fd < 0)
        return ConvertErrorPOSIX(errno);
    if (permission != ePermRead)
    {
        err = LockOpenFileForWriting(fd);
        if (err == eNoErr && truncate && ::ftruncate(fd, 0) != 0)
            err = ConvertErrorPOSIX(errno);
        if (err != eNoErr)
        {
            CloseQuietly(fd);
            return err;
        }
    }
    // Exactly these bits, whatever the creation mask. Another user's file keeps its own bits: that
    // refusal does not make the open fail.
    if (::fchmod(fd, bits) != 0 && errno != EPERM)
    {
        err = ConvertErrorPOSIX(errno);
        CloseQuietly(fd);
        return err;
    }
    return FinishOpen(fd, permission, out);
}

namespace
{

const char kTempPrefix[] = ".ZS";
const size_t kTempUniqueLength = 6; // mkstemp's XXXXXX

// The byte a temporary's creator keeps write-locked while its descriptor is open: an open file
// description lock, which neither the writers' flock locks nor SQLite's record locks see, and which
// ends with the descriptor however its process ends.
const off_t kLivenessByte = std::numeric_limits<off_t>::max() - 1;

bool LockLivenessByte(int fd, short type)
{
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kLivenessByte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool SameFile(int fd, const char* path)
{
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::lstat(path, &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

bool IsTempFileName(const char* name)
{
    if (std::strncmp(name, kTempPrefix, sizeof kTempPrefix - 1) != 0 ||
        std::strlen(name) != sizeof kTempPrefix - 1 + kTempUniqueLength)
        return false;
    for (const char* c = name + sizeof kTempPrefix - 1; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

} // namespace

void RemoveStaleTempFiles(const char* folder)
{
    if (folder == nullptr || *folder == 0)
        return;
    DIR* dir = ::opendir(folder);
    if (dir == nullptr)
        return;
    std::vector<std::string> names;
    while (const struct dirent* entry = ::readdir(dir))
        if (IsTempFileName(entry->d_name))
            names.push_back(std::string(folder) + "/" + entry->d_name);
    ::closedir(dir);
    for (const std::string& path : names)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat st;
        // A creator that holds its byte is alive and keeps the file; one that does not is gone.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && LockLivenessByte(fd, F_RDLCK) &&
            SameFile(fd, path.c_str()))
            ::unlink(path.c_str());
        CloseQuietly(fd);
    }
}

ZTErr CreateTempFile(const ZTPathType* folder, ZTOpenFileType& out, ZTPathType*& outPath)
{
    out = GetInvalidOpenFileRef();
    outPath = nullptr;
    ZTPathType* pattern = nullptr;
    ZTErr err = CreatePathRef(folder, ".ZSXXXXXX", pattern);
    if (err != eNoErr)
        return err;
    err = CreateFolder(folder);
    if (err != eNoErr)
    {
        DisposePathRef(pattern);
        return err;
    }
    // What killed writers left in this folder goes before another is made.
    RemoveStaleTempFiles(GetPathAsString(folder));
    std::string text = GetPathAsString(pattern);
    DisposePathRef(pattern);
    // A cleaner may take the new file for a dead creator's in the moment before its byte is locked;
    // then it is gone once the lock is held, and another name is tried.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
        if (fd < 0)
            return ConvertErrorPOSIX(errno);
        if (!LockLivenessByte(fd, F_WRLCK) || !SameFile(fd, buffer.data()))
        {
            CloseQuietly(fd);
            continue;
        }
        ::fchmod(fd, 0600);
        err = CreatePathRefFromString(buffer.data(), outPath);
        if (err != eNoErr)
        {
            ::unlink(buffer.data());
            CloseQuietly(fd);
            return err;
        }
        out = fd;
        return eNoErr;
    }
    return eFMBusyErr;
}

ZTErr CreateTempFile(ZTOpenFileType& out, ZTPathType*& outPath)
{
    out = GetInvalidOpenFileRef();
    outPath = nullptr;
    ZTPathType* folder = nullptr;
    ZTErr err = CreateSystemFolderPathRef(eUserDomain, eTemporaryFolder, folder);
    if (err != eNoErr)
        return err;
    err = CreateTempFile(folder, out, outPath);
    DisposePathRef(folder);
    return err;
}

ZTErr CloseFile(ZTOpenFileType& fd)
{
    if (!IsValidOpenFileRef(fd))
        return eFMIllegalOpenFileRef;
    // On this system the descriptor is gone even when close reports EINTR: never close it twice.
    if (::close(static_cast<int>(fd)) != 0 && errno != EINTR)
        return ConvertErrorPOSIX(errno);
    return eNoErr;
}

namespace
{

// One read or write call, retried when a signal interrupts it; count is capped at what one call can
// take, so the caller sees a short transfer rather than a failure.
template <typename Buffer, typename Call>
ZTErr TransferOnce(ZTOpenFileType fd, Buffer buffer, uint64_t count, uint64_t& outDone, Call call)
{
    outDone = 0;
    if (!IsValidOpenFileRef(fd))
        return eFMIllegalOpenFileRef;
    if (!buffer && count)
        return eMemNullPointer;
    const size_t n = count > SSIZE_MAX ? SSIZE_MAX : static_cast<size_t>(count);
    ssize_t done;
    do
        done = call(static_cast<int>(fd), buffer, n);
    while (done < 0 && errno == EINTR);
    if (done < 0)
        return ConvertErrorPOSIX(errno);
    outDone = static_cast<uint64_t>(done);
    return eNoErr;
}

} // namespace

ZTErr ReadFromFile(ZTOpenFileType fd, void* buffer, uint64_t count, uint64_t& outRead)
{
    return TransferOnce(fd, buffer, count, outRead, ::read);
}

ZTErr WriteToFile(ZTOpenFileType fd, const void* buffer, uint64_t count, uint64_t& outWritten)
{
    return TransferOnce(fd, buffer, count, outWritten, ::write);
}

ZTErr WriteAllToFile(ZTOpenFileType fd, const void* buffer, uint64_t count)
{
    const char* bytes = static_cast<const char*>(buffer);
    while (count > 0)
    {
        uint64_t written = 0;
        ZTErr err = WriteToFile(fd, bytes, count, written);
        if (err != eNoErr)
            return err;
        if (written == 0)
            return eFMWriteFailed;
        bytes += written;
        count -= written;
    }
    return IsValidOpenFileRef(fd) ? eNoErr : eFMIllegalOpenFileRef;
}

ZTErr GetFileCursor(ZTOpenFileType fd, uint64_t& out)
{
    out = 0;
    if (!IsValidOpenFileRef(fd))
        return eFMIllegalOpenFileRef;
    off_t position = ::lseek(static_cast<int>(fd), 0, SEEK_CUR);
    if (position < 0)
        return ConvertErrorPOSIX(errno);
    out = static_cast<uint64_t>(position);
    return eNoErr;
}

ZTErr SetFileCursor(ZTOpenFileType fd, int64_t offset, ZEPositionMode mode)
{
    int whence;
    switch (static_cast<int>(mode))
    {
    case ePositionFromStart:
        whence = SEEK_SET;
        break;
    case ePositionFromCurrent:
        whence = SEEK_CUR;
        break;
    case ePositionFromEnd:
        whence = SEEK_END;
        break;
    default:
        return eFMWrongParameters;
    }
    if (!IsValidOpenFileRef(fd))
        return eFMIllegalOpenFileRef;
    if (::lseek(static_cast<int>(fd), static_cast<off_t>(offset), whence) < 0)
        return ConvertErrorPOSIX(errno);
    return eNoErr;
}

ZTErr SetFileSize(ZTOpenFileType fd, uint64_t size)
{
    if (!IsValidOpenFileRef(fd))
        return eFMIllegalOpenFileRef;
    if (size > static_cast<uint64_t>(INT64_MAX))
        return eFMFileSizeTooBig;
    int rc;
    do
        rc = ::ftruncate(static_cast<int>(fd), static_cast<off_t>(size));
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? eNoErr : ConvertErrorPOSIX(errno);
}

ZTErr GetFileSizeFromOpenFileRef(ZTOpenFileType fd, uint64_t& out)
{
    out = 0;
    if (!IsValidOpenFileRef(fd))
        return eFMIllegalOpenFileRef;
    struct stat info;
    if (::fstat(static_cast<int>(fd), &info) != 0)
        return ConvertErrorPOSIX(errno);
    out = static_cast<uint64_t>(info.st_size);
    return eNoErr;
}

ZTErr ReadTheWholeFile(ZTOpenFileType fd, Utils::ZCStMemObj& block)
{
    uint64_t size = 0;
    ZTErr err = GetFileSizeFromOpenFileRef(fd, size);
    if (err != eNoErr)
        return err;
    if (size > static_cast<uint64_t>(static_cast<unsigned long>(-1)))
        return eFMFileSizeTooBig;
    if (block.ResizePtr(static_cast<unsigned long>(size)) != eNoErr)
        return eMemNewFailed;
    err = SetFileCursor(fd, 0, ePositionFromStart);
    if (err != eNoErr)
        return err;
    // Reads until the size is reached or the file ends, so a short read never leaves unread bytes
    // in the block; a file that shrank meanwhile gives a block of what was there.
    uint64_t total = 0;
    while (total < size)
    {
        uint64_t got = 0;
        err = ReadFromFile(fd, block.GetPtr() + total, size - total, got);
        if (err != eNoErr)
            return err;
        if (got == 0)
            break;
        total += got;
    }
    block.ResizePtr(static_cast<unsigned long>(total));
    return eNoErr;
}

bool IsWritable(const ZTPathType* path)
{
    if (!IsFile(path))
        return false;
    // No lock is taken: the question is whether writing is allowed, not whether it is free now.
    int fd = OpenRetrying(GetPathAsString(path), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace FM
} // namespace zxZefraV9_7
