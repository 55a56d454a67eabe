// ZCStStandardOpenGLState: a scope guard that pushes all server and client attribute state, sets the
// standard drawing state (blending, filled polygons, no lighting, standard unpacking) and pops both
// again when it goes.
#pragma once

namespace zxOGL
{
namespace Config
{

class ZCStStandardOpenGLState
{
public:
    ZCStStandardOpenGLState();
    ~ZCStStandardOpenGLState();
    ZCStStandardOpenGLState(const ZCStStandardOpenGLState&) = delete;
    ZCStStandardOpenGLState& operator=(const ZCStStandardOpenGLState&) = delete;
};

} // namespace Config
} // namespace zxOGL
