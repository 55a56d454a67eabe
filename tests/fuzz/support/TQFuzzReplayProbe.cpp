// A harness for the replay main's test: an input starting "abort" aborts, as a harness does on a
// fault; every input aborts too when LLVMFuzzerInitialize did not run first. Each input it takes
// is appended, one a line, to the file named by TQ_REPLAY_PROBE_LOG.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
bool initialised = false;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    initialised = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!initialised)
        std::abort();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const char* log = std::getenv("TQ_REPLAY_PROBE_LOG"))
        if (std::FILE* file = std::fopen(log, "a"))
        {
            std::fprintf(file, "%s\n", text.c_str());
            std::fclose(file);
        }
    if (text.compare(0, 5, "abort") == 0)
        std::abort();
    return 0;
}
