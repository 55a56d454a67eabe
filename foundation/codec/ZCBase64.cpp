// Base64 encoder and decoder.
#include "foundation/codec/ZCBase64.h"

namespace zxZefraV9_7
{

namespace
{

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters per line, the MIME line length; 19 groups of three bytes.
const unsigned long kGroupsPerLine = 76 / 4;

// The value of an alphabet character, 64 for the pad character, -1 for anything else.
int ValueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    if (c == '=')
        return 64;
    return -1;
}

void AppendGroup(const int* values, int count, std::vector<unsigned char>& bytes)
{
    // count alphabet characters (2 to 4) give count - 1 bytes; absent ones count as 0.
    if (count >= 2)
        bytes.push_back(static_cast<unsigned char>((values[0] << 2) | (values[1] >> 4)));
    if (count >= 3)
        bytes.push_back(static_cast<unsigned char>(((values[1] << 4) & 255) | (values[2] >> 2)));
    if (count >= 4)
        bytes.push_back(static_cast<unsigned char>(((values[2] << 6) & 255) | values[3]));
}

} // namespace

void ZCBase64::Encode(const void* data, unsigned long length, std::string& text)
{
    if (data == nullptr || length == 0)
        return;
    const unsigned char* in = static_cast<const unsigned char*>(data);
    text.reserve(text.size() + (length + 2) / 3 * 4 + (length / 57) + 1);
    unsigned long groups = 0;
    for (unsigned long k = 0; k < length; k += 3)
    {
        const unsigned b0 = in[k];
        const unsigned b1 = k + 1 < length ? in[k + 1] : 0;
        const unsigned b2 = k + 2 < length ? in[k + 2] : 0;
        text += kAlphabet[b0 >> 2];
        text += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        text += k + 1 < length ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        text += k + 2 < length ? kAlphabet[b2 & 63] : '=';
        if (++groups % kGroupsPerLine == 0)
            text += '\n';
    }
}

void ZCBase64::Decode(const char* text, unsigned long length, std::vector<unsigned char>& bytes)
{
    if (text == nullptr)
        return;
    int values[4] = {0, 0, 0, 0};
    int position = 0; // characters of the current group seen, pads included
    int count = 0;    // alphabet characters before the group's first pad
    for (unsigned long i = 0; i < length; ++i)
    {
        const int value = ValueOf(text[i]);
        if (value < 0)
            continue;
        if (value != 64 && position > count)
        {
            // Data after a pad: the padded group ended early, this character starts the next.
            AppendGroup(values, count, bytes);
            values[0] = values[1] = values[2] = values[3] = 0;
            position = count = 0;
        }
        if (value != 64)
            values[count++] = value;
        if (++position == 4)
        {
            AppendGroup(values, count, bytes);
            values[0] = values[1] = values[2] = values[3] = 0;
            position = count = 0;
        }
    }
    if (position > 0)
        AppendGroup(values, count, bytes);
}

} // namespace zxZefraV9_7
