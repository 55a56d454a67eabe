/*
 * Answers questions about the files of a finished scan and writes a report of the rejected ones.
 * The counts and the component list are worked out from the file list on each call, so they follow
 * at once when FilterOut removes entries. The report is built in steps: ReportScanResultsToLogs
 * makes the root element, ReportScanResultsToXML adds the time and the rejects, and the tree is
 * then written as text to a file in the user's domain.
 */
#include "hosting/scanning/ZCPluginDiskScannerResults.h"

#include "foundation/files/scoped/ZCStFileCreate.h"
#include "foundation/system/ZUSystemUtils.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <errno.h>

#include <algorithm>
#include <string>

namespace zxZefraV9_7
{

size_t ZCPluginDiskScannerResults::GetNumRejectedFiles() const
{
    return std::count_if(m_Files.begin(), m_Files.end(),
                         [](const ZCScannedFile& f) { return f.IsRejected(); });
}

size_t ZCPluginDiskScannerResults::GetNumUsedFiles() const
{
    // Each file is either rejected or used, so 10 files with 3 rejected give 7.
    return m_Files.size() - GetNumRejectedFiles();
}

size_t ZCPluginDiskScannerResults::GetNumComponents() const
{
    size_t count = 0;
    // Skips rejected files just as GetComponentInfoList does, so the count equals the number of
    // components that method adds.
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
    // One reason in common is enough to remove a file, even when it has others too. The remaining
    // files keep their order, and the removed ones no longer appear in counts or reports.
    m_Files.erase(std::remove_if(m_Files.begin(), m_Files.end(),
                                 [&reasons](const ZCScannedFile& f)
                                 { return f.m_RejectReasons.IsAnySet(reasons); }),
                  m_Files.end());
    return eNoErr;
}

XML::CXMLElement* ZCPluginDiskScannerResults::RejectedPluginListToXML(XML::CXMLElement* element) const
{
    for (const ZCScannedFile& file : m_Files)
    {
        if (!file.IsRejected())
            continue;
        ZCFixedString<511> why;
        ScanRejectReasonsToText(file.m_RejectReasons, why);
        auto* reject = new XML::CXMLElement("Reject");
        reject->push_back(
            new XML::CXMLElement("Path", file.m_Description.m_PluginFilePath.GetNativePathString().c_str()));
        reject->push_back(new XML::CXMLElement("Why", why.c_str()));
        element->push_back(reject);
    }
    // Handing back the element it was given lets the caller create, fill and attach it in one
    // expression.
    return element;
}

ZTErr ZCPluginDiskScannerResults::ReportScanResultsToXML(XML::CXMLElement* root) const
{
    ZCFixedString<31> when;
    Utils::GetCurrentDateAndTimeString(when);
    root->push_back(new XML::CXMLElement("When", when.c_str()));
    root->push_back(RejectedPluginListToXML(new XML::CXMLElement("Rejects")));
    return eNoErr;
}

ZTErr ZCPluginDiskScannerResults::ReportScanResultsToLogs() const
{
    XML::CXMLElement root("LastScanResults");
    ReportScanResultsToXML(&root);

    std::string application = program_invocation_short_name;
    // Drops the last extension from the program name: "host.bin" becomes "host" and "a.b.c"
    // becomes "a.b". A name whose only dot comes first, such as ".host", is kept, as cutting there
    // would leave nothing.
    const size_t dot = application.rfind('.');
    if (dot != std::string::npos && dot > 0)
        application.erase(dot);
    FM::ZCStPath path(eUserDomain, eDesktopFolder);
    // An invalid path may have no error recorded; the fallback code keeps that case from being
    // returned as success.
    if (!path.IsValid())
        return path.GetLastErr() != eNoErr ? path.GetLastErr() : eFMIllegalPathRef;
    path.Append(("Logs/" + application + "/LastScanResults.xml").c_str());
    // An existing report is truncated, so the file holds only the latest scan. Mode 0644 lets the
    // owner write and everyone else read.
    FM::ZCStFileCreate file(path, eCreateOrTruncate, ePermWrite, 0644);
    if (file.GetLastErr() != eNoErr)
        return file.GetLastErr();
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    XML::AppendXMLToString(text, root, false, true, 0);
    return file.WriteFromString(text);
}

} // namespace zxZefraV9_7
