// Shortening display names to a maximum length in readable stages: common phrases abbreviated,
// blanks and hyphens removed, vowels removed, and finally characters cut from the middle.
#pragma once

#include <string>

namespace zxZefraV9_7
{

// Replaces the first occurrence of each common phrase ("Microphone" -> "Mic", "Group" -> "Grp", ...).
void ReplaceCommonPhrases(std::string& text);
// Each stage does nothing when the text already has at most max characters.
void RemoveSpaces(unsigned long max, std::string& text);
void RemoveVowels(unsigned long max, std::string& text);
void RemoveCharactersFromMiddle(unsigned long max, std::string& text);
// Applies the stages in order and stops as soon as the text fits.
void FormatShortName(unsigned long max, std::string& text);

} // namespace zxZefraV9_7
