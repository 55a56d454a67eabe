// Trace folders, branch names and the debugger.
#include "foundation/trace/ZUDebugTrace.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/system/desktop/ZUDesktopFolder.h"

#include <Carbon/Debugging.h>

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <string>

namespace zxZefraV9_7
{

// Builds the desktop folders for trace files and derives a branch name from a source path. The
// branch is found by searching a lower-cased copy for this marker and cutting the name from the
// original, so the marker itself must be lower case.
const char* const kSourceTreeMarker = "xplatform";

namespace
{

bool AppendFolder(ZCFixedStringBase& out, const char* name)
{
    if (name == nullptr || *name == '\0')
        return true;
    if (*name != '/')
        out += "/";
    out += name;
    // mkdir makes a single level, so parents must be appended first. A folder that already exists
    // counts as success.
    return ::mkdir(out.c_str(), 0755) == 0 || errno == EEXIST;
}

} // namespace

bool GetAndCreatePathToFolderOnDesktop(ZCFixedStringBase& out, const char* folderName,
                                       const char* subFolderName)
{
    FM::ZCStPath desktop;
    if (Utils::GetOrCreateDesktopFolder(desktop) != eNoErr || desktop.GetPathRef() == nullptr)
        return false;
    // The path is appended, so callers pass an empty string.
    out += desktop.c_str();
    AppendFolder(out, folderName);
    AppendFolder(out, subFolderName);
    struct stat info;
    // The final check decides the result, since mkdir also reports EEXIST for a plain file.
    return ::stat(out.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

ZCFixedString<31> GetBranchNameFromAPathToSomeFile(const char* pathToSomeFile)
{
    ZCFixedString<31> branch;
    if (pathToSomeFile == nullptr)
        return branch;
    std::string path(pathToSomeFile);
    if (path.size() > 1023)
        path.resize(1023);
    // Lower-casing byte by byte keeps the length, so positions found here are valid in path.
    std::string lower = path;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t marker = lower.rfind(kSourceTreeMarker);
    if (marker == std::string::npos || marker < 4)
        return branch;
    // The component that ends just before the marker: ".../Branch/XPlatform/..." gives "Branch".
    size_t end = marker;
    // For "/src/Main/XPlatform/a.cpp" the marker is at 10 and end moves to 9; the slash at 4 makes
    // begin 5, and the 4 characters from there are "Main".
    while (end > 0 && path[end - 1] == '/')
        --end;
    const size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    if (end > begin)
        branch = path.substr(begin, end - begin);
    return branch;
}

void DebuggerInvoker::invoke()
{
    Debugger();
}

} // namespace zxZefraV9_7
