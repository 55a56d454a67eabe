// Byte-order swapping of arrays of 16-, 32- and 64-bit words.
#pragma once

#include <cstdint>

namespace zxZefraV9_7
{
namespace zxBO
{

// Each word of [first, end) byte-reversed to out (out may be first); nothing when a pointer is null.
void swap_array_16(const uint16_t* first, const uint16_t* end, uint16_t* out);
void swap_array_32(const uint32_t* first, const uint32_t* end, uint32_t* out);
void swap_array_64(const uint64_t* first, const uint64_t* end, uint64_t* out);

} // namespace zxBO
} // namespace zxZefraV9_7
