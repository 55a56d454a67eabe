// The path-reference functions: normalising, joining, components and queries on disk.
#include "foundation/files/paths/ZUPathRef.h"

#include "foundation/base/ZUErrorConversion.h"
#include "foundation/files/paths/ZUFileSystemError.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zxZefraV9_7
{

// The reference itself: one normalised absolute text.
class ZTPathType
{
public:
    // Starts with a slash once a create function has filled it, since only Normalise's output is
    // stored here.
    std::string text;
};

namespace FM
{

namespace
{

// Step 1 of normalising: the 1023-character cut, then trailing slashes dropped (a lone slash stays).
std::string CutAndTrim(const std::string& text)
{
    // Cutting comes first, so a slash that the cut leaves at the end is trimmed as well.
    std::string result = text.size() > kMaxPathLength ? text.substr(0, kMaxPathLength) : text;
    while (result.size() >= 2 && result.back() == '/')
        result.pop_back();
    return result;
}

// The non-empty elements between the slashes of a text.
std::vector<std::string> Elements(const std::string& text)
{
    std::vector<std::string> elements;
    size_t pos = 0;
    // The bound includes text.size(), so a text that ends in a slash gets one last round that adds
    // nothing; pos then passes the end and the loop stops. /a//b gives a and b.
    while (pos <= text.size())
    {
        size_t next = text.find('/', pos);
        if (next == std::string::npos)
            next = text.size();
        if (next > pos)
            elements.push_back(text.substr(pos, next - pos));
        pos = next + 1;
    }
    return elements;
}

// Lexical normalisation of an absolute text, without touching the file system: empty and "."
// elements go (a final "." stays), an element followed by ".." goes with it, and a ".." directly
// after the root stays.
std::string Lexical(const std::string& text)
{
    const std::vector<std::string> elements = Elements(text);
    std::vector<std::string> kept;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const std::string& e = elements[i];
        const bool last = i + 1 == elements.size();
        if (e == "." && !last)
            continue;
        // A ".." removes the nearest kept element, so /a/b/../c becomes /a/c. With nothing before
        // it, or only another "..", it is kept: /../a stays as it is.
        if (e == ".." && !kept.empty() && kept.back() != ".." && kept.back() != ".")
        {
            kept.pop_back();
            continue;
        }
        kept.push_back(e);
    }
    // Everything cancelled out, as in /a/.., which leaves the root.
    if (kept.empty())
        return "/";
    std::string result;
    for (const std::string& e : kept)
        result += "/" + e;
    return result;
}

// The whole normalisation; false for a text without root directory.
bool Normalise(const std::string& text, std::string& out)
{
    // The length limit applies to the raw text, before any ".." is worked out, so an overlong text
    // loses its tail even if its normalised form would have fitted.
    std::string trimmed = CutAndTrim(text);
    if (trimmed.empty() || trimmed[0] != '/')
        return false;
    out = Lexical(trimmed);
    return true;
}

std::string LeafOf(const std::string& text)
{
    // The root has no text after its slash, so it serves as its own leaf.
    if (text == "/")
        return "/";
    size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The returned pointer is that of out, so it must not be used after out changes or goes away.
const char* CopyOut(const std::string& text, ZCFixedStringBase& out)
{
    out.clear();
    out += text;
    return out.c_str();
}

// Stops after limit characters, and null gives the same result as an empty text. The cast to
// unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(const char* text, size_t limit)
{
    std::string result;
    if (!text)
        return result;
    for (size_t i = 0; i < limit && text[i]; ++i)
        result += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return result;
}

// stat follows links, so the queries built on this describe the target, and a dangling link counts
// as nothing there. A null reference is turned away before it is dereferenced.
bool StatOf(const ZTPathType* ref, struct stat& info)
{
    return IsValid(ref) && ::stat(ref->text.c_str(), &info) == 0;
}

ZTErr JoinBundle(const ZTPathType* bundle, const char* first, const char* second, ZTPathType*& out)
{
    ZTPathType* joined = nullptr;
    ZTErr err = CreatePathRef(bundle, first, joined);
    // joined is both parent and output here, so CreatePathRef extends it in place and no
    // intermediate reference is left to free. If that fails it has already been disposed and set
    // to null, which the cleanup below accepts.
    if (err == eNoErr && second)
        err = CreatePathRef(joined, second, joined);
    if (err != eNoErr)
    {
        DisposePathRef(joined);
        return err;
    }
    out = joined;
    return eNoErr;
}

} // namespace

// out is overwritten on success without freeing what it held, so the caller must not pass its only
// pointer to a live reference. On failure out is untouched.
ZTErr CreatePathRefFromString(const char* text, ZTPathType*& out)
{
    if (!text)
        return eMemNullPointer;
    if (!*text)
        return eFMPathTooShort;
    std::string normal;
    if (!Normalise(text, normal))
        return eFMIncompletePath;
    ZTPathType* ref = new (std::nothrow) ZTPathType;
    if (!ref)
        return eMemNewFailed;
    ref->text.swap(normal);
    out = ref;
    return eNoErr;
}

ZTErr CreatePathRef(const ZTPathType* parent, const char* relative, ZTPathType*& out)
{
    if (!parent)
        return eMemNullPointer;
    // The caller may pass the same pointer as parent and out to change a reference in place. In
    // that case a failed normalisation disposes the reference and nulls out, so parent must not be
    // used afterwards.
    const bool inPlace = out == parent;
    std::string joined = parent->text;
    if (relative && *relative)
    {
        // Adds a slash only when neither side brings one: /a with b gives /a/b, and the root with
        // b gives /b. A relative part that starts with a slash is still appended, not taken as a
        // new absolute path.
        if (joined.empty() || (joined.back() != '/' && relative[0] != '/'))
            joined += '/';
        joined += relative;
    }
    std::string normal;
    if (!Normalise(joined, normal))
    {
        if (inPlace)
            DisposePathRef(out);
        return eFMIncompletePath;
    }
    if (inPlace)
    {
        // Only the text is exchanged, so the object keeps its address, but pointers obtained
        // earlier from GetPathAsString are no longer valid.
        out->text.swap(normal);
        return eNoErr;
    }
    ZTPathType* ref = new (std::nothrow) ZTPathType;
    if (!ref)
        return eMemNewFailed;
    ref->text.swap(normal);
    out = ref;
    return eNoErr;
}

ZTErr DisposePathRef(ZTPathType*& ref)
{
    // Deleting null does nothing, and the pointer is nulled afterwards, so a second call through
    // the same variable is harmless.
    delete ref;
    ref = nullptr;
    return eNoErr;
}

ZTErr NormalizePathString(const char* text, ZCFixedStringBase& out)
{
    // Only the cut and the trim are done: "." and ".." elements remain and a relative text is
    // accepted, so a/b// gives a/b.
    CopyOut(CutAndTrim(text ? text : ""), out);
    return eNoErr;
}

const char* GetPathAsString(const ZTPathType* ref)
{
    // The text still belongs to the reference and lasts only until that is changed or disposed.
    return ref ? ref->text.c_str() : "";
}

const char* GetNativePathAsString(const ZTPathType* ref, ZCFixedStringBase& out)
{
    return CopyOut(ref ? ref->text : std::string(), out);
}

const char* GetPathAsPosixString(const ZTPathType* ref, ZCFixedStringBase& out)
{
    return GetNativePathAsString(ref, out);
}

const char* GetLeaf(const ZTPathType* ref, ZCFixedStringBase& out)
{
    return CopyOut(ref ? LeafOf(ref->text) : std::string(), out);
}

const char* GetBase(const ZTPathType* ref, ZCFixedStringBase& out)
{
    if (!ref)
        return CopyOut(std::string(), out);
    std::string leaf = LeafOf(ref->text);
    // Splits at the last dot, as GetExtension does: a.tar.gz has base a.tar and extension gz. A
    // leaf whose only dot comes first, such as .app, has an empty base.
    size_t dot = leaf.rfind('.');
    return CopyOut(dot == std::string::npos ? leaf : leaf.substr(0, dot), out);
}

const char* GetExtension(const ZTPathType* ref, ZCFixedStringBase& out)
{
    if (!ref)
        return CopyOut(std::string(), out);
    std::string leaf = LeafOf(ref->text);
    size_t dot = leaf.rfind('.');
    return CopyOut(dot == std::string::npos ? std::string() : leaf.substr(dot + 1), out);
}

bool IsValid(const ZTPathType* ref)
{
    return ref && !ref->text.empty() && ref->text[0] == '/';
}

bool DoesFileExist(const ZTPathType* ref)
{
    struct stat info;
    return StatOf(ref, info);
}

bool IsFolder(const ZTPathType* ref)
{
    struct stat info;
    return StatOf(ref, info) && S_ISDIR(info.st_mode);
}

bool IsFile(const ZTPathType* ref)
{
    struct stat info;
    // Whatever exists and is not a folder counts as a file, devices and pipes included.
    return StatOf(ref, info) && !S_ISDIR(info.st_mode);
}

bool IsSamePath(const ZTPathType* a, const ZTPathType* b)
{
    // Compares texts only, so two routes to one file through a link differ here while IsSameFile
    // finds them equal.
    return a && b && a->text == b->text;
}

bool IsSameFile(const ZTPathType* a, const ZTPathType* b)
{
    struct stat infoA, infoB;
    // Device and inode together identify an object, so hard links to one file also match. Both
    // paths must exist.
    return StatOf(a, infoA) && StatOf(b, infoB) && infoA.st_dev == infoB.st_dev &&
           infoA.st_ino == infoB.st_ino;
}

bool IsSameExtension(const char* a, const char* b)
{
    // Only the first 15 characters count, so longer extensions that agree that far are taken as
    // equal.
    return Lower(a, kMaxExtensionCompare) == Lower(b, kMaxExtensionCompare);
}

bool IsBundleExtension(const char* extension)
{
    // Written without the dot, as GetExtension returns them; case does not matter, so VST3 matches
    // vst3.
    static const char* const kBundleExtensions[] = {"bundle", "app",  "component", "dpm",
                                                    "vst",    "vst3", "framework", "aaxplugin"};
    for (const char* known : kBundleExtensions)
        if (IsSameExtension(extension, known))
            return true;
    return false;
}

bool IsBundlePath(const ZTPathType* ref)
{
    if (!ref)
        return false;
    // Holds the characters that GetExtension's result points to, so it has to outlive the
    // comparison.
    ZCFixedString<kMaxLeafLength> extension;
    return IsBundleExtension(GetExtension(ref, extension));
}

bool IsExistingBundle(const ZTPathType* ref)
{
    return IsBundlePath(ref) && IsFolder(ref);
}

ZTErr GetFileSizeFromPathRef(const ZTPathType* ref, uint64_t& out)
{
    out = 0;
    struct stat info;
    // A null reference, a missing object and a folder all give the same error, with out left at 0.
    if (!StatOf(ref, info) || S_ISDIR(info.st_mode))
        return eFMIsNotAFile;
    out = static_cast<uint64_t>(info.st_size);
    return eNoErr;
}

ZTErr GetFileLastWriteTimeFromPathRef(const ZTPathType* ref, long& out)
{
    out = 0;
    if (!ref)
        return eMemNullPointer;
    struct stat info;
    // errno must be read directly after the failed stat, before another call can change it.
    if (::stat(ref->text.c_str(), &info) != 0)
        return ConvertFailedFileSystemCall(errno);
    out = static_cast<long>(info.st_mtime);
    return eNoErr;
}

ZTErr IsLocked(const ZTPathType* ref, bool& out)
{
    out = false;
    if (!DoesFileExist(ref))
        return eFMFileNotFound;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe. Reading
    // the flags needs only a read-only descriptor.
    int fd = ::open(ref->text.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ConvertErrorPOSIX(errno);
    int flags = 0;
    const int rc = ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
    // Saved before close, which may set errno itself.
    const int error = errno;
    ::close(fd);
    if (rc != 0)
    {
        // A file system without inode flags has nothing locked on it.
        if (error == ENOTTY || error == ENOTSUP || error == EINVAL)
            return eNoErr;
        return ConvertErrorPOSIX(error);
    }
    out = (flags & FS_IMMUTABLE_FL) != 0;
    return eNoErr;
}

ZTErr GetRelativeDifference(const ZTPathType* from, const ZTPathType* to, ZCFixedStringBase& out)
{
    out.clear();
    if (!from || !to)
        return eMemNullPointer;
    const std::vector<std::string> a = Elements(from->text), b = Elements(to->text);
    size_t common = 0;
    // Whole elements are compared, so /ab and /abc share nothing. From /a/b/c to /a/d/e one
    // element is common; the two left in from become ../../ and the result is ../../d/e.
    while (common < a.size() && common < b.size() && a[common] == b[common])
        ++common;
    std::string result;
    for (size_t i = common; i < a.size(); ++i)
        result += "../";
    for (size_t i = common; i < b.size(); ++i)
    {
        if (i > common)
            result += '/';
        result += b[i];
    }
    // Equal paths give an empty text, and a target above from ends in a slash: /a/b to /a gives
    // ../
    CopyOut(result.size() > kMaxPathLength ? result.substr(0, kMaxPathLength) : result, out);
    return eNoErr;
}

ZTErr GetPathToBundleDLLFolder(const ZTPathType* bundle, ZTPathType*& out)
{
    // Like its two siblings this only builds the text; whether the folder exists is not checked.
    return JoinBundle(bundle, "Contents", "MacOS", out);
}

ZTErr GetPathToBundleResourcesFolder(const ZTPathType* bundle, ZTPathType*& out)
{
    return JoinBundle(bundle, "Contents/Resources", nullptr, out);
}

ZTErr GetPathToBundleLinux32Folder(const ZTPathType* bundle, ZTPathType*& out)
{
    return JoinBundle(bundle, "Contents/Linux32", nullptr, out);
}

} // namespace FM
} // namespace zxZefraV9_7
