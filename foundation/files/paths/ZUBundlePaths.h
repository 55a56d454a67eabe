// Folders and executables inside bundles (Name.bundle/Contents/MacOS/Name and its siblings), for
// paths held as ZCStPath.
#pragma once

#include "foundation/files/paths/ZCStPath.h"

namespace zxZefraV9_7
{
namespace FM
{

bool IsBundlePath(const ZCStPath& path);
bool IsExistingBundle(const ZCStPath& path);

// On success out takes over bundle/Contents/MacOS, bundle/Contents/Resources, bundle/Contents/Linux32.
ZTErr GetPathToBundleDLLFolder(const ZCStPath& bundle, ZCStPath& out);
ZTErr GetPathToBundleResourcesFolder(const ZCStPath& bundle, ZCStPath& out);
ZTErr GetPathToBundleLinux32Folder(const ZCStPath& bundle, ZCStPath& out);

// out = the folder three levels above the executable; 0 when that is a bundle path, else -2008.
ZTErr GetPathToBundleGivenMainExecutable(const ZCStPath& executable, ZCStPath& out);

// out = Contents/MacOS/<executable> of the bundle, the executable named by the CFBundleExecutable key
// of Contents/Info.plist (the bundle's base name when there is no such key). Not an existing bundle:
// -2008; no Contents folder: -2006; no such executable file: -2007.
ZTErr GetPathToBundleMainExecutable(const ZCStPath& bundle, ZCStPath& out);

} // namespace FM
} // namespace zxZefraV9_7
