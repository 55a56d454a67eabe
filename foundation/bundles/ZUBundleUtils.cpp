// Bundle utilities on the CoreFoundation stand-in and the dynamic linker.
#include "foundation/bundles/ZUBundleUtils.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/base/ZUErrorConversion.h"

#include <CoreFoundation/CoreFoundation.h>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <string>

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{

// How far above the image file the bundle search goes: 130 appended "..", so 129 levels above the
// image's own folder.
const int kMaxBundleSearchSteps = 130;

// The text must not be null, since its length is measured here. The caller owns the returned URL
// and releases it.
CFURLRef URLOfNativePath(const char* text, bool isFolder)
{
    return CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text),
                                                   static_cast<CFIndex>(std::strlen(text)), isFolder);
}

// The file of the image holding the address; the main program's is taken from /proc/self/exe,
// because the dynamic linker knows it only by the name it was started with.
bool ImageFileOfAddress(const void* address, std::string& file)
{
    Dl_info info;
    link_map* map = nullptr;
    // Zero means that no loaded image contains the address.
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
        return false;
    void* self = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
    link_map* mainMap = nullptr;
    if (self != nullptr)
    {
        dlinfo(self, RTLD_DI_LINKMAP, &mainMap);
        // Balances the dlopen above; mainMap remains usable because the main program is not
        // unloaded while it runs.
        dlclose(self);
    }
    // Compares the linker's records and not file names, as the main program's name may be relative
    // or empty.
    if (map != nullptr && map == mainMap)
    {
        char exe[4096];
        // readlink adds no terminating zero, so the text is taken by the length it returns.
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0)
            return false;
        file.assign(exe, static_cast<size_t>(n));
        return true;
    }
    if (info.dli_fname == nullptr || info.dli_fname[0] == '\0')
        return false;
    file = info.dli_fname;
    return true;
}

} // namespace

ZTErr CreateURLFromPath(const FM::ZCStPath& path, void*& outURL)
{
    outURL = nullptr;
    FM::ZCStPath::DummyCFURLRef checked;
    // GetCFURL is called just for its error code; the URL handed out is made separately below.
    ZTErr err = path.GetCFURL(checked);
    if (err != eNoErr)
        return err;
    CFURLRef url = URLOfNativePath(path.GetNativePathString().c_str(), path.IsFolder());
    if (url == nullptr)
        return eFMFileNotFound;
    // On success the caller owns the URL and must release it, as CreateBundleFromPath does.
    outURL = const_cast<void*>(static_cast<const void*>(url));
    return eNoErr;
}

ZTErr CreateBundleFromPath(const FM::ZCStPath& path, ZTNativeDLLRefType& out)
{
    out = nullptr;
    void* url = nullptr;
    ZTErr err = CreateURLFromPath(path, url);
    if (err != eNoErr)
        return err;
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, static_cast<CFURLRef>(url));
    // Released before the null test, so both outcomes give up the URL.
    CFRelease(url);
    // ZCBundle::InternalLoad recognises this very code and turns it into -2006; another code here
    // would change what bundle objects report.
    if (bundle == nullptr)
        return eMemNullPointer;
    out = bundle;
    return eNoErr;
}

// Takes bundle references only: a handle from LoadDLL has the same type but is no CoreFoundation
// object. CFRetain does not accept null, hence the test.
void RetainDLL(ZTNativeDLLRefType ref)
{
    if (ref != nullptr)
        CFRetain(ref);
}

// Drops one reference without asking for the executable to be unloaded, unlike
// ZCBundle::InternalUnload.
void ReduceDLLRetainCount(ZTNativeDLLRefType ref)
{
    if (ref != nullptr)
        CFRelease(ref);
}

long GetDLLRetainCount(ZTNativeDLLRefType ref)
{
    return ref != nullptr ? CFGetRetainCount(ref) : 0;
}

bool IsBundle(const FM::ZCStPath& path)
{
    if (!path.IsExist())
        return false;
    CFURLRef url = URLOfNativePath(path.GetNativePathString().c_str(), true);
    if (url == nullptr)
        return false;
    // Only the yes or no answer is wanted, so no place is given for the package type and creator.
    bool package = CFBundleGetPackageInfoInDirectory(url, nullptr, nullptr) != FALSE;
    CFRelease(url);
    return package;
}

