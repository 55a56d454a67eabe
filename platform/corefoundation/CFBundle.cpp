// Bundles of the CoreFoundation stand-in: one object per folder, executables opened with dlopen.
#include "platform/corefoundation/CFStandInObject.h"

#include <dirent.h>
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

std::recursive_mutex& cfstandin::BundleMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

namespace
{

using cfstandin::BundleMutex;

std::map<std::string, CFStandInBundle*>& BundleTable()
{
    static std::map<std::string, CFStandInBundle*> table;
    return table;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string RealPath(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr)
        return std::string();
    return resolved;
}

std::string Leaf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& leaf)
{
    size_t dot = leaf.rfind('.');
    return dot == std::string::npos || dot == 0 ? leaf : leaf.substr(0, dot);
}

UInt32 CodeOf(const std::string& text)
{
    if (text.size() != 4)
        return 0x3F3F3F3F; // '????'
    return (static_cast<UInt32>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<UInt32>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<UInt32>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<UInt32>(static_cast<unsigned char>(text[3]));
}

std::string ExecutablePath(const CFStandInBundle* bundle)
{
    if (bundle->isMain)
    {
        char exe[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        return n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
    }
    auto found = bundle->info.find("CFBundleExecutable");
    std::string name = found != bundle->info.end() ? found->second : WithoutExtension(Leaf(bundle->path));
    if (name.empty() || name.find('/') != std::string::npos)
        return std::string();
    std::string path = bundle->path + "/Contents/MacOS/" + name;
    return IsFile(path) ? path : std::string();
}

CFStandInBundle* NewBundle(const std::string& realFolder)
{
    static unsigned long serial = 0;
    auto* bundle = new CFStandInBundle;
    bundle->path = realFolder;
    bundle->serial = ++serial;
    cfstandin::ReadInfoPlist(realFolder + "/Contents/Info.plist", bundle->info, &bundle->plugIn);
    return bundle;
}

std::string FolderOfResources(const CFStandInBundle* bundle, CFStringRef subDir)
{
    std::string folder = bundle->path + "/Contents/Resources";
    if (subDir != nullptr && !subDir->utf8.empty())
        folder += "/" + subDir->utf8;
    return folder;
}

} // namespace

CFStandInBundle::~CFStandInBundle()
{
    for (auto& entry : infoStrings)
        CFRelease(entry.second);
    if (handle != nullptr && !isMain)
        dlclose(handle);
}

void CFStandInBundle::Release()
{
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    if (refs.fetch_sub(1) != 1 || immortal)
        return;
    auto& table = BundleTable();
    auto found = table.find(path);
    if (found != table.end() && found->second == this)
        table.erase(found);
    if (plugInKnown)
        cfstandin::ForgetPlugIn(this);
    delete this;
}

extern "C" CFTypeID CFBundleGetTypeID(void)
{
    return kCFStandInBundleTypeID;
}

extern "C" CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL)
{
    if (bundleURL == nullptr || CFGetTypeID(bundleURL) != kCFStandInURLTypeID)
        return nullptr;
    std::string folder = RealPath(bundleURL->path);
    if (folder.empty() || !IsFolder(folder))
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    auto& table = BundleTable();
    auto found = table.find(folder);
    if (found != table.end())
    {
        found->second->refs.fetch_add(1);
        return found->second;
    }
    CFStandInBundle* bundle = NewBundle(folder);
    table.emplace(folder, bundle);
    return bundle;
}

extern "C" CFBundleRef CFBundleGetMainBundle(void)
{
    static CFStandInBundle* mainBundle = nullptr;
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    if (mainBundle != nullptr)
        return mainBundle;
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return nullptr;
    std::string program(exe, static_cast<size_t>(n));
    std::string folder = program.substr(0, program.rfind('/'));
    std::string macos = Leaf(folder);
    std::string contents = folder.substr(0, folder.rfind('/'));
    std::string bundleFolder = folder;
    if (macos == "MacOS" && Leaf(contents) == "Contents")
        bundleFolder = contents.substr(0, contents.rfind('/'));
    if (bundleFolder.empty())
        bundleFolder = "/";
    std::string real = RealPath(bundleFolder);
    if (real.empty())
        return nullptr;
    auto& table = BundleTable();
    auto found = table.find(real);
    CFStandInBundle* bundle = found != table.end() ? found->second : NewBundle(real);
    bundle->isMain = true;
    bundle->immortal = true;
    if (bundle->handle == nullptr)
        bundle->handle = dlopen(nullptr, RTLD_NOW);
    if (found == table.end())
        table.emplace(real, bundle);
    mainBundle = bundle;
    return mainBundle;
}

