// Process id, start-up flags, text hashes, the date-and-time text, block copies and Finder flags.
#include "foundation/system/ZUSystemUtils.h"

#include "foundation/files/paths/ZCStPath.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <locale>
#include <ostream>

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{
// Gathers small independent process and system helpers; the only state they keep between calls is
// this flag word. Init replaces it whole and GetInitFlags reads it, both atomically, so threads
// need no lock around them. It reads 0 until Init runs.
std::atomic<uint64_t> sUtilitiesManagerInitFlags{0};
}

long GetCurrentProcessID()
{
    return static_cast<long>(::getpid());
}

std::ostream& ReportProcessMemory(std::ostream& out)
{
    return out;
}

void Init(uint64_t flags)
{
    sUtilitiesManagerInitFlags.store(flags);
}

uint64_t GetInitFlags()
{
    return sUtilitiesManagerInitFlags.load();
}

ZTErr GetHashFromString(const ZCFixedString<127>& text, long& out)
{
    // The hash depends on the global locale at the time of the call, so values made under
    // different locales need not match.
    const std::collate<char>& collate = std::use_facet<std::collate<char>>(std::locale());
    out = collate.hash(text.c_str(), text.c_str() + text.length());
    return eNoErr;
}

ZTErr GetCurrentDateAndTimeString(ZCFixedStringBase& out)
{
    std::time_t now = std::time(nullptr);
    // ctime_r needs room for 26 characters, line feed and terminator included.
    char text[64] = "";
    if (::ctime_r(&now, text) != nullptr)
    {
        size_t length = std::strlen(text);
        if (length > 0 && text[length - 1] == '\n')
            text[length - 1] = '\0';
    }
    out += text;
    return eNoErr;
}

ZTErr DuplicateZTPtr(const void* source, std::size_t size, ZTPtr& out)
{
    out = nullptr;
    if (size == 0 || source == nullptr)
        return eNoErr;
    // Callers must test out: a failed allocation and an empty source both give null with eNoErr.
    out = NewZTPtrClear(size);
    if (out != nullptr)
        std::memcpy(out, source, size);
    return eNoErr;
}

ZTErr SetFinderFlags(const FM::ZCStPath& path, uint16_t, uint16_t)
{
    if (path.GetPathRef() == nullptr)
        return eFMIllegalPathRef;
    return path.IsExist() ? eNoErr : eFMFileNotFound;
}

} // namespace Utils
} // namespace zxZefraV9_7
