// The scan-view search order lets a user's own file beat what the application ships, and the file
// written from the folder indicator on the first run is what later runs find.
#include "hosting/scanning/ZCPluginScannerWithScanView.h"

#include "hosting/loader/ZUTraceScan.h"
#include "hosting/scanning/ZCPluginFolderScanner.h"

#include "foundation/files/paths/ZUPathRef.h"
#include "foundation/files/system/ZUSystemFolders.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/serial/ZUXMLResource.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <iostream>
#include <string>

namespace zxZefraV9_7
{

namespace
{

const char* const kScanViewSuffix = "_ScanView.txt";

// Joins a file name to a folder of the user domain. The three GetPathTo functions share it and
// differ in folder and name; what only labels the trace lines. The file need not exist, and out is
// written on success alone.
ZTErr BuildPath(ZESystemFolders folder, const std::string& name, const char* what, FM::ZCStPath& out)
{
    ZCFixedString<255> fileName;
    fileName = name;
    FM::ZCStPath path(eUserDomain, folder);
    if (path.IsValid())
        path.Append(fileName.c_str());
    if (!path.IsValid())
    {
        // An invalid path may carry no error code of its own. The substitute keeps a caller from
        // reading eNoErr while out was never set.
        const ZTErr err = path.GetLastErr() != eNoErr ? path.GetLastErr() : eFMIllegalPathRef;
        if (kTraceScan >= 1)
            std::cout << "  Failed to create path to " << what << " ScanView file error = " << err
                      << std::endl;
        return err;
    }
    out = path;
    if (kTraceScan >= 2)
        std::cout << "  Path to " << what << " ScanView file: " << out.c_str() << std::endl;
    return eNoErr;
}

// Steps 1, 3 and 4 of the search: 0 when the file exists and was read.
ZTErr ReadIfExists(ZCScanViewSpec& spec, const FM::ZCStPath& path, const char* what)
{
    // A missing file gets a code as well, so the search can treat "not there" and "not readable"
    // alike and go on to the next place.
    if (!path.IsFile())
    {
        if (kTraceScan >= 2)
            std::cout << "  " << what << " file was not found " << path.c_str() << std::endl;
        return eFMFileNotFound;
    }
    const ZTErr err = spec.ReadScanViewSpecFromFile(path);
    if (kTraceScan >= 2)
        std::cout << "  " << what << " file was found and" << (err != eNoErr ? " not " : " ") << "read "
                  << path.c_str() << std::endl;
    return err;
}

} // namespace

ZCPluginScannerWithScanView::ZCPluginScannerWithScanView(RM::ZTResContainerType container,
                                                         ZCPluginFolderScanner& scanner)
    : m_Container(container), m_Scanner(scanner)
{
    // A failed read is not reported here. The filter then keeps its defaults, which hold no
    // component types, and ZCPluginFolderScanner::IsScanFilterValid turns every folder down until
    // SetPluginScanFilter supplies a complete one.
    if (m_Container != nullptr)
        (void)m_ScanFilter.ReadFromResource(m_Container);
}

ZCPluginScannerWithScanView::~ZCPluginScannerWithScanView() = default;

ZTErr ZCPluginScannerWithScanView::GetPathToSpecificScanViewFile(FM::ZCStPath& out) const
{
    // The file is named after the container, so without a container there is no such file; the
    // search takes this code as a reason to move on.
    if (m_Container == nullptr)
        return eFMFileNotFound;
    FM::ZCStPath containerPath;
    const ZTErr err = RM::GetContainerPath(m_Container, containerPath);
    if (err != eNoErr)
        return err;
    // A container whose last path part is "Host.bundle" gives "Host.bundle_ScanView.txt" in the
    // preferences folder.
    return BuildPath(eZefraPreferencesFolder, std::string(containerPath.GetLeaf().c_str()) + kScanViewSuffix,
                     "Specific", out);
}

ZTErr ZCPluginScannerWithScanView::GetPathToBranchScanViewFile(const char* indicator, FM::ZCStPath& out) const
{
    // With branch name "Main" and indicator "V9PluginFolder" the name is
    // "Main_Release_V9PluginFolder_ScanView.txt". An empty branch name still gives a name, one
    // that starts with "_Release_".
    return BuildPath(eZefraScanViewFolder,
                     std::string(m_ScanFilter.GetBranchName().c_str()) + "_Release_" + indicator +
                         kScanViewSuffix,
                     "Branch", out);
}

ZTErr ZCPluginScannerWithScanView::GetPathToMajorVersionScanViewFile(FM::ZCStPath& out,
                                                                     const char* indicator) const
{
    // The default indicator gives "V9PluginFolder_ScanView.txt". Neither container nor branch is
    // part of the name, so applications with the same indicator share this file.
    return BuildPath(eZefraPreferencesFolder, std::string(indicator) + kScanViewSuffix, "Major version", out);
}

ZTErr ZCPluginScannerWithScanView::FindAndReadScanViewFile()
{
    const char* indicator = m_ScanFilter.GetPluginFolderIndicator().c_str();
    ZTErr last = eNoErr;
    FM::ZCStPath path;

    // The file is tried only when its path could be built. Failure of either part falls through to
    // the next source, and last is overwritten there.
    if ((last = GetPathToSpecificScanViewFile(path)) == eNoErr &&
        (last = ReadIfExists(m_ScanView, path, "Shell specific ScanView")) == eNoErr)
        return eNoErr;

    // The null test has to come first, as it keeps a missing container out of the resource lookup.
    // Both cases set last to an error, so the test below does not end the search.
    if (m_Container == nullptr || !RM::DoesResourceExist(m_Container, kScanFilterResType, kScanViewResID))
    {
        if (kTraceScan >= 2)
            std::cout << "  Internal ScanView Resource was not found" << std::endl;
        last = eRMResNotFound;
    }
    else
        last = m_ScanView.ReadScanViewSpecFromResource(m_Container, kScanFilterResType, kScanViewResID);
    if (kTraceScan >= 2)
        std::cout << "  Internal ScanView Resource was " << (last != eNoErr ? "not" : "") << " read "
                  << std::endl;
    if (last == eNoErr)
        return eNoErr;

    FM::ZCStPath branch;
    if ((last = GetPathToBranchScanViewFile(indicator, branch)) == eNoErr &&
        (last = ReadIfExists(m_ScanView, branch, "Branch ScanView")) == eNoErr)
        return eNoErr;

    FM::ZCStPath major;
    // Unlike the earlier steps, a failure here ends the search: the fallback below writes to this
    // same path and could not do so without it.
    const ZTErr majorErr = GetPathToMajorVersionScanViewFile(major, indicator);
    if (majorErr != eNoErr)
        return majorErr;
    if ((last = ReadIfExists(m_ScanView, major, "Major version ScanView")) == eNoErr)
        return eNoErr;

    // No source could be read, so the indicator is turned into a real folder, which becomes the
    // only entry this step adds to the scan view.
    FM::ZCStPath folder;
    last = FM::GetPathFromIndicator(indicator, folder);
    if (last != eNoErr)
        return last;
    if (!folder.IsValid())
        return folder.GetLastErr() != eNoErr ? folder.GetLastErr() : eFMIllegalPathRef;
    // The write call takes no path, so the target has to be stored in the spec first. The folder
    // added here also serves the current scan, since both callers go on to resolve m_ScanView's
    // folders.
    m_ScanView.m_FilePath = major;
    m_ScanView.m_Folders.emplace_back();
    m_ScanView.m_Folders.back() = folder.GetNativePathString().c_str();
    last = m_ScanView.WriteScanViewSpecToFile();
    if (kTraceScan >= 2)
        std::cout << " Major version ScanView file was " << (major.IsFile() ? "" : "not") << " written "
                  << major.c_str() << std::endl;
    return last;
}

ZTErr ZCPluginScannerWithScanView::ResolveFolder(const char* text, FM::ZCStPath& out) const
{
    FM::ZCStPath direct(text);
    // The leading slash is required besides the folder test. Otherwise a relative text could match
    // a folder under the current directory instead of one beside the container.
    if (text != nullptr && text[0] == '/' && direct.IsFolder())
    {
        out = direct;
        if (kTraceScan >= 3)
            std::cout << text << " is an absolute path to an existing folder" << std::endl;
        return eNoErr;
    }
    if (kTraceScan >= 3)
        std::cout << "'" << text << "' is not an absolute path to an existing folder" << std::endl;
    if (m_Container == nullptr)
        return eFMFileNotFound;
    FM::ZCStPath candidate;
    const ZTErr err = RM::GetContainerPath(m_Container, candidate);
    if (err != eNoErr)
        return err;
    // The step up leaves the container itself: for a container at "/Apps/Host.bundle" the text
    // "Plug-Ins" is looked up as "/Apps/Host.bundle/../Plug-Ins", which is "/Apps/Plug-Ins".
    candidate.Append("..");
    candidate.Append(text);
    if (candidate.IsFolder())
    {
        out = candidate;
        if (kTraceScan >= 3)
            std::cout << candidate.c_str() << " is '" << text << "' relative to res container path"
                      << std::endl;
        return eNoErr;
    }
    if (kTraceScan >= 3)
        std::cout << candidate.c_str() << " is not a folder" << std::endl;
    return eFMFileNotFound;
}

ZTErr ZCPluginScannerWithScanView::FilterFoldersBeforeScan()
{
    // The list is rebuilt on each call, so a second scan with the same object does not visit
    // folders left from the first.
    m_Folders.clear();
    for (const ZCScanViewSpec::ZTFolderText& entry : m_ScanView.m_Folders)
    {
        FM::ZCStPath path;
        if (ResolveFolder(entry.c_str(), path) != eNoErr)
        {
            if (kTraceScan >= 2)
                std::cout << "Unresolved " << entry.c_str() << std::endl;
            // An entry that does not resolve is passed over, so one stale folder in the scan view
            // does not stop the others from being scanned.
            continue;
        }
        if (kTraceScan >= 2)
            std::cout << "Resolved " << entry.c_str() << " to " << path.c_str() << std::endl;
        // Comparing file-system objects instead of texts catches one folder named in two ways,
        // such as once absolutely and once relative to the container. The first entry wins and
        // sets the scan order; a second one would report its plug-ins twice.
        bool known = false;
        for (const FM::ZCStPath& folder : m_Folders)
            known = known || FM::IsSameFile(folder.GetPathRef(), path.GetPathRef());
        if (!known)
            m_Folders.push_back(path);
    }
    return eNoErr;
}

ZTErr ZCPluginScannerWithScanView::ScanForComponents(ZCZefraComponentInfoList& list)
{
    ZCPluginDiskScannerResults results;
    const ZTErr err = ScanForComponents(results);
    // Copied whatever the code was, so components found before a failure still reach the caller's
    // list along with that code.
    results.GetComponentInfoList(list);
    return err;
}

ZTErr ZCPluginScannerWithScanView::ScanForComponents(ZCPluginDiskScannerResults& results)
{
    ZTErr last = eNoErr;
    try
    {
        // The search runs only while the scan view names no folders. A spec with folders given to
        // SetScanViewSpec is used as it is, and so is the one found by an earlier scan.
        if (m_ScanView.m_Folders.empty() && (last = FindAndReadScanViewFile()) != eNoErr)
            return last;
        last = FilterFoldersBeforeScan();
        last = m_Scanner.BeforeScan();
        // The filter has to be in place before the first folder, because the folder scanner
        // validates its copy in BeforeScanFolder, each time anew.
        m_Scanner.SetPluginScanFilterForFolder(m_ScanFilter);
        for (const FM::ZCStPath& folder : m_Folders)
        {
            // Set before each call, as the folder scanner takes its folder from this member and
            // not from an argument. The code of a folder is ignored, so a failing one does not
            // keep the rest from being scanned.
            m_Scanner.SetPluginFolderPath(folder);
            if (kTraceScan >= 1)
                std::cout << " Scanning folder " << folder.c_str() << std::endl;
            (void)m_Scanner.ScanFolderForComponents(results);
        }
        last = m_Scanner.AfterScan();
        return eNoErr;
    }
    catch (...)
    {
        return last;
    }
}

ZTErr ZCPluginScannerWithScanView::ScanForFiles(ZCPluginDiskScannerResults& results)
{
    // Same rule as in ScanForComponents: search only when no folders are known, and scan nothing
    // if the search fails.
    if (m_ScanView.m_Folders.empty())
    {
        const ZTErr err = FindAndReadScanViewFile();
        if (err != eNoErr)
            return err;
    }
    FilterFoldersBeforeScan();
    m_Scanner.SetPluginScanFilterForFolder(m_ScanFilter);
    for (const FM::ZCStPath& folder : m_Folders)
    {
        m_Scanner.SetPluginFolderPath(folder);
        std::cout << " #Scanning folder " << folder.c_str() << std::endl;
        (void)m_Scanner.ScanFolderForPluginFiles(results);
    }
    return eNoErr;
}

ZTErr ZCPluginScannerWithScanView::GetScannerPrefsSelf(const XML::CXMLElement*, const XML::CXMLElement*)
{
    return eNoErr;
}

ZTErr ZCPluginScannerWithScanView::GetScannerPrefs(RM::ZTResContainerType container)
{
    XML::CXMLElement* root = nullptr;
    ZTResourceType resource = nullptr;
    ZTErr err = XML::GetXMLResource(container, kScanFilterResType, kScannerPrefsResID, root, resource);
    if (err != eNoErr)
    {
        if (kTraceScan >= 2)
            std::cout << "caught an error: " << err << std::endl;
        return err;
    }
    const XML::CXMLElement* prefs = nullptr;
    // Held as a string so that the comparison below is by content and not by pointer.
    const std::string wanted = m_Scanner.GetPluginScannerInfo();
    // The null test makes the first matching child win; later ones of the same name are ignored.
    // Only direct children of the root are looked at.
    for (const XML::CXMLElement* child : root->GetSubElements())
        if (prefs == nullptr && wanted == child->GetName().c_str())
            prefs = child;
    // The hook runs even without a match, with prefs null, so an override must allow for that. It
    // has to finish before the resource is released below.
    err = GetScannerPrefsSelf(prefs, root);
    const ZTErr released = RM::ReleaseResource(resource);
    // An error from the hook outranks one from the release, which is returned only when the hook
    // succeeded.
    return err != eNoErr ? err : released;
}

} // namespace zxZefraV9_7
