// Small text helpers: ASCII character classes, case-insensitive comparison, a bounded copy, and byte
// alignment of offsets inside one allocation.
#pragma once

#include <string>

namespace zxZefraV9_7
{

bool isVowel(char c);      // A E I O U a e i o u (not y)
bool isCapital(char c);    // A to Z
bool isNumber(char c);     // 1 to 9: 0 does not count
bool isSpace(char c);      // tab, line feed, carriage return, space
bool isHypen(char c);      // '-'
bool isRemovable(char c);  // a space character or a hyphen
int HexDigitValue(char c); // 0 to 15 for 0-9, a-f, A-F; -1 for anything else

// Compares upper-cased copies: negative, 0 or positive.
int CompareCaseInsensetive(const std::string& a, const std::string& b);

// Copies min(strlen(source), n) characters and a NUL (the destination holds n + 1 characters).
// Nothing happens when a pointer is null or n is 256 or more.
void ZUSafeStrcpy(char* destination, const char* source, unsigned long n);

// The smallest value >= offset at which base + value is a multiple of alignment.
// An alignment of 0 or 1 asks for nothing: offset is returned.
unsigned long AlignBytes(unsigned long alignment, const void* base, unsigned long offset);

} // namespace zxZefraV9_7
