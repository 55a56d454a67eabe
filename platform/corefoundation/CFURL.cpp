// File URLs of the CoreFoundation stand-in.
#include "platform/corefoundation/CFStandInObject.h"

#include <unistd.h>

#include <cstring>

// Builds file URLs from paths and takes them apart again. The creating functions go through
// MakeURL, which normalizes with CleanPath, so a stored path is absolute, has no doubled slashes
// and ends in a slash only when it is the root. The functions that extract a component or an
// extension rely on this form. The work is purely textual: "." and ".." stay as they are, and the
// disk is not consulted about the target.
std::string cfstandin::CleanPath(const std::string& path)
{
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/')
    {
        char cwd[4096];
        // Also fails when the current folder does not fit the buffer; the empty result makes
        // MakeURL return null.
        if (getcwd(cwd, sizeof cwd) == nullptr)
            return std::string();
        absolute = std::string(cwd) + "/" + absolute;
    }
    std::string out;
    out.reserve(absolute.size());
    for (char c : absolute)
    {
        // Also cleans up joins made by callers and above: folder "/" plus "/" plus "x" gives
        // "//x", which becomes "/x".
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out += c;
    }
    // The size check keeps the root as "/" instead of emptying it.
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

CFURLRef cfstandin::MakeURL(const std::string& path, bool isDirectory)
{
    std::string clean = CleanPath(path);
    if (clean.empty())
        return nullptr;
    auto* url = new CFStandInURL;
    url->path = clean;
    url->isDirectory = isDirectory;
    return url;
}

extern "C" CFTypeID CFURLGetTypeID(void)
{
    return kCFStandInURLTypeID;
}

extern "C" CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer,
                                                            CFIndex length, Boolean isDirectory)
{
    if (buffer == nullptr || length <= 0)
        return nullptr;
    std::string path(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    // Ends the path at the first NUL, so a length that counts the terminator does no harm; without
    // a NUL the whole text is kept.
    path = path.substr(0, path.find('\0'));
    // CleanPath would turn an empty path into the current folder, so it has to be refused here.
    if (path.empty())
        return nullptr;
    return cfstandin::MakeURL(path, isDirectory != FALSE);
}

extern "C" CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef path, CFURLPathStyle,
                                                  Boolean isDirectory)
{
    if (path == nullptr || path->utf8.empty())
        return nullptr;
    return cfstandin::MakeURL(path->utf8, isDirectory != FALSE);
}

extern "C" CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef url, CFStringRef component,
                                                          Boolean isDirectory)
{
    if (url == nullptr || component == nullptr)
        return nullptr;
    // Slashes at the seam may double, since CleanPath merges them: "/a" with "/b" gives "/a/b". An
    // empty component gives the same path again.
    return cfstandin::MakeURL(url->path + "/" + component->utf8, isDirectory != FALSE);
}

extern "C" Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer,
                                                    CFIndex maxBufferLength)
{
    if (url == nullptr || buffer == nullptr || maxBufferLength <= 0)
        return FALSE;
    // The path needs one byte more for its NUL: "/a/b" fits a buffer of 5, not 4.
    if (static_cast<CFIndex>(url->path.size()) >= maxBufferLength)
    {
        buffer[0] = 0;
        return FALSE;
    }
    std::memcpy(buffer, url->path.c_str(), url->path.size() + 1);
    return TRUE;
}

extern "C" CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle)
{
    return url != nullptr ? cfstandin::MakeString(url->path) : nullptr;
}

extern "C" CFStringRef CFURLCopyLastPathComponent(CFURLRef url)
{
    if (url == nullptr)
        return nullptr;
    // The root has nothing after its slash, so the cut below would return an empty name.
    if (url->path == "/")
        return cfstandin::MakeString("/");
    return cfstandin::MakeString(url->path.substr(url->path.rfind('/') + 1));
}

extern "C" CFStringRef CFURLCopyPathExtension(CFURLRef url)
{
    if (url == nullptr)
        return nullptr;
    std::string leaf = url->path.substr(url->path.rfind('/') + 1);
    size_t dot = leaf.rfind('.');
    // A leading dot marks a name, not an extension, and a final dot has nothing behind it:
    // ".profile" and "name." give null, while "a.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0 || dot + 1 == leaf.size())
        return nullptr;
    return cfstandin::MakeString(leaf.substr(dot + 1));
}

extern "C" Boolean CFURLHasDirectoryPath(CFURLRef url)
{
    return url != nullptr && url->isDirectory ? TRUE : FALSE;
}
