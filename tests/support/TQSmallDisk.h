// A small disk of a test's own: a tmpfs mounted on a folder in a mount name space of the test
// process (no other process sees it, and it goes with the process however that ends), which the
// test fills to its last page and frees again. Mounting needs root; mounted() says whether it worked.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tq_test
{

class TQSmallDisk
{
public:
    // size as tmpfs takes it ("1m"); the folder is made when missing.
    TQSmallDisk(const std::string& folder, const char* size) : m_Folder(folder)
    {
        for (size_t slash = folder.find('/', 1); slash != std::string::npos;
             slash = folder.find('/', slash + 1))
            ::mkdir(folder.substr(0, slash).c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
        m_Mounted = ::unshare(CLONE_NEWNS) == 0 &&
                    ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::string(size)).c_str()) == 0;
    }
    ~TQSmallDisk()
    {
        if (m_Mounted)
            ::umount2(m_Folder.c_str(), MNT_DETACH);
    }
    TQSmallDisk(const TQSmallDisk&) = delete;
    TQSmallDisk& operator=(const TQSmallDisk&) = delete;

    bool mounted() const { return m_Mounted; }

    // Fills the disk to its last page: a large file, then one-byte files (each takes a page of its
    // own) until none is left. May be called again to take what was freed meanwhile.
    void Fill()
    {
        const int big = ::open((m_Folder + "/.filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (big >= 0)
        {
            const std::string block(65536, 'x');
            while (::write(big, block.data(), block.size()) > 0)
            {
            }
            ::close(big);
        }
        for (;; ++m_SmallFiles)
        {
            const int fd = ::open((m_Folder + "/.filler" + std::to_string(m_SmallFiles)).c_str(),
                                  O_WRONLY | O_CREAT, 0600);
            const bool written = fd >= 0 && ::write(fd, "x", 1) == 1;
            if (fd >= 0)
                ::close(fd);
            if (!written)
                break;
        }
    }
    // Removes what Fill wrote.
    void Free()
    {
        ::unlink((m_Folder + "/.filler").c_str());
        for (int i = 0; i <= m_SmallFiles; ++i)
            ::unlink((m_Folder + "/.filler" + std::to_string(i)).c_str());
        m_SmallFiles = 0;
    }

private:
    std::string m_Folder;
    bool m_Mounted = false;
    int m_SmallFiles = 0;
};

} // namespace tq_test
