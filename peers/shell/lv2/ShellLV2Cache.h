// The scan's cache: per bundle folder its modification stamp and the plug-ins read from it, kept
// in the user's cache folder so a start with unchanged bundles reads no TTL at all.
#pragma once

#include "peers/shell/lv2/ShellLV2PlugIn.h"

#include <map>
#include <string>
#include <vector>

struct ShellLV2CachedBundle
{
    long long stamp = 0;
    std::vector<ShellLV2PlugIn> plugIns;
};

class ShellLV2Cache
{
public:
    typedef std::map<std::string, ShellLV2CachedBundle> Bundles;

    // The cache's text into bundles; a text of another version or a damaged record leaves out
    // what it cannot vouch for (a bundle left out is scanned again).
    static Bundles Read(const std::string& text);
    static std::string Write(const Bundles& bundles);
};
