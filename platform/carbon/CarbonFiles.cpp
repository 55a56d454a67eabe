// File references, fork names and the creation of empty resource files.
#include "platform/carbon/CarbonStandIn.h"

#include "platform/carbon/ResourceMapImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace carbonstandin
{

namespace
{

// A reference holds a number that stands for a path in a table of this process: paths are longer
// than the 80 bytes of a reference.
const UInt32 kRefMagic = 0x54515246; // "TQRF"

// One lock guards both tables below, which must agree: Numbers()[path] is the index of that path
// in Paths(). The mutex and the tables are never destroyed, so calls made while the process is
// exiting still find them.
std::mutex& RefLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

// Entries are only appended, so the number inside a reference stays good for the life of the
// process.
std::vector<std::string>& Paths()
{
    static auto* paths = new std::vector<std::string>;
    return *paths;
}

// The way back from path to number, so that a path seen before reuses its entry.
std::unordered_map<std::string, UInt32>& Numbers()
{
    static auto* numbers = new std::unordered_map<std::string, UInt32>;
    return *numbers;
}

} // namespace

// An empty string is the one failure result, for a null reference, a wrong magic number or an
// index past the table; callers test empty() before using the path.
std::string PathOfRef(const FSRef* ref)
{
    if (ref == nullptr)
        return std::string();
    UInt32 magic = 0, number = 0;
    std::memcpy(&magic, ref->hidden, 4);
    std::memcpy(&number, ref->hidden + 4, 4);
    if (magic != kRefMagic)
        return std::string();
    std::lock_guard<std::mutex> lock(RefLock());
    // The string is copied while the lock is held, because a push_back in another thread may move
    // the vector's elements.
    return number < Paths().size() ? Paths()[number] : std::string();
}

// The path is stored as given, without normalising, and ref must not be null.
void MakeRef(const std::string& path, FSRef* ref)
{
    UInt32 number = 0;
    {
        std::lock_guard<std::mutex> lock(RefLock());
        auto found = Numbers().find(path);
        if (found != Numbers().end())
            number = found->second;
        else
        {
            number = static_cast<UInt32>(Paths().size());
            Paths().push_back(path);
            Numbers()[path] = number;
        }
    }
    // Clearing the unused bytes makes two references to the same path identical byte for byte.
    std::memset(ref->hidden, 0, sizeof ref->hidden);
    std::memcpy(ref->hidden, &kRefMagic, 4);
    std::memcpy(ref->hidden + 4, &number, 4);
}

// Null text gives an empty string. A surrogate without its partner is not rejected: it goes
// through the three-byte branch as it stands.
std::string Utf16ToUtf8(const UniChar* text, UniCharCount length)
{
    std::string out;
    for (UniCharCount i = 0; text != nullptr && i < length; ++i)
    {
        unsigned long c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
        {
            // Each half carries ten bits. For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // which leaves below as F0 9F 98 80. The extra ++i skips the low half, already used.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            // Four, six and six bits: 20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace carbonstandin

using namespace carbonstandin;

extern "C" OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory)
{
    if (path == nullptr || ref == nullptr || path[0] != '/')
        return paramErr;
    char resolved[PATH_MAX];
    // Links and dot segments are resolved first, so different spellings of one file share a
    // number. This also requires the file to exist.
    if (::realpath(reinterpret_cast<const char*>(path), resolved) == nullptr)
        return fnfErr;
    struct stat info;
    if (::stat(resolved, &info) != 0)
        return fnfErr;
    MakeRef(resolved, ref);
    if (isDirectory != nullptr)
        *isDirectory = S_ISDIR(info.st_mode) ? 1 : 0;
    return noErr;
}

extern "C" OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize)
{
    std::string text = PathOfRef(ref);
    // The extra byte is the terminator: "/a" needs a buffer of 3.
    if (text.empty() || path == nullptr || text.size() + 1 > maxPathSize)
        return paramErr;
    std::memcpy(path, text.c_str(), text.size() + 1);
    return noErr;
}

extern "C" OSErr FSGetDataForkName(HFSUniStr255* name)
{
    if (name == nullptr)
        return paramErr;
    // The data fork is the one with the empty name.
    name->length = 0;
    return noErr;
}

extern "C" OSErr FSGetResourceForkName(HFSUniStr255* name)
{
    if (name == nullptr)
        return paramErr;
    const char* text = "RESOURCE_FORK";
    // The length alone marks the end: no terminator is written to the unicode array.
    name->length = static_cast<UInt16>(std::strlen(text));
    for (UInt16 i = 0; i < name->length; ++i)
        name->unicode[i] = static_cast<UniChar>(text[i]);
    return noErr;
}

namespace
{

// Leaves the descriptor open for the caller to close. The file should be empty, since nothing is
// truncated here.
OSErr WriteEmptyMap(int fd)
{
    std::vector<uint8_t> bytes;
    ResourceMapImage empty;
    OSErr err = empty.Serialize(bytes);
    if (err != noErr)
        return err;
    size_t done = 0;
    while (done < bytes.size())
    {
        // A write may take only part of the bytes, so each round continues at offset done.
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0)
            return ioErr;
        done += static_cast<size_t>(n);
    }
    return noErr;
}

} // namespace

extern "C" OSErr FSCreateResourceFile(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                                      FSCatalogInfoBitmap, const FSCatalogInfo*, UniCharCount, const UniChar*,
                                      FSRef* newRef, FSSpecPtr)
{
    std::string parent = PathOfRef(parentRef);
    std::string leaf = Utf16ToUtf8(name, nameLength);
    // The name must be a single new entry: a slash or ".." would lead out of the parent folder.
    if (parent.empty() || leaf.empty() || leaf.find('/') != std::string::npos || leaf == "." || leaf == "..")
        return paramErr;
    // The root already ends in a slash; this avoids "//name".
    std::string path = parent == "/" ? "/" + leaf : parent + "/" + leaf;
    // O_EXCL makes the test for an existing file and its creation one step, so a file made
    // meanwhile by another process is never overwritten.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? dupFNErr : errno == ENOENT ? fnfErr : permErr;
    OSErr err = WriteEmptyMap(fd);
    ::close(fd);
    // The partial file is removed, or a second attempt would fail with dupFNErr.
    if (err != noErr)
    {
        ::unlink(path.c_str());
        return err;
    }
    if (newRef != nullptr)
        MakeRef(path, newRef);
    return noErr;
}

extern "C" OSErr FSCreateResourceFork(const FSRef* ref, UniCharCount, const UniChar*, UInt32)
{
    std::string path = PathOfRef(ref);
    if (path.empty())
        return paramErr;
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? fnfErr : permErr;
    struct stat info;
    OSErr err = noErr;
    // The size is taken from the open descriptor, so it belongs to the same file that
    // WriteEmptyMap would write to.
    if (::fstat(fd, &info) != 0)
        err = ioErr;
    else if (info.st_size > 0)
        err = errFSForkExists;
    else
        err = WriteEmptyMap(fd);
    ::close(fd);
    return err;
}