extern "C" Boolean CFBundleLoadExecutable(CFBundleRef bundle)
{
    if (bundle == nullptr)
        return FALSE;
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    if (bundle->handle != nullptr)
        return TRUE;
    std::string executable = ExecutablePath(bundle);
    if (executable.empty())
    {
        bundle->loadError = "the bundle has no executable";
        return FALSE;
    }
    dlerror();
    void* handle = dlopen(executable.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* message = dlerror();
        bundle->loadError = message != nullptr ? message : "dlopen failed";
        return FALSE;
    }
    bundle->loadError.clear();
    bundle->handle = handle;
    return TRUE;
}

extern "C" void CFBundleUnloadExecutable(CFBundleRef bundle)
{
    if (bundle == nullptr || bundle->isMain)
        return;
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    if (bundle->handle != nullptr)
    {
        dlclose(bundle->handle);
        bundle->handle = nullptr;
    }
}

extern "C" Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle)
{
    if (bundle == nullptr)
        return FALSE;
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    return bundle->handle != nullptr ? TRUE : FALSE;
}

extern "C" const char* CFStandInBundleGetLoadError(CFBundleRef bundle)
{
    return bundle != nullptr ? bundle->loadError.c_str() : "";
}

extern "C" void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName)
{
    if (bundle == nullptr || functionName == nullptr || functionName->utf8.empty())
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    if (bundle->handle == nullptr && !CFBundleLoadExecutable(bundle))
        return nullptr;
    return dlsym(bundle->handle, functionName->utf8.c_str());
}

extern "C" CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle)
{
    return bundle != nullptr ? cfstandin::MakeURL(bundle->path, true) : nullptr;
}

extern "C" CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle)
{
    if (bundle == nullptr)
        return nullptr;
    std::string executable = ExecutablePath(bundle);
    return executable.empty() ? nullptr : cfstandin::MakeURL(executable, false);
}

extern "C" CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle)
{
    return bundle != nullptr ? cfstandin::MakeURL(bundle->path + "/Contents/Resources", true) : nullptr;
}

extern "C" CFArrayRef CFBundleCopyResourceURLsOfType(CFBundleRef bundle, CFStringRef resourceType,
                                                     CFStringRef subDirName)
{
    std::vector<CFTypeRef> urls;
    if (bundle == nullptr)
        return cfstandin::MakeArray(urls);
    std::string folder = FolderOfResources(bundle, subDirName);
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(dir))
        {
            std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            if (resourceType != nullptr && !resourceType->utf8.empty())
            {
                std::string suffix = "." + resourceType->utf8;
                if (name.size() <= suffix.size() ||
                    name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                    continue;
            }
            names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        std::string path = folder + "/" + name;
        urls.push_back(cfstandin::MakeURL(path, IsFolder(path)));
    }
    return cfstandin::MakeArray(urls);
}

extern "C" CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName,
                                            CFStringRef resourceType, CFStringRef subDirName)
{
    if (bundle == nullptr || resourceName == nullptr)
        return nullptr;
    std::string path = FolderOfResources(bundle, subDirName) + "/" + resourceName->utf8;
    if (resourceType != nullptr && !resourceType->utf8.empty())
        path += "." + resourceType->utf8;
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return nullptr;
    return cfstandin::MakeURL(path, S_ISDIR(st.st_mode));
}

