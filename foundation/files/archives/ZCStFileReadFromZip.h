// ZCStFileReadFromZip: an archive opened for reading single entries into strings or memory blocks.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZUValidatable.h"

#include <string>

struct zip;

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStMemObj;
}

namespace FM
{

class ZCStPath;

class ZCStFileReadFromZip : public ZUValidatable
{
public:
    // Opens the archive; the error is 0 or the reason it could not be opened (see OpenZipArchive).
    explicit ZCStFileReadFromZip(const ZCStPath& archive);
    ZCStFileReadFromZip(const ZCStFileReadFromZip&) = delete;
    ZCStFileReadFromZip& operator=(const ZCStFileReadFromZip&) = delete;
    ~ZCStFileReadFromZip() override;

    // The archive is open.
    bool IsValidSelf() const override;
    // libzip's own error number of the opening (0 when it opened).
    int GetArchiveError() const { return m_ArchiveError; }

    // Entries declaring more bytes than this are refused (eFMReadFailed) before anything is read.
    void SetEntrySizeLimit(unsigned long long bytes) { m_EntrySizeLimit = bytes; }

    // The entry of exactly this full name appended to the string. Not found, empty, damaged (its
    // declared size above the limit, above what its compressed size can give, or not what it holds):
    // eFMReadFailed (the string is left as it was).
    ZTErr ReadToStdString(const ZCFixedString<255>& name, std::string& text);
    // The first entry whose last name element is name (folder components ignored) as the block's
    // contents. Not found, empty or damaged as above: eFMReadFailed.
    ZTErr ReadToZCStMemObj(const ZCFixedString<255>& name, Utils::ZCStMemObj& block);

private:
    struct zip* m_pArchive;
    int m_ArchiveError;
    unsigned long long m_EntrySizeLimit;
};

} // namespace FM
} // namespace zxZefraV9_7
