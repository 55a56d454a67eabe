// The crash-recovery marker.
#include "app/shell/ZCRecoveryHandler.h"

#include "engineapi/TQCApi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{

// Makes the folder and the folders above it that are missing.
void MakeFolders(const std::string& folder)
{
    // The search starts at 1 to skip the leading slash. "/a/b" makes "/a" first and then "/a/b",
    // where no further slash is found and substr() takes the whole string.
    for (size_t at = folder.find('/', 1); !folder.empty(); at = folder.find('/', at + 1))
    {
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return;
        if (at == std::string::npos)
            return;
    }
}

} // namespace

ZCRecoveryHandler::ZCRecoveryHandler()
{
    char folder[512];
    std::memset(folder, 0, sizeof folder);
    TQCGetPathOfZefraAppData(folder);
    folder[sizeof folder - 1] = '\0';
    if (folder[0] == '\0')
        return;
    std::string path(folder);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    m_MarkerPath = path + "/Trelliq.proc";
    struct stat info;
    // lstat() does not follow links, so even a dangling link under this name counts as a marker.
    // The path is already stored, so the destructor also removes a marker left by an earlier run.
    if (::lstat(m_MarkerPath.c_str(), &info) == 0)
    {
        m_bCrashDetected = true;
        return;
    }
    MakeFolders(path);
    const int fd = ::open(m_MarkerPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0)
        ::close(fd);
}

ZCRecoveryHandler::~ZCRecoveryHandler()
{
    // The path is empty when no application-data folder was given, and then there is nothing to
    // delete.
    if (!m_MarkerPath.empty())
        ::unlink(m_MarkerPath.c_str());
}
