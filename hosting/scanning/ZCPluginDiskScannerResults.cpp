#include "hosting/scanning/ZCPluginDiskScannerResults.h"

#include <algorithm>

namespace zxZefraV9_7
{

size_t ZCPluginDiskScannerResults::GetNumRejectedFiles() const
{
    return std::count_if(m_Files.begin(), m_Files.end(), [](const ZCScannedFile& f) { return f.IsRejected(); });
}

size_t ZCPluginDiskScannerResults::GetNumUsedFiles() const
{
    return m_Files.size() - GetNumRejectedFiles();
}

size_t ZCPluginDiskScannerResults::GetNumComponents() const
{
    size_t count = 0;
    for (const ZCScannedFile& file : m_Files)
        if (!file.IsRejected())
            count += file.m_Components.GetNumComponents();
    return count;
}

ZTErr ZCPluginDiskScannerResults::GetComponentInfoList(ZCZefraComponentInfoList& list) const
{
    for (const ZCScannedFile& file : m_Files)
        if (!file.IsRejected())
            for (const ZefraComponentInfo& info : file.m_Components)
                list.Add(info);
    return eNoErr;
}

ZTErr ZCPluginDiskScannerResults::FilterOut(const ZTScanRejectReasons& reasons)
{
    m_Files.erase(std::remove_if(m_Files.begin(), m_Files.end(),
                                 [&reasons](const ZCScannedFile& f) { return f.m_RejectReasons.IsAnySet(reasons); }),
                  m_Files.end());
    return eNoErr;
}

} // namespace zxZefraV9_7
