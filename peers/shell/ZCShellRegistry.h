// ZCShellRegistry: what the chainer instances of one process share: the installations, the plug-in
// catalogue (replaced whole under a lock on a rescan), the installations selected, the live
// instances, and the failures a test asked to be injected.
#pragma once

#include "peers/shell/ZCShellInstallations.h"
#include "peers/shell/process/ShellPlugInCatalogue.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ZCShellChainer;

class ZCShellRegistry
{
public:
    static ZCShellRegistry& Get();

    // Scans the installations below root (the default roots when empty) and reads their plug-ins,
    // then the user's LV2 plug-ins; forgetLV2Failures (the user's word) tries again those that
    // crashed or did not load.
    void Rescan(const std::string& root = std::string(), bool forgetLV2Failures = false);
    // Scans once, the first time anything asks.
    void EnsureScanned();
    std::vector<ZSShellInstallation> Installations();
    std::shared_ptr<const ShellPlugInCatalogue> Catalogue();
    // Limits the plug-ins offered to the installations at these paths; an empty list offers all.
    void SetSelected(const std::vector<std::string>& installationPaths);
    // The "Plug-Ins" folders of the installations offered.
    std::vector<std::string> OfferedFolders();
    // The plug-ins of the installations offered, in catalogue order.
    std::vector<ShellPlugInCatalogue::Entry> Offered();
    // The installed and offered plug-in of that id, or null.
    ShellPlugInCatalogue::Entry Find(const std::string& id);
    // The installed LV2 plug-in of that URI, or null.
    ShellPlugInCatalogue::Entry FindURI(const std::string& uri);

    void Add(ZCShellChainer* chainer);
    void Remove(ZCShellChainer* chainer);
    // The live instances in creation order.
    std::vector<ZCShellChainer*> Instances();
    // Whether the instance is alive; the caller holds no lock after the answer.
    bool IsAlive(const ZCShellChainer* chainer);

    // A failure code an entry point answers instead of its work (0: none), process-wide.
    // With times above 0 the failure is answered that many times and then cleared.
    void SetFailure(const std::string& entry, int code, int times = 0);
    int Failure(const std::string& entry);

private:
    ZCShellRegistry() = default;
    std::vector<std::string> OfferedFoldersLocked() const;

    std::mutex m_Mutex;
    bool m_Scanned = false;
    std::vector<ZSShellInstallation> m_Installations;
    std::shared_ptr<const ShellPlugInCatalogue> m_Catalogue;
    std::vector<std::string> m_Selected;
    std::vector<ZCShellChainer*> m_Instances;
    std::map<std::string, int> m_Failures;
    std::map<std::string, int> m_FailuresLeft; // entries set for a number of answers only
};
