// ZCStFolderIterator: one folder's entries, and the recursive collector.
#include "foundation/files/folders/ZCStFolderIterator.h"

#include "foundation/files/folders/FileFilterFunctor.h"
#include "foundation/files/folders/ZUFolderIteration.h"

namespace zxZefraV9_7
{
namespace FM
{

// Reads one entry ahead: the constructor fetches the first, and each successful step hands out the
// stored entry and fetches its successor. A clear m_LastErr therefore means that m_CurrentItem is
// still to be delivered. The collector uses one iterator per folder, so a listing stays open at
// each level it descends through.
ZCStFolderIterator::ZCStFolderIterator(const ZCStPath& folder) : m_Cursor(nullptr)
{
    ZTPathType* item = nullptr;
    m_LastErr = FindFirstFolderItem(folder.GetPathRef(), m_Cursor, item);
    if (m_LastErr == eNoErr)
        m_CurrentItem.TakeOver(item);
}

ZCStFolderIterator::~ZCStFolderIterator()
{
    DisposeFolderIterator(m_Cursor);
}

bool ZCStFolderIterator::GetNextFolderItem(ZCStPath& out)
{
    if (m_LastErr != eNoErr)
        return false;
    out = m_CurrentItem;
    ZTPathType* item = nullptr;
    m_LastErr = FindNextFolderItem(m_Cursor, item);
    if (m_LastErr == eNoErr)
        m_CurrentItem.TakeOver(item);
    return true;
}

ZTErr ZCStFolderIterator::GetFilePathVectorFromFolder(const ZCStPath& folder, const FileFilterFunctor& filter,
                                                      std::vector<ZCStPath>& out, int depth)
{
    ZCStFolderIterator iterator(folder);
    ZCStPath entry;
    while (iterator.GetNextFolderItem(entry))
    {
        if (filter(entry))
            out.push_back(entry);
        // The filter has no say here: a rejected folder is still walked. Depth 0 lists just the
        // given folder, and the falling depth also ends cycles of links.
        if (depth > 0 && entry.IsFolder())
            GetFilePathVectorFromFolder(entry, filter, out, depth - 1);
    }
    return eNoErr;
}

} // namespace FM
} // namespace zxZefraV9_7
