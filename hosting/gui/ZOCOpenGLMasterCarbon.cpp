// The AGL platform part of the OpenGL master.
#include "hosting/gui/ZOCOpenGLMasterCarbon.h"

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "hosting/views/ZUPluginViewManager.h"

#include <GL/glew.h>

using zxZefraV9_7::ZTErr;
using zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient;

namespace zxOGL
{
namespace Config
{

// Implements the master's context work with AGL, where a ZCOGLContext handle is simply a cast
// AGLContext. The constructor asks the in-process dictionary for a master context under this key
// and creates a private one if it gets none. m_Intershell remembers which it was, because the
// destructor releases the two in different ways. Contexts are created from one pixel format, which
// lets them share objects with the master. A frame runs from BeginDraw to EndDraw, which leaves no
// context current.
const char* const kMasterContextCarbon = "MasterContextCarbon";

namespace
{

// Size attributes are followed by their value and AGL_NONE ends the list. Double buffering is what
// gives EndDraw a back buffer to swap.
const GLint kAttributes[] = {AGL_ACCELERATED,    AGL_NO_RECOVERY,
                             AGL_BACKING_STORE,  AGL_DOUBLEBUFFER,
                             AGL_DEPTH_SIZE,     16,
                             AGL_STENCIL_SIZE,   1,
                             AGL_RGBA,           AGL_ALL_RENDERERS,
                             AGL_MINIMUM_POLICY, AGL_NONE};

AGLContext AGL(ZCOGLContext* context)
{
    return reinterpret_cast<AGLContext>(context);
}

ZCOGLContext* Handle(AGLContext context)
{
    return reinterpret_cast<ZCOGLContext*>(context);
}

} // namespace

ZOCOpenGLMasterCarbon::ZOCOpenGLMasterCarbon()
{
    m_PixelFormat = aglChoosePixelFormat(nullptr, 0, kAttributes);
    if (m_PixelFormat == nullptr)
        return;
    // The create callback gets this object as its reference and reads m_PixelFormat from it, so
    // the format has to be chosen before the dictionary is asked.
    m_Client = new ZCInnerProcessDictionaryClient(
        &CreateIntershellMasterContext, &DisposeIntershellMasterContext, reinterpret_cast<long>(this));
    m_MasterContext = GetIntershellContext(*m_Client, kMasterContextCarbon);
    m_Intershell = m_MasterContext != nullptr;
    if (m_MasterContext == nullptr)
        CreateMasterContext(m_MasterContext);
    if (m_MasterContext != nullptr)
        aglSetCurrentContext(AGL(m_MasterContext));
}

ZOCOpenGLMasterCarbon::~ZOCOpenGLMasterCarbon()
{
    // The context is taken off the thread before it is released.
    if (m_MasterContext != nullptr && IsContextCurrent(m_MasterContext))
        aglSetCurrentContext(nullptr);
    // A context from the dictionary is given back through it, and only a private one is destroyed
    // directly. The client is needed for this, so it is deleted last.
    if (m_Intershell)
        m_Client->DisposeDictionaryItem(kMasterContextCarbon);
    else if (m_MasterContext != nullptr)
        aglDestroyContext(AGL(m_MasterContext));
    m_MasterContext = nullptr;
    if (m_PixelFormat != nullptr)
        aglDestroyPixelFormat(m_PixelFormat);
    delete m_Client;
}

int ZOCOpenGLMasterCarbon::CreateIntershellMasterContext(const char*, long reference, void** value)
{
    if (reference == 0 || value == nullptr)
        return zxZefraV9_7::eSomeThingNotInitailzed;
    auto* part = reinterpret_cast<ZOCOpenGLMasterCarbon*>(reference);
    AGLContext context = aglCreateContext(part->m_PixelFormat, nullptr);
    if (context == nullptr)
        return zxZefraV9_7::eGMUninitializedContext;
    *value = context;
    return 0;
}

int ZOCOpenGLMasterCarbon::DisposeIntershellMasterContext(const char*, long reference, void* value)
{
    if (reference != 0 && value != nullptr)
        aglDestroyContext(static_cast<AGLContext>(value));
    return 0;
}

ZCOGLContext* ZOCOpenGLMasterCarbon::GetCurrentContext()
{
    return Handle(aglGetCurrentContext());
}

ZTErr ZOCOpenGLMasterCarbon::CreateContext(ZCOGLContext*& handle, bool share)
{
    // A handle already in use is refused, since overwriting it would lose the context it holds.
    if (handle != nullptr)
        return zxZefraV9_7::eGMUninitializedContext;
    AGLContext context = aglCreateContext(m_PixelFormat, share ? AGL(m_MasterContext) : nullptr);
    if (context == nullptr)
        return zxZefraV9_7::eGMUninitializedContext;
    handle = Handle(context);
    return 0;
}

ZTErr ZOCOpenGLMasterCarbon::CreateMasterContext(ZCOGLContext*& handle)
{
    AGLContext context = aglCreateContext(m_PixelFormat, nullptr);
    if (context == nullptr)
        return zxZefraV9_7::eGMUninitializedContext;
    handle = Handle(context);
    return 0;
}

ZTErr ZOCOpenGLMasterCarbon::SetCurrentContext(ZCOGLContext* context)
{
    return aglSetCurrentContext(AGL(context)) ? 0 : zxZefraV9_7::eGMGenericErr;
}

ZTErr ZOCOpenGLMasterCarbon::DisposeContext(ZCOGLContext*& handle)
{
    if (handle == nullptr)
        return zxZefraV9_7::eGMGenericErr;
    const bool destroyed = aglDestroyContext(AGL(handle));
    // Cleared even if the destruction failed, so the caller cannot use the old handle again.
    handle = nullptr;
    return destroyed ? 0 : zxZefraV9_7::eGMGenericErr;
}

bool ZOCOpenGLMasterCarbon::IsContextCurrent(ZCOGLContext* context)
{
    return aglGetCurrentContext() == AGL(context);
}

bool ZOCOpenGLMasterCarbon::IsAnyContextCurrent()
{
    return aglGetCurrentContext() != nullptr;
}

ZTErr ZOCOpenGLMasterCarbon::AttachToView(ZCOGLContext* context, ZSPluginView* view)
{
    void* native = nullptr;
    const ZTErr err = zxZefraV9_7::PVM::GetNativeView(view, native);
    if (err != 0)
        return err;
    return aglSetHIViewRef(AGL(context), native) ? 0 : zxZefraV9_7::eGenericErr;
}

ZTErr ZOCOpenGLMasterCarbon::UpdateAttachedView(ZCOGLContext* context)
{
    return aglUpdateContext(AGL(context)) ? 0 : zxZefraV9_7::eGenericErr;
}

// Setting a null view removes the drawable but keeps the context, which can be attached again.
ZTErr ZOCOpenGLMasterCarbon::DetachFromView(ZCOGLContext* context)
{
    return aglSetHIViewRef(AGL(context), nullptr) ? 0 : zxZefraV9_7::eGenericErr;
}

ZTErr ZOCOpenGLMasterCarbon::BeginDraw(ZCOGLContext* context)
{
    const ZTErr err = SetCurrentContext(context);
    // The state is set only once this context is current; otherwise the calls would change
    // whichever context was.
    if (err == 0)
    {
        glEnable(GL_LINE_STIPPLE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    return err;
}

ZTErr ZOCOpenGLMasterCarbon::EndDraw(ZCOGLContext* context)
{
    aglSwapBuffers(AGL(context));
    // Whoever had another context current before BeginDraw has to set it again.
    SetCurrentContext(nullptr);
    return 0;
}

} // namespace Config
} // namespace zxOGL
