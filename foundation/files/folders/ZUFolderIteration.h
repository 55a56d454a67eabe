// Listing a folder one entry at a time through an opaque cursor. "." and ".." are never listed;
// entries come in the file system's order; links are listed, not followed.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/files/paths/ZTPathType.h"

namespace zxZefraV9_7
{
namespace FM
{

// cursor = null first. Not a folder: eFMIsNotAFolder; an empty folder: eFMEndOfFolder. Otherwise item
// is a new reference to the first entry (folder joined with its name) and the cursor is set.
ZTErr FindFirstFolderItem(const ZTPathType* folder, void*& cursor, ZTPathType*& item);

// The next entry as a new reference and 0; at the end the listing is freed, the cursor set to null and
// eFMEndOfFolder returned (also for a null cursor).
ZTErr FindNextFolderItem(void*& cursor, ZTPathType*& item);

// Frees the listing and sets the cursor to null; null is accepted. Always 0.
ZTErr DisposeFolderIterator(void*& cursor);

} // namespace FM
} // namespace zxZefraV9_7
