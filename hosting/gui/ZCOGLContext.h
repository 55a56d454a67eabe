// ZCOGLContext: the opaque handle of one OpenGL context of a plug-in GUI or of the master; what it
// points at belongs to the platform part that made it.
#pragma once

struct ZCOGLContext;
