// ZCPluginDiskScannerResults: every bundle a scan met, in scan order, used or rejected, and the
// component list gathered from the used ones.
#pragma once

#include "foundation/base/ZTErr.h"
#include "hosting/scanning/ZCScannedFile.h"

#include <vector>

namespace zxZefraV9_7
{

class ZCPluginDiskScannerResults
{
public:
    typedef std::vector<ZCScannedFile> ZTScannedFileVec;

    size_t GetNumRejectedFiles() const;
    size_t GetNumUsedFiles() const;
    // The components of the used bundles.
    size_t GetNumComponents() const;
    // Appends the used bundles' components, bundle by bundle in scan order, after what the list holds.
    ZTErr GetComponentInfoList(ZCZefraComponentInfoList& list) const;
    // Removes every bundle with any of the reasons, keeping the order of the rest.
    ZTErr FilterOut(const ZTScanRejectReasons& reasons);
    void Clear() { m_Files.clear(); }

    ZTScannedFileVec m_Files;
};

} // namespace zxZefraV9_7
