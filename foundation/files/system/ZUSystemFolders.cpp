// The folder table of this system: each (domain, kind) maps to an XDG folder, a folder under $HOME,
// $TMPDIR or a fixed system folder.
#include "foundation/files/system/ZUSystemFolders.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/base/ZUErrorConversion.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/files/paths/ZUPathRef.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zxZefraV9_7
{
namespace FM
{

namespace
{

// The folder kinds of the platform table, by what they stand for here.
enum Base
{
    kBaseSystem,      // the system's own files
    kBaseDesktop,     // the user's desktop
    kBasePreferences, // configuration
    kBaseTemporary,   // temporary items
    kBaseTrash,       // the user's trash
    kBaseCurrent,     // the working folder
    kBaseRoot,        // the root of the volume
    kBaseLibraries,   // libraries
    kBaseComponents,  // audio components
    kBaseCache,       // cached data
    kBaseAppData,     // application data
    kBaseSharedData   // data shared by all users
};

// One row says which base folder a kind starts from, whether that base may be made, and what is
// joined to it.
struct FolderRow
{
    Base base;
    // Concerns the base folder alone, and only in the user domain. The subfolder is never made
    // from this table.
    bool create;
    // Null when the base folder itself is the answer.
    const char* subFolder;
};

// Indexed directly by the value of ZESystemFolders, so the rows must keep the order of that enum:
// kind 11, eZefraCacheFolder, must find the cache base with "Zefra".
const FolderRow kFolders[] = {
    {kBaseSystem, false, nullptr},                 // eSystemFolder
    {kBaseDesktop, false, nullptr},                // eDesktopFolder
    {kBasePreferences, true, nullptr},             // ePreferencesFolder
    {kBasePreferences, true, "Zefra Preferences"}, // eZefraPreferencesFolder
    {kBaseTemporary, true, nullptr},               // eTemporaryFolder
    {kBaseTrash, false, nullptr},                  // eTrashFolder
    {kBaseCurrent, false, nullptr},                // eCurrentFolder
    {kBaseRoot, false, nullptr},                   // eRootFolder
    {kBaseLibraries, false, "lib"},                // eLibrariesFolder ("lib" in the user domain only)
    {kBaseComponents, false, nullptr},             // eAudioComponentsFolder
    {kBaseCache, true, nullptr},                   // eCacheFolder
    {kBaseCache, true, "Zefra"},                   // eZefraCacheFolder
    {kBaseAppData, true, nullptr},                 // eAppDataFolder
    {kBaseAppData, true, "Zefra"},                 // eZefraAppDataFolder
    {kBaseSharedData, false, nullptr},             // eSharedUserDataFolder
    {kBaseSharedData, false, "Zefra"},             // eZefraSharedUserDataFolder
    {kBasePreferences, false, "Zefra ScanView"},   // eZefraScanViewFolder
    {kBasePreferences, true, "Zefra Audio"},       // eZefraPreferencesFolder2
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(sizeof(kFolders) / sizeof(kFolders[0]) == 18, "one row per folder kind");

// Indexed by the same value as kFolders, so a new kind needs an entry here at the same position.
const char* const kFolderNames[] = {"eSystemFolder",         "eDesktopFolder",
                                    "ePreferencesFolder",    "eZefraPreferencesFolder",
                                    "eTemporaryFolder",      "eTrashFolder",
                                    "eCurrentFolder",        "eRootFolder",
                                    "eLibrariesFolder",      "eAudioComponentsFolder",
                                    "eCacheFolder",          "eZefraCacheFolder",
                                    "eAppDataFolder",        "eZefraAppDataFolder",
                                    "eSharedUserDataFolder", "eZefraSharedUserDataFolder",
                                    "eZefraScanViewFolder",  "eZefraPreferencesFolder2"};

// Ties an indicator name to the entry in the user's Zefra preferences folder that leads to the
// real location.
struct Indicator
{
    const char* name;
    const char* aliasFile;
};

const Indicator kIndicators[] = {
    {"MainInstallationFolder", "Zefra"},
    {"MainPluginFolder", "Zefra Plugins"},
    {"V9PluginFolder", "Zefra Plugins V9"},
    {"ZPAPIShellsFolder", "Zefra Plugins ZPAPI"},
    {"TrelliqModulesFolder", "Zefra Trelliq Modules"},
    {"VXStudioModulesFolder", "Zefra VX Studio Modules"},
    {"LumQX1ModulesFolder", "Zefra Lumiset QX1 Modules"},
};

// Longer than every name in the table, so the comparison reaches the terminating zero and only a
// whole name matches, not a beginning of one.
const unsigned kIndicatorCompareLength = 63;

// An absolute value of the variable, or "" (relative values are invalid by the XDG rules).
std::string AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// Tries $HOME, then the user's entry in the password database, then falls back to the root, so the
// result is never empty.
std::string Home()
{
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty())
        return home;
    // getpwuid_r stores the entry's strings in this buffer, so pw_dir is valid only while it
    // lives; returning a std::string copies the text in time.
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // A user without an entry gives result 0 with a null found, so both have to be tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return "/";
}

// With HOME=/home/u and XDG_CONFIG_HOME unset or relative, ".config" gives "/home/u/.config".
std::string XDGOr(const char* variable, const char* underHome)
{
    std::string value = AbsoluteEnv(variable);
    return value.empty() ? Home() + "/" + underHome : value;
}

// The folder of a base in a domain; "" when the domain has none.
std::string BaseFolder(Base base, ZEFoldersDomain domain)
{
    const bool user = domain == eUserDomain;
    const bool local = domain == eLocalDomain;
    switch (base)
    {
    case kBaseSystem:
        return "/usr";
    case kBaseDesktop:
        return user ? XDGOr("XDG_DESKTOP_DIR", "Desktop") : std::string();
    case kBasePreferences:
        return user ? XDGOr("XDG_CONFIG_HOME", ".config") : local ? "/etc/xdg" : "/etc";
    case kBaseTemporary:
    {
        // The domain plays no part here: all three share one temporary folder.
        std::string tmp = AbsoluteEnv("TMPDIR");
        return tmp.empty() ? "/tmp" : tmp;
    }
    case kBaseTrash:
        return user ? XDGOr("XDG_DATA_HOME", ".local/share") + "/Trash" : std::string();
    // CreateSystemFolderPathRef asks getcwd for the working folder and does not come here for it,
    // so in practice this answers for the root.
    case kBaseCurrent:
    case kBaseRoot:
        return "/";
    case kBaseLibraries:
        // The user's answer is the home folder itself, and the table's "lib" is joined later. The
        // other two already end in "lib".
        return user ? Home() : local ? "/usr/local/lib" : "/usr/lib";
    case kBaseComponents:
        return user    ? XDGOr("XDG_DATA_HOME", ".local/share") + "/Components"
               : local ? "/usr/local/lib/Components"
                       : "/usr/lib/Components";
    case kBaseCache:
        return user ? XDGOr("XDG_CACHE_HOME", ".cache") : "/var/cache";
    case kBaseAppData:
        return user ? XDGOr("XDG_DATA_HOME", ".local/share") : local ? "/usr/local/share" : "/usr/share";
    case kBaseSharedData:
        return "/usr/local/share";
    }
    // Reached only by a value outside the enum; callers read the empty text as "no such folder".
    return std::string();
}

// Makes the folder the way XDG asks for its per-user folders: parents as usual, the folder itself
// private to the user.
ZTErr CreatePrivateFolder(const std::string& text)
{
    struct stat info;
    // An existing folder is accepted with the permissions it has, links followed. Anything else
    // under that name is an error.
    if (::stat(text.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? eNoErr : eFMIsNotAFolder;
    ZTPathType* folder = nullptr;
    ZTErr err = CreatePathRefFromString(text.c_str(), folder);
    ZTPathType* parent = nullptr;
    // The ".." is resolved in the text, not on disk, so this works although the folder does not
    // exist yet: "/home/u/.cache" gives "/home/u".
    if (err == eNoErr)
        err = CreatePathRef(folder, "..", parent);
    if (err == eNoErr)
        err = CreateFolder(parent);
    // Both are freed before the error is examined, so no path leaks them. A reference that was
    // never made is still null, which DisposePathRef accepts.
    DisposePathRef(parent);
    DisposePathRef(folder);
    if (err != eNoErr)
        return err;
    // Another process may make the folder between the stat above and this call, so EEXIST counts
    // as success.
    if (::mkdir(text.c_str(), 0700) != 0 && errno != EEXIST)
        return ConvertErrorPOSIX(errno);
    return eNoErr;
}

} // namespace

const char* ZEFoldersDomainName(ZEFoldersDomain domain)
{
    switch (domain)
    {
    case eSystemDomain:
        return "eSystemDomain";
    case eLocalDomain:
        return "eLocalDomain";
    case eUserDomain:
        return "eUserDomain";
    }
    return "Unknown Folder Domain";
}

const char* ZESystemFoldersName(ZESystemFolders kind)
{
    const int index = static_cast<int>(kind);
    // The bound must follow the number of names in kFolderNames.
    return index >= 0 && index < 18 ? kFolderNames[index] : "Unknown System Folder";
}

ZTErr CreateSystemFolderPathRef(ZEFoldersDomain domain, ZESystemFolders kind, ZTPathType*& out)
{
    // Cleared first, so every failure below leaves the caller with null.
    out = nullptr;
    // The enums are tested as plain integers, since a caller may have cast any number to them and
    // the kind is used as an array index.
    const int d = static_cast<int>(domain), k = static_cast<int>(kind);
    if (d < 0 || d > 2)
        return eFMNoSuchDomain;
    if (k < 0 || k >= 18)
        return eFMNoSuchSystemFolder;
    const FolderRow& row = kFolders[k];

    std::string folder;
    if (row.base == kBaseCurrent)
    {
        char buffer[PATH_MAX];
        // The working folder is the same whatever the domain, and fails when its path does not fit
        // the buffer.
        if (!::getcwd(buffer, sizeof buffer))
            return ConvertErrorPOSIX(errno);
        folder = buffer;
    }
    else
    {
        folder = BaseFolder(row.base, domain);
        if (folder.empty())
            return eFMFileNotFound; // the domain has no such folder here
        // Folders of the system and local domains belong to the installation: never made here.
        if (row.create && domain == eUserDomain)
        {
            ZTErr err = CreatePrivateFolder(folder);
            if (err != eNoErr)
                return err;
        }
        else
        {
            struct stat info;
            // A folder that may not be made has to exist already; a file of that name counts as
            // not found too.
            if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
                return eFMFileNotFound;
        }
    }
    // Must come before the reference is made, which would cut the text at the limit and so name a
    // different folder.
    if (folder.size() > kMaxPathLength)
        return eGenericErr;

    ZTPathType* ref = nullptr;
    ZTErr err = CreatePathRefFromString(folder.c_str(), ref);
    if (err != eNoErr)
        return err;
    // Only the user's libraries base lacks its "lib": the home folder gets it joined, while
    // "/usr/local/lib" would otherwise become "/usr/local/lib/lib".
    const bool subFolder = row.subFolder && (row.base != kBaseLibraries || domain == eUserDomain);
    if (subFolder)
    {
        // Passing ref as parent and result changes the one reference in place, so there is no
        // second one to free.
        err = CreatePathRef(ref, row.subFolder, ref);
        if (err != eNoErr)
            return err; // the in-place join has already freed ref
    }
    // Only the base folder has been checked or made. The joined subfolder may not exist, and
    // callers that need it must make it.
    out = ref;
    return eNoErr;
}

bool IsValidIndicator(const char* indicator)
{
    if (!indicator)
        return false;
    for (const Indicator& known : kIndicators)
        if (std::strncmp(indicator, known.name, kIndicatorCompareLength) == 0)
            return true;
    return false;
}

ZTErr GetPathFromIndicator(const char* indicator, ZCStPath& out)
{
    const Indicator* found = nullptr;
    // A null indicator matches nothing and ends in the same error as an unknown name. The names
    // are all different, so running on after a match cannot change the result.
    for (const Indicator& known : kIndicators)
        if (indicator && std::strncmp(indicator, known.name, kIndicatorCompareLength) == 0)
            found = &known;
    if (!found)
        return eSomeThingNotInitailzed;

    // For "MainPluginFolder" the entry looked up is "Zefra Plugins" in the user's Zefra
    // preferences folder.
    ZCStPath alias(eUserDomain, eZefraPreferencesFolder);
    // An invalid path may carry no error of its own. The substitute code keeps this function from
    // returning 0 without a result.
    if (!alias.IsValid())
        return alias.GetLastErr() != eNoErr ? alias.GetLastErr() : eFMIllegalPathRef;
    if (alias.Append(found->aliasFile) != eNoErr)
        return alias.GetLastErr();

    struct stat info;
    // lstat looks at the entry itself; stat would follow a link and hide that it is one.
    if (::lstat(alias.c_str(), &info) != 0)
        return eFMFileNotFound;
    // A real file or folder in that place is the location itself, with nothing to resolve.
    if (!S_ISLNK(info.st_mode))
    {
        out = alias;
        return out.GetLastErr();
    }
    std::vector<char> target(kMaxPathLength + 2);
    // readlink cuts a long target silently and adds no terminating zero. The buffer therefore has
    // room for one byte beyond the limit, which reveals a target that is too long, and one more
    // for the zero set below.
    ssize_t n = ::readlink(alias.c_str(), target.data(), target.size() - 1);
    if (n < 0)
        return ConvertErrorPOSIX(errno);
    if (static_cast<size_t>(n) > kMaxPathLength)
        return eFMPathTooLong;
    target[static_cast<size_t>(n)] = '\0';
    // A relative link counts from the folder that holds it.
    ZCStPath resolved =
        target[0] == '/' ? ZCStPath(target.data()) : ZCStPath(ZCStPath(alias, ".."), target.data());
    // Only the text of the target is checked here. Whether anything exists there is left to the
    // caller.
    if (!resolved.IsValid())
        return resolved.GetLastErr() != eNoErr ? resolved.GetLastErr() : eFMIllegalPathRef;
    out = resolved;
    return eNoErr;
}

// Mirrors the whole path under the Zefra cache folder: "/a/b" becomes that folder followed by
// "/a/b". The cache base is made if needed, but not the folders below it.
ZTErr CreatePathRefToCacheFile(ZTPathType* ref, ZTPathType*& out)
{
    if (!IsValid(ref))
        return eFMIllegalPathRef;
    ZTPathType* cache = nullptr;
    ZTErr err = CreateSystemFolderPathRef(eUserDomain, eZefraCacheFolder, cache);
    if (err != eNoErr)
        return err;
    // Works because CreatePathRef appends an absolute second part instead of letting it replace
    // the first. The join is done in place on cache.
    err = CreatePathRef(cache, GetPathAsString(ref), cache);
    if (err != eNoErr)
        return err;
    // A caller may pass one variable as both input and result. The input is then freed, but only
    // now, after its text has been used and nothing can fail any more. In other cases the input
    // stays the caller's.
    if (out == ref)
        DisposePathRef(out);
    out = cache;
    return eNoErr;
}

} // namespace FM
} // namespace zxZefraV9_7
