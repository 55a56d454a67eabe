// XML session import on an arbitrary file, each into a fresh session. An import that fails leaves the
// session as it was; what one import accepts is exported, and that export must import into another
// fresh session and export to the same bytes.
#include "TQFuzzScratch.h"
#include "TQFuzzSession.h"

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace tq_session;

namespace
{

std::string Export(SqliteTQSession& store)
{
    std::ostringstream out;
    if (store.i_tqxs_export(out).code != eDB_Success)
        std::abort();
    return out.str();
}

// Imports the file into a fresh session; true with the export's text when the import succeeded.
bool ImportAndExport(tq_fuzz::FreshSession& session, const std::string& file, std::string& text)
{
    static const std::string untouched = Export(session.Reset());
    SqliteTQSession& store = session.Reset();
    const bool imported = store.i_tqxs_import(file.c_str()).code == eDB_Success;
    text = Export(store);
    if (!imported && text != untouched)
    {
        std::fprintf(stderr, "A failed import left this behind:\n%s\n", text.c_str());
        std::abort();
    }
    return imported;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tq_fuzz::FreshSession session("import.tqdb");
    static const std::string input = TQFuzzScratch::Get() / "input.tqxs";
    static const std::string exported = TQFuzzScratch::Get() / "exported.tqxs";

    TQFuzzScratch::Write(input, data, size);
    std::string first;
    if (!ImportAndExport(session, input, first))
        return 0;

    TQFuzzScratch::Write(exported, reinterpret_cast<const uint8_t*>(first.data()), first.size());
    std::string second;
    if (!ImportAndExport(session, exported, second))
    {
        std::fprintf(stderr, "The export of an imported session does not import:\n%s\n", first.c_str());
        std::abort();
    }
    if (second != first)
    {
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        const size_t line = first.rfind('\n', at) == std::string::npos ? 0 : first.rfind('\n', at) + 1;
        std::fprintf(
            stderr,
            "Export, import and export again differ at byte %zu:\n--- first\n%.300s\n--- second\n%.300s\n",
            at, first.c_str() + line, second.c_str() + (line < second.size() ? line : second.size()));
        std::abort();
    }
    return 0;
}
