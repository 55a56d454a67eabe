// Locating folders by domain and kind, the install-folder indicators, and the cache path that mirrors
// another path. Where each folder lies on this system (XDG folders, $HOME, $TMPDIR) is in README.md.
#pragma once

#include "foundation/files/system/ZESystemFolders.h"
#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZTPathType.h"

namespace zxZefraV9_7
{
namespace FM
{

class ZCStPath;

// "eSystemDomain" ... ; "Unknown Folder Domain" out of range.
const char* ZEFoldersDomainName(ZEFoldersDomain domain);
// "eSystemFolder" ... ; "Unknown System Folder" out of range.
const char* ZESystemFoldersName(ZESystemFolders kind);

// out = null first. A domain outside 0..2: eFMNoSuchDomain; a kind outside 0..17:
// eFMNoSuchSystemFolder. The folder of the table, created in the user domain when the table says so;
// a missing folder that is not created: eFMFileNotFound. The maker's sub-folder ("Zefra", ...) is
// appended and never created here.
ZTErr CreateSystemFolderPathRef(ZEFoldersDomain domain, ZESystemFolders kind, ZTPathType*& out);

// One of the install-folder indicator names ("MainInstallationFolder", ...), compared case-sensitively
// on at most 63 characters.
bool IsValidIndicator(const char* indicator);

// The folder an indicator records: the indicator's file in the user's "Zefra Preferences" folder is a
// symbolic link to it (resolved one level; a plain file stands for itself). A name outside the table:
// -7 (eSomeThingNotInitailzed); no such file: eFMFileNotFound (out unchanged).
ZTErr GetPathFromIndicator(const char* indicator, ZCStPath& out);

// The user's Zefra cache folder followed by the path's whole text, so the cache tree mirrors the file
// system. Not valid: eFMIllegalPathRef. When out holds ref, ref is disposed first.
ZTErr CreatePathRefToCacheFile(ZTPathType* ref, ZTPathType*& out);

} // namespace FM
} // namespace zxZefraV9_7
