// ZCShellLV2Scan: the folders, the ids and the scan put together.
#include "peers/shell/ZCShellLV2Scan.h"

#include "peers/shell/lv2/ShellLV2Host.h"
#include "peers/shell/lv2/ShellLV2Scanner.h"
#include "peers/shell/process/ShellLV2Descriptors.h"
#include "peers/shell/process/ShellProcessPaths.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/system/ZESystemFolders.h"

#include <set>

namespace FM = zxZefraV9_7::FM;

// Turns the user's LV2 plug-ins into catalogue entries. The scan gathers the installed ids, sets
// up the shared host's failure list, runs the scanner against the cache file and hands the results
// to the id pinning.
std::string ZCShellLV2Scan::CacheFile()
{
    FM::ZCStPath cache(zxZefraV9_7::eUserDomain, zxZefraV9_7::eZefraCacheFolder);
    return std::string(cache.c_str()) + "/LV2/scan";
}

std::string ZCShellLV2Scan::DataFolder()
{
    FM::ZCStPath data(zxZefraV9_7::eUserDomain, zxZefraV9_7::eZefraAppDataFolder);
    return std::string(data.c_str()) + "/LV2";
}

std::vector<ShellPlugInCatalogue::Entry> ZCShellLV2Scan::Scan(const ShellPlugInCatalogue& installed,
                                                              bool forgetFailures)
{
    ShellLV2Host& host = ShellLV2Host::Get();
    const std::string data = DataFolder();
    std::set<std::string> taken;
    for (const ShellPlugInCatalogue::Entry& e : installed.PlugIns())
        taken.insert(e->id);
    ShellLV2Scanner::Result result;
    {
        // The lock covers only choosing and clearing the failure list and is released before the
        // scan. The folder is set first, so Forget acts on its list.
        auto lock = host.Lock();
        host.UseFailures(data);
        if (forgetFailures)
            host.Failures().Forget();
    }
    result = ShellLV2Scanner::Scan(CacheFile(), host.Failures());
    // Pinned ids sit in the data folder, so emptying the cache folder does not lose them.
    ShellLV2Ids ids(data + "/ids");
    return ShellLV2Descriptors::Make(result.plugIns, ids, taken, ShellProcessPaths::TestDSP());
}
