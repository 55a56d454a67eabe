// ZCStFileReadFromZip: entries of an archive read whole.
#include "foundation/files/archives/ZCStFileReadFromZip.h"

#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/archives/ZUZipArchive.h"

#include <zip.h>

#include <algorithm>

namespace zxZefraV9_7
{
namespace FM
{

namespace
{

// Deflate cannot expand a byte of compressed data into more than 1032 bytes (258-byte matches coded in
// two bits each); the rest covers the block headers of a tiny stream.
constexpr zip_uint64_t kDeflateMaxRatio = 1032;
constexpr zip_uint64_t kDeflateSlack = 1024;
constexpr size_t kReadChunk = 16 * 1024;

// The size the entry declares, when its compressed size can give it and it is within the limit. The
// central directory is outside input: a size it claims is never allocated before it is read.
bool PlausibleEntrySize(struct zip* archive, zip_int64_t index, zip_uint64_t limit, zip_uint64_t& size)
{
    zip_stat_t info;
    ::zip_stat_init(&info);
    if (::zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &info) != 0 ||
        !(info.valid & ZIP_STAT_SIZE))
        return false;
    size = info.size;
    if (size > limit || size == ~zip_uint64_t(0))
        return false;
    if ((info.valid & ZIP_STAT_COMP_SIZE) && (info.valid & ZIP_STAT_COMP_METHOD))
    {
        if (info.comp_method == ZIP_CM_STORE && size > info.comp_size)
            return false;
        if (info.comp_method == ZIP_CM_DEFLATE &&
            (size - std::min(size, kDeflateSlack)) / kDeflateMaxRatio > info.comp_size)
            return false;
    }
    return true;
}

// Appends the entry's bytes to out, read in chunks so the buffer grows only with what is there. An
// entry that gives more or fewer bytes than it declares is damaged: false, out as it was.
bool ReadEntry(struct zip* archive, zip_int64_t index, zip_uint64_t size, std::string& out)
{
    zip_file_t* entry = ::zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!entry)
        return false;
    const size_t old = out.size();
    bool ok = true;
    try
    {
        zip_uint64_t total = 0;
        char chunk[kReadChunk];
        for (;;)
        {
            // One byte beyond the declared size is asked for, to see an entry that holds more.
            const zip_uint64_t want = std::min<zip_uint64_t>(sizeof chunk, size + 1 - total);
            zip_int64_t got = ::zip_fread(entry, chunk, want);
            if (got <= 0)
            {
                ok = got == 0 && total == size;
                break;
            }
            total += static_cast<zip_uint64_t>(got);
            if (total > size)
            {
                ok = false;
                break;
            }
            out.append(chunk, static_cast<size_t>(got));
        }
    }
    catch (...)
    {
        ok = false;
    }
    ::zip_fclose(entry);
    if (!ok)
        out.resize(old);
    return ok;
}

} // namespace

ZCStFileReadFromZip::ZCStFileReadFromZip(const ZCStPath& archive)
    : m_pArchive(nullptr), m_ArchiveError(0), m_EntrySizeLimit(~0ull)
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
    if (index < 0 || !PlausibleEntrySize(m_pArchive, index, m_EntrySizeLimit, size) || size == 0)
        return eFMReadFailed;
    return ReadEntry(m_pArchive, index, size, text) ? eNoErr : eFMReadFailed;
}

ZTErr ZCStFileReadFromZip::ReadToZCStMemObj(const ZCFixedString<255>& name, Utils::ZCStMemObj& block)
{
    if (!m_pArchive)
        return eFMReadFailed;
    zip_int64_t index = LocateZipEntryByFileName(m_pArchive, name.c_str());
    zip_uint64_t size = 0;
    if (index < 0 || !PlausibleEntrySize(m_pArchive, index, m_EntrySizeLimit, size) || size == 0 ||
        size > static_cast<zip_uint64_t>(static_cast<unsigned long>(-1)))
        return eFMReadFailed;
    std::string bytes;
    if (!ReadEntry(m_pArchive, index, size, bytes))
        return eFMReadFailed;
    return block.Assign(bytes.data(), static_cast<unsigned long>(bytes.size())) == eNoErr ? eNoErr
                                                                                          : eMemNewFailed;
}

} // namespace FM
} // namespace zxZefraV9_7
