// The NSOpenGL stand-in on the AGL stand-in's contexts.
#include <AppKit/NSOpenGL.h>

#include "TQGLVisual.h"

#include <vector>

// Rewrites the request list, which ends in 0, as an AGL list. Depth size 24 alone, for example,
// becomes AGL_RGBA, AGL_DOUBLEBUFFER, AGL_DEPTH_SIZE, 24, AGL_NONE. Null comes back for a null
// list or when AGL finds no format.
NSOpenGLPixelFormat* NSOpenGLPixelFormat::initWithAttributes(const NSOpenGLPixelFormatAttribute* attributes)
{
    if (attributes == nullptr)
        return nullptr;
    // The sizes carry over; window, colour, alpha and policy requests are what every format has.
    std::vector<GLint> list{AGL_RGBA, AGL_DOUBLEBUFFER};
    for (const NSOpenGLPixelFormatAttribute* a = attributes; *a != 0; ++a)
        switch (*a)
        {
        case NSOpenGLPFAColorSize:
        case NSOpenGLPFAAlphaSize:
            // Steps over the size that follows, which would otherwise be read as the next
            // attribute.
            ++a;
            break;
        case NSOpenGLPFADepthSize:
            list.push_back(AGL_DEPTH_SIZE);
            list.push_back(GLint(*++a));
            break;
        case NSOpenGLPFAStencilSize:
            list.push_back(AGL_STENCIL_SIZE);
            list.push_back(GLint(*++a));
            break;
        default:
            break;
        }
    list.push_back(AGL_NONE);
    AGLPixelFormat format = aglChoosePixelFormat(nullptr, 0, list.data());
    return format ? new NSOpenGLPixelFormat(format) : nullptr;
}

NSOpenGLPixelFormat::~NSOpenGLPixelFormat()
{
    aglDestroyPixelFormat(m_Format);
}

// There is no reference count: one release ends the object, and the pointer must not be used
// afterwards.
void NSOpenGLPixelFormat::release()
{
    delete this;
}

// Null comes back without a format or when AGL makes no context. The new object owns the AGL
// context and destroys it in its destructor; share may be null.
NSOpenGLContext* NSOpenGLContext::initWithFormat(NSOpenGLPixelFormat* format, NSOpenGLContext* share)
{
    if (format == nullptr)
        return nullptr;
    AGLContext context = aglCreateContext(format->format(), share ? share->m_Context : nullptr);
    if (context == nullptr)
        return nullptr;
    auto* made = new NSOpenGLContext(context);
    // Without this link currentContext could not get from AGL's current context back to this
    // object.
    TQAGLSetWrapper(context, made);
    return made;
}

NSOpenGLContext::~NSOpenGLContext()
{
    aglDestroyContext(m_Context);
}

void NSOpenGLContext::release()
{
    delete this;
}

void NSOpenGLContext::setView(void* view)
{
    aglSetHIViewRef(m_Context, view);
}

void* NSOpenGLContext::view() const
{
    return aglGetHIViewRef(m_Context);
}

void NSOpenGLContext::makeCurrentContext()
{
    aglSetCurrentContext(m_Context);
}

void NSOpenGLContext::clearCurrentContext()
{
    aglSetCurrentContext(nullptr);
}

NSOpenGLContext* NSOpenGLContext::currentContext()
{
    return static_cast<NSOpenGLContext*>(TQAGLGetWrapper(aglGetCurrentContext()));
}

void NSOpenGLContext::flushBuffer()
{
    aglSwapBuffers(m_Context);
}

void NSOpenGLContext::update()
{
    aglUpdateContext(m_Context);
}
