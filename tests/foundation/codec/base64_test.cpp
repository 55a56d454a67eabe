// Base64 vectors, line breaks, the tolerant decoder and 16-byte identifiers.
#include "foundation/codec/ZC16BytesID.h"
#include "foundation/codec/ZCBase64.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using zxZefraV9_7::ZC16BytesID;
using zxZefraV9_7::ZCBase64;

namespace
{

// Encode appends to its output, so a fresh string is used here and the result holds this one
// encoding alone.
std::string Encoded(const std::string& data)
{
    std::string text;
    ZCBase64::Encode(data.data(), data.size(), text);
    return text;
}

// The decoded bytes go into a std::string built from a range, so zero bytes are kept and
// comparisons with the expected data cover the full length.
std::string Decoded(const std::string& text)
{
    std::vector<unsigned char> bytes;
    ZCBase64::Decode(text.data(), text.size(), bytes);
    return std::string(bytes.begin(), bytes.end());
}

// Fills the buffer with i * 37 + 11 cut to eight bits: 11, 48, 85, and at i = 7 the sum 270 wraps
// to 14. As 37 is odd, no value repeats within the first 256 bytes, so a swapped or lost byte
// shows up in a comparison.
std::vector<unsigned char> AllByteValues(size_t length)
{
    std::vector<unsigned char> data(length);
    for (size_t i = 0; i < length; ++i)
        data[i] = static_cast<unsigned char>(i * 37 + 11);
    return data;
}

} // namespace

TEST(Base64, StandardVectorsBothWays)
{
    // The test vectors of RFC 4648, section 10, and a few with every alphabet corner.
    const struct
    {
        // A std::string with an explicit length, because a plain C string would end at the first
        // zero byte of the "\0\0\0" case. The bytes FB FF BF split into the six-bit values 62, 63,
        // 62, 63, which gives "+/+/" and covers the last two characters of the alphabet.
        std::string data;
        std::string text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"abc", "YWJj"},
        {"ab", "YWI="},
        {"a", "YQ=="},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
        {std::string("\0\0\0", 3), "AAAA"},
        {std::string("\xff\xff\xff", 3), "////"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.text, Encoded(c.data)) << c.text;
        EXPECT_EQ(c.data, Decoded(c.text)) << c.text;
    }
}

// Both directions add to what the caller's container already holds, so callers can build a text in
// steps but must clear a container they reuse.
TEST(Base64, AppendsWithoutClearing)
{
    std::string text = "head:";
    ZCBase64::Encode("abc", 3, text);
    // The length decides, not the pointer: zero bytes add neither characters nor padding, although
    // the pointer leads to "abc".
    ZCBase64::Encode("abc", 0, text);
    EXPECT_EQ("head:YWJj", text);

    std::vector<unsigned char> bytes = {'x'};
    ZCBase64::Decode("YWJj", 4, bytes);
    ZCBase64::Decode("", 0, bytes);
    EXPECT_EQ("xabc", std::string(bytes.begin(), bytes.end()));
}

// A full line holds 57 bytes, since 19 groups of three bytes make 19 * 4 = 76 characters. The
// sizes here lie just around one and two full lines.
TEST(Base64, LineFeedAfterEvery76Characters)
{
    const struct
    {
        size_t bytes;
        // Pad characters count towards the line: 56 bytes are 18 whole groups and a padded one, 72
        // + 4 = 76 characters, so a line feed follows just as it does for 57 bytes. With 54 bytes
        // the line stops at 72 and gets none.
        std::vector<size_t> lineLengths; // characters of each line, the line feed not counted
        bool endsWithLineFeed;
    } cases[] = {
        {54, {72}, false},     {56, {76}, true},          {57, {76}, true},          {58, {76, 4}, false},
        {114, {76, 76}, true}, {115, {76, 76, 4}, false}, {120, {76, 76, 8}, false},
    };
    for (const auto& c : cases)
    {
        const std::vector<unsigned char> data = AllByteValues(c.bytes);
        std::string text;
        ZCBase64::Encode(data.data(), data.size(), text);

        std::vector<size_t> lengths;
        size_t start = 0;
        for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start))
        {
            lengths.push_back(nl - start);
            start = nl + 1;
        }
        // The rest after the last line feed counts as a line only if it has characters. 57 bytes
        // therefore give {76} and not {76, 0}, and the closing line feed is checked on its own
        // below.
        if (start < text.size())
            lengths.push_back(text.size() - start);
        EXPECT_EQ(c.lineLengths, lengths) << c.bytes << " bytes";
        EXPECT_EQ(c.endsWithLineFeed, !text.empty() && text.back() == '\n') << c.bytes << " bytes";

        std::vector<unsigned char> back;
        ZCBase64::Decode(text.data(), text.size(), back);
        EXPECT_EQ(data, back) << c.bytes << " bytes";
    }
}

