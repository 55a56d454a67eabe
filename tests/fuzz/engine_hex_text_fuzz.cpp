// libFuzzer harness: hexadecimal text from a stored document read into a small buffer. The reader
// must never write past the length it is given, and what it reads must write back as the same bytes.
#include "engineshared/utils/ZUHexText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the buffer length; the rest is the text.
    const unsigned length = data[0] % 40;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    uint8_t buffer[48];
    std::memset(buffer, 0xA5, sizeof buffer);
    const unsigned stored = HEXStringToVoidBuffer(text.c_str(), buffer, length);
    if (stored > length)
        std::abort();
    for (size_t i = length; i < sizeof buffer; ++i)
        if (buffer[i] != 0xA5)
            std::abort();
    uint8_t again[48];
    const std::string written = VoidBufferToHEXString(buffer, int(stored));
    if (HEXStringToVoidBuffer(written.c_str(), again, stored) != stored ||
        std::memcmp(again, buffer, stored) != 0)
        std::abort();
    return 0;
}
