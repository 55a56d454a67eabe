// Shabal hash family: the keyed permutation, block processing, padding and the per-size entry points.
#include "session/hash/sph_shabal.h"

#include <cstring>

namespace
{

// n must lie between 1 and 31: with 0 the right shift would be by the full 32 bits, which C++
// leaves undefined. The callers here use 1, 15 and 17.
inline sph_u32 rotl32(sph_u32 x, unsigned n)
{
    return (x << n) | (x >> (32 - n));
}

// Built byte by byte, so neither the alignment of p nor the byte order of the machine matters: the
// bytes 01 02 03 04 give 0x04030201. Each byte is widened before its shift, because a plain int
// shifted by 24 could run into the sign bit.
inline sph_u32 dec32le(const unsigned char* p)
{
    return sph_u32(p[0]) | (sph_u32(p[1]) << 8) | (sph_u32(p[2]) << 16) | (sph_u32(p[3]) << 24);
}

// The inverse of dec32le: each cast keeps the low eight bits, so 0x04030201 is stored as 01 02 03
// 04 on every machine.
inline void enc32le(unsigned char* p, sph_u32 v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// The message block as sixteen little-endian words.
inline void decode_block(const unsigned char* buf, sph_u32 M[16])
{
    M[0] = dec32le(buf + 4 * 0);
    M[1] = dec32le(buf + 4 * 1);
    M[2] = dec32le(buf + 4 * 2);
    M[3] = dec32le(buf + 4 * 3);
    M[4] = dec32le(buf + 4 * 4);
    M[5] = dec32le(buf + 4 * 5);
    M[6] = dec32le(buf + 4 * 6);
    M[7] = dec32le(buf + 4 * 7);
    M[8] = dec32le(buf + 4 * 8);
    M[9] = dec32le(buf + 4 * 9);
    M[10] = dec32le(buf + 4 * 10);
    M[11] = dec32le(buf + 4 * 11);
    M[12] = dec32le(buf + 4 * 12);
    M[13] = dec32le(buf + 4 * 13);
    M[14] = dec32le(buf + 4 * 14);
    M[15] = dec32le(buf + 4 * 15);
}

// The sums wrap modulo 2^32, as the algorithm requires, so sph_u32 has to stay an unsigned 32-bit
// type.
inline void input_block_add(sph_shabal_context& s, const sph_u32 M[16])
{
    s.B[0] += M[0];
    s.B[1] += M[1];
    s.B[2] += M[2];
    s.B[3] += M[3];
    s.B[4] += M[4];
    s.B[5] += M[5];
    s.B[6] += M[6];
    s.B[7] += M[7];
    s.B[8] += M[8];
    s.B[9] += M[9];
    s.B[10] += M[10];
    s.B[11] += M[11];
    s.B[12] += M[12];
    s.B[13] += M[13];
    s.B[14] += M[14];
    s.B[15] += M[15];
}

// Works on C, not on B, and wraps below zero in the same way. In process_block the words it
// changes are the ones that become B for the next block, because swap_bc follows.
inline void input_block_sub(sph_shabal_context& s, const sph_u32 M[16])
{
    s.C[0] -= M[0];
    s.C[1] -= M[1];
    s.C[2] -= M[2];
    s.C[3] -= M[3];
    s.C[4] -= M[4];
    s.C[5] -= M[5];
    s.C[6] -= M[6];
    s.C[7] -= M[7];
    s.C[8] -= M[8];
    s.C[9] -= M[9];
    s.C[10] -= M[10];
    s.C[11] -= M[11];
    s.C[12] -= M[12];
    s.C[13] -= M[13];
    s.C[14] -= M[14];
    s.C[15] -= M[15];
}

// Mixing the block number into A makes two equal blocks at different positions act differently on
// the state.
inline void xor_w(sph_shabal_context& s)
{
    s.A[0] ^= s.Wlow;
    s.A[1] ^= s.Whigh;
}

// Whigh and Wlow form one 64-bit counter: when Wlow goes from 0xFFFFFFFF to 0 the carry goes into
// Whigh. If both are all ones, both become 0, which shabal_derive_initial_state relies on to count
// from -1 to 0.
inline void incr_w(sph_shabal_context& s)
{
    if (++s.Wlow == 0)
        ++s.Whigh;
}

// The values themselves are moved, so apply_p can go on using B as the words it rewrites and C as
// the words it only reads, whichever block is being processed.
inline void swap_bc(sph_shabal_context& s)
{
    sph_u32 t;
    t = s.B[0];
    s.B[0] = s.C[0];
    s.C[0] = t;
    t = s.B[1];
    s.B[1] = s.C[1];
    s.C[1] = t;
    t = s.B[2];
    s.B[2] = s.C[2];
    s.C[2] = t;
    t = s.B[3];
    s.B[3] = s.C[3];
    s.C[3] = t;
    t = s.B[4];
    s.B[4] = s.C[4];
    s.C[4] = t;
    t = s.B[5];
    s.B[5] = s.C[5];
    s.C[5] = t;
    t = s.B[6];
    s.B[6] = s.C[6];
    s.C[6] = t;
    t = s.B[7];
    s.B[7] = s.C[7];
    s.C[7] = t;
    t = s.B[8];
    s.B[8] = s.C[8];
    s.C[8] = t;
    t = s.B[9];
    s.B[9] = s.C[9];
    s.C[9] = t;
    t = s.B[10];
    s.B[10] = s.C[10];
    s.C[10] = t;
    t = s.B[11];
    s.B[11] = s.C[11];
    s.C[11] = t;
    t = s.B[12];
    s.B[12] = s.C[12];
    s.C[12] = t;
    t = s.B[13];
    s.B[13] = s.C[13];
    s.C[13] = t;
    t = s.B[14];
    s.B[14] = s.C[14];
    s.C[14] = t;
    t = s.B[15];
    s.B[15] = s.C[15];
    s.C[15] = t;
}

// One element of the keyed permutation: U(x) = 3x, V(x) = 5x.
#define SHABAL_PERM_ELT(a0, a1, b0, b1, b2, b3, c, m)                                                        \
    s.A[a0] =                                                                                                \
        ((s.A[a0] ^ (rotl32(s.A[a1], 15) * 5u) ^ s.C[c]) * 3u) ^ s.B[b1] ^ (s.B[b2] & ~s.B[b3]) ^ M[m];      \
    s.B[b0] = ~(rotl32(s.B[b0], 1) ^ s.A[a0])

// The permutation P(M, C) on A and B, with the rotation of B before it and the 36 additions of C
// to A after it; written out in full so that every index is a constant.
inline void apply_p(sph_shabal_context& s, const sph_u32 M[16])
{
    // All sixteen rotations must be done before the first element, since an element also reads B
    // words that have not had their own turn yet: the first one already uses B[13], B[9] and B[6].
    s.B[0] = rotl32(s.B[0], 17);
    s.B[1] = rotl32(s.B[1], 17);
    s.B[2] = rotl32(s.B[2], 17);
    s.B[3] = rotl32(s.B[3], 17);
    s.B[4] = rotl32(s.B[4], 17);
    s.B[5] = rotl32(s.B[5], 17);
    s.B[6] = rotl32(s.B[6], 17);
    s.B[7] = rotl32(s.B[7], 17);
    s.B[8] = rotl32(s.B[8], 17);
    s.B[9] = rotl32(s.B[9], 17);
    s.B[10] = rotl32(s.B[10], 17);
    s.B[11] = rotl32(s.B[11], 17);
    s.B[12] = rotl32(s.B[12], 17);
    s.B[13] = rotl32(s.B[13], 17);
    s.B[14] = rotl32(s.B[14], 17);
    s.B[15] = rotl32(s.B[15], 17);

    // The 48 elements follow one rule. For element k, counted from 0, a0 is k mod 12 and a1 the
    // index before it, cyclically; b0 and m are k mod 16; b1, b2 and b3 lie 13, 9 and 6 after b0,
    // modulo 16; c is (8 - k) mod 16. For k = 9 this gives 9, 8, 9, 6, 2, 15, 15, 9. The order is
    // fixed, because each element reads the A word that the one before has just written.
    SHABAL_PERM_ELT(0, 11, 0, 13, 9, 6, 8, 0);
    SHABAL_PERM_ELT(1, 0, 1, 14, 10, 7, 7, 1);
    SHABAL_PERM_ELT(2, 1, 2, 15, 11, 8, 6, 2);
    SHABAL_PERM_ELT(3, 2, 3, 0, 12, 9, 5, 3);
    SHABAL_PERM_ELT(4, 3, 4, 1, 13, 10, 4, 4);
    SHABAL_PERM_ELT(5, 4, 5, 2, 14, 11, 3, 5);
    SHABAL_PERM_ELT(6, 5, 6, 3, 15, 12, 2, 6);
    SHABAL_PERM_ELT(7, 6, 7, 4, 0, 13, 1, 7);
    SHABAL_PERM_ELT(8, 7, 8, 5, 1, 14, 0, 8);
    SHABAL_PERM_ELT(9, 8, 9, 6, 2, 15, 15, 9);
    SHABAL_PERM_ELT(10, 9, 10, 7, 3, 0, 14, 10);
    SHABAL_PERM_ELT(11, 10, 11, 8, 4, 1, 13, 11);
    // Element 12: the A index starts again at 0 while the B index runs on to 12. As A has 12 words
    // and B has 16, the pairs shift from pass to pass; over 48 elements each A word is rewritten
    // four times and each B word three times.
    SHABAL_PERM_ELT(0, 11, 12, 9, 5, 2, 12, 12);
    SHABAL_PERM_ELT(1, 0, 13, 10, 6, 3, 11, 13);
    SHABAL_PERM_ELT(2, 1, 14, 11, 7, 4, 10, 14);
    SHABAL_PERM_ELT(3, 2, 15, 12, 8, 5, 9, 15);
    // The second pass over B and M begins here with element 16, so the A index is 16 mod 12 = 4,
    // while the B, C and M indexes are those of element 0.
    SHABAL_PERM_ELT(4, 3, 0, 13, 9, 6, 8, 0);
    SHABAL_PERM_ELT(5, 4, 1, 14, 10, 7, 7, 1);
    SHABAL_PERM_ELT(6, 5, 2, 15, 11, 8, 6, 2);
    SHABAL_PERM_ELT(7, 6, 3, 0, 12, 9, 5, 3);
    SHABAL_PERM_ELT(8, 7, 4, 1, 13, 10, 4, 4);
    SHABAL_PERM_ELT(9, 8, 5, 2, 14, 11, 3, 5);
    SHABAL_PERM_ELT(10, 9, 6, 3, 15, 12, 2, 6);
    SHABAL_PERM_ELT(11, 10, 7, 4, 0, 13, 1, 7);
    SHABAL_PERM_ELT(0, 11, 8, 5, 1, 14, 0, 8);
    SHABAL_PERM_ELT(1, 0, 9, 6, 2, 15, 15, 9);
    SHABAL_PERM_ELT(2, 1, 10, 7, 3, 0, 14, 10);
    SHABAL_PERM_ELT(3, 2, 11, 8, 4, 1, 13, 11);
    SHABAL_PERM_ELT(4, 3, 12, 9, 5, 2, 12, 12);
    SHABAL_PERM_ELT(5, 4, 13, 10, 6, 3, 11, 13);
    SHABAL_PERM_ELT(6, 5, 14, 11, 7, 4, 10, 14);
    SHABAL_PERM_ELT(7, 6, 15, 12, 8, 5, 9, 15);
    // Third and last pass, from element 32: the A index starts at 32 mod 12 = 8.
    SHABAL_PERM_ELT(8, 7, 0, 13, 9, 6, 8, 0);
    SHABAL_PERM_ELT(9, 8, 1, 14, 10, 7, 7, 1);
    SHABAL_PERM_ELT(10, 9, 2, 15, 11, 8, 6, 2);
    SHABAL_PERM_ELT(11, 10, 3, 0, 12, 9, 5, 3);
    SHABAL_PERM_ELT(0, 11, 4, 1, 13, 10, 4, 4);
    SHABAL_PERM_ELT(1, 0, 5, 2, 14, 11, 3, 5);
    SHABAL_PERM_ELT(2, 1, 6, 3, 15, 12, 2, 6);
    SHABAL_PERM_ELT(3, 2, 7, 4, 0, 13, 1, 7);
    SHABAL_PERM_ELT(4, 3, 8, 5, 1, 14, 0, 8);
    SHABAL_PERM_ELT(5, 4, 9, 6, 2, 15, 15, 9);
    SHABAL_PERM_ELT(6, 5, 10, 7, 3, 0, 14, 10);
    SHABAL_PERM_ELT(7, 6, 11, 8, 4, 1, 13, 11);
    SHABAL_PERM_ELT(8, 7, 12, 9, 5, 2, 12, 12);
    SHABAL_PERM_ELT(9, 8, 13, 10, 6, 3, 11, 13);
    SHABAL_PERM_ELT(10, 9, 14, 11, 7, 4, 10, 14);
    SHABAL_PERM_ELT(11, 10, 15, 12, 8, 5, 9, 15);

    // Addition j, counted from 0 to 35, adds C[(6 - j) mod 16] to A[(11 - j) mod 12]. Each A word
    // so receives three C words; A[11] gets C[6], C[10] and C[14]. The additions could be
    // reordered among themselves, as they only read C, but they must follow the 48 elements, which
    // read and rewrite A.
    s.A[11] += s.C[6];
    s.A[10] += s.C[5];
    s.A[9] += s.C[4];
    s.A[8] += s.C[3];
    s.A[7] += s.C[2];
    s.A[6] += s.C[1];
    s.A[5] += s.C[0];
    s.A[4] += s.C[15];
    s.A[3] += s.C[14];
    s.A[2] += s.C[13];
    s.A[1] += s.C[12];
    s.A[0] += s.C[11];
    s.A[11] += s.C[10];
    s.A[10] += s.C[9];
    s.A[9] += s.C[8];
    s.A[8] += s.C[7];
    s.A[7] += s.C[6];
    s.A[6] += s.C[5];
    s.A[5] += s.C[4];
    s.A[4] += s.C[3];
    s.A[3] += s.C[2];
    s.A[2] += s.C[1];
    s.A[1] += s.C[0];
    s.A[0] += s.C[15];
    s.A[11] += s.C[14];
    s.A[10] += s.C[13];
    s.A[9] += s.C[12];
    s.A[8] += s.C[11];
    s.A[7] += s.C[10];
    s.A[6] += s.C[9];
    s.A[5] += s.C[8];
    s.A[4] += s.C[7];
    s.A[3] += s.C[6];
    s.A[2] += s.C[5];
    s.A[1] += s.C[4];
    s.A[0] += s.C[3];
}

#undef SHABAL_PERM_ELT

// One full round of the mode: add the block to B, mix in the counter, permute, subtract the
// block from C, exchange B and C and count the block.
inline void process_block(sph_shabal_context& s, const sph_u32 M[16])
{
    input_block_add(s, M);
    xor_w(s);
    apply_p(s, M);
    // Belongs between its neighbours: the permutation has to read C before the block is taken out,
    // and after the exchange these words are found in B.
    input_block_sub(s, M);
    swap_bc(s);
    // Comes last so that the block is mixed with its own number; the first block after shabal_init
    // is number 1.
    incr_w(s);
}

// Initial values of each output size (computed from the prefix blocks, see
// shabal_derive_initial_state).
const sph_u32 A_init_192[12] = {0xFD749ED4, 0xB798E530, 0x33904B6F, 0x46BDA85E, 0x076934B4, 0x454B4058,
                                0x77F74527, 0xFB4CF465, 0x62931DA9, 0xE778C8DB, 0x22B3998E, 0xAC15CFB9};
// Each size has 12 words for A and 16 each for B and C. shabal_init copies as many bytes as the
// context's arrays hold, so the table lengths must match those arrays. A single changed word would
// change the digests of that size.
const sph_u32 B_init_192[16] = {0x58BCBAC4, 0xEC47A08E, 0xAEE933B2, 0xDFCBC824, 0xA7944804, 0xBF65BDB0,
                                0x5A9D4502, 0x59979AF7, 0xC5CEA54E, 0x4B6B8150, 0x16E71909, 0x7D632319,
                                0x930573A0, 0xF34C63D1, 0xCAF914B4, 0xFDD6612C};
const sph_u32 C_init_192[16] = {0x61550878, 0x89EF2B75, 0xA1660C46, 0x7EF3855B, 0x7297B58C, 0x1BC67793,
                                0x7FB1C723, 0xB66FC640, 0x1A48B71C, 0xF0976D17, 0x088CE80A, 0xA454EDF3,
                                0x1C096BF4, 0xAC76224B, 0x5215781C, 0xCD5D2669};
const sph_u32 A_init_224[12] = {0xA5201467, 0xA9B8D94A, 0xD4CED997, 0x68379D7B, 0xA7FC73BA, 0xF1A2546B,
                                0x606782BF, 0xE0BCFD0F, 0x2F25374E, 0x069A149F, 0x5E2DFF25, 0xFAECF061};
const sph_u32 B_init_224[16] = {0xEC9905D8, 0xF21850CF, 0xC0A746C8, 0x21DAD498, 0x35156EEB, 0x088C97F2,
                                0x26303E40, 0x8A2D4FB5, 0xFEEE44B6, 0x8A1E9573, 0x7B81111A, 0xCBC139F0,
                                0xA3513861, 0x1D2C362E, 0x918C580E, 0xB58E1B9C};
const sph_u32 C_init_224[16] = {0xE4B573A1, 0x4C1A0880, 0x1E907C51, 0x04807EFD, 0x3AD8CDE5, 0x16B21302,
                                0x02512C53, 0x2204CB18, 0x99405F2D, 0xE5B648A1, 0x70AB1D43, 0xA10C25C2,
                                0x16F1AC05, 0x38BBEB56, 0x9B01DC60, 0xB1096D83};
const sph_u32 A_init_256[12] = {0x52F84552, 0xE54B7999, 0x2D8EE3EC, 0xB9645191, 0xE0078B86, 0xBB7C44C9,
                                0xD2B5C1CA, 0xB0D2EB8C, 0x14CE5A45, 0x22AF50DC, 0xEFFDBC6B, 0xEB21B74A};
const sph_u32 B_init_256[16] = {0xB555C6EE, 0x3E710596, 0xA72A652F, 0x9301515F, 0xDA28C1FA, 0x696FD868,
                                0x9CB6BF72, 0x0AFE4002, 0xA6E03615, 0x5138C1D4, 0xBE216306, 0xB38B8890,
                                0x3EA8B96B, 0x3299ACE4, 0x30924DD4, 0x55CB34A5};
const sph_u32 C_init_256[16] = {0xB405F031, 0xC4233EBA, 0xB3733979, 0xC0DD9D55, 0xC51C28AE, 0xA327B8E1,
                                0x56C56167, 0xED614433, 0x88B59D60, 0x60E2CEBA, 0x758B4B8B, 0x83E82A7F,
                                0xBC968828, 0xE6E00BF7, 0xBA839E55, 0x9B491C60};
const sph_u32 A_init_384[12] = {0xC8FCA331, 0xE55C504E, 0x003EBF26, 0xBB6B8D83, 0x7B0448C1, 0x41B82789,
                                0x0A7C9601, 0x8D659CFF, 0xB6E2673E, 0xCA54C77B, 0x1460FD7E, 0x3FCB8F2D};
const sph_u32 B_init_384[16] = {0x527291FC, 0x2A16455F, 0x78E627E5, 0x944F169F, 0x1CA6F016, 0xA854EA25,
                                0x8DB98ABE, 0xF2C62641, 0x30117DCB, 0xCF5C4309, 0x93711A25, 0xF9F671B8,
                                0xB01D2116, 0x333F4B89, 0xB285D165, 0x86829B36};
const sph_u32 C_init_384[16] = {0xF764B11A, 0x76172146, 0xCEF6934D, 0xC6D28399, 0xFE095F61, 0x5E6018B4,
                                0x5048ECF5, 0x51353261, 0x6E6E36DC, 0x63130DAD, 0xA9C69BD6, 0x1E90EA0C,
                                0x7C35073B, 0x28D95E6D, 0xAA340E0D, 0xCB3DEE70};
const sph_u32 A_init_512[12] = {0x20728DFD, 0x46C0BD53, 0xE782B699, 0x55304632, 0x71B4EF90, 0x0EA9E82C,
                                0xDBB930F1, 0xFAD06B8B, 0xBE0CAE40, 0x8BD14410, 0x76D2ADAC, 0x28ACAB7F};
const sph_u32 B_init_512[16] = {0xC1099CB7, 0x07B385F3, 0xE7442C26, 0xCC8AD640, 0xEB6F56C7, 0x1EA81AA9,
                                0x73B9D314, 0x1DE85D08, 0x48910A5A, 0x893B22DB, 0xC5A0DF44, 0xBBC4324E,
                                0x72D2F240, 0x75941D99, 0x6D8BDE82, 0xA1A7502B};
const sph_u32 C_init_512[16] = {0xD9BF68D1, 0x58BAD750, 0x56028CB2, 0x8134F359, 0xB5D469D8, 0x941A8CC2,
                                0x418B2A6E, 0x04052780, 0x7F07D787, 0x5194358F, 0x3C60D665, 0xBE97D79A,
                                0x950C3434, 0xAED9A06D, 0x2537DC8D, 0x7CDB5969};

// Loads the state in which the prefix blocks of the chosen size are already processed, which saves
// two passes of the permutation for each message. The 256-bit tables are preset and 256 has no
// case of its own, so a size that is not listed also starts as 256; callers must pass one of the
// five sizes.
void shabal_init(sph_shabal_context* sc, unsigned size_bits)
{
    const sph_u32* a = A_init_256;
    const sph_u32* b = B_init_256;
    const sph_u32* c = C_init_256;
    switch (size_bits)
    {
    case 192:
        a = A_init_192;
        b = B_init_192;
        c = C_init_192;
        break;
    case 224:
        a = A_init_224;
        b = B_init_224;
        c = C_init_224;
        break;
    case 384:
        a = A_init_384;
        b = B_init_384;
        c = C_init_384;
        break;
    case 512:
        a = A_init_512;
        b = B_init_512;
        c = C_init_512;
        break;
    default:
        break;
    }
    std::memcpy(sc->A, a, sizeof sc->A);
    std::memcpy(sc->B, b, sizeof sc->B);
    std::memcpy(sc->C, c, sizeof sc->C);
    // The prefix blocks used the numbers -1 and 0, so the message starts at 1. The buffer is not
    // cleared: with ptr at 0 none of its bytes count as input.
    sc->Whigh = 0;
    sc->Wlow = 1;
    sc->ptr = 0;
}

// Collects input in buf and processes it each time it is full, so the digest does not depend on
// how the message is cut into calls. On entry and on return ptr is less than the buffer size;
// shabal_close needs that free byte for its padding.
void shabal_core(sph_shabal_context* sc, const void* data, std::size_t len)
{
    const unsigned char* in = static_cast<const unsigned char*>(data);
    unsigned char* buf = sc->buf;
    std::size_t ptr = sc->ptr;

    // Less than the free room: only copy.
    if (len < (sizeof sc->buf) - ptr)
    {
        std::memcpy(buf + ptr, in, len);
        sc->ptr = ptr + len;
        return;
    }
    // Input that exactly fills the free room also comes here and not to the shortcut above, so the
    // full block is processed at once. A length of 0 takes the shortcut and leaves ptr as it was.
    sph_u32 M[16];
    while (len > 0)
    {
        // Takes the smaller of the free room and the remaining input. With a 64-byte buffer, ptr
        // at 60 and 10 bytes of input, the first turn copies 4 bytes and processes the block, and
        // the second copies the other 6 and leaves ptr at 6.
        std::size_t clen = (sizeof sc->buf) - ptr;
        if (clen > len)
            clen = len;
        std::memcpy(buf + ptr, in, clen);
        ptr += clen;
        in += clen;
        len -= clen;
        if (ptr == sizeof sc->buf)
        {
            decode_block(buf, M);
            process_block(*sc, M);
            ptr = 0;
        }
    }
    sc->ptr = ptr;
}

// Pads with the ub's n top bits and a single 1 bit, processes the last block and the three final
// passes, writes the last size_words words of C (held in B before the final exchange) little-endian
// to dst and starts the context again for the same size.
void shabal_close(sph_shabal_context* sc, unsigned ub, unsigned n, void* dst, unsigned size_words)
{
    sph_shabal_context& s = *sc;
    unsigned char* buf = s.buf;
    std::size_t ptr = s.ptr;
    // z is the bit just below the n message bits, and -z masks off what lies under it. With n = 3
    // and ub = 0xA7, z is 0x10, ub & -z is 0xA0 and the stored byte is 0xB0. With n = 0 the byte
    // is 0x80 whatever ub holds. n must be 0 to 7, since with 8 the marker would vanish.
    unsigned z = 0x80u >> n;
    // ptr is within the buffer because shabal_core never leaves it full. A message that ends on a
    // block border, the empty one included, therefore gets one more block made of padding alone.
    buf[ptr] = static_cast<unsigned char>(((ub & -z) | z) & 0xFF);
    // Clears what earlier blocks left behind, which would otherwise enter the digest. If the
    // padding byte is the last of the buffer, the length is 0 and nothing is written.
    std::memset(buf + ptr + 1, 0, (sizeof s.buf) - (ptr + 1));

    sph_u32 M[16];
    decode_block(buf, M);
    // The first steps are those of process_block, but without the subtraction and without incr_w:
    // the counter keeps the number of this last block through all four permutations.
    input_block_add(s, M);
    xor_w(s);
    apply_p(s, M);
    // Three final passes over the same block and counter. Subtracting the block from C and adding
    // it again to the new B cancel out, so only the exchange of B and C remains between passes.
    swap_bc(s);
    xor_w(s);
    apply_p(s, M);
    swap_bc(s);
    xor_w(s);
    apply_p(s, M);
    swap_bc(s);
    xor_w(s);
    // No exchange follows this fourth permutation, so the result is read from B below.
    apply_p(s, M);

    unsigned char out[64];
    enc32le(out + 4 * 0, s.B[0]);
    enc32le(out + 4 * 1, s.B[1]);
    enc32le(out + 4 * 2, s.B[2]);
    enc32le(out + 4 * 3, s.B[3]);
    enc32le(out + 4 * 4, s.B[4]);
    enc32le(out + 4 * 5, s.B[5]);
    enc32le(out + 4 * 6, s.B[6]);
    enc32le(out + 4 * 7, s.B[7]);
    enc32le(out + 4 * 8, s.B[8]);
    enc32le(out + 4 * 9, s.B[9]);
    enc32le(out + 4 * 10, s.B[10]);
    enc32le(out + 4 * 11, s.B[11]);
    enc32le(out + 4 * 12, s.B[12]);
    enc32le(out + 4 * 13, s.B[13]);
    enc32le(out + 4 * 14, s.B[14]);
    enc32le(out + 4 * 15, s.B[15]);
    // The digest is the tail of the 64 bytes: for size_words 8, out_len is 32 and the copy runs
    // from B[8] to B[15]; for 7 it is 28 bytes from B[9]. size_words may not exceed 16, and dst
    // must have room for four times as many bytes.
    const std::size_t out_len = std::size_t(size_words) << 2;
    std::memcpy(dst, out + (sizeof out) - out_len, out_len);
    // Turns words back into bits, 8 << 5 = 256, to pick the tables. It has to follow the output,
    // since it overwrites B; the context can then take a new message without another init call.
    shabal_init(sc, size_words << 5);
}

} // namespace

// Computes by way of process_block what the tables hold ready: A, B and C start at zero and take
// in two prefix blocks that depend only on size_bits. For 256 these are the words 256 to 271 and
// then 272 to 287. A change to the permutation has to be matched by new tables, and this function
// yields their values.
void shabal_derive_initial_state(sph_shabal_context* sc, unsigned size_bits)
{
    std::memset(sc, 0, sizeof *sc);
    // The prefix: two blocks of the words size_bits + 0 ... size_bits + 31, counted as -1 and 0.
    sc->Whigh = 0xFFFFFFFFu;
    sc->Wlow = 0xFFFFFFFFu;
    sph_u32 M[16];
    for (unsigned blk = 0; blk < 2; ++blk)
    {
        for (unsigned i = 0; i < 16; ++i)
            M[i] = size_bits + 16 * blk + i;
        // incr_w inside this call takes the counter from all ones to 0 and then to 1, so the
        // context ends with the same Whigh and Wlow that shabal_init sets.
        process_block(*sc, M);
    }
    sc->ptr = 0;
}

// Defines the four public functions of one size by pasting bits into their names. words must be
// bits / 32: shabal_close uses it both for the length of the digest and to choose the tables for
// the next message, so a mismatch would restart the context for another size.
#define SHABAL_ENTRY_POINTS(bits, words)                                                                     \
    void sph_shabal##bits##_init(sph_shabal_context* cc)                                                     \
    {                                                                                                        \
        shabal_init(cc, bits);                                                                               \
    }                                                                                                        \
    void sph_shabal##bits(sph_shabal_context* cc, const void* data, std::size_t len)                         \
    {                                                                                                        \
        shabal_core(cc, data, len);                                                                          \
    }                                                                                                        \
    void sph_shabal##bits##_close(sph_shabal_context* cc, void* dst)                                         \
    {                                                                                                        \
        shabal_close(cc, 0, 0, dst, words);                                                                  \
    }                                                                                                        \
    void sph_shabal##bits##_addbits_and_close(sph_shabal_context* cc, unsigned ub, unsigned n, void* dst)    \
    {                                                                                                        \
        shabal_close(cc, ub, n, dst, words);                                                                 \
    }

// 192 / 32 = 6 words, a digest of 24 bytes. This size is reached through the sph functions only;
// Init in sha3_shabal.cpp answers BAD_HASHBITLEN for it.
SHABAL_ENTRY_POINTS(192, 6)
SHABAL_ENTRY_POINTS(224, 7)
SHABAL_ENTRY_POINTS(256, 8)
SHABAL_ENTRY_POINTS(384, 12)
SHABAL_ENTRY_POINTS(512, 16)

#undef SHABAL_ENTRY_POINTS