TEST(Base64, DecoderSkipsCharactersOutsideTheAlphabet)
{
    // 200 bytes are 66 whole groups and two bytes over, so the text has 268 characters and ends in
    // one pad character.
    const std::vector<unsigned char> data = AllByteValues(200);
    std::string clean;
    ZCBase64::Encode(data.data(), data.size(), clean);
    // The encoder's own line feeds are taken out first, so that the loop below alone decides where
    // the text is interrupted.
    clean.erase(std::remove(clean.begin(), clean.end(), '\n'), clean.end());

    // Line breaks of other lengths, CR LF, blanks, tabs and stray punctuation anywhere.
    std::string noisy;
    for (size_t i = 0; i < clean.size(); ++i)
    {
        noisy += clean[i];
        // The steps 7, 11 and 13 share no factor with 4, so over the whole text each kind of noise
        // falls at every position within a four-character group. The decoder must carry its
        // partial group across the skipped characters.
        if (i % 7 == 3)
            noisy += "\r\n";
        if (i % 11 == 5)
            noisy += " \t";
        if (i % 13 == 0)
            noisy += "-.*";
    }
    std::vector<unsigned char> back;
    ZCBase64::Decode(noisy.data(), noisy.size(), back);
    EXPECT_EQ(data, back);

    EXPECT_EQ("abc", Decoded(" Y W\nJ j \n"));
    EXPECT_EQ("", Decoded("\n\t !?"));
    // Decoding stops at the given length, not at a NUL.
    std::vector<unsigned char> part;
    // Four of the eight characters are passed, so "abc" must come out once and not twice.
    ZCBase64::Decode("YWJjYWJj", 4, part);
    EXPECT_EQ("abc", std::string(part.begin(), part.end()));
}

TEST(Base64, UnpaddedAndPaddedTextDecodeAlike)
{
    // Text whose pad characters were dropped gives the same bytes, without invented zeros.
    const struct
    {
        // Two characters carry 12 bits, one byte and four spare bits that are dropped, so "YQ"
        // gives "a". A pad character closes the open group and the next character starts a new
        // one: "YQ==YWI=" decodes to "a" and then "ab".
        const char* text;
        std::string data;
    } cases[] = {
        {"YQ", "a"},           {"YWI", "ab"}, {"Zm9vYg", "foob"},
        {"Zm9vYmE", "fooba"},  {"Y", ""}, // a lone character holds no whole byte
        {"YQ==YWI=", "aab"},              // concatenated encodings
        {"YQ=\nYWJj", "aabc"},            // one pad character missing, then more text
        {"YQ===YQ", "aa"},                // a stray extra pad
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.data, Decoded(c.text)) << c.text;
}

