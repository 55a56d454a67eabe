// Resource-container paths.
#include "foundation/resources/manager/ZURMPaths.h"

#include "foundation/resources/containers/ZCResContainerInfo.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/paths/ZUBundlePaths.h"
#include "foundation/bundles/ZUBundleUtils.h"

#include <CoreFoundation/CoreFoundation.h>

namespace zxZefraV9_7
{
namespace RM
{

namespace
{

// Classifies resource paths by file extension and finds where a bundle keeps its resources, either
// its Contents/Resources folder or a classic resource file. A loaded library is first turned into
// its bundle path and then takes the same route as a path given directly, where
// kResContainerFlagUseRSRCFile decides between the two places. The functions share no changing
// state and report through an error code and an out path.
const ZTErr kBundleNotCreated = -2006;

bool FileWithExtension(const FM::ZCStPath& path, const char* const* extensions)
{
    if (!path.IsFile())
        return false;
    ZCFixedString<255> extension = path.GetExtension();
    // The list carries no count, so each table passed in must end with nullptr.
    for (const char* const* e = extensions; *e != nullptr; ++e)
        if (extension.case_insensitive_compare(ZCFixedString<255>(*e)) == 0)
            return true;
    return false;
}

} // namespace

bool IsRSRC(const FM::ZCStPath& path)
{
    static const char* const extensions[] = {"rsrc", nullptr};
    return FileWithExtension(path, extensions);
}

bool IsNativeContainer(const FM::ZCStPath& path)
{
    return IsRSRC(path);
}

bool IsResDLL(const FM::ZCStPath& path)
{
    static const char* const extensions[] = {"dll", "exe", "vst3", "dpm", nullptr};
    return FileWithExtension(path, extensions);
}

ZTErr GetResourcesFolderPathFromBundlePath(const FM::ZCStPath& bundle, FM::ZCStPath& out)
{
    FM::ZCStPath resources(bundle, "Contents/Resources");
    // Assigned before the error is looked at, so out changes even when the join failed.
    out = resources;
    return resources.GetLastErr();
}

ZTErr GetNativeOSResourcesPathFromBundlePath(const FM::ZCStPath& bundle, FM::ZCStPath& out)
{
    ZTNativeDLLRefType ref = nullptr;
    if (Utils::CreateBundleFromPath(bundle, ref) != eNoErr)
        return kBundleNotCreated;
    ZCFixedString<255> bundleBase = bundle.GetBase();
    CFArrayRef files = CFBundleCopyResourceURLsOfType(static_cast<CFBundleRef>(ref), CFSTR("rsrc"), nullptr);
    CFIndex count = CFArrayGetCount(files);
    // The answer if the loop accepts nothing: files were listed but none is usable, or none was
    // listed at all.
    ZTErr result = count > 0 ? eRMInvalidNativeResContainer : eRMContainerNotFound;
    for (CFIndex i = 0; i < count; ++i)
    {
        UInt8 text[FM::kMaxPathLength + 1];
        // TRUE resolves a relative URL against its base, giving an absolute path. A path that does
        // not fit the buffer is skipped.
        if (!CFURLGetFileSystemRepresentation(static_cast<CFURLRef>(CFArrayGetValueAtIndex(files, i)), TRUE,
                                              text, sizeof text))
            continue;
        FM::ZCStPath file(reinterpret_cast<const char*>(text));
        if (!file.IsExist())
            continue;
        // Each existing file replaces the one before it. For a bundle with base name Synth that
        // lists A, Synth and B, the loop takes A, then Synth, and stops; without Synth it would
        // end with B.
        out = file;
        result = eNoErr;
        if (file.GetBase() == bundleBase)
            break;
    }
    // The Copy function handed over ownership of the array, so it is released here, once its URLs
    // are no longer read.
    CFRelease(files);
    Utils::ReduceDLLRetainCount(ref);
    return result;
}

ZTErr GetActualPathFromInputPath(const FM::ZCStPath& path, unsigned flags, FM::ZCStPath& out)
{
    // The bundle test comes first, so the flag only chooses between the two places inside a
    // bundle.
    if (FM::IsExistingBundle(path))
        return (flags & kResContainerFlagUseRSRCFile) != 0 ? GetNativeOSResourcesPathFromBundlePath(path, out)
                                                           : GetResourcesFolderPathFromBundlePath(path, out);
    if (IsRSRC(path) && (flags & kResContainerFlagUseRSRCFile) != 0)
    {
        out = path;
        return path.GetLastErr();
    }
    return eNoErr;
}

ZTErr GetActualPathFromNativeDLLRef(ZTNativeDLLRefType library, unsigned flags, FM::ZCStPath& out)
{
    FM::ZCStPath bundle;
    GetBundlePathFromNativeDLLRef(library, bundle);
    return GetActualPathFromInputPath(bundle, flags, out);
}

ZTErr GetBundlePathFromNativeDLLRef(ZTNativeDLLRefType library, FM::ZCStPath& out)
{
    Utils::GetPathToOpenDLL(library, out);
    return eNoErr;
}

} // namespace RM
} // namespace zxZefraV9_7
