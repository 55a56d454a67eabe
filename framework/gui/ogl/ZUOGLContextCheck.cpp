// The current-context test and the guarded texture deletes.
#include "framework/gui/ogl/ZUOGLContextCheck.h"

#include "framework/model/textures/ZUTextureTrace.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <iostream>

namespace zxOGL
{
namespace Draw
{

// Asks GLX whether the calling thread has a current context and uses the answer to guard texture
// deletion. Without one, the names are dropped but their textures are not deleted here.
bool IsAnyOGLContextCurrent()
{
    return glXGetCurrentContext() != nullptr;
}

void DeleteTextureList(std::vector<uint32_t>& textures)
{
    if (IsAnyOGLContextCurrent())
        for (uint32_t& name : textures)
            if (name != 0)
            {
                if (IsTracingTextures())
                    std::cout << "TexturedImage glDeleteTextures [" << name << "]" << std::endl;
                GLuint n = name;
                glDeleteTextures(1, &n);
                name = 0;
            }
    // Runs in both cases, so a second call with the same list deletes nothing.
    textures.clear();
}

} // namespace Draw
} // namespace zxOGL
