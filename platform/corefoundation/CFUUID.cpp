// Identifiers of the CoreFoundation stand-in: 16 bytes, read from and written as 8-4-4-4-12 text.
#include "platform/corefoundation/CFStandInObject.h"

#include <cstdio>
#include <cstring>

namespace
{

// Creates 16-byte identifiers from raw bytes or text and turns them back into either. Text passes
// through ParseUUID, raw bytes through ArrayOf, and both end in MakeUUID, which makes a new object
// on each call, even for equal bytes. Constants differ: they are kept in a mutex-guarded table, so
// equal bytes give the same object.
CFStandInUUID* MakeUUID(const std::array<UInt8, 16>& bytes)
{
    auto* uuid = new CFStandInUUID;
    uuid->bytes = bytes;
    return uuid;
}

std::array<UInt8, 16> ArrayOf(const CFUUIDBytes& b)
{
    std::array<UInt8, 16> bytes;
    std::memcpy(bytes.data(), &b, 16);
    return bytes;
}

} // namespace

// ArrayOf and CFUUIDGetUUIDBytes copy 16 bytes straight between this struct and the array, which
// needs a struct without padding.
static_assert(sizeof(CFUUIDBytes) == 16, "an identifier is 16 bytes");

// On failure the output may already hold the bytes read so far, so callers must use it only after
// true.
bool cfstandin::ParseUUID(const std::string& text, std::array<UInt8, 16>& bytes)
{
    if (text.size() != 36)
        return false;
    size_t at = 0;
    for (size_t i = 0; i < 36; ++i)
    {
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // Rejects both a missing hyphen at one of the four places and a hyphen anywhere else,
        // which leaves exactly 32 digits.
        if (hyphen != (text[i] == '-'))
            return false;
        if (hyphen)
            continue;
        int digit = HexDigit(text[i]);
        if (digit < 0)
            return false;
        // Here at counts digits, not characters, so hyphens do not shift the pairs. For "4F" the
        // even digit stores 0x40 and the odd one adds 0x0F, giving 0x4F. The first digit assigns
        // the whole byte, so the array need not be cleared beforehand.
        if (at % 2 == 0)
            bytes[at / 2] = static_cast<UInt8>(digit << 4);
        else
            bytes[at / 2] = static_cast<UInt8>(bytes[at / 2] | digit);
        ++at;
    }
    return true;
}

extern "C" CFTypeID CFUUIDGetTypeID(void)
{
    return kCFStandInUUIDTypeID;
}

extern "C" CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef, CFUUIDBytes bytes)
{
    return MakeUUID(ArrayOf(bytes));
}

extern "C" CFUUIDRef CFUUIDCreateFromString(CFAllocatorRef, CFStringRef text)
{
    std::array<UInt8, 16> bytes;
    if (text == nullptr || CFGetTypeID(text) != kCFStandInStringTypeID ||
        !cfstandin::ParseUUID(text->utf8, bytes))
        return nullptr;
    return MakeUUID(bytes);
}

extern "C" CFUUIDRef CFUUIDGetConstantUUIDWithBytes(CFAllocatorRef, UInt8 byte0, UInt8 byte1, UInt8 byte2,
                                                    UInt8 byte3, UInt8 byte4, UInt8 byte5, UInt8 byte6,
                                                    UInt8 byte7, UInt8 byte8, UInt8 byte9, UInt8 byte10,
                                                    UInt8 byte11, UInt8 byte12, UInt8 byte13, UInt8 byte14,
                                                    UInt8 byte15)
{
    // Never destroyed, so that constants stay valid until the very end of the process.
    static std::mutex* mutex = new std::mutex;
    static auto* table = new std::map<std::array<UInt8, 16>, CFStandInUUID*>;
    const std::array<UInt8, 16> bytes = {byte0, byte1, byte2,  byte3,  byte4,  byte5,  byte6,  byte7,
                                         byte8, byte9, byte10, byte11, byte12, byte13, byte14, byte15};
    // Covers both lookup and insertion, so threads asking for the same new constant cannot create
    // two objects.
    std::lock_guard<std::mutex> lock(*mutex);
    auto found = table->find(bytes);
    if (found != table->end())
        return found->second;
    CFStandInUUID* uuid = MakeUUID(bytes);
    uuid->immortal = true;
    table->emplace(bytes, uuid);
    return uuid;
}

extern "C" CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid)
{
    CFUUIDBytes bytes;
    // A null reference or an object of another type yields 16 zero bytes, as there is no other
    // sign of failure.
    std::memset(&bytes, 0, sizeof bytes);
    if (uuid != nullptr && CFGetTypeID(uuid) == kCFStandInUUIDTypeID)
        std::memcpy(&bytes, uuid->bytes.data(), 16);
    return bytes;
}

extern "C" CFStringRef CFUUIDCreateString(CFAllocatorRef, CFUUIDRef uuid)
{
    if (uuid == nullptr || CFGetTypeID(uuid) != kCFStandInUUIDTypeID)
        return nullptr;
    const UInt8* b = uuid->bytes.data();
    // The text takes 32 digits, 4 hyphens and a NUL, 37 bytes in all. The bytes are unsigned, so
    // %02X prints exactly two digits for each, in the layout ParseUUID reads.
    char text[40];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return cfstandin::MakeString(text);
}
