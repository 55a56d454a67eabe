// The file helpers of tests and benchmarks.
#include "tests/support/TQTestFiles.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace tq_test
{

std::string SourcePath(const char* file)
{
    if (file[0] == '/')
        return file;
    // A compiler cache passes sources by paths relative to the build folder, where the compiler runs;
    // any other name is taken from the top of the source tree.
    if (file[0] == '.')
        return std::string(TQ_BUILD_DIR) + "/" + file;
    return std::string(TQ_SOURCE_DIR) + "/" + file;
}

bool MakeFolders(const std::string& path)
{
    for (std::string::size_type slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0755);
    ::mkdir(path.c_str(), 0755);
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteFile(const std::string& path, const std::string& contents)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        MakeFolders(path.substr(0, slash));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    out.close();
    return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

unsigned FileMode(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0xFFFFu;
}

bool CopyFile(const std::string& from, const std::string& to, mode_t mode)
{
    return WriteFile(to, ReadFile(from)) && ::chmod(to.c_str(), mode) == 0;
}

} // namespace tq_test
