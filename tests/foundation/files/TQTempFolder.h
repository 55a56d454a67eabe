// A unique temporary folder for one test, removed with everything in it (permission bits restored
// first, so folders a test locked are removed too).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

// Owns one folder on disk through m_Path, which stays empty when creation failed. Copying is
// deleted because two owners would remove the same folder.
class TQTempFolder
{
public:
    TQTempFolder()
    {
        // A relative TMPDIR is passed over for /tmp, so the paths do not depend on the working
        // directory.
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/tq_files_XXXXXX";
        // mkdtemp writes the unique name over the six X characters, so it needs a writable buffer
        // that ends in NUL.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()))
            m_Path = buffer.data();
    }
    TQTempFolder(const TQTempFolder&) = delete;
    TQTempFolder& operator=(const TQTempFolder&) = delete;
    ~TQTempFolder()
    {
        if (m_Path.empty())
            return;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 m_Path, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        {
            // Each folder is unlocked before the walk steps into it. Links are left out, since
            // chmod follows them and would change a folder outside this one.
            if (it->is_directory(ec) && !it->is_symlink(ec))
                ::chmod(it->path().c_str(), 0700);
        }
        ::chmod(m_Path.c_str(), 0700);
        // The error_code form does not report file system errors by throwing, which matters in a
        // destructor.
        std::filesystem::remove_all(m_Path, ec);
    }

    bool ok() const { return !m_Path.empty(); }
    const std::string& path() const { return m_Path; }
    // The folder joined with a relative name.
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

    // Writes a file with the contents (parents must exist).
    static void Write(const std::string& path, const std::string& contents)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << contents;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static bool Exists(const std::string& path)
    {
        struct stat info;
        // lstat looks at the link itself, so a link whose target is gone still exists here.
        return ::lstat(path.c_str(), &info) == 0;
    }
    static unsigned Mode(const std::string& path)
    {
        struct stat info;
        // The mask gives at most 0xFFF, so 0xFFFF cannot be mistaken for a real mode.
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0xFFFFu;
    }

private:
    std::string m_Path;
};
