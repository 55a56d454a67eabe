// The number syntax of the mapping file: optional leading blanks, an optional sign, an optional
// "0x"/"0X" prefix (hexadecimal forms only), then digits; reading stops at the first other character
// and no digits give 0. Values too large for the result saturate instead of wrapping.
#pragma once

#include <stdint.h>

#include <string>

// "Channel", "Number", "Param", "BigNumber".
int64_t ReadRemoteHexNumber(const std::string& text);
// A System Exclusive "Number": unsigned 64-bit; a minus sign negates modulo 2^64, as strtoull does.
uint64_t ReadRemoteHexNumber64(const std::string& text);
// "KeyCode", "Enable14BitCC", "NumberOfCommands".
int64_t ReadRemoteDecimalNumber(const std::string& text);
