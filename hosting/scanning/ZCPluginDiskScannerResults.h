// ZCPluginDiskScannerResults: every bundle a scan met, in scan order, used or rejected, and the
// component list gathered from the used ones.
#pragma once

#include "foundation/base/ZTErr.h"
#include "hosting/scanning/ZCScannedFile.h"

#include <vector>

namespace zxZefraV9_7
{

namespace XML
{
class CXMLElement;
}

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

    // "LastScanResults.xml" in the desktop's "Logs/<application name>": when it was written and each
    // rejected bundle with its path and reasons. A file that cannot be created is skipped; its code
    // is returned.
    ZTErr ReportScanResultsToLogs() const;
    // Appends "When" and "Rejects" to the root.
    ZTErr ReportScanResultsToXML(XML::CXMLElement* root) const;
    // Appends one "Reject" per rejected bundle, in scan order.
    XML::CXMLElement* RejectedPluginListToXML(XML::CXMLElement* element) const;

    ZTScannedFileVec m_Files;
};

} // namespace zxZefraV9_7
