// Folder listings on opendir and readdir.
#include "foundation/files/folders/ZUFolderIteration.h"

#include "foundation/files/paths/ZUFileSystemError.h"
#include "foundation/files/paths/ZUPathRef.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <new>
#include <string>

namespace zxZefraV9_7
{
namespace FM
{

namespace
{

// Holds what stands behind the opaque cursor: the directory stream and a folder reference that
// entry names are joined to. FindFirstFolderItem hands this state out only once a first entry
// exists, and FindNextFolderItem carries it on. Both free it when reading ends or fails, so
// explicit disposal matters when a caller stops early.
struct Listing
{
    DIR* dir;
    ZTPathType* folder;
};

// Any failure that is not a file-system error.
const ZTErr kListingFailed = -3;

void FreeListing(void*& cursor)
{
    Listing* listing = static_cast<Listing*>(cursor);
    if (listing)
    {
        ::closedir(listing->dir);
        DisposePathRef(listing->folder);
        delete listing;
    }
    cursor = nullptr;
}

// The next entry other than "." and "..": 0 with the item, eFMEndOfFolder, or the failure.
ZTErr NextEntry(Listing& listing, ZTPathType*& item)
{
    for (;;)
    {
        // readdir returns null both at the end and on failure, and only errno separates them; a
        // stale value would make a normal end look like an error.
        errno = 0;
        struct dirent* entry = ::readdir(listing.dir);
        if (!entry)
            return errno == 0 ? eFMEndOfFolder : ConvertFailedFileSystemCall(errno);
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        ZTPathType* ref = nullptr;
        ZTErr err = CreatePathRef(listing.folder, entry->d_name, ref);
        if (err != eNoErr)
            return kListingFailed;
        item = ref;
        return eNoErr;
    }
}

} // namespace

ZTErr FindFirstFolderItem(const ZTPathType* folder, void*& cursor, ZTPathType*& item)
{
    cursor = nullptr;
    if (!IsFolder(folder))
        return eFMIsNotAFolder;
    DIR* dir = ::opendir(GetPathAsString(folder));
    if (!dir)
        return ConvertFailedFileSystemCall(errno);
    Listing* listing = new (std::nothrow) Listing{dir, nullptr};
    // The listing gets its own folder reference, so later steps do not use the caller's.
    // FreeListing cannot clean up here because the listing itself may be null.
    if (!listing || CreatePathRef(folder, "", listing->folder) != eNoErr)
    {
        ::closedir(dir);
        delete listing;
        return kListingFailed;
    }
    // The caller's cursor stays null until an entry is found, so an empty folder leaves nothing to
    // dispose of.
    void* opened = listing;
    ZTErr err = NextEntry(*listing, item);
    if (err != eNoErr)
    {
        FreeListing(opened);
        return err;
    }
    cursor = opened;
    return eNoErr;
}

ZTErr FindNextFolderItem(void*& cursor, ZTPathType*& item)
{
    if (!cursor)
        return eFMEndOfFolder;
    ZTErr err = NextEntry(*static_cast<Listing*>(cursor), item);
    // A read failure also ends the listing: it is reported once, and the next call finds a null
    // cursor and answers eFMEndOfFolder.
    if (err != eNoErr)
        FreeListing(cursor);
    return err;
}

ZTErr DisposeFolderIterator(void*& cursor)
{
    FreeListing(cursor);
    return eNoErr;
}

} // namespace FM
} // namespace zxZefraV9_7
