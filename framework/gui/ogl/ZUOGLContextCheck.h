// Whether an OpenGL context is current on this thread, and the texture deletes that need one: at
// teardown no context may be current, and then the names are forgotten without a call into OpenGL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zxOGL
{
namespace Draw
{

bool IsAnyOGLContextCurrent();
// Deletes every non-zero name (traced when texture tracing is on) when a context is current, then
// empties the list in any case.
void DeleteTextureList(std::vector<uint32_t>& textures);

} // namespace Draw
} // namespace zxOGL
