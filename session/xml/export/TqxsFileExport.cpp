// TqxsFileExport: write, flush, fsync, rename, then sync the folder so the rename survives a crash.
#include "session/xml/export/TqxsFileExport.h"

#include "session/sqlite/SqlFileUtils.h"
#include "session/sqlite/TemporaryBeside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tq_session
{

namespace
{

ZSDBError failed(const std::string& what, const std::string& path, int err)
{
    return ZSDBError(eDB_Failed, "Unable to save session file " + path + ": " + what +
                                     (err != 0 ? std::string(": ") + std::strerror(err) : std::string()));
}

bool sync_path(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

ZSDBError TqxsFileExport::export_to_file(TQSession& session, const std::string& path)
{
    // Each killed export would otherwise leave a whole session's worth of bytes behind.
    TemporaryBeside::remove_stale(path);
    // Held locked until it is renamed or removed, so that no other export takes it for a killed one's.
    TemporaryBeside reserved(path);
    if (!reserved.ok())
        return failed("cannot create a new file beside it", path, reserved.error());
    ::fchmod(reserved.fd(), 0644);
    const std::string& temporary = reserved.path();

    ZSDBError result;
    {
        std::ofstream out(temporary.c_str(), std::ios::out | std::ios::binary | std::ios::trunc);
        if (!out.is_open())
            result = failed("cannot open the new file", path, errno);
        else
        {
            result = session.i_tqxs_export(out);
            out.flush();
            if (result.ok() && !out.good())
                result = failed("cannot write the new file", path, errno);
            out.close();
            if (result.ok() && out.fail())
                result = failed("cannot close the new file", path, errno);
        }
    }
    if (result.ok() && !sync_path(temporary, O_RDONLY))
        result = failed("cannot sync the new file", path, errno);
    if (result.ok() && std::rename(temporary.c_str(), path.c_str()) != 0)
        result = failed("cannot replace the file", path, errno);
    if (!result.ok())
    {
        std::remove(temporary.c_str());
        return result;
    }
    sync_path(folder_of(path), O_RDONLY | O_DIRECTORY);
    return result;
}

} // namespace tq_session
