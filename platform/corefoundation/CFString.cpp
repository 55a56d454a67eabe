// Strings of the CoreFoundation stand-in. Text is held as UTF-8; Mac Roman is converted with iconv.
#include "platform/corefoundation/CFStandInObject.h"

#include <iconv.h>

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace
{

// Makes immutable strings and gives their text back as ASCII, UTF-8 or Mac Roman. Creation passes
// the caller's bytes through ToUtf8, which also rejects invalid input, and stores the UTF-8 form
// beside the original bytes and their encoding. Reading either lends one of these stored forms or
// converts the UTF-8 form with FromUtf8 into the caller's buffer. Constant strings are created the
// same way, but stay in a mutex-guarded table keyed by their text.
bool IsAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// Converts between two iconv charsets; false when a byte has no counterpart.
bool Convert(const char* to, const char* from, const std::string& in, std::string& out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // Room for the worst case, so that iconv does not stop on a full buffer: a Mac Roman byte
    // grows to at most three UTF-8 bytes, and the other direction never grows.
    out.assign(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = &out[0];
    size_t dstLeft = out.size();
    size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || srcLeft != 0)
        return false;
    // iconv lowers dstLeft by what it wrote. The Mac Roman byte 0x8E (é) gets a buffer of 8,
    // leaves 6 unused and so yields 2 bytes.
    out.resize(out.size() - dstLeft);
    return true;
}

bool ValidUtf8(const std::string& text)
{
    std::string ignored;
    // Converting UTF-8 to itself makes iconv check every sequence; only the verdict matters, not
    // the output.
    return Convert("UTF-8", "UTF-8", text, ignored);
}

bool ToUtf8(const std::string& bytes, CFStringEncoding encoding, std::string& utf8)
{
    switch (encoding)
    {
    case kCFStringEncodingASCII:
        utf8 = bytes;
        return IsAscii(bytes);
    case kCFStringEncodingUTF8:
        utf8 = bytes;
        return ValidUtf8(bytes);
    case kCFStringEncodingMacRoman:
        // The lower 128 codes are the same in Mac Roman and UTF-8, so plain ASCII needs no iconv.
        if (IsAscii(bytes))
        {
            utf8 = bytes;
            return true;
        }
        return Convert("UTF-8", "MACINTOSH", bytes, utf8);
    default:
        return false;
    }
}

bool FromUtf8(const std::string& utf8, CFStringEncoding encoding, std::string& bytes)
{
    switch (encoding)
    {
    case kCFStringEncodingASCII:
        bytes = utf8;
        return IsAscii(utf8);
    case kCFStringEncodingUTF8:
        bytes = utf8;
        return true;
    case kCFStringEncodingMacRoman:
        if (IsAscii(utf8))
        {
            bytes = utf8;
            return true;
        }
        return Convert("MACINTOSH", "UTF-8", utf8, bytes);
    default:
        return false;
    }
}

} // namespace

// Takes the text as UTF-8 without checking it, unlike CFStringCreateWithCString, so callers must
// pass valid UTF-8.
CFStringRef cfstandin::MakeString(const std::string& utf8)
{
    auto* string = new CFStandInString;
    string->utf8 = utf8;
    string->original = utf8;
    string->originalEncoding = kCFStringEncodingUTF8;
    string->ascii = IsAscii(utf8);
    return string;
}

extern "C" CFTypeID CFStringGetTypeID(void)
{
    return kCFStandInStringTypeID;
}

extern "C" CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding)
{
    if (text == nullptr)
        return nullptr;
    std::string bytes(text);
    std::string utf8;
    if (!ToUtf8(bytes, encoding, utf8))
        return nullptr;
    auto* string = new CFStandInString;
    string->utf8 = utf8;
    string->original = bytes;
    string->originalEncoding = encoding;
    string->ascii = IsAscii(utf8);
    return string;
}

extern "C" const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding)
{
    if (string == nullptr || CFGetTypeID(string) != kCFStandInStringTypeID)
        return nullptr;
    // A string made from Mac Roman 0x8E lends that byte for Mac Roman and C3 A9 for UTF-8, but
    // gives null for ASCII. The pointers lead into the string object and die with it.
    if (encoding == string->originalEncoding)
        return string->original.c_str();
    if (encoding == kCFStringEncodingUTF8)
        return string->utf8.c_str();
    if (string->ascii && (encoding == kCFStringEncodingMacRoman || encoding == kCFStringEncodingASCII))
        return string->utf8.c_str();
    return nullptr;
}

extern "C" Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize,
                                      CFStringEncoding encoding)
{
    if (buffer == nullptr || bufferSize <= 0)
        return FALSE;
    // Set before the remaining checks, so that every later failure leaves an empty text.
    buffer[0] = '\0';
    if (string == nullptr || CFGetTypeID(string) != kCFStandInStringTypeID)
        return FALSE;
    std::string bytes;
    // Equality fails too, because the NUL needs a byte: 5 bytes of text take a buffer of 6.
    if (!FromUtf8(string->utf8, encoding, bytes) || static_cast<CFIndex>(bytes.size()) >= bufferSize)
        return FALSE;
    std::memcpy(buffer, bytes.c_str(), bytes.size() + 1);
    return TRUE;
}

extern "C" CFIndex CFStringGetLength(CFStringRef string)
{
    if (string == nullptr)
        return 0;
    CFIndex count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped. In C3 A9 only C3 counts, giving a
    // length of 1.
    for (unsigned char c : string->utf8)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

extern "C" Boolean CFStringIsEqual(CFStringRef a, CFStringRef b)
{
    if (a == nullptr || b == nullptr)
        return FALSE;
    return a->utf8 == b->utf8 ? TRUE : FALSE;
}

extern "C" CFStringRef CFStandInConstantString(const char* text)
{
    // Never destroyed, so that strings handed out stay valid until the very end of the process.
    static std::mutex* mutex = new std::mutex;
    static auto* table = new std::unordered_map<std::string, CFStandInString*>;
    std::string key(text != nullptr ? text : "");
    // Held from lookup to insertion, so two threads asking for the same new text get one object.
    std::lock_guard<std::mutex> lock(*mutex);
    auto found = table->find(key);
    if (found != table->end())
        return found->second;
    auto* string =
        const_cast<CFStandInString*>(CFStringCreateWithCString(nullptr, key.c_str(), kCFStringEncodingUTF8));
    // Text that is not valid UTF-8 gets an empty string, stored under its own key, so the function
    // does not return null.
    if (string == nullptr)
        string = const_cast<CFStandInString*>(cfstandin::MakeString(""));
    string->immortal = true;
    table->emplace(key, string);
    return string;
}