extern "C" CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key)
{
    if (bundle == nullptr || key == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    auto value = bundle->info.find(key->utf8);
    if (value == bundle->info.end())
        return nullptr;
    auto made = bundle->infoStrings.find(key->utf8);
    if (made != bundle->infoStrings.end())
        return made->second;
    CFStringRef string = cfstandin::MakeString(value->second);
    bundle->infoStrings.emplace(key->utf8, string);
    return string;
}

extern "C" CFStringRef CFBundleGetIdentifier(CFBundleRef bundle)
{
    return static_cast<CFStringRef>(
        CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleIdentifier")));
}

extern "C" CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID)
{
    if (bundleID == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    CFStandInBundle* first = nullptr;
    for (auto& entry : BundleTable())
    {
        auto id = entry.second->info.find("CFBundleIdentifier");
        if (id != entry.second->info.end() && id->second == bundleID->utf8 &&
            (first == nullptr || entry.second->serial < first->serial))
            first = entry.second;
    }
    return first;
}

extern "C" CFBundleRef CFStandInBundleGetBundleForAddress(const void* address)
{
    Dl_info where;
    if (address == nullptr || dladdr(address, &where) == 0 || where.dli_fname == nullptr)
        return nullptr;
    std::string file = RealPath(where.dli_fname);
    if (file.empty())
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    for (auto& entry : BundleTable())
    {
        std::string executable = ExecutablePath(entry.second);
        if (!executable.empty() && RealPath(executable) == file)
            return entry.second;
    }
    return nullptr;
}

extern "C" CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value,
                                                   CFStringRef tableName)
{
    CFStringRef fallback = value != nullptr ? value : key;
    if (bundle == nullptr || key == nullptr)
        return fallback != nullptr ? cfstandin::MakeString(fallback->utf8) : cfstandin::MakeString("");
    std::string table = tableName != nullptr && !tableName->utf8.empty() ? tableName->utf8 : "Localizable";
    std::lock_guard<std::recursive_mutex> lock(BundleMutex());
    auto tables = bundle->stringTables.find(table);
    if (tables == bundle->stringTables.end())
    {
        std::string text;
        // A table's name is one file name: nothing that leaves the resources folder.
        if (table.find('/') == std::string::npos && table != "." && table != "..")
        {
            if (FILE* f =
                    std::fopen((FolderOfResources(bundle, nullptr) + "/" + table + ".strings").c_str(), "rb"))
            {
                char buffer[8192];
                size_t n;
                while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                    text.append(buffer, n);
                std::fclose(f);
            }
        }
        tables = bundle->stringTables.emplace(table, cfstandin::ReadStringsTable(text)).first;
    }
    auto found = tables->second.find(key->utf8);
    if (found != tables->second.end())
        return cfstandin::MakeString(found->second);
    return fallback != nullptr ? cfstandin::MakeString(fallback->utf8) : cfstandin::MakeString("");
}

namespace
{

bool PackageInfoOfFolder(const std::string& folder, UInt32* packageType, UInt32* packageCreator)
{
    if (!IsFolder(folder))
        return false;
    std::string type, creator;
    bool found = false;
    if (FILE* f = std::fopen((folder + "/Contents/PkgInfo").c_str(), "rb"))
    {
        char codes[8];
        if (std::fread(codes, 1, 8, f) == 8)
        {
            type.assign(codes, 4);
            creator.assign(codes + 4, 4);
            found = true;
        }
        std::fclose(f);
    }
    std::map<std::string, std::string> info;
    if (cfstandin::ReadInfoPlist(folder + "/Contents/Info.plist", info))
    {
        if (!found)
        {
            type = info.count("CFBundlePackageType") ? info["CFBundlePackageType"] : "";
            creator = info.count("CFBundleSignature") ? info["CFBundleSignature"] : "";
        }
        found = true;
    }
    if (!found)
        return false;
    if (packageType != nullptr)
        *packageType = CodeOf(type);
    if (packageCreator != nullptr)
        *packageCreator = CodeOf(creator);
    return true;
}

} // namespace

extern "C" Boolean CFBundleGetPackageInfoInDirectory(CFURLRef url, UInt32* packageType,
                                                     UInt32* packageCreator)
{
    if (url == nullptr)
        return FALSE;
    return PackageInfoOfFolder(url->path, packageType, packageCreator) ? TRUE : FALSE;
}

extern "C" void CFBundleGetPackageInfo(CFBundleRef bundle, UInt32* packageType, UInt32* packageCreator)
{
    if (packageType != nullptr)
        *packageType = 0x3F3F3F3F;
    if (packageCreator != nullptr)
        *packageCreator = 0x3F3F3F3F;
    if (bundle != nullptr)
        PackageInfoOfFolder(bundle->path, packageType, packageCreator);
}
