// ZCStFileReadFromZip: entries of an archive read whole.
#include "foundation/files/archives/ZCStFileReadFromZip.h"

#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/archives/ZUZipArchive.h"

#include <zip.h>

namespace zxZefraV9_7
{
namespace FM
{

namespace
{

// Reads up to size bytes of the entry into buffer; the number read, or -1 on failure.
long long ReadEntry(struct zip* archive, zip_int64_t index, char* buffer, zip_uint64_t size)
{
    zip_file_t* entry = ::zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!entry)
        return -1;
    zip_uint64_t total = 0;
    while (total < size)
    {
        zip_int64_t got = ::zip_fread(entry, buffer + total, size - total);
        if (got < 0)
        {
            ::zip_fclose(entry);
            return -1;
        }
        if (got == 0)
            break;
        total += static_cast<zip_uint64_t>(got);
    }
    ::zip_fclose(entry);
    return static_cast<long long>(total);
}

bool EntrySize(struct zip* archive, zip_int64_t index, zip_uint64_t& size)
{
    zip_stat_t info;
    ::zip_stat_init(&info);
    if (::zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &info) != 0 ||
        !(info.valid & ZIP_STAT_SIZE))
        return false;
    size = info.size;
    return true;
}

} // namespace

ZCStFileReadFromZip::ZCStFileReadFromZip(const ZCStPath& archive) : m_pArchive(nullptr), m_ArchiveError(0)
{
    m_LastErr = OpenZipArchive(archive, m_pArchive, m_ArchiveError);
}

ZCStFileReadFromZip::~ZCStFileReadFromZip()
{
    if (m_pArchive)
        ::zip_discard(m_pArchive); // read-only: nothing to write back
}

bool ZCStFileReadFromZip::IsValidSelf() const
{
    return m_pArchive != nullptr;
}

ZTErr ZCStFileReadFromZip::ReadToStdString(const ZCFixedString<255>& name, std::string& text)
{
    if (!m_pArchive || name.empty())
        return eFMReadFailed;
    zip_int64_t index = ::zip_name_locate(m_pArchive, name.c_str(), 0);
    zip_uint64_t size = 0;
    if (index < 0 || !EntrySize(m_pArchive, index, size) || size == 0)
        return eFMReadFailed;
    const size_t old = text.size();
    try
    {
        text.resize(old + static_cast<size_t>(size));
    }
    catch (...)
    {
        return eMemNewFailed;
    }
    long long got = ReadEntry(m_pArchive, index, &text[old], size);
    text.resize(old + static_cast<size_t>(got > 0 ? got : 0));
    return got > 0 ? eNoErr : eFMReadFailed;
}

ZTErr ZCStFileReadFromZip::ReadToZCStMemObj(const ZCFixedString<255>& name, Utils::ZCStMemObj& block)
{
    if (!m_pArchive)
        return eFMReadFailed;
    zip_int64_t index = LocateZipEntryByFileName(m_pArchive, name.c_str());
    zip_uint64_t size = 0;
    if (index < 0 || !EntrySize(m_pArchive, index, size) || size == 0)
        return eFMReadFailed;
    if (size > static_cast<zip_uint64_t>(static_cast<unsigned long>(-1)) ||
        block.ResizePtr(static_cast<unsigned long>(size)) != eNoErr)
        return eMemNewFailed;
    long long got = ReadEntry(m_pArchive, index, block.GetPtr(), size);
    block.ResizePtr(static_cast<unsigned long>(got > 0 ? got : 0));
    return got > 0 ? eNoErr : eFMReadFailed;
}

} // namespace FM
} // namespace zxZefraV9_7
