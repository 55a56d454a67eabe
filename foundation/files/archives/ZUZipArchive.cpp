// Opening archives and finding entries by file name.
#include "foundation/files/archives/ZUZipArchive.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/base/ZUErrorConversion.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace zxZefraV9_7
{
namespace FM
{

// Translates libzip's opening results into the program's error codes and searches an open archive
// by leaf name. On eNoErr the caller owns the handle and has to release it with zip_discard, as
// IsFileInZip does; on failure the handle is null.
ZTErr OpenZipArchive(const ZCStPath& path, struct zip*& archive, int& zipError)
{
    archive = nullptr;
    zipError = ZIP_ER_OK;
    if (!path.IsValidSelf())
    {
        zipError = ZIP_ER_INVAL;
        return eFMIllegalPathRef;
    }
    int error = ZIP_ER_OK;
    archive = ::zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive)
        return eNoErr;
    zipError = error;
    switch (error)
    {
    case ZIP_ER_NOENT:
        return eFMFileNotFound;
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
        return eInvalidFileFormatProblem;
    case ZIP_ER_MEMORY:
        return eMemOutOfMemory;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    {
        // libzip reports the refusal without its errno: ask the system once more.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // This second open serves only to obtain an errno. If it succeeds, or its errno converts
        // to nothing more specific than eGenericErr, the result is eFMOpenFailed.
        if (fd < 0)
        {
            ZTErr err = ConvertErrorPOSIX(errno);
            return err == eGenericErr ? eFMOpenFailed : err;
        }
        ::close(fd);
        return eFMOpenFailed;
    }
    default:
        return eFMOpenFailed;
    }
}

long long LocateZipEntryByFileName(struct zip* archive, const char* name)
{
    // With folder parts ignored, an empty name could match a folder entry such as "maps/", whose
    // leaf is empty too.
    if (!archive || !name || !*name)
        return -1;
    return ::zip_name_locate(archive, name, ZIP_FL_NODIR);
}

bool IsFileInZip(const ZCStPath& path, const ZCFixedString<255>& name)
{
    struct zip* archive = nullptr;
    int zipError = 0;
    if (OpenZipArchive(path, archive, zipError) != eNoErr)
        return false;
    // Index 0 is a valid hit, so only negative results mean absent.
    const bool found = LocateZipEntryByFileName(archive, name.c_str()) >= 0;
    ::zip_discard(archive);
    return found;
}

} // namespace FM
} // namespace zxZefraV9_7
