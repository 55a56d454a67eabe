// zxOGL::Config: the process-wide OpenGL configuration. Init makes the one master (once per process),
// Dispose removes it; every other call forwards to the master and fails with -3500 without one.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/types/ZCPoint2D.h"
#include "hosting/gui/ZCOGLContext.h"

#include <cstdint>

struct ZSPluginView;

namespace zxOGL
{
namespace Config
{

class ZCOpenGLMaster;

// A second call returns 0 and changes nothing; -3500 when the extensions could not be loaded (or
// there is no master context: no display), the master staying.
zxZefraV9_7::ZTErr Init(uint64_t flags);
zxZefraV9_7::ZTErr Dispose();
// The master, null before Init and after Dispose.
ZCOpenGLMaster* GetMaster();

uint64_t GetInitFlags();
double GetOGLVersion();
ZCOGLContext* GetMasterContext();
ZCOGLContext* GetCurrentContext();
zxZefraV9_7::ZTErr SetCurrentContext(ZCOGLContext* context);
bool IsContextCurrent(ZCOGLContext* context);
zxZefraV9_7::ZTErr CreateContext(ZCOGLContext*& handle, bool share);
zxZefraV9_7::ZTErr CreateContextAndAttachToView(ZSPluginView* view, bool share, ZCOGLContext*& handle);
zxZefraV9_7::ZTErr AttachToView(ZCOGLContext* context, ZSPluginView* view);
zxZefraV9_7::ZTErr DetachFromView(ZCOGLContext* context);
zxZefraV9_7::ZTErr UpdateAttachedView(ZCOGLContext* context);
// Destroys the context; the caller's handle is left as it was (the caller clears it).
zxZefraV9_7::ZTErr DisposeContext(ZCOGLContext*& handle);
// Makes the context current with blending on.
zxZefraV9_7::ZTErr BeginDraw(ZCOGLContext* context);
// Presents the back buffer and makes no context current.
zxZefraV9_7::ZTErr EndDraw(ZCOGLContext* context);
// Viewport (0, 0, viewport) and a top-down orthographic projection whose top-left corner shows
// (offset.h, -offset.v) and whose size is size; the model-view matrix is reset.
zxZefraV9_7::ZTErr AdjustProjectionToView(const zxZefraV9_7::ZCPoint2D<int>& viewport,
                                          const zxZefraV9_7::ZCPoint2D<double>& size,
                                          const zxZefraV9_7::ZCPoint2D<double>& offset);

} // namespace Config
} // namespace zxOGL
