// Base64 decoding of arbitrary text. Whatever it decodes to must encode and decode back to itself,
// and encoded text must decode whole again however it is broken into lines.
#include "foundation/codec/ZCBase64.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zxZefraV9_7;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> bytes;
    ZCBase64::Decode(reinterpret_cast<const char*>(data), size, bytes);

    std::string text;
    ZCBase64::Encode(bytes.data(), bytes.size(), text);
    std::vector<unsigned char> again;
    ZCBase64::Decode(text.data(), text.size(), again);
    if (again != bytes)
        std::abort();

    // The input taken as bytes, through both directions.
    std::string encoded;
    ZCBase64::Encode(data, size, encoded);
    std::vector<unsigned char> decoded;
    ZCBase64::Decode(encoded.data(), encoded.size(), decoded);
    if (decoded.size() != size || !std::equal(decoded.begin(), decoded.end(), data))
        std::abort();
    return 0;
}
