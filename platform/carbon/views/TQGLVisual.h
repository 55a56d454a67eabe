// The one frame-buffer configuration of the OpenGL stand-ins and of the plug-in view windows: a
// double-buffered RGBA window visual with a depth buffer of 16 bits or more and a stencil bit, so
// that every plug-in context can draw into every plug-in view. Internal to this library.
#pragma once

// The GLX attribute list, ended by 0 (None).
const int* TQGLVisualAttributes();

#include <AGL/agl.h>

// The object that wraps an AGL context (the NSOpenGL stand-in's), kept with the context.
void TQAGLSetWrapper(AGLContext context, void* wrapper);
void* TQAGLGetWrapper(AGLContext context);
