// Translation of file-system failures into ZTErr codes.
#include "foundation/files/paths/ZUFileSystemError.h"

#include <cerrno>

using namespace zxZefraV9_7;

ZTErr ConvertErrorBoostFileSystem(int error)
{
    // Keyed by errno name; ENOTEMPTY and EEXIST differ here, so a non-empty folder is told apart from
    // an existing target.
    switch (error)
    {
    case 0:
        return eNoErr;
    case EACCES:
    case EPERM:
    case EROFS:
        return eFMPermissionErr;
    case EIO:
        return eFMIOError;
    case ENOENT:
    case ENOTDIR: // a path through something that is not a folder is a bad path
        return eFMFileNotFound;
    case EBUSY:
        return eFMBusyErr;
    case EEXIST:
        return eFMFileAllreadyExists;
    case ENOTEMPTY:
        return eFMFileNotEmpty;
    case EISDIR:
        return eFMIsAFolder;
    case ENOSPC:
        return eFMDiskFull;
    case ENOMEM:
    case ENOBUFS:
    case ENOLCK:
    case ENFILE:
    case EMFILE:
        return eMemOutOfMemory;
    default:
        return eGenericErr;
    }
}

namespace zxZefraV9_7
{
namespace FM
{
ZTErr ConvertFailedFileSystemCall(int error)
{
    ZTErr err = ConvertErrorBoostFileSystem(error);
    return err == eNoErr ? eGenericErr : err;
}
} // namespace FM
} // namespace zxZefraV9_7
