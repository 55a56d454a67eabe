// The process-wide OpenGL configuration's free functions.
#include "hosting/gui/ZUOGLConfig.h"

#include "hosting/gui/ZCOpenGLMaster.h"

#include <GL/glew.h>

using zxZefraV9_7::ZTErr;

namespace zxOGL
{
namespace Config
{

// Owns the single master through one static pointer and routes calls to it, so Init has to come
// first and Dispose last. Without a master, operations return an error code, while the plain
// getters answer 0, null or false. AdjustProjectionToView stands apart: it skips the master and
// changes whichever context is current.
ZCOpenGLMaster* ZCOpenGLMaster::singletonOpenGLMaster = nullptr;

namespace
{
// Every function below reads and changes the master through this name.
ZCOpenGLMaster*& gMaster = ZCOpenGLMaster::singletonOpenGLMaster;
} // namespace

ZTErr Init(uint64_t flags)
{
    if (gMaster != nullptr)
        return 0;
    // The pointer is set before the master's own Init runs, so after a failure a repeated call
    // returns 0 without trying again; Dispose has to come in between for a new attempt.
    gMaster = new ZCOpenGLMaster(flags);
    return gMaster->Init();
}

ZTErr Dispose()
{
    if (gMaster == nullptr)
        return 0;
    // The error is kept until the master is deleted and the pointer cleared, so a failing Dispose
    // still allows a later Init.
    const ZTErr err = gMaster->Dispose();
    delete gMaster;
    gMaster = nullptr;
    return err;
}

ZCOpenGLMaster* GetMaster()
{
    return gMaster;
}

uint64_t GetInitFlags()
{
    return gMaster ? gMaster->GetInitFlags() : 0;
}

double GetOGLVersion()
{
    return gMaster ? gMaster->GetOGLVersion() : 0;
}

ZCOGLContext* GetMasterContext()
{
    return gMaster ? gMaster->GetMasterContext() : nullptr;
}

ZCOGLContext* GetCurrentContext()
{
    return gMaster ? gMaster->GetCurrentContext() : nullptr;
}

ZTErr SetCurrentContext(ZCOGLContext* context)
{
    return gMaster ? gMaster->SetCurrentContext(context) : zxZefraV9_7::eGMIsNotInitailzed;
}

bool IsContextCurrent(ZCOGLContext* context)
{
    return gMaster && gMaster->IsContextCurrent(context);
}

ZTErr CreateContext(ZCOGLContext*& handle, bool share)
{
    return gMaster ? gMaster->CreateContext(handle, share) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr CreateContextAndAttachToView(ZSPluginView* view, bool share, ZCOGLContext*& handle)
{
    return gMaster ? gMaster->CreateContextAndAttachToView(view, share, handle)
                   : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr AttachToView(ZCOGLContext* context, ZSPluginView* view)
{
    return gMaster ? gMaster->AttachToView(context, view) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr DetachFromView(ZCOGLContext* context)
{
    return gMaster ? gMaster->DetachFromView(context) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr UpdateAttachedView(ZCOGLContext* context)
{
    return gMaster ? gMaster->UpdateAttachedView(context) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr DisposeContext(ZCOGLContext*& handle)
{
    if (gMaster == nullptr)
        return zxZefraV9_7::eGMIsNotInitailzed;
    // The master takes the handle by reference and may clear it; the copy absorbs that change.
    ZCOGLContext* copy = handle;
    return gMaster->DisposeContext(copy);
}

ZTErr BeginDraw(ZCOGLContext* context)
{
    return gMaster ? gMaster->BeginDraw(context) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr EndDraw(ZCOGLContext* context)
{
    return gMaster ? gMaster->EndDraw(context) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr AdjustProjectionToView(const zxZefraV9_7::ZCPoint2D<int>& viewport,
                             const zxZefraV9_7::ZCPoint2D<double>& size,
                             const zxZefraV9_7::ZCPoint2D<double>& offset)
{
    glViewport(0, 0, viewport.h, viewport.v);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is larger than top, so y grows downwards. With size (200, 100) and offset (10, 20), x
    // runs from 10 to 210 and y from -20 at the top to 80 at the bottom. glOrtho multiplies the
    // current matrix, hence the identity first.
    glOrtho(offset.h, offset.h + size.h, size.v - offset.v, -offset.v, -1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return 0;
}

} // namespace Config
} // namespace zxOGL
