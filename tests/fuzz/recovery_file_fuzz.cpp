// The recovery file as a start reads it, before anything is done with what it names: the session
// is what comes before the first NUL; a pending save's temporary names its target beside it, a real
// file's name; a pending placement is a file of the working folder that the working file's own
// names allow, never one elsewhere; and only a pending name makes the file be written again.
#include "engine/core/core/ZCWorkingFileSwap.h"
#include "session/sqlite/SqlFileUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

bool IsFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string working = "/tq-fuzz/Application Support/Trelliq/Untitled.tqdb";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ZCWorkingFileSwap::Interrupted found = ZCWorkingFileSwap::ParseInterrupted(bytes, working);
    std::string pending;
    Check(found.session == ZCWorkingFileSwap::SplitRecovery(bytes, &pending));
    Check(found.session == bytes.substr(0, bytes.find('\0')));
    Check(found.rewrite == !pending.empty());
    Check(pending.find('\0') == std::string::npos);
    if (!found.saveTarget.empty())
    {
        Check(found.placement.empty());
        Check(found.saveTemporary == pending);
        Check(tq_session::folder_of(found.saveTarget) == tq_session::folder_of(found.saveTemporary));
        Check(IsFileName(tq_session::name_of(found.saveTarget)));
        Check(tq_session::name_of(found.saveTemporary) ==
              "." + tq_session::name_of(found.saveTarget) +
                  found.saveTemporary.substr(found.saveTemporary.size() - 11));
    }
    else
        Check(found.saveTemporary.empty());
    if (!found.placement.empty())
    {
        const std::string folder = tq_session::folder_of(working) + "/";
        Check(found.placement.compare(0, folder.size(), folder) == 0);
        const std::string name = found.placement.substr(folder.size());
        Check(IsFileName(name) && name == pending);
        const std::string leaf = tq_session::name_of(working);
        Check(name == leaf + ".previous" || name.compare(0, leaf.size() + 6, "." + leaf + ".new-") == 0);
    }
    return 0;
}
