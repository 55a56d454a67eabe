// Shortening display names to a maximum length.
#include "foundation/text/ZUShortName.h"

#include "foundation/text/ZUTextUtils.h"

namespace zxZefraV9_7
{

// Shortens a name in place through stages that lose more and more of it, with FormatShortName
// checking the length after each one. With max 5, "Group Channel" becomes "Grp Chn", then
// "GrpChn"; there are no vowels left to drop, so the middle cut gives "GrChn".
void ReplaceCommonPhrases(std::string& text)
{
    static const char* const kPhrases[][2] = {
        {"Microphone", "Mic"}, {"Stomp", "Stmp"},     {"Frequency", "Frq"}, {"SideChain", "SC"},
        {"Unidial", "UnDl"},   {"Gravtone", "GrvTn"}, {"Channel", "Chn"},   {"Group", "Grp"},
        {"channel", "chn"},    {"group", "grp"},
    };
    for (const auto& phrase : kPhrases)
    {
        const std::string::size_type at = text.find(phrase[0]);
        if (at != std::string::npos)
            text.replace(at, std::char_traits<char>::length(phrase[0]), phrase[1]);
    }
}

void RemoveSpaces(unsigned long max, std::string& text)
{
    if (text.size() <= max)
        return;
    // After an erasure the scan moves on, so of two adjacent removable characters one call takes
    // only the first.
    for (std::string::size_type i = 0; i < text.size(); ++i)
    {
        if (isRemovable(text[i]))
            text.erase(i, 1);
        if (text.size() <= max)
            return;
    }
}

void RemoveVowels(unsigned long max, std::string& text)
{
    if (text.size() <= max)
        return;
    // Going from the end keeps the early vowels longest, and an erasure never shifts the
    // characters still to be visited.
    for (std::string::size_type i = text.size(); i-- > 0;)
    {
        if (isVowel(text[i]))
        {
            text.erase(i, 1);
            if (text.size() <= max)
                return;
        }
    }
}

void RemoveCharactersFromMiddle(unsigned long max, std::string& text)
{
    if (text.size() <= max)
        return;
    const unsigned long head = max / 2;
    // The tail gets the odd character: max 5 keeps 2 in front and 3 behind. The size check above
    // ensures that the text is longer than the tail.
    const unsigned long tail = max / 2 + max % 2;
    text = text.substr(0, head) + text.substr(text.size() - tail);
}

void FormatShortName(unsigned long max, std::string& text)
{
    if (text.size() <= max)
        return;
    ReplaceCommonPhrases(text);
    if (text.size() <= max)
        return;
    RemoveSpaces(max, text);
    if (text.size() <= max)
        return;
    // The text is longer than max here, so it has a first character.
    if (isVowel(text[0]))
    {
        // A leading vowel stays: it carries much of a short name's sound.
        std::string rest = text.substr(1);
        // With max 0 the subtraction would wrap to a huge limit. Otherwise one place is reserved
        // for the leading vowel: "Audio" with max 3 shortens "udio" to "ud" and gives "Aud".
        if (max > 0)
            RemoveVowels(max - 1, rest);
        text = text.substr(0, 1) + rest;
    }
    else
    {
        RemoveVowels(max, text);
    }
    if (text.size() <= max)
        return;
    RemoveCharactersFromMiddle(max, text);
}

} // namespace zxZefraV9_7
