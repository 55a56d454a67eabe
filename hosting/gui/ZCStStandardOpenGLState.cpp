// The standard drawing state's scope guard.
#include "hosting/gui/ZCStStandardOpenGLState.h"

#include "hosting/gui/ZUOGLUtils.h"

#include <GL/glew.h>

namespace zxOGL
{
namespace Config
{

// Both attribute stacks are pushed before any state changes and popped in the destructor, so the
// same context must be current at both ends, since the stacks belong to it.
ZCStStandardOpenGLState::ZCStStandardOpenGLState()
{
    glPushAttrib(0xFFFFF);
    glPushClientAttrib(0xFFFFFFFF);
    Utils::SetStandardPixelStorePackModes();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_LIGHTING);
}

ZCStStandardOpenGLState::~ZCStStandardOpenGLState()
{
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace Config
} // namespace zxOGL
