// ZCStFolderIterator: walks one folder's entries (in the file system's order), and collects a folder
// tree through a file filter.
#pragma once

#include "foundation/files/paths/ZCStPath.h"

#include <vector>

namespace zxZefraV9_7
{
namespace FM
{

class FileFilterFunctor;

class ZCStFolderIterator : public ZUValidatable
{
public:
    // Error = FindFirstFolderItem (eFMIsNotAFolder for a file, eFMEndOfFolder for an empty folder).
    explicit ZCStFolderIterator(const ZCStPath& folder);
    ZCStFolderIterator(const ZCStFolderIterator&) = delete;
    ZCStFolderIterator& operator=(const ZCStFolderIterator&) = delete;
    ~ZCStFolderIterator() override;

    // False once the error is set; otherwise out = the current entry and true. The last entry comes
    // with the error eFMEndOfFolder already set, so the call after it answers false.
    bool GetNextFolderItem(ZCStPath& out);

    // Appends every entry the filter accepts, in listing order; with depth above 0 each folder (links
    // followed) is walked with depth - 1 right after it is considered, so a folder comes before its
    // contents. A folder that cannot be listed adds nothing. Returns 0.
    static ZTErr GetFilePathVectorFromFolder(const ZCStPath& folder, const FileFilterFunctor& filter,
                                             std::vector<ZCStPath>& out, int depth);

private:
    ZCStPath m_CurrentItem;
    void* m_Cursor;
};

} // namespace FM
} // namespace zxZefraV9_7