ZTErr GetPathToOpenDLL(ZTNativeDLLRefType bundle, FM::ZCStPath& out)
{
    try
    {
        CFURLRef url = CFBundleCopyBundleURL(static_cast<CFBundleRef>(bundle));
        if (url == nullptr)
            return eGenericErr;
        UInt8 text[FM::kMaxPathLength + 1];
        // TRUE resolves the URL against its base, which gives an absolute path.
        bool ok = CFURLGetFileSystemRepresentation(url, TRUE, text, sizeof text) != FALSE;
        CFRelease(url);
        if (!ok)
            return eFMPathTooLong;
        FM::ZCStPath path(reinterpret_cast<const char*>(text));
        // out changes only for a valid path; otherwise the caller keeps its old value and gets the
        // path's error.
        if (path.IsValid())
            out = path;
        return path.GetLastErr();
    }
    catch (...)
    {
        return eGenericErr;
    }
}

ZTErr GetPathToCurrentApplication(FM::ZCStPath& out)
{
    // The main bundle is not owned by the caller and must not be released here.
    CFBundleRef main = CFBundleGetMainBundle();
    if (main != nullptr)
    {
        FM::ZCStPath path;
        // A failure here is not reported: the result is eNoErr either way, and out then keeps its
        // previous value.
        if (GetPathToOpenDLL(main, path) == eNoErr)
            out = path;
    }
    return eNoErr;
}

ZTErr GetNativeDLLRefOfFunction(const void* address, ZTNativeDLLRefType& out)
{
    out = nullptr;
    std::string file;
    if (address == nullptr || !ImageFileOfAddress(address, file))
        return eDLLNotFound;
    FM::ZCStPath path(file.c_str());
    if (!path.IsExist())
        return eFMFileNotFound;
    // Starts at the image file and climbs one level a turn. From "/a/P.bundle/Contents/MacOS/P"
    // the third ".." reaches "/a/P.bundle".
    for (int appended = 0;; ++appended)
    {
        if (!path.IsValid() || std::strcmp(path.c_str(), "/") == 0)
            break;
        // The nearest enclosing bundle wins, so code in a nested bundle gets the inner one. The
        // caller owns the reference.
        if (IsBundle(path))
            return CreateBundleFromPath(path, out);
        // Tested after IsBundle, so the folder reached by the last permitted step is still
        // examined.
        if (appended == kMaxBundleSearchSteps)
            break;
        path.Append("..");
    }
    return eDLLNotFound;
}

ZTErr GetVersionString(const FM::ZCStPath& path, ZCFixedStringBase& out, bool shortVersion)
{
    CFURLRef url = URLOfNativePath(path.GetNativePathString().c_str(), true);
    if (url == nullptr)
        return eGenericErr;
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    CFRelease(url);
    if (bundle == nullptr)
        return eGenericErr;
    CFTypeRef value = CFBundleGetValueForInfoDictionaryKey(
        bundle, shortVersion ? CFSTR("CFBundleShortVersionString") : CFSTR("CFBundleGetInfoString"));
    // Falls back to CFBundleVersion when the requested entry is absent.
    if (value == nullptr)
        value = CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleVersion"));
    // An information entry need not be a string; without one, out stays untouched and the result
    // is still eNoErr.
    if (value != nullptr && CFGetTypeID(value) == CFStringGetTypeID())
    {
        out.clear();
        if (const char* text =
                CFStringGetCStringPtr(static_cast<CFStringRef>(value), kCFStringEncodingMacRoman))
            out += text;
    }
    // The value belongs to the bundle, so the bundle may go only after the text has been copied.
    CFRelease(bundle);
    return eNoErr;
}

ZTErr LoadFrameworkBundle(const char* frameworkName, ZTNativeDLLRefType* out)
{
    if (out == nullptr)
        return -50;
    *out = nullptr;
    // The system's frameworks are its shared libraries' folder here.
    FM::ZCStPath folder(eSystemDomain, eLibrariesFolder);
    long status = folder.IsValid() ? 0 : folder.GetLastErr();
    if (status == 0)
    {
        // A null name becomes an empty text for the path constructor; the condition below then
        // rejects both.
        FM::ZCStPath framework(folder, frameworkName != nullptr ? frameworkName : "");
        ZTNativeDLLRefType bundle = nullptr;
        if (framework.IsValid() && frameworkName != nullptr && *frameworkName != '\0' &&
            CreateBundleFromPath(framework, bundle) == eNoErr &&
            CFBundleLoadExecutable(static_cast<CFBundleRef>(bundle)))
        {
            *out = bundle;
            return eNoErr;
        }
        // The bundle may exist although its executable did not load, and that reference is given
        // up here; null is ignored.
        ReduceDLLRetainCount(bundle);
        status = -4960;
    }
    return ConvertErrorOSX(status);
}

} // namespace Utils
} // namespace zxZefraV9_7
