// AGL stand-in: pixel formats and contexts of the Carbon OpenGL calls the code makes, on GLX on the
// X11 display that GTK uses. A context is bound to a plug-in view's native view (the view layer's
// window) with aglSetHIViewRef; without a view it is made current on a hidden window of its pixel
// format. Every call fails cleanly (null or GL_FALSE) without a display.
#pragma once

// The two OpenGL types the calls use, as <GL/gl.h> declares them (which may then come before or after).
typedef int GLint;
typedef unsigned char GLboolean;

typedef struct TQAGLPixelFormatRec* AGLPixelFormat;
typedef struct TQAGLContextRec* AGLContext;
typedef void* AGLDevice;
typedef void* HIViewRef;

enum
{
    AGL_NONE = 0,
    AGL_ALL_RENDERERS = 1,
    AGL_RGBA = 4,
    AGL_DOUBLEBUFFER = 5,
    AGL_DEPTH_SIZE = 12,
    AGL_STENCIL_SIZE = 13,
    AGL_MINIMUM_POLICY = 51,
    AGL_NO_RECOVERY = 72,
    AGL_ACCELERATED = 73,
    AGL_BACKING_STORE = 76
};

// The first configuration that has what the list asks (double buffer, RGBA, depth and stencil sizes
// as minimums; the renderer and policy requests are met by any renderer, a software one included).
AGLPixelFormat aglChoosePixelFormat(const AGLDevice* devices, GLint numberOfDevices, const GLint* attributes);
// Contexts made in the format keep it until they go.
void aglDestroyPixelFormat(AGLPixelFormat format);
// Shares display lists and textures with share when it is not null.
AGLContext aglCreateContext(AGLPixelFormat format, AGLContext share);
GLboolean aglDestroyContext(AGLContext context);
// Null makes no context current.
GLboolean aglSetCurrentContext(AGLContext context);
AGLContext aglGetCurrentContext();
// Draws into the native view of a plug-in view from now on; null unbinds.
GLboolean aglSetHIViewRef(AGLContext context, HIViewRef view);
HIViewRef aglGetHIViewRef(AGLContext context);
GLboolean aglUpdateContext(AGLContext context);
void aglSwapBuffers(AGLContext context);
// How many buffer swaps and drawable updates the context made (for tests of what was presented).
unsigned long TQAGLSwapCount(AGLContext context);
unsigned long TQAGLUpdateCount(AGLContext context);
