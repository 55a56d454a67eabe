// zxOGL::Utils: projection of points and rectangles to window coordinates, the crossed box, the
// extension tests, the standard pixel-store modes and the names of OpenGL enumerants.
#pragma once

#include "foundation/base/ZURect.h"

#include <cstdint>

namespace zxOGL
{
namespace Utils
{

// Window coordinates (OpenGL's: y from the viewport's lower edge) of a point under the current
// matrices and viewport, each truncated towards zero.
void TranslateProjectionToWindowCoordinates(int x, int y, int z, int& outX, int& outY, int& outZ);
// The same for the rectangle's (left, top) and (right, bottom) corners.
void TranslateProjectionToWindowCoordinates(const zxZefraV9_7::ZURect<short>& source,
                                            zxZefraV9_7::ZURect<short>& target);
// The rectangle's outline and both diagonals as one line loop, orange, 3 pixels wide and smoothed
// (the state stays set).
void DrawX(const zxZefraV9_7::ZURect<int>& rect);
bool IsExtensionSupported(const char* name);
// False when non-power-of-two textures are supported (the extension or OpenGL 2.0).
bool NeedPowerOfTwoTextures();
// The standard unpacking modes: no byte swapping, most significant bit first, no row length or
// skips, alignment 1.
void SetStandardPixelStorePackModes();
// The enumerant's name as the OpenGL 2.1 headers spell it, names sharing the value joined by "/";
// "Unknown OGL enum" for any other value.
const char* OGLEnumToString(uint32_t value);
void OGLPullErrors(const char* where);

} // namespace Utils
} // namespace zxOGL
