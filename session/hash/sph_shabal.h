// Shabal hash family (outputs of 192, 224, 256, 384 and 512 bits): the context record and the
// per-size entry points that start a context, add whole bytes and close it into a digest.
#pragma once

#include <cstddef>
#include <cstdint>

typedef std::uint32_t sph_u32;

// One running Shabal computation. Plain data: the caller owns it, nothing in it is allocated.
struct sph_shabal_context
{
    unsigned char buf[64]; // bytes waiting for a full block
    std::size_t ptr;       // count of bytes in buf
    sph_u32 A[12];
    sph_u32 B[16];
    sph_u32 C[16];
    sph_u32 Whigh; // block counter, high half
    sph_u32 Wlow;  // block counter, low half
};

typedef sph_shabal_context sph_shabal192_context;
typedef sph_shabal_context sph_shabal224_context;
typedef sph_shabal_context sph_shabal256_context;
typedef sph_shabal_context sph_shabal384_context;
typedef sph_shabal_context sph_shabal512_context;

// Start: loads the initial values of the size. Add: appends len bytes. Close: pads, finishes,
// writes size / 8 bytes to dst and starts the context again. Add-bits-and-close: the same, with
// the n (0 to 7) most significant bits of ub as the message's last bits.
void sph_shabal192_init(sph_shabal_context* cc);
void sph_shabal192(sph_shabal_context* cc, const void* data, std::size_t len);
void sph_shabal192_close(sph_shabal_context* cc, void* dst);
void sph_shabal192_addbits_and_close(sph_shabal_context* cc, unsigned ub, unsigned n, void* dst);

void sph_shabal224_init(sph_shabal_context* cc);
void sph_shabal224(sph_shabal_context* cc, const void* data, std::size_t len);
void sph_shabal224_close(sph_shabal_context* cc, void* dst);
void sph_shabal224_addbits_and_close(sph_shabal_context* cc, unsigned ub, unsigned n, void* dst);

void sph_shabal256_init(sph_shabal_context* cc);
void sph_shabal256(sph_shabal_context* cc, const void* data, std::size_t len);
void sph_shabal256_close(sph_shabal_context* cc, void* dst);
void sph_shabal256_addbits_and_close(sph_shabal_context* cc, unsigned ub, unsigned n, void* dst);

void sph_shabal384_init(sph_shabal_context* cc);
void sph_shabal384(sph_shabal_context* cc, const void* data, std::size_t len);
void sph_shabal384_close(sph_shabal_context* cc, void* dst);
void sph_shabal384_addbits_and_close(sph_shabal_context* cc, unsigned ub, unsigned n, void* dst);

void sph_shabal512_init(sph_shabal_context* cc);
void sph_shabal512(sph_shabal_context* cc, const void* data, std::size_t len);
void sph_shabal512_close(sph_shabal_context* cc, void* dst);
void sph_shabal512_addbits_and_close(sph_shabal_context* cc, unsigned ub, unsigned n, void* dst);

// Computes the initial values of a size from their definition (the two prefix blocks of the
// words size_bits + 0 to size_bits + 31, run from an all-zero state with the counter at -1 and 0)
// into cc, leaving the counter at 1. The entry points use stored tables; this checks them.
void shabal_derive_initial_state(sph_shabal_context* cc, unsigned size_bits);
