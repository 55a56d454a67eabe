// File helpers over POSIX and Boost.Filesystem.
#include "session/sqlite/SqlFileUtils.h"

#include <boost/filesystem.hpp>

#include <sys/stat.h>

namespace tq_session
{

std::string folder_of(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/a.db" the slash is at 0 and substr(0, 0) would be empty, hence the special case;
    // "/x/a.db" gives "/x".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int enable_read_write_attribute_on_file(const char* path)
{
    struct stat st;
    if (!path || ::stat(path, &st) != 0)
        return -1;
    // st_mode also carries the file type, which the mask removes before chmod; 0444 becomes 0644.
    return ::chmod(path, (st.st_mode & 07777) | S_IRUSR | S_IWUSR);
}

void delete_file_if_exists(const char* path)
{
    // A null path becomes an empty one, which does not exist, so nothing is deleted.
    const boost::filesystem::path p(path ? path : "");
    if (boost::filesystem::exists(p))
    {
        enable_read_write_attribute_on_file(path);
        boost::filesystem::remove(p);
    }
}

void safe_delete_file_if_exists(const char* path)
{
    // Failures are swallowed, so the file may still be there afterwards.
    try
    {
        delete_file_if_exists(path);
    }
    catch (...)
    {
    }
}

} // namespace tq_session
