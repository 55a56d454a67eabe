// Internal layout of the CoreFoundation stand-in's objects; only the stand-in's sources include it.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

enum : CFTypeID
{
    kCFStandInStringTypeID = 7,
    kCFStandInURLTypeID = 29,
    kCFStandInArrayTypeID = 19,
    kCFStandInBundleTypeID = 31,
    kCFStandInUUIDTypeID = 37
};

struct CFStandInObject
{
    explicit CFStandInObject(CFTypeID type) : typeID(type) {}
    virtual ~CFStandInObject();
    // Drops one reference and frees the object with its last one (bundles first leave their table).
    virtual void Release();

    CFTypeID typeID;
    std::atomic<long> refs{1};
    // Constant strings and the main bundle keep their storage whatever their count says.
    bool immortal = false;
};

struct CFStandInString : CFStandInObject
{
    CFStandInString() : CFStandInObject(kCFStandInStringTypeID) {}
    std::string utf8;
    std::string original; // the bytes the string was made from
    CFStringEncoding originalEncoding = kCFStringEncodingUTF8;
    bool ascii = true;
};

struct CFStandInURL : CFStandInObject
{
    CFStandInURL() : CFStandInObject(kCFStandInURLTypeID) {}
    std::string path; // absolute, without a trailing slash except for "/"
    bool isDirectory = false;
};

struct CFStandInArray : CFStandInObject
{
    CFStandInArray() : CFStandInObject(kCFStandInArrayTypeID) {}
    ~CFStandInArray() override;
    std::vector<CFTypeRef> values; // each holds one reference
};

struct CFStandInUUID : CFStandInObject
{
    CFStandInUUID() : CFStandInObject(kCFStandInUUIDTypeID) {}
    std::array<UInt8, 16> bytes{};
};

namespace cfstandin
{
// The plug-in entries of an information dictionary, identifiers as written.
struct PlugInInfo
{
    std::map<std::string, std::string> factories;          // factory identifier -> function name
    std::map<std::string, std::vector<std::string>> types; // type identifier -> factory identifiers
};
typedef std::map<std::string, std::string> StringTable;
} // namespace cfstandin

struct CFStandInBundle : CFStandInObject
{
    CFStandInBundle() : CFStandInObject(kCFStandInBundleTypeID) {}
    ~CFStandInBundle() override;
    void Release() override;

    std::string path; // the folder, resolved to its real path
    std::map<std::string, std::string> info;
    std::map<std::string, CFStringRef> infoStrings; // made on first request, owned
    void* handle = nullptr;
    bool isMain = false;
    std::string loadError;
    cfstandin::PlugInInfo plugIn;
    bool plugInKnown = false;                                   // its factories are in the plug-in registry
    std::map<std::string, cfstandin::StringTable> stringTables; // read on first request
    unsigned long serial = 0;                                   // creation order among bundle objects
};

namespace cfstandin
{
inline CFStandInObject* Object(CFTypeRef ref)
{
    return const_cast<CFStandInObject*>(static_cast<const CFStandInObject*>(ref));
}
inline const CFStandInString* String(CFStringRef ref)
{
    return ref;
}
// A string made from UTF-8 bytes (the stand-in's own results).
CFStringRef MakeString(const std::string& utf8);
CFURLRef MakeURL(const std::string& path, bool isDirectory);
CFArrayRef MakeArray(const std::vector<CFTypeRef>& retainedValues);
// The path made absolute (against the current folder) with repeated and trailing slashes removed.
std::string CleanPath(const std::string& path);
// Reads the top-level strings of an XML property list, and the plug-in entries into `plugIn` when
// given; false when the file cannot be read or parsed (the outputs are then left as they were).
bool ReadInfoPlist(const std::string& file, std::map<std::string, std::string>& out,
                   PlugInInfo* plugIn = nullptr);
// Reads a string table's text (see CFBundleCopyLocalizedString); later entries of a key win.
StringTable ReadStringsTable(const std::string& text);
// Guards the bundle objects, their load state and the plug-in registry. Recursive because an
// executable's static constructors, and factory functions, may call back into them.
std::recursive_mutex& BundleMutex();
// Takes the bundle's factories out of the plug-in registry; called with the mutex held as the
// bundle object is freed.
void ForgetPlugIn(CFStandInBundle* bundle);
// The value of a hexadecimal digit of either case; -1 for any other character.
inline int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
// The 16 bytes of an identifier's text (8-4-4-4-12 hexadecimal digits); false for anything else.
bool ParseUUID(const std::string& text, std::array<UInt8, 16>& bytes);
} // namespace cfstandin
