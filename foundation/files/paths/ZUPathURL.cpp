// File URLs to and from path references.
#include "foundation/files/paths/ZUPathURL.h"

#include "foundation/files/paths/ZUPathRef.h"
#include "foundation/text/ZUTextUtils.h"

#include <climits>
#include <cstring>

namespace zxZefraV9_7
{
namespace FM
{

// Converts between path references and two outside forms of a location, file URLs and file-system
// references. Incoming forms are reduced to plain path text, which CreatePathRefFromString turns
// into a new reference. Both incoming functions compare the length with kMaxPathLength first,
// because that call would cut a longer text instead of refusing it. The outgoing functions read
// the reference's own text and also look at the disk, one to see whether the path is a folder, the
// other to see whether anything exists there.
ZTErr CreatePathRefFromFileURL(const char* url, ZTPathType*& out)
{
    if (!url || std::strncmp(url, "file://", 7) != 0)
        return eGenericErr;
    const char* rest = url + 7;
    if (std::strncmp(rest, "localhost/", 10) == 0)
        rest += 9;
    if (*rest != '/')
        return eGenericErr; // another host, or no path
    std::string path;
    for (const char* p = rest; *p; ++p)
    {
        if (*p == '?' || *p == '#')
            break;
        if (*p == '%')
        {
            int high = HexDigitValue(p[1]);
            // The second digit is read only after a valid first one, so a "%" at the end never
            // leads past the terminating zero. "%20" gives 2 and 0, hence 32, a space.
            int low = high < 0 ? -1 : HexDigitValue(p[2]);
            if (low < 0)
                return eGenericErr;
            const char decoded = static_cast<char>(high * 16 + low);
            if (decoded == '\0')
                return eGenericErr; // a NUL would silently cut the path
            path += decoded;
            p += 2;
        }
        else
            path += *p;
    }
    if (path.size() > kMaxPathLength)
        return eGenericErr;
    return CreatePathRefFromString(path.c_str(), out);
}

ZTErr CreateFileURLFromPathRef(const ZTPathType* ref, std::string& url)
{
    if (!IsValid(ref))
        return eFMIllegalPathRef;
    static const char kHex[] = "0123456789ABCDEF";
    url = "file://";
    for (const char* p = GetPathAsString(ref); *p; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::strchr("/-._~", c) != nullptr;
        if (plain && c)
            url += static_cast<char>(c);
        else
        {
            // Bytes are encoded singly, so a UTF-8 character becomes several groups: the byte 0xC3
            // gives "%C3".
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    // The root's URL already ends in a slash and gets no second one.
    if (IsFolder(ref) && url.back() != '/')
        url += '/';
    return eNoErr;
}

ZTErr _CreatePathRefFromFSRef(const FSRef* fsRef, ZTPathType*& out)
{
    UInt8 path[PATH_MAX];
    if (fsRef == nullptr || ::FSRefMakePath(fsRef, path, sizeof(path)) != noErr)
        return eMemNullPointer;
    if (std::strlen(reinterpret_cast<const char*>(path)) > kMaxPathLength)
        return eGenericErr;
    return CreatePathRefFromString(reinterpret_cast<const char*>(path), out);
}

ZTErr _CreateFSRefFromPathRef(const ZTPathType* ref, FSRef& out)
{
    if (!DoesFileExist(ref))
        return eFMFileNotFound;
    // The file URL's path is the reference's text itself here, so the reference is made from that.
    if (::FSPathMakeRef(reinterpret_cast<const UInt8*>(GetPathAsString(ref)), &out, nullptr) != noErr)
        return eFMFileNotFound;
    return eNoErr;
}

} // namespace FM
} // namespace zxZefraV9_7
