// Shabal digests: published vectors, the stored initial values, pieced input, partial-byte input
// and the state rules of the SHA-3 interface, and the store's fixed 32-byte digest.
#include "session/hash/Shabal256Digest.h"
#include "session/hash/sha3_shabal.h"
#include "session/hash/sph_shabal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

// Writes two lowercase digits for each byte, high half first, so 0x0B becomes "0b" and n bytes
// give exactly 2n characters. Zero bytes show up as "00", which is what lets the tests compare
// digests as text without losing any byte.
std::string to_hex(const unsigned char* p, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
    {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// Hashes a whole message in one call and returns only the first bits / 8 bytes as hex. The
// interface counts in bits, hence the factor of 8 on the size. The 64-byte buffer fits the largest
// digest, 512 bits. The check is an EXPECT because gtest's ASSERT macros return without a value
// and cannot stand in a function that returns a string.
std::string hash_hex(int bits, const std::string& msg)
{
    unsigned char out[64] = {};
    EXPECT_EQ(sha3::SUCCESS, sha3::Hash(bits, reinterpret_cast<const sha3::BitSequence*>(msg.data()),
                                        sha3::DataLength(msg.size()) * 8, out));
    return to_hex(out, std::size_t(bits / 8));
}

// Deterministic filler so that every block of a long message differs.
std::string sample_message(std::size_t n)
{
    std::string s(n, '\0');
    unsigned x = 0x12345678u;
    for (std::size_t i = 0; i < n; ++i)
    {
        // A linear congruential step; unsigned arithmetic wraps modulo 2^32, so the bytes are the
        // same on each run. The top byte is used because the low bits of such a generator repeat
        // after short periods. A shorter message is a prefix of a longer one.
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>(x >> 24);
    }
    return s;
}

// The sizes that sha3::Init accepts in these tests. 192 is absent because that interface refuses
// it; the tests reach it through the sph_shabal192 functions.
const int kSizes[] = {224, 256, 384, 512};

// The count constructor is needed here: a string built from a literal of zero bytes would end at
// the first of them.
const std::string kMessageA(64, '\0');
const std::string kMessageB = "abcdefghijklmnopqrstuvwxyz-0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789-"
                              "abcdefghijklmnopqrstuvwxyz";

// One expected digest. The message is held by pointer, so the strings must outlive the table, and
// hex must be lowercase to match what to_hex writes.
struct Vector
{
    int bits;
    const std::string* msg;
    const char* hex;
};

const std::string kEmpty;

// The authors' vectors: the empty message at every size, and the two example messages of the
// submission (A: sixty-four zero bytes; B: the alphabet-and-digits text) at 256 and 512 bits.
const Vector kPublished[] = {
    {224, &kEmpty, "562b4fdbe1706247552927f814b66a3d74b465a090af23e277bf8029"},
    {256, &kEmpty, "aec750d11feee9f16271922fbaf5a9be142f62019ef8d720f858940070889014"},
    {384, &kEmpty,
     "ff093d67d22b06a674b5f384719150d617e0ff9c8923569a2ab60cda886df63c"
     "91a25f33cd71cc22c9eebc5cd6aee52a"},
    {512, &kEmpty,
     "fc2d5dff5d70b7f6b1f8c2fcc8c1f9fe9934e54257eded0cf2b539a2ef0a19cc"
     "ffa84f8d9fa135e4bd3c09f590f3a927ebd603ac29eb729e6f2a9af031ad8dc6"},
    {256, &kMessageA, "da8f08c02a67ba9a56bdd0798e48ae0714215e093b5b850649a37718993f54a2"},
    {256, &kMessageB, "b49f34bf51864c30533cc46cc2542bdec2f96fd06f5c539aff6ead5883f7327a"},
    {512, &kMessageA,
     "158016c6c81f3f0a52d98d68ed2f9e8e7895ef23cba7e2bc6109d8a532e6c9e6"
     "a6a501979fb837f04ec4c620e73179dc82abb52b32cdadb35650e29c985e3022"},
    {512, &kMessageB,
     "677e6f7f12d70af0b335662f59b56851f3653e66647d3386dfda0143254cc8a5"
     "db3e2194068c6f71597d7b60984d22b47a1f60d91ca8dfcb175d65b97359cecf"},
};

TEST(Shabal, PublishedVectors)
{
    for (const Vector& v : kPublished)
        EXPECT_EQ(v.hex, hash_hex(v.bits, *v.msg)) << v.bits << " bits, " << v.msg->size() << " bytes";
}

// Checks each stored starting state against the one shabal_derive_initial_state computes for the
// same size, so a mistyped word in a stored table shows up with its size in the failure text.
TEST(Shabal, StoredInitialValuesFollowFromThePrefix)
{
    typedef void (*InitFn)(sph_shabal_context*);
    const struct
    {
        unsigned bits;
        InitFn init;
    } sizes[] = {{192, sph_shabal192_init},
                 {224, sph_shabal224_init},
                 {256, sph_shabal256_init},
                 {384, sph_shabal384_init},
                 {512, sph_shabal512_init}};
    for (const auto& s : sizes)
    {
        sph_shabal_context stored, derived;
        s.init(&stored);
        shabal_derive_initial_state(&derived, s.bits);
        // The state arrays and the counter are compared one by one; comparing whole contexts would
        // also take in padding and bytes that carry no meaning yet.
        EXPECT_EQ(0, std::memcmp(stored.A, derived.A, sizeof stored.A)) << s.bits;
        EXPECT_EQ(0, std::memcmp(stored.B, derived.B, sizeof stored.B)) << s.bits;
        EXPECT_EQ(0, std::memcmp(stored.C, derived.C, sizeof stored.C)) << s.bits;
        EXPECT_EQ(0u, stored.Whigh);
        EXPECT_EQ(1u, stored.Wlow);
        EXPECT_EQ(derived.Wlow, stored.Wlow);
        EXPECT_EQ(0u, stored.ptr);
    }
    sph_shabal_context c;
    sph_shabal256_init(&c);
    // Two words are pinned to literal values as well, because the comparison above would still
    // pass if the stored and the derived state were wrong in the same way.
    EXPECT_EQ(0x52F84552u, c.A[0]);
    EXPECT_EQ(0xB405F031u, c.C[0]);
}

TEST(Shabal, EverySizeGivesItsOwnDigest)
{
    // The three lengths cover different block counts: 0 bytes, 102 bytes (one 64-byte block and 38
    // more) and 200 bytes (three blocks and 8 more).
    for (const std::string& msg : {kEmpty, kMessageB, sample_message(200)})
    {
        std::vector<std::string> digests;
        unsigned char out192[24];
        sph_shabal_context c;
        sph_shabal192_init(&c);
        sph_shabal192(&c, msg.data(), msg.size());
        sph_shabal192_close(&c, out192);
        digests.push_back(to_hex(out192, sizeof out192));
        for (int bits : kSizes)
        {
            digests.push_back(hash_hex(bits, msg));
            // Four bits to a hex digit: 224 bits must give 56 characters.
            EXPECT_EQ(std::size_t(bits / 4), digests.back().size());
        }
        // No digest is another's prefix or shares its leading bytes.
        for (std::size_t i = 0; i < digests.size(); ++i)
            for (std::size_t j = i + 1; j < digests.size(); ++j)
                EXPECT_NE(digests[i].substr(0, 16), digests[j].substr(0, 16)) << i << " " << j;
    }
}

// Feeds the same 1000 bytes in differently sized pieces and expects the digest of the one-shot
// call, whatever was left in the block buffer between calls.
TEST(Shabal, PiecedUpdatesEqualOneUpdate)
{
    const std::string msg = sample_message(1000);
    const auto* data = reinterpret_cast<const sha3::BitSequence*>(msg.data());
    // Each pattern is repeated until the message is used up. The second one sums to 193, three
    // blocks and one byte, so each round starts one byte further into a block than the round
    // before and the edges are met at shifting offsets.
    const std::vector<std::vector<std::size_t>> splits = {
        {1},               // a byte at a time
        {63, 1, 64, 65},   // around block edges
        {64},              // exactly one block per call
        {0, 7, 0, 200, 3}, // empty pieces in between
        {999},             // all but one byte, then the last
    };
    for (int bits : kSizes)
    {
        const std::string whole = hash_hex(bits, msg);
        for (const auto& pattern : splits)
        {
            sha3::hashState st;
            ASSERT_EQ(sha3::SUCCESS, sha3::Init(&st, bits));
            std::size_t pos = 0, k = 0;
            while (pos < msg.size())
            {
                // The min cuts the last piece to what is left: with {999} the second piece is 1
                // byte. An empty piece moves k but not pos, so a pattern needs at least one
                // nonzero entry or the loop would not end.
                std::size_t n = std::min(pattern[k++ % pattern.size()], msg.size() - pos);
                ASSERT_EQ(sha3::SUCCESS, sha3::Update(&st, data + pos, sha3::DataLength(n) * 8));
                pos += n;
            }
            unsigned char out[64];
            ASSERT_EQ(sha3::SUCCESS, sha3::Final(&st, out));
            EXPECT_EQ(whole, to_hex(out, std::size_t(bits / 8))) << bits << " bits";
        }
    }
}

TEST(Shabal, UnsupportedSizesAreRefused)
{
    sha3::hashState st;
    ASSERT_EQ(sha3::SUCCESS, sha3::Init(&st, 256));
    sha3::hashState before;
    // memcpy rather than assignment, since assignment need not copy padding bytes and the memcmp
    // below looks at the whole object.
    std::memcpy(&before, &st, sizeof st);
    for (int bits : {192, 0, 160, 1024, -256})
    {
        // A refused Init must leave a state that is already in use untouched, byte for byte.
        EXPECT_EQ(sha3::BAD_HASHBITLEN, sha3::Init(&st, bits)) << bits;
        EXPECT_EQ(0, std::memcmp(&before, &st, sizeof st)) << bits;
        unsigned char out[64];
        // The one-shot call has to report the bad size too, here with no data at all.
        EXPECT_EQ(sha3::BAD_HASHBITLEN, sha3::Hash(bits, nullptr, 0, out)) << bits;
    }
}

// Twelve bits are the byte 0x61 and the upper half of 0xA0, 1010. Bits are taken from the top of
// the last byte, and once such an incomplete byte is in, the state accepts no more input.
TEST(Shabal, PartialByteFinishesTheDigest)
{
    const unsigned char data[] = {0x61, 0xA0};
    sha3::hashState st;
    ASSERT_EQ(sha3::SUCCESS, sha3::Init(&st, 256));
    ASSERT_EQ(sha3::SUCCESS, sha3::Update(&st, data, 12));
    // Even a whole byte is refused now. That the refused call added nothing is shown further down,
    // where a one-shot hash of the same twelve bits equals first.
    EXPECT_EQ(sha3::FAIL, sha3::Update(&st, data, 8));
    unsigned char first[32], second[32];
    ASSERT_EQ(sha3::SUCCESS, sha3::Final(&st, first));
    ASSERT_EQ(sha3::SUCCESS, sha3::Final(&st, second));
    EXPECT_EQ(0, std::memcmp(first, second, 32));

    // Only the top four bits of the second byte count.
    const unsigned char same[] = {0x61, 0xAF};
    // 0xAF starts with the same 1010 as 0xA0 and must give the same digest; 0xB0 starts with 1011,
    // so one counted bit differs.
    const unsigned char other[] = {0x61, 0xB0};
    unsigned char out[32];
    ASSERT_EQ(sha3::SUCCESS, sha3::Hash(256, same, 12, out));
    EXPECT_EQ(0, std::memcmp(first, out, 32));
    ASSERT_EQ(sha3::SUCCESS, sha3::Hash(256, other, 12, out));
    EXPECT_NE(0, std::memcmp(first, out, 32));
    // Twelve bits are neither the first byte alone nor both bytes.
    EXPECT_NE(to_hex(first, 32), hash_hex(256, "a"));
    // 0x61 is the letter a, so these two strings are the first byte of data and both of its bytes.
    EXPECT_NE(to_hex(first, 32), hash_hex(256, "a\xA0"));
    // A whole message given with 8n bits is the same as the byte form.
    ASSERT_EQ(sha3::SUCCESS, sha3::Hash(256, data, 8, out));
    EXPECT_EQ(hash_hex(256, "a"), to_hex(out, 32));
}

// The 30 and 70 byte pieces cross the 64-byte block edge, with an empty update between them that
// must not change the state.
TEST(Shabal, ZeroLengthUpdateAndRepeatedFinal)
{
    const std::string msg = sample_message(100);
    const auto* data = reinterpret_cast<const sha3::BitSequence*>(msg.data());
    sha3::hashState st;
    ASSERT_EQ(sha3::SUCCESS, sha3::Init(&st, 384));
    ASSERT_EQ(sha3::SUCCESS, sha3::Update(&st, data, 8 * 30));
    sha3::hashState before;
    std::memcpy(&before, &st, sizeof st);
    EXPECT_EQ(sha3::SUCCESS, sha3::Update(&st, data, 0));
    EXPECT_EQ(0, std::memcmp(&before, &st, sizeof st));
    ASSERT_EQ(sha3::SUCCESS, sha3::Update(&st, data + 30, 8 * 70));

    unsigned char a[48], b[48];
    ASSERT_EQ(sha3::SUCCESS, sha3::Final(&st, a));
    // Final closes the state: a later Update fails, yet a second Final still returns the same
    // digest.
    EXPECT_EQ(sha3::FAIL, sha3::Update(&st, data, 8));
    ASSERT_EQ(sha3::SUCCESS, sha3::Final(&st, b));
    EXPECT_EQ(to_hex(a, 48), to_hex(b, 48));
    EXPECT_EQ(hash_hex(384, msg), to_hex(a, 48));

    // Init starts the same state again.
    ASSERT_EQ(sha3::SUCCESS, sha3::Init(&st, 224));
    ASSERT_EQ(sha3::SUCCESS, sha3::Final(&st, a));
    // A 224-bit digest fills only the first 28 bytes of a; the rest is not compared.
    EXPECT_EQ(hash_hex(224, ""), to_hex(a, 28));
}

TEST(Shabal, StoreDigestIsAlwaysThirtyTwoBytes)
{
    static_assert(std::tuple_size<tq_session::Shabal256Digest>::value == 32, "fixed size");
    // Find texts whose digests hold zero bytes, even a leading one: every byte must still be there.
    int with_zero = 0;
    // About 12 in 100 random 32-byte digests hold a zero byte (1 - (255/256)^32), so five turn up
    // after some 40 texts on average. The limit of 2000 only keeps the loop finite, and the count
    // after it fails if too few were found.
    for (int i = 0; i < 2000 && with_zero < 5; ++i)
    {
        const std::string text = "<Preset n=\"" + std::to_string(i) + "\"/>";
        const tq_session::Shabal256Digest d = tq_session::shabal256_digest(text);
        bool zero = false;
        for (auto byte : d)
            zero = zero || byte == 0;
        if (!zero)
            continue;
        ++with_zero;
        EXPECT_EQ(hash_hex(256, text), to_hex(d.data(), d.size())) << text;
    }
    EXPECT_EQ(5, with_zero);
    // Entry 1 of the table is the empty message at 256 bits; reordering kPublished would break
    // this check. The lambda keeps the digest in a named local so that data() and size() refer to
    // the same object.
    EXPECT_EQ(kPublished[1].hex,
              []
              {
                  const auto d = tq_session::shabal256_digest(std::string());
                  return to_hex(d.data(), d.size());
              }());
}

} // namespace
