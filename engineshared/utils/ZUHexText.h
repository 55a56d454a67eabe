// Bytes as hexadecimal text and back: how binary blobs travel inside the engine's XML.
#pragma once

#include <string>

// Reads the whitespace-separated hexadecimal numbers of the text in order and stores the low byte of
// each into buffer, until the text ends, a word is not hexadecimal or length bytes are stored.
// Returns the number of bytes stored; 0 for a null or empty text, a null buffer or a length of 0.
unsigned HEXStringToVoidBuffer(const char* text, void* buffer, unsigned length);

// Each byte as two lower-case digits: a line feed before bytes 0, 16, 32 ... and a blank before every
// other one. Empty for a null buffer or a length of 0 or less.
std::string VoidBufferToHEXString(const void* buffer, int length);
