// MatchWildcard: lenient file-name pattern matching.
#include "foundation/text/ZUWildcard.h"

namespace zxZefraV9_7
{

bool MatchWildcard(const std::string& name, const std::string& pattern)
{
    std::string::size_type i = 0, j = 0;
    while (j < pattern.size() && i < name.size())
    {
        if (name[i] == pattern[j])
        {
            // A literal '*' or '?' in the name matches the same character in the pattern.
            ++i;
            ++j;
        }
        else if (pattern[j] == '*')
        {
            if (j + 1 == pattern.size())
                return true;
            if (i + 1 < name.size())
            {
                // '*' takes at least one character, then up to the next pattern character.
                const std::string::size_type found = name.find(pattern[j + 1], i + 1);
                if (found == std::string::npos)
                    return false;
                j += 2;
                i = found + 1;
            }
            else
            {
                ++i;
                ++j;
            }
        }
        else if (pattern[j] == '?')
        {
            ++i;
            ++j;
        }
        else
        {
            return false;
        }
    }
    return true;
}

} // namespace zxZefraV9_7
