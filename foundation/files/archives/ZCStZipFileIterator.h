// ZCStZipFileIterator: the file names of an archive's entries, one at a time, folder entries skipped.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZUValidatable.h"

struct zip;

namespace zxZefraV9_7
{
namespace FM
{

class ZCStPath;

class ZCStZipFileIterator : public ZUValidatable
{
public:
    // Opens the archive and takes its entry count; the error is 0 or the reason it could not be opened.
    explicit ZCStZipFileIterator(const ZCStPath& archive);
    ZCStZipFileIterator(const ZCStZipFileIterator&) = delete;
    ZCStZipFileIterator& operator=(const ZCStZipFileIterator&) = delete;
    ~ZCStZipFileIterator() override;

    bool IsValidSelf() const override;
    int GetArchiveError() const { return m_ArchiveError; }

    // The next entry's name after its last '/', skipping entries whose name ends in '/', and true; false
    // at the end (and for an archive that is not open).
    bool GetNextItemFromZip(ZCFixedString<255>& name);

private:
    struct zip* m_pArchive;
    int m_ArchiveError;
    long long m_NextIndex;
    long long m_EntryCount;
};

} // namespace FM
} // namespace zxZefraV9_7
