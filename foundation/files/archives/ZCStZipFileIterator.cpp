// ZCStZipFileIterator: entry names of an archive.
#include "foundation/files/archives/ZCStZipFileIterator.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/archives/ZUZipArchive.h"

#include <cstring>
#include <zip.h>

namespace zxZefraV9_7
{
namespace FM
{

// Opens the archive once and steps an index through its entries, handing out leaf names. The index
// only moves forward, so a second pass needs a new object. The handle stays null when opening
// fails, and the walk and the destructor both test for that.
ZCStZipFileIterator::ZCStZipFileIterator(const ZCStPath& archive)
    : m_pArchive(nullptr), m_ArchiveError(0), m_NextIndex(0), m_EntryCount(0)
{
    m_LastErr = OpenZipArchive(archive, m_pArchive, m_ArchiveError);
    if (m_pArchive)
    {
        zip_int64_t count = ::zip_get_num_entries(m_pArchive, 0);
        m_EntryCount = count > 0 ? count : 0;
    }
}

ZCStZipFileIterator::~ZCStZipFileIterator()
{
    if (m_pArchive)
        ::zip_discard(m_pArchive);
}

bool ZCStZipFileIterator::IsValidSelf() const
{
    return m_pArchive != nullptr;
}

bool ZCStZipFileIterator::GetNextItemFromZip(ZCFixedString<255>& name)
{
    while (m_pArchive && m_NextIndex < m_EntryCount)
    {
        // The index advances before the name is checked, so an unnamed entry is passed over once.
        const char* full = ::zip_get_name(m_pArchive, static_cast<zip_uint64_t>(m_NextIndex++), 0);
        if (!full)
            continue;
        ZCFixedString<255> cut(full);
        const char* last = std::strrchr(cut.c_str(), '/');
        const char* leaf = last ? last + 1 : cut.c_str();
        // "maps/a.txt" leaves "a.txt"; "maps/" leaves an empty leaf and the loop goes on.
        if (*leaf)
        {
            name = leaf;
            return true;
        }
    }
    return false;
}

} // namespace FM
} // namespace zxZefraV9_7
