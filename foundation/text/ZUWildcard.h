// MatchWildcard: the file-name pattern test of the library's filters ('*' one or more characters,
// '?' exactly one). Lenient by design: a name that runs out first, or one with extra characters after
// the pattern is used up, still matches.
#pragma once

#include <string>

namespace zxZefraV9_7
{

bool MatchWildcard(const std::string& name, const std::string& pattern);

} // namespace zxZefraV9_7
