// The private temporary folder of one fuzz harness process, made on first use and removed when the
// process ends normally, and a writer that puts an input into a file there (the readers under test
// take paths). It lies in memory (/dev/shm) where the machine has that: the session store syncs
// every commit, and on a disk each input would wait for the flush.
#pragma once

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

class TQFuzzScratch
{
public:
    static const tq_test::TQTempFolder& Get()
    {
        static const tq_test::TQTempFolder folder(Prefix());
        if (!folder.ok())
            std::abort();
        return folder;
    }

    // Replaces the file (its folders made) with the bytes; aborts when it cannot, since every later
    // input would then test nothing.
    static void Write(const std::string& path, const uint8_t* data, size_t size)
    {
        if (!tq_test::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size)))
            std::abort();
    }

private:
    // The folder's prefix, with the temporary folder moved into memory first when it can be.
    static std::string Prefix()
    {
        if (::access("/dev/shm", W_OK | X_OK) == 0)
            ::setenv("TMPDIR", "/dev/shm", 1);
        return "tq_fuzz";
    }
};
