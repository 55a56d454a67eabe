// The shell's plug-in catalogue: every descriptor bundle in a set of installations' "Plug-Ins"
// folders, read once and then never changed (a rescan makes a new catalogue), so instances on any
// thread can share it.
#pragma once

#include "peers/shell/process/ShellPlugInDescriptor.h"

#include <memory>
#include <string>
#include <vector>

class ShellPlugInCatalogue
{
public:
    typedef std::shared_ptr<const ShellPlugInDescriptor> Entry;

    // Reads each folder's bundles (sub-folders with "Contents/Resources/ShellPlugIn.xml"), folders
    // in the order given and bundles in name order. A plug-in whose library or function is missing
    // is listed, not loadable, with the reason; so is a "….bundle" folder whose descriptor is
    // missing or unreadable, under the folder's name and without an id (nothing finds it to run).
    static std::shared_ptr<const ShellPlugInCatalogue> Scan(const std::vector<std::string>& plugInsFolders);
    // A catalogue's plug-ins with plug-ins of no installation after them (the LV2 plug-ins),
    // which are offered with any selection.
    static std::shared_ptr<const ShellPlugInCatalogue> Extended(const ShellPlugInCatalogue& catalogue,
                                                                const std::vector<Entry>& more);
    // One descriptor bundle, as Scan lists it; null for a folder that is no bundle.
    static Entry ReadBundle(const std::string& bundlePath, const std::string& plugInsFolder);

    const std::vector<Entry>& PlugIns() const { return m_PlugIns; }
    // The first plug-in with that id, or null.
    Entry Find(const std::string& id) const;
    // The first plug-in with that id found in one of the folders, or null.
    Entry Find(const std::string& id, const std::vector<std::string>& plugInsFolders) const;
    // The LV2 plug-in of that URI, or null.
    Entry FindURI(const std::string& uri) const;
    // The plug-ins of those folders, in catalogue order.
    std::vector<Entry> InFolders(const std::vector<std::string>& plugInsFolders) const;

private:
    std::vector<Entry> m_PlugIns;
};
