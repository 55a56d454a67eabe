// The LV2 scan: every plug-in of the LV2 path (LV2_PATH, else lilv's default folders) that fits a
// slot (1-2 audio inputs and outputs, no CV or unknown mandatory port), from its TTL only. One that
// asks for a feature a slot does not serve, whose TTL does not parse, or that the failure list
// names is listed with the reason and never run; one whose own window the list names runs, its
// window listed as not opening. Bundles whose modification stamp the cache holds are taken from
// the cache without reading their TTL.
#pragma once

#include "peers/shell/lv2/ShellLV2Failures.h"
#include "peers/shell/lv2/ShellLV2PlugIn.h"

#include <string>
#include <vector>

class ShellLV2Scanner
{
public:
    struct Result
    {
        std::vector<ShellLV2PlugIn> plugIns; // by URI
        int bundlesRead = 0;                 // bundles whose TTL was read (not from the cache)
    };

    // cacheFile: the cache to use and refresh; empty: no cache.
    static Result Scan(const std::string& cacheFile, const ShellLV2Failures& failures);

    // The folders of the LV2 path, in order.
    static std::vector<std::string> PathFolders();
    // The bundle folders of the path (sub-folders with a manifest.ttl).
    static std::vector<std::string> BundleFolders();
    // The newest modification time of the folder and the files in it, in nanoseconds.
    static long long Stamp(const std::string& bundle);
};
