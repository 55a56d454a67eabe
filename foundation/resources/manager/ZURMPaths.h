// Classification of resource-container paths and the paths where a bundle's resources lie.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace RM
{

// A file whose extension is "rsrc" ignoring case (a classic resource file).
bool IsRSRC(const FM::ZCStPath& path);
bool IsNativeContainer(const FM::ZCStPath& path);
// A file whose extension is "dll", "exe", "vst3" or "dpm" ignoring case.
bool IsResDLL(const FM::ZCStPath& path);

// out = bundle/Contents/Resources; the join's error.
ZTErr GetResourcesFolderPathFromBundlePath(const FM::ZCStPath& bundle, FM::ZCStPath& out);
// The bundle's classic resource file: among the ".rsrc" files its Resources folder lists, the one
// named after the bundle, else the last one. -2006 when the bundle cannot be opened;
// eRMContainerNotFound when it lists none; eRMInvalidNativeResContainer when none of them exists.
ZTErr GetNativeOSResourcesPathFromBundlePath(const FM::ZCStPath& bundle, FM::ZCStPath& out);
// For an existing bundle its classic resource file (flag bit 1) or its Resources folder; for a
// resource file with flag bit 1 the file itself; otherwise out is unchanged and 0 returned.
ZTErr GetActualPathFromInputPath(const FM::ZCStPath& path, unsigned flags, FM::ZCStPath& out);
// The same for the path of a loaded bundle.
ZTErr GetActualPathFromNativeDLLRef(ZTNativeDLLRefType library, unsigned flags, FM::ZCStPath& out);
// out = the loaded bundle's folder; 0.
ZTErr GetBundlePathFromNativeDLLRef(ZTNativeDLLRefType library, FM::ZCStPath& out);

} // namespace RM
} // namespace zxZefraV9_7
