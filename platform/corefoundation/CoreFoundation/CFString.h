// Immutable texts of the CoreFoundation stand-in, kept as UTF-8 with the bytes they were made from.
#pragma once

#include <CoreFoundation/CFBase.h>

CF_EXTERN_C_BEGIN

enum
{
    kCFStringEncodingMacRoman = 0,
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUTF8 = 0x08000100
};

CFTypeID CFStringGetTypeID(void);

// A string of a NUL-terminated text in the given encoding; null for a null text, an unknown
// encoding, or bytes that are not valid in that encoding.
CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text, CFStringEncoding encoding);

// The characters as a C string in the encoding, without copying, when the string holds them in that
// form already (the encoding it was made in, or plain ASCII for the 8-bit encodings); otherwise null.
const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding);

// Copies the characters, converted to the encoding and NUL-terminated, into the buffer; false when
// they do not fit or cannot be represented (the buffer then holds an empty text).
Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding);

// The number of characters (Unicode code points).
CFIndex CFStringGetLength(CFStringRef string);

// True when both are strings with the same characters.
Boolean CFStringIsEqual(CFStringRef a, CFStringRef b);

// The string of a text literal, made once per distinct text and never freed; what CFSTR expands to.
CFStringRef CFStandInConstantString(const char* text);

#define CFSTR(text) CFStandInConstantString("" text "")

CF_EXTERN_C_END
