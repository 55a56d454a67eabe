// A unique temporary folder for one test or benchmark, removed with everything in it when it goes
// (write bits restored first, so folders a test locked are removed too). Made under $TMPDIR when
// that is an absolute path, else under /tmp.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace tq_test
{

class TQTempFolder
{
public:
    // The folder's name starts with the prefix, so a folder left by a crashed run says who made it.
    explicit TQTempFolder(const std::string& prefix = "tq_test")
    {
        const char* base = std::getenv("TMPDIR");
        const std::string pattern =
            std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/" + prefix + "_XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) != nullptr)
            m_Path = buffer.data();
    }
    TQTempFolder(const TQTempFolder&) = delete;
    TQTempFolder& operator=(const TQTempFolder&) = delete;
    ~TQTempFolder()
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

    // False when no folder could be made (path() is then empty).
    bool ok() const { return !m_Path.empty(); }
    const std::string& path() const { return m_Path; }
    // The folder joined with a relative name.
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }
    // The names directly in the folder, sorted.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(m_Path, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_Path;
};

} // namespace tq_test
