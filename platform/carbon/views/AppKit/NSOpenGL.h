// NSOpenGL stand-in: NSOpenGLPixelFormat and NSOpenGLContext in the shape of the calls the code
// makes, on the AGL stand-in's GLX contexts.
#pragma once

#include <AGL/agl.h>

#include <cstdint>

typedef uint32_t NSOpenGLPixelFormatAttribute;

enum : NSOpenGLPixelFormatAttribute
{
    NSOpenGLPFADoubleBuffer = 5,
    NSOpenGLPFAColorSize = 8,
    NSOpenGLPFAAlphaSize = 11,
    NSOpenGLPFADepthSize = 12,
    NSOpenGLPFAStencilSize = 13,
    NSOpenGLPFAMinimumPolicy = 51,
    NSOpenGLPFAWindow = 80,
    NSOpenGLPFAAccelerated = 73,
    NSOpenGLPFABackingStore = 76
};

class NSOpenGLPixelFormat
{
public:
    // Null when no configuration has what the 0-ended list asks.
    static NSOpenGLPixelFormat* initWithAttributes(const NSOpenGLPixelFormatAttribute* attributes);
    void release();
    AGLPixelFormat format() const { return m_Format; }

private:
    explicit NSOpenGLPixelFormat(AGLPixelFormat format) : m_Format(format) {}
    ~NSOpenGLPixelFormat();
    AGLPixelFormat m_Format;
};

class NSOpenGLContext
{
public:
    // Null when the context cannot be made.
    static NSOpenGLContext* initWithFormat(NSOpenGLPixelFormat* format, NSOpenGLContext* share);
    void release();
    // The view is a plug-in view's native view; null unbinds.
    void setView(void* view);
    void* view() const;
    void makeCurrentContext();
    static void clearCurrentContext();
    static NSOpenGLContext* currentContext();
    void flushBuffer();
    void update();
    AGLContext context() const { return m_Context; }

private:
    explicit NSOpenGLContext(AGLContext context) : m_Context(context) {}
    ~NSOpenGLContext();
    AGLContext m_Context;
};
