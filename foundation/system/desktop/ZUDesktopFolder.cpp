// The desktop folder, made on first use.
#include "foundation/system/desktop/ZUDesktopFolder.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{

// The folder the system-folder lookup names for the desktop, taken by the same rules (an absolute
// $XDG_DESKTOP_DIR, else Desktop in the home folder) so that it can be made when it does not exist.
std::string DesktopFolderText()
{
    const char* xdg = std::getenv("XDG_DESKTOP_DIR");
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    std::string base = home != nullptr && home[0] == '/' ? std::string(home) : std::string();
    if (base.empty())
    {
        std::vector<char> buffer(16384);
        struct passwd entry;
        struct passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr && found->pw_dir[0] == '/')
            base = found->pw_dir;
    }
    if (base.empty())
        return std::string();
    return base + "/Desktop";
}

} // namespace

ZTErr GetOrCreateDesktopFolder(FM::ZCStPath& out)
{
    out.Clear();
    FM::ZCStPath desktop(eUserDomain, eDesktopFolder);
    if (desktop.IsValid())
    {
        out = desktop;
        return eNoErr;
    }
    if (desktop.GetLastErr() != eFMFileNotFound)
        return desktop.GetLastErr() != eNoErr ? desktop.GetLastErr() : eFMIllegalPathRef;
    std::string text = DesktopFolderText();
    if (text.empty())
        return eFMFileNotFound;
    FM::ZCStPath made(text.c_str());
    if (!made.IsValid())
        return made.GetLastErr() != eNoErr ? made.GetLastErr() : eFMIllegalPathRef;
    ZTErr err = FM::CreateFolder(made);
    if (err != eNoErr)
        return err;
    out = made;
    return eNoErr;
}

} // namespace Utils
} // namespace zxZefraV9_7
