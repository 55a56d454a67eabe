// Byte-order swapping.
#include "framework/model/services/ZUByteOrder.h"

namespace zxZefraV9_7
{
namespace zxBO
{

// Reverses the bytes of each word in a half-open range, with one function per word width; each
// word is read before its result is written, so converting in place works.
void swap_array_16(const uint16_t* first, const uint16_t* end, uint16_t* out)
{
    if (first == nullptr || end == nullptr || out == nullptr)
        return;
    for (; first < end; ++first, ++out)
        *out = __builtin_bswap16(*first);
}

void swap_array_32(const uint32_t* first, const uint32_t* end, uint32_t* out)
{
    if (first == nullptr || end == nullptr || out == nullptr)
        return;
    // The 32-bit word 0x11223344 becomes 0x44332211. An empty range writes nothing.
    for (; first < end; ++first, ++out)
        *out = __builtin_bswap32(*first);
}

void swap_array_64(const uint64_t* first, const uint64_t* end, uint64_t* out)
{
    if (first == nullptr || end == nullptr || out == nullptr)
        return;
    for (; first < end; ++first, ++out)
        *out = __builtin_bswap64(*first);
}

} // namespace zxBO
} // namespace zxZefraV9_7
