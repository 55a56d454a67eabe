// The temporary folder of a test or benchmark.
#include "tests/support/TQTempFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tq_test
{

TQTempFolder::TQTempFolder(const std::string& prefix)
{
    const char* base = std::getenv("TMPDIR");
    const std::string pattern =
        std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/" + prefix + "_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) != nullptr)
        m_Path = buffer.data();
}

TQTempFolder::~TQTempFolder()
{
    if (m_Path.empty())
        return;
    // remove_all cannot empty a folder without write and search rights: give them back first,
    // to every folder below (symbolic links are left alone, they lead out of the tree).
    std::error_code ec;
    ::chmod(m_Path.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(
             m_Path, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    {
        if (!it->is_symlink(ec) && it->is_directory(ec))
            ::chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(m_Path, ec);
}

std::vector<std::string> TQTempFolder::entries() const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(m_Path, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tq_test
