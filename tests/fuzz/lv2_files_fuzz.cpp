// The LV2 side's own files on arbitrary bytes: the scan cache, the pinned-id table and the failure
// list. What the cache reads writes a text that reads to the same text again; the id table keeps
// only well-formed ids, one per URI, and writes back what it read.
#include "peers/shell/lv2/ShellLV2Cache.h"
#include "peers/shell/lv2/ShellLV2Failures.h"
#include "peers/shell/lv2/ShellLV2Ids.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string cache = ShellLV2Cache::Write(ShellLV2Cache::Read(text));
    if (ShellLV2Cache::Write(ShellLV2Cache::Read(cache)) != cache)
        std::abort();

    ShellLV2Ids ids("");
    ids.Read(text);
    const std::string table = ids.Text();
    ShellLV2Ids again("");
    again.Read(table);
    if (again.Text() != table)
        std::abort();
    const std::string id = again.IdOf("urn:fuzz:new");
    if (!ShellLV2Ids::IsId(id) || again.UriOf(id) != "urn:fuzz:new" || again.IdOf("urn:fuzz:new") != id)
        std::abort();

    ShellLV2Failures failures("");
    failures.Read(text);
    failures.Add("urn:fuzz:new", "a reason");
    if (failures.Reason("urn:fuzz:new") != "a reason")
        std::abort();
    return 0;
}
