// The user's LV2 plug-ins as catalogue entries: the scan with its cache in the user's cache folder,
// the ids pinned and the failure list kept in the user's data folder ("LV2" in each).
#pragma once

#include "peers/shell/process/ShellPlugInCatalogue.h"

#include <string>
#include <vector>

namespace ZCShellLV2Scan
{

std::string CacheFile();
std::string DataFolder();

// Entries after the installed ones, whose ids they keep clear of. With forgetFailures the plug-ins
// that crashed or did not load are tried again.
std::vector<ShellPlugInCatalogue::Entry> Scan(const ShellPlugInCatalogue& installed, bool forgetFailures);

} // namespace ZCShellLV2Scan
