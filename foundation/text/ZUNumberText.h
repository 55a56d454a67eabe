// Locale-independent parsing and formatting of numbers. The parsers report through ZTErr:
// eNotANumber (-12) no digit, eNotJustANumber (-13) text after the digits, eNegativeNumber (-14) a minus
// sign for an unsigned target, and -19 (a code without a name) a value that does not fit the target.
#pragma once

#include "foundation/base/ZTErr.h"

#include <string>

namespace zxZefraV9_7
{

class ZCFixedStringBase;

// Result of a parse whose value does not fit the requested type.
const ZTErr kNumberOutOfRange = -19;

// Skips spaces and tabs, takes one sign, accumulates digits in wrapping 32-bit arithmetic until the
// first non-digit. No digits give 0; nothing is reported.
int ZUAtol(const char* text);

// Skips spaces and tabs, takes one sign, then needs digits up to the end of the text. The value holds
// the digits read (negated after a minus) even when the result is -13. A number beyond the 64-bit
// range gives -19 with its wrapped low bits stored.
ZTErr ZUAtoi(const char* text, long long& value);
// Narrower targets: -19 when the value is out of range; the low bits are stored in every case.
ZTErr ZUAtoi(const char* text, int& value);
ZTErr ZUAtoi(const char* text, short& value);
ZTErr ZUAtoi(const char* text, signed char& value);

// As ZUAtoi; digits to the end after a minus give -14 with the digits (not negated) stored, and more
// than 64 bits of digits give -19.
ZTErr ZUAtou(const char* text, unsigned long long& value);
ZTErr ZUAtou(const char* text, unsigned int& value);
ZTErr ZUAtou(const char* text, unsigned short& value);
ZTErr ZUAtou(const char* text, unsigned char& value);

// Skips spaces (not tabs), reads sign, digits, fraction and exponent; text after the number is
// ignored and no digits give zero (a lone minus gives negative zero).
double ZUAtof(const char* text);

// Appends the value in base 2 to 36 (digits 0-9 then A-Z, most significant first, at least one).
// A base outside 2 to 36 appends nothing, except the minus sign of a negative ZULtoa value.
void ZUUtoa(uint32_t value, std::string& out, unsigned int base = 10);
void ZULtoa(int32_t value, std::string& out, unsigned int base = 10);
// Into a fixed string a number that does not fit keeps its high-order digits.
void ZUUtoa(uint32_t value, ZCFixedStringBase& out, unsigned int base = 10);
void ZULtoa(int32_t value, ZCFixedStringBase& out, unsigned int base = 10);

} // namespace zxZefraV9_7
