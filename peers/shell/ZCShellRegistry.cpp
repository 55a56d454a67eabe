// ZCShellRegistry: one process-wide object behind one mutex.
#include "peers/shell/ZCShellRegistry.h"

#include "peers/shell/ZCShellLV2Scan.h"

#include <algorithm>

// Keeps one process-wide catalogue of plug-ins, the selection of installations on offer, the live
// chainers and a table of failure codes to hand out. The first query scans the disk, and Rescan
// replaces the result later. One mutex guards all of this state, and queries return copies or
// shared pointers, so callers work on them without the lock.
ZCShellRegistry& ZCShellRegistry::Get()
{
    static ZCShellRegistry registry;
    return registry;
}

namespace
{

// The installations below root (every default root when empty) and the catalogue of their plug-ins,
// read from disk.
void ScanAll(const std::string& root, std::vector<ZSShellInstallation>& installations,
             std::shared_ptr<const ShellPlugInCatalogue>& catalogue, bool forgetLV2Failures = false)
{
    installations = root.empty() ? ZCShellInstallations::Scan(ZCShellInstallations::DefaultRoots())
                                 : ZCShellInstallations::Scan(root);
    std::vector<std::string> folders;
    for (const ZSShellInstallation& installation : installations)
        folders.push_back(installation.plugInsFolder);
    const auto installed = ShellPlugInCatalogue::Scan(folders);
    // The LV2 scan needs the installed catalogue first, because its new ids must avoid those
    // already taken.
    catalogue =
        ShellPlugInCatalogue::Extended(*installed, ZCShellLV2Scan::Scan(*installed, forgetLV2Failures));
}

} // namespace

void ZCShellRegistry::Rescan(const std::string& root, bool forgetLV2Failures)
{
    // Read aside, then put in place whole: instances keep the catalogue they hold.
    std::vector<ZSShellInstallation> installations;
    std::shared_ptr<const ShellPlugInCatalogue> catalogue;
    ScanAll(root, installations, catalogue, forgetLV2Failures);
    // Locked only after the slow disk reading, so queries can still be answered from an earlier
    // scan meanwhile.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Installations.swap(installations);
    m_Catalogue = catalogue;
    m_Scanned = true;
}

void ZCShellRegistry::EnsureScanned()
{
    // Held through the whole scan, so threads arriving together cause one scan and the rest wait.
    // ScanAll must not call back into the registry, since this mutex is not recursive.
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Scanned)
    {
        ScanAll(std::string(), m_Installations, m_Catalogue);
        m_Scanned = true;
    }
}

std::vector<ZSShellInstallation> ZCShellRegistry::Installations()
{
    // EnsureScanned takes the mutex itself, so it has to return before the lock below; the other
    // queries keep the same order.
    EnsureScanned();
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Installations;
}

std::shared_ptr<const ShellPlugInCatalogue> ZCShellRegistry::Catalogue()
{
    EnsureScanned();
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Catalogue;
}

void ZCShellRegistry::SetSelected(const std::vector<std::string>& installationPaths)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Selected = installationPaths;
}

// The caller must hold m_Mutex. An empty selection offers every installation, while one that
// matches no installed path offers none.
std::vector<std::string> ZCShellRegistry::OfferedFoldersLocked() const
{
    std::vector<std::string> folders;
    for (const ZSShellInstallation& installation : m_Installations)
        if (m_Selected.empty() ||
            std::find(m_Selected.begin(), m_Selected.end(), installation.path) != m_Selected.end())
            folders.push_back(installation.plugInsFolder);
    return folders;
}

std::vector<std::string> ZCShellRegistry::OfferedFolders()
{
    EnsureScanned();
    std::lock_guard<std::mutex> lock(m_Mutex);
    return OfferedFoldersLocked();
}

std::vector<ShellPlugInCatalogue::Entry> ZCShellRegistry::Offered()
{
    EnsureScanned();
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Catalogue)
        return {};
    return m_Catalogue->InFolders(OfferedFoldersLocked());
}

ShellPlugInCatalogue::Entry ZCShellRegistry::Find(const std::string& id)
{
    EnsureScanned();
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Catalogue)
        return nullptr;
    return m_Catalogue->Find(id, OfferedFoldersLocked());
}

ShellPlugInCatalogue::Entry ZCShellRegistry::FindURI(const std::string& uri)
{
    EnsureScanned();
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Searches the whole catalogue whatever the selection, unlike Find, which passes the offered
    // folders.
    return m_Catalogue ? m_Catalogue->FindURI(uri) : nullptr;
}

void ZCShellRegistry::Add(ZCShellChainer* chainer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Instances.push_back(chainer);
}

void ZCShellRegistry::Remove(ZCShellChainer* chainer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Erases every entry equal to the pointer, so a chainer added twice is gone after one call.
    m_Instances.erase(std::remove(m_Instances.begin(), m_Instances.end(), chainer), m_Instances.end());
}

std::vector<ZCShellChainer*> ZCShellRegistry::Instances()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Instances;
}

bool ZCShellRegistry::IsAlive(const ZCShellChainer* chainer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Compares addresses only and never dereferences the chainer.
    return std::find(m_Instances.begin(), m_Instances.end(), chainer) != m_Instances.end();
}

void ZCShellRegistry::SetFailure(const std::string& entry, int code, int times)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Any old countdown goes first; otherwise a code set again without a count would inherit it
    // and expire early.
    m_FailuresLeft.erase(entry);
    if (code == 0)
        m_Failures.erase(entry);
    else
    {
        m_Failures[entry] = code;
        // With times at zero or below there is no countdown, and the code stays until it is set to
        // 0.
        if (times > 0)
            m_FailuresLeft[entry] = times;
    }
}

int ZCShellRegistry::Failure(const std::string& entry)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Failures.find(entry);
    if (it == m_Failures.end())
        return 0;
    const int code = it->second;
    auto left = m_FailuresLeft.find(entry);
    // Each query uses up one count. With times 2, the first call leaves 1, the second reaches 0
    // and erases both records yet still returns the code, and the third returns 0.
    if (left != m_FailuresLeft.end() && --left->second == 0)
    {
        m_FailuresLeft.erase(left);
        m_Failures.erase(it);
    }
    return code;
}
