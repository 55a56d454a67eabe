// The reason texts are those the scan report and the trace show to users.
#include "hosting/scanning/ZCScannedFile.h"

namespace zxZefraV9_7
{

// Turns reject reasons into text and holds the small lifecycle of a scanned file's record. The
// single-reason lookup takes a bit number, not a mask, and the joining function calls it for each
// bit it finds set.
const char* ScanRejectReasonText(unsigned bit)
{
    switch (bit)
    {
    case eScanNotRejected:
        return "Not rejected";
    case eScanNotABundle:
        return "Not a bundle";
    case eScanNotAPlugin:
        return "Not a plugin";
    case eScanCorruptPlugin:
        return "Corrupt plugin";
    case eScanNotAffiliated:
        return "Not affiliated";
    case eScanNoVersionFound:
        return "No version found";
    case eScanIncompatibleInternalVersion:
        return "Incompatible internal version";
    case eScanIncompatibleVersion:
        return "Incompatible version";
    case eScanIncompatiblePlatform:
        return "Incompatible platform";
    case eScanNoCompatibleHardware:
        return "No compatible hardware";
    case eScanNoCompatibleSubComponent:
        return "No compatible Sub-Component";
    case eScanNotAZPAPI:
        return "Not a ZPAPI";
    case eScanViewIncludeFilter:
        return "ScanView include filter";
    case eScanViewExcludeFilter:
        return "ScanView exclude filter";
    case eScanViewExcludeGUIDFilter:
        return "ScanView exclude_guid filter";
    default:
        return "Unknown";
    }
}

// Replaces whatever text held, so a file without reasons gives an empty text. Reasons come out in
// ascending bit order with a single space between them.
void ScanRejectReasonsToText(const ZTScanRejectReasons& reasons, ZCFixedStringBase& text)
{
    text = "";
    bool first = true;
    // The last enumerator bounds the loop: a reason numbered above it would be left out here until
    // the bound is moved, and would read "Unknown" without a case of its own.
    for (unsigned bit = 0; bit <= eScanViewExcludeGUIDFilter; ++bit)
    {
        if (!reasons.IsSet(1u << bit))
            continue;
        if (!first)
            text += " ";
        text += ScanRejectReasonText(bit);
        first = false;
    }
}

ZCScannedFile::ZCScannedFile() = default;

ZCScannedFile::ZCScannedFile(const FM::ZCStPath& path)
{
    m_Description.m_PluginFilePath = path;
}

ZCScannedFile::~ZCScannedFile() = default;

void ZCScannedFile::Clear()
{
    // Assigning a fresh description also drops the plug-in path, so the path constructor's effect
    // is undone as well.
    m_Description = ZefraComponentInfo();
    m_RejectReasons.Clear();
    m_Components.Clear();
}

} // namespace zxZefraV9_7
