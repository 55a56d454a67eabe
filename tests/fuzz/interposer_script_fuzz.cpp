// The GUI test bench's interposer script, as a test hands it over: any text either parses into rules
// whose call ranges are sound and whose delays are bounded, or is refused with the number of its line.
#include "tests/app/interposer/TQInterposerScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<tq_interposer::Rule> rules;
    std::string error;
    const bool ok = tq_interposer::ParseScript(text, rules, error);
    if (!ok && error.compare(0, 5, "line ") != 0)
        std::abort();
    for (const tq_interposer::Rule& rule : rules)
    {
        if (rule.function.empty() || rule.first < 1 || (rule.last >= 0 && rule.last < rule.first))
            std::abort();
        if (rule.action == tq_interposer::Rule::Delay && (rule.value < 0 || rule.value > 600000))
            std::abort();
        if (!rule.Matches(rule.function, rule.first))
            std::abort();
    }
    return 0;
}
