// Base64 (RFC 4648 alphabet, "=" padding) between bytes and text. Encoded text is broken
// into lines of 76 characters, as in MIME; decoding skips every character outside the
// alphabet, so such line breaks and blanks do no harm.
#pragma once

#include <string>
#include <vector>

namespace zxZefraV9_7
{

class ZCBase64
{
public:
    // Appends the encoding of length bytes to text (text is not cleared first).
    static void Encode(const void* data, unsigned long length, std::string& text);

    // Appends the bytes decoded from length characters of text to bytes (not cleared
    // first). A pad character or the end of the text ends a group of four early: a group
    // with k alphabet characters gives k - 1 bytes, so unpadded text decodes exactly, and
    // data after a short pad starts a new group.
    static void Decode(const char* text, unsigned long length, std::vector<unsigned char>& bytes);
};

} // namespace zxZefraV9_7