TEST(ZC16BytesID, DefaultClearAndRawBytes)
{
    ZC16BytesID id;
    EXPECT_TRUE(id.IsDefault());
    // 16 bytes are 128 bits, which need 22 characters of six bits and two pad characters to fill
    // the last group, 24 in all.
    EXPECT_EQ("AAAAAAAAAAAAAAAAAAAAAA==", id.Encode());

    unsigned char raw[16];
    for (int i = 0; i < 16; ++i)
        raw[i] = static_cast<unsigned char>(0xF0 + i);
    ZC16BytesID fromRaw(raw);
    EXPECT_FALSE(fromRaw.IsDefault());
    ZC16BytesID copy(fromRaw);
    EXPECT_TRUE(copy == fromRaw);
    // The target still holds zeros here, so the comparison after it shows that assignment brings
    // over the bytes.
    id = copy;
    EXPECT_TRUE(id == fromRaw);
    id.clear();
    EXPECT_TRUE(id.IsDefault());
    // A null pointer stands for no bytes and gives the default identifier.
    EXPECT_TRUE(ZC16BytesID(nullptr).IsDefault());

    // Only the last of the 16 bytes is set, so a check for the default value that stopped early
    // would fail here.
    unsigned char last[16] = {};
    last[15] = 1;
    EXPECT_FALSE(ZC16BytesID(last).IsDefault());
}

TEST(ZC16BytesID, EncodeDecodeRoundTrip)
{
    unsigned char raw[16];
    for (int i = 0; i < 16; ++i)
        raw[i] = static_cast<unsigned char>(i * 17 + 3);
    const ZC16BytesID id(raw);
    const std::string text = id.Encode();
    EXPECT_EQ(24u, text.size());
    EXPECT_EQ("==", text.substr(22));

    ZC16BytesID back;
    back.Decode(text);
    EXPECT_TRUE(back == id);
    // The 22 characters left already hold all 128 bits, so nothing is lost with the padding.
    back.Decode(text.substr(0, 22)); // without its pad characters
    EXPECT_TRUE(back == id);
}

// Decode replaces the whole identifier whatever the length of the text: missing bytes become zero
// and bytes after the sixteenth are dropped.
TEST(ZC16BytesID, DecodeOfShortOrLongTextAndReuse)
{
    unsigned char full[16];
    memset(full, 0xAB, sizeof(full));
    ZC16BytesID id(full);

    id.Decode("YWJj"); // three bytes: the rest must be zero, not left from before
    unsigned char expected[16] = {'a', 'b', 'c'};
    EXPECT_TRUE(id == ZC16BytesID(expected));

    std::string longer;
    const std::vector<unsigned char> data = AllByteValues(20);
    ZCBase64::Encode(data.data(), data.size(), longer);
    id.Decode(longer); // extra bytes are ignored
    EXPECT_TRUE(id == ZC16BytesID(data.data()));

    // Empty text counts as zero bytes, so the identifier is reset and does not keep its former
    // value.
    id.Decode("");
    EXPECT_TRUE(id.IsDefault());
}

// 0x7F and 0x80 tell the two readings apart: as signed bytes 0x80 would be -128 and sort first,
// which would turn the order round.
TEST(ZC16BytesID, OrderIsBytewiseUnsigned)
{
    unsigned char a[16] = {};
    unsigned char b[16] = {};
    a[0] = 0x7F;
    b[0] = 0x80;
    EXPECT_TRUE(ZC16BytesID(a) < ZC16BytesID(b));
    EXPECT_FALSE(ZC16BytesID(b) < ZC16BytesID(a));

    // The first differing byte decides, whatever follows.
    unsigned char c[16] = {};
    unsigned char d[16] = {};
    // Byte 3 settles it with 1 < 2, even though byte 4 is larger in the first identifier, 0xFF
    // against 0.
    c[3] = 1;
    c[4] = 0xFF;
    d[3] = 2;
    EXPECT_TRUE(ZC16BytesID(c) < ZC16BytesID(d));
    EXPECT_TRUE(ZC16BytesID(c) != ZC16BytesID(d));

    const ZC16BytesID same(c);
    // Equal identifiers must not be less than each other, as ordered containers such as std::map
    // demand of their keys.
    EXPECT_FALSE(same < ZC16BytesID(c));
    EXPECT_FALSE(ZC16BytesID() < ZC16BytesID());
}
