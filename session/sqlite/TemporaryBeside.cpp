// TemporaryBeside: the lock is flock's, which SQLite's own POSIX record locks on the same file
// neither see nor disturb, and which ends with the writer's process however it ends.
#include "session/sqlite/TemporaryBeside.h"

#include "session/sqlite/SqlFileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tq_session
{

namespace
{

const char k_marker[] = ".new-";
const std::size_t k_unique_length = 6; // mkstemp's XXXXXX
const char* const k_side_suffixes[] = {"-journal", "-wal", "-shm"};

std::string prefix_of(const std::string& target)
{
    return "." + name_of(target) + k_marker;
}

bool same_file(int fd, const std::string& path)
{
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

void remove_side_files(const std::string& path)
{
    for (const char* suffix : k_side_suffixes)
        ::unlink((path + suffix).c_str());
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

TemporaryBeside::TemporaryBeside(const std::string& target)
{
    const std::string pattern = folder_of(target) + "/" + prefix_of(target) + "XXXXXX";
    // A cleaner may take the new file for a dead writer's in the moment before it is locked; then it
    // is gone by the time the lock is held, and another name is tried.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
        if (fd < 0)
        {
            m_error = errno;
            return;
        }
        const std::string path(buffer.data());
        if (::flock(fd, LOCK_EX) == 0 && same_file(fd, path))
        {
            m_fd = fd;
            m_path = path;
            m_error = 0;
            return;
        }
        m_error = errno != 0 ? errno : EAGAIN;
        ::close(fd);
    }
}

TemporaryBeside::~TemporaryBeside()
{
    release();
}

void TemporaryBeside::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void TemporaryBeside::remove_stale(const std::string& target)
{
    const std::string folder = folder_of(target);
    const std::string prefix = prefix_of(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> temporaries, side_files;
    while (const struct dirent* entry = ::readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < prefix.size() + k_unique_length)
            continue;
        const std::string rest = name.substr(prefix.size() + k_unique_length);
        if (rest.empty())
            temporaries.push_back(folder + "/" + name);
        else
            for (const char* suffix : k_side_suffixes)
                if (rest == suffix)
                    side_files.push_back(folder + "/" + name);
    }
    ::closedir(dir);

    for (const std::string& path : temporaries)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        // Held by this lock, the file cannot be taken by a writer any more; a writer that holds it is
        // alive and keeps it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && same_file(fd, path))
        {
            remove_side_files(path);
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
    // A side file outlives its database only when its writer was killed between the two.
    for (const std::string& path : side_files)
    {
        for (const char* suffix : k_side_suffixes)
        {
            const std::size_t length = std::strlen(suffix);
            if (path.size() > length && path.compare(path.size() - length, length, suffix) == 0 &&
                !exists(path.substr(0, path.size() - length)))
                ::unlink(path.c_str());
        }
    }
}

} // namespace tq_session
