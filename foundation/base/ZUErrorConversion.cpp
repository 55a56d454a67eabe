// Translation of operating-system failures into ZTErr codes.
#include "foundation/base/ZUErrorConversion.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace zxZefraV9_7
{

const char* const kErrorDomainOSStatus = "NSOSStatusErrorDomain";
const char* const kErrorDomainPOSIX = "NSPOSIXErrorDomain";
const char* const kErrorDomainMach = "NSMachErrorDomain";
const char* const kErrorDomainCocoa = "NSCocoaErrorDomain";

ZTErr ConvertErrorOSX(long status)
{
    switch (status)
    {
    case 0:
        return eNoErr;
    case -35: // no such volume
        return eFMNoSuchVolume;
    case -39: // end of file
        return eFMEndOfFile;
    case -43: // file not found
        return eFMFileNotFound;
    case -47: // file busy
        return eFMBusyErr;
    case -48:   // duplicate file name
    case -1421: // fork already exists
        return eFMFileAllreadyExists;
    case -49: // already open for writing
        return eFMAllreadyOpenWithWritePerm;
    case -54: // permission denied
    case -61: // write permission denied
        return eFMPermissionErr;
    case -193: // resource file not found
        return eRMInvalidNativeResContainer;
    default:
        return eGenericErr;
    }
}

ZTErr ConvertErrorPOSIX(int error)
{
    // Keyed by name: the numbers differ between systems, and several names share one number here
    // (EWOULDBLOCK is EAGAIN, EOPNOTSUPP is ENOTSUP), hence the guards.
    switch (error)
    {
    case 0:
        return eNoErr;
    case ENOENT:
    case ENXIO:
        return eFMFileNotFound;
    case EINTR:
    case EIO:
    case EAGAIN:
#if defined(EWOULDBLOCK) && EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
        return eFMIOError;
    case EBADF:
        return eFMIllegalOpenFileRef;
    case EACCES:
    case ETXTBSY:
    case EROFS:
    case ENOTSUP:
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOTSUP
    case EOPNOTSUPP:
#endif
        return eFMPermissionErr;
    case EFAULT:
        return eMemAddressSpaceError;
    case EEXIST:
        return eFMFileAllreadyExists;
    case ENOTDIR:
        return eFMIsNotAFolder;
    case EISDIR:
    case ESPIPE:
        return eFMIsNotAFile;
    case EINVAL:
        return eFMWrongParameters;
    case EMFILE:
        return eFMTooManyOpenFiles;
    case EFBIG:
        return eFMFileSizeTooBig;
    case ENOSPC:
    case EDQUOT:
        return eFMDiskFull;
    case EPIPE:
        return eFMFileNotOpened;
    case ELOOP:
        return eFMTooManySymlinks;
    case ENAMETOOLONG:
        return eFMPathTooLong;
    default:
        return eGenericErr;
    }
}

namespace
{

ZTErr ConvertCocoaDomainCode(long code)
{
    switch (code)
    {
    case 4: // no such file
        return eFMFileNotFound;
    case 255: // file locking
        return eFMBusyErr;
    case 256: // unspecified read error
    case 512: // unspecified write error
        return eFMIOError;
    case 257: // no read permission
    case 513: // no write permission
        return eFMPermissionErr;
    case 258: // invalid file name for reading
    case 514: // invalid file name for writing
        return eFMTranslateFileNameFailed;
    case 263: // file too large to read
        return eFMFileSizeTooBig;
    case 640: // out of space while writing
        return eFMDiskFull;
    case 3072: // user cancelled
        return eUserCanceled;
    case 3584: // executable not loadable
    case 3585: // architecture mismatch
    case 3586: // runtime mismatch
    case 3587: // load error
    case 3588: // link error
        return eDLLLoadingFailed;
    default:
        return eGenericErr;
    }
}

} // namespace

ZTErr ConvertErrorOSXCocoa(const char* domain, long code)
{
    if (domain == nullptr)
        return eGenericErr;
    if (std::strcmp(domain, kErrorDomainOSStatus) == 0)
        return ConvertErrorOSX(code);
    if (std::strcmp(domain, kErrorDomainPOSIX) == 0)
    {
        // A code beyond int would otherwise be cut down to some unrelated errno.
        if (code < INT_MIN || code > INT_MAX)
            return eGenericErr;
        return ConvertErrorPOSIX(static_cast<int>(code));
    }
    if (std::strcmp(domain, kErrorDomainMach) == 0)
        return eGenericErr;
    if (std::strcmp(domain, kErrorDomainCocoa) == 0)
        return ConvertCocoaDomainCode(code);
    return eGenericErr;
}

} // namespace zxZefraV9_7
