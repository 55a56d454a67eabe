// Decoded images of the layer (the CGImage calls the view manager makes): PNG files read with
// libpng into 8-bit RGBA.
#pragma once

#include <cstddef>

struct CGImage;
typedef CGImage* CGImageRef;

// Null for a missing or damaged file.
CGImageRef CGImageCreateWithPNGFile(const char* path);
void CGImageRelease(CGImageRef image);
size_t CGImageGetWidth(CGImageRef image);
size_t CGImageGetHeight(CGImageRef image);
// Rows of width * 4 bytes, red, green, blue, alpha.
const unsigned char* CGImageGetRGBA(CGImageRef image);
