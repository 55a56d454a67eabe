// A mapping file on arbitrary bytes, read by the mapping editor as opening it does, then saved and
// read again. The problem records stay within their 64 entries with every name ended and the guard
// behind them untouched; a read without problems enters none; what the editor reads it saves as a
// file it reads again; and a second save writes what the first one's reading gave, byte for byte.
#include "rceditor/model/ZCCommandManager.h"
#include "rceditor/model/ZCTQRCFile.h"
#include "rceditor/model/ZURemoteControlErrorText.h"
#include "tests/fuzz/TQFuzzScratch.h"

#include <string.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

struct GuardedRecord
{
    ZCTQ_RC_FAILED_PARAMS record;
    unsigned char guard[64];
};

void Clear(GuardedRecord& g)
{
    memset(&g, 0, sizeof g.record);
    memset(g.guard, 0xA5, sizeof g.guard);
}

void Check(const GuardedRecord& g, int result)
{
    const ZCTQ_RC_FAILED_PARAMS& r = g.record;
    if (r.count < 0 || r.count > 64 || (result == 0 && r.count != 0))
        std::abort();
    for (unsigned char b : g.guard)
        if (b != 0xA5)
            std::abort();
    for (int i = 0; i < r.count; ++i)
    {
        const ZCTQ_RC_FAILED_PARAM& e = r.entries[i];
        if (memchr(e.name, 0, sizeof e.name) == nullptr ||
            memchr(e.secondName, 0, sizeof e.secondName) == nullptr)
            std::abort();
        if (!(e.code >= 23 && e.code <= 28) && e.code != 33)
            std::abort();
    }
    GetRemoteControlErrorString(r);
}

// Reads the file into the manager with fresh records, checking them; the result.
int ReadChecked(const std::string& path, ZCCommandManager& manager)
{
    static GuardedRecord midi, keys;
    Clear(midi);
    Clear(keys);
    bool fourteen = true;
    const int result = ZCTQRCFile(path).Read(manager, &midi.record, &keys.record, fourteen);
    if (result != 0 && result != -1 && result != 21 && result != 22)
        std::abort();
    Check(midi, result);
    Check(keys, result);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const tq_test::TQTempFolder& folder = TQFuzzScratch::Get();
    const std::string input = folder / "input.tqrc";
    const std::string saved = folder / "saved.tqrc";
    const std::string again = folder / "again.tqrc";
    TQFuzzScratch::Write(input, data, size);

    ZCCommandManager first;
    const int result = ReadChecked(input, first);
    if (result != 0 && result != -1)
    {
        if (first.GetCommandCount() != 0) // untouched: it was empty
            std::abort();
        return 0;
    }
    if (ZCTQRCFile(saved).Write(first, false) != 0)
        std::abort();
    ZCCommandManager second;
    const int reread = ReadChecked(saved, second);
    if ((reread != 0 && reread != -1) || second.GetCommandCount() > first.GetCommandCount())
        std::abort();
    if (ZCTQRCFile(saved).Write(second, false) != 0)
        std::abort();
    ZCCommandManager third;
    ReadChecked(saved, third);
    if (ZCTQRCFile(again).Write(third, false) != 0 || tq_test::ReadFile(again) != tq_test::ReadFile(saved))
        std::abort();
    return 0;
}
