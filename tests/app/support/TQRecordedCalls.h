// The interposer's record as the GUI tests read it: the whole text, and how often a function was
// called since the script was last set.
#pragma once

#include "tests/app/interposer/TQInterposer.h"

#include <string>

namespace tq_app_test
{

inline std::string RecordedCalls()
{
    std::string text(1 << 20, '\0');
    const int n = TQInterposerRecord(&text[0], static_cast<int>(text.size()));
    text.resize(n >= 0 && size_t(n) < text.size() ? size_t(n) : 0);
    return text;
}

inline int CallCount(const std::string& function)
{
    const std::string record = RecordedCalls();
    int n = 0;
    for (size_t at = record.find("start " + function + " "); at != std::string::npos;
         at = record.find("start " + function + " ", at + 1))
        ++n;
    return n;
}

} // namespace tq_app_test
