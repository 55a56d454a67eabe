// The catalogue's entries for the scanned LV2 plug-ins: each gets its pinned four-character id (its
// generic type too, so settings paste only onto the same plug-in), its controls, and the LV2 slot
// process function of the shell's process library; one that cannot run is listed without it.
#pragma once

#include "peers/shell/lv2/ShellLV2Ids.h"
#include "peers/shell/process/ShellPlugInCatalogue.h"

#include <set>
#include <string>
#include <vector>

namespace ShellLV2Descriptors
{

constexpr const char* kProcessFunction = "ShellLV2Proc";

// taken: the ids the installations' plug-ins hold. processLibrary: the library with ShellLV2Proc.
std::vector<ShellPlugInCatalogue::Entry> Make(const std::vector<ShellLV2PlugIn>& plugIns, ShellLV2Ids& ids,
                                              const std::set<std::string>& taken,
                                              const std::string& processLibrary);

} // namespace ShellLV2Descriptors
