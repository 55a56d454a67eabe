// ZCStFileCreate: a created file.
#include "foundation/files/scoped/ZCStFileCreate.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/io/ZUOpenFile.h"

namespace zxZefraV9_7
{
namespace FM
{

// Creates or opens the file through CreateAFile and hands descriptor, path and result to
// SetOpened. The base's default constructor has run by then and holds no file, so nothing open is
// overwritten.
ZCStFileCreate::ZCStFileCreate(const ZCStPath& path, ZECreateFlags flags, ZEPermitions permission,
                               unsigned short mode)
{
    ZTOpenFileType fd = GetInvalidOpenFileRef();
    ZTErr err = CreateAFile(path.GetPathRef(), flags, permission, fd, mode);
    SetOpened(fd, path, err);
}

ZCStFileCreate::~ZCStFileCreate() = default;

} // namespace FM
} // namespace zxZefraV9_7
