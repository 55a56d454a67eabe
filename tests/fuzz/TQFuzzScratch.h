// A private temporary folder for one fuzz harness process, made on first use and removed when the
// process ends normally, and a writer that puts an input into a file there (the readers under test
// take paths). It lies in memory (/dev/shm) where the machine has that: the session store syncs
// every commit, and on a disk each input would wait for the flush.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

class TQFuzzScratch
{
public:
    static TQFuzzScratch& Get()
    {
        static TQFuzzScratch scratch;
        return scratch;
    }

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& relative) const { return m_Path + "/" + relative; }

    // Replaces the file (its folders made) with the bytes; aborts when it cannot, since every later
    // input would then test nothing.
    static void Write(const std::string& path, const uint8_t* data, size_t size)
    {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();
    }

private:
    TQFuzzScratch()
    {
        const char* base = std::getenv("TMPDIR");
        std::string folder = base && base[0] == '/' ? base : "/tmp";
        if (::access("/dev/shm", W_OK | X_OK) == 0)
            folder = "/dev/shm";
        std::string pattern = folder + "/tq_fuzz_XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr)
            std::abort();
        m_Path = buffer.data();
    }
    ~TQFuzzScratch()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }

    std::string m_Path;
};
