// The NSOpenGL platform part of the OpenGL master.
#include "hosting/gui/ZOCOpenGLMasterCocoa.h"

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "hosting/views/ZUPluginViewManager.h"

#include <AppKit/NSOpenGL.h>
#include <GL/glew.h>

#include <cstdio>

using zxZefraV9_7::ZTErr;
using zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient;

namespace zxOGL
{
namespace Config
{

// Holds one pixel format and one master context for the object's lifetime, and makes, binds, draws
// with and releases further NSOpenGL contexts in that format. The constructor prefers the master
// context of the dictionary item and makes its own when there is none; m_Intershell records which,
// and the destructor reads it to pick the matching way of letting go. Contexts travel as opaque
// ZCOGLContext pointers and are cast back at each NSOpenGL call. To draw, a context is attached to
// a view, then BeginDraw and EndDraw bracket the GL calls.
const char* const kMasterContextCocoa = "MasterContextCocoa";

namespace
{

// A flat list in which some attributes stand alone and others take the next element as their
// value, so a size must stay right behind its name: 24 colour bits, 8 alpha, 24 depth, 1 stencil.
// The closing 0 ends the list.
const NSOpenGLPixelFormatAttribute kAttributes[] = {NSOpenGLPFAWindow,
                                                    NSOpenGLPFAAccelerated,
                                                    NSOpenGLPFADoubleBuffer,
                                                    NSOpenGLPFABackingStore,
                                                    NSOpenGLPFAColorSize,
                                                    24,
                                                    NSOpenGLPFAAlphaSize,
                                                    8,
                                                    NSOpenGLPFADepthSize,
                                                    24,
                                                    NSOpenGLPFAMinimumPolicy,
                                                    NSOpenGLPFAStencilSize,
                                                    1,
                                                    0};

// Only the pointer's type changes, here and in Handle: no reference is taken or dropped, and null
// stays null.
NSOpenGLContext* NS(ZCOGLContext* context)
{
    return reinterpret_cast<NSOpenGLContext*>(context);
}

ZCOGLContext* Handle(NSOpenGLContext* context)
{
    return reinterpret_cast<ZCOGLContext*>(context);
}

void Log(const char* first, const char* second)
{
    std::fprintf(stderr, "%s\n%s\n", first, second);
}

} // namespace

ZOCOpenGLMasterCocoa::ZOCOpenGLMasterCocoa()
{
    m_PixelFormat = NSOpenGLPixelFormat::initWithAttributes(kAttributes);
    if (m_PixelFormat == nullptr)
    {
        Log("No valid OpenGL pixel format", "matches the attributes specified");
        return;
    }
    // The pixel format has to exist by now: the client gets this object as its reference, and the
    // create callback uses it to call CreateMasterContext, which needs the format.
    m_Client = new ZCInnerProcessDictionaryClient(
        &CreateIntershellMasterContext, &DisposeIntershellMasterContext, reinterpret_cast<long>(this));
    m_MasterContext = GetIntershellContext(*m_Client, kMasterContextCocoa);
    m_Intershell = m_MasterContext != nullptr;
    if (m_MasterContext == nullptr)
        CreateMasterContext(m_MasterContext);
}

ZOCOpenGLMasterCocoa::~ZOCOpenGLMasterCocoa()
{
    // A current context is cleared before it is given up, so the thread is not left with a current
    // context this object no longer holds.
    if (m_MasterContext != nullptr && IsContextCurrent(m_MasterContext))
        NSOpenGLContext::clearCurrentContext();
    // An inter-shell context is given back through its dictionary item, not released here, because
    // the item's dispose callback does the release. This needs m_Client, which is therefore
    // deleted last.
    if (m_Intershell)
        m_Client->DisposeDictionaryItem(kMasterContextCocoa);
    else if (m_MasterContext != nullptr)
        NS(m_MasterContext)->release();
    m_MasterContext = nullptr;
    if (m_PixelFormat != nullptr)
        m_PixelFormat->release();
    delete m_Client;
}

int ZOCOpenGLMasterCocoa::CreateIntershellMasterContext(const char*, long reference, void** value)
{
    if (reference == 0 || value == nullptr)
        return zxZefraV9_7::eSomeThingNotInitailzed;
    // Starts as null so that a failed creation hands null to the dictionary along with the error.
    ZCOGLContext* context = nullptr;
    // The reference is the object pointer the constructor gave to the client, turned back from a
    // long.
    const ZTErr err = reinterpret_cast<ZOCOpenGLMasterCocoa*>(reference)->CreateMasterContext(context);
    *value = context;
    return err;
}

int ZOCOpenGLMasterCocoa::DisposeIntershellMasterContext(const char*, long reference, void* value)
{
    if (reference != 0 && value != nullptr)
        static_cast<NSOpenGLContext*>(value)->release();
    return 0;
}

ZCOGLContext* ZOCOpenGLMasterCocoa::GetCurrentContext()
{
    return Handle(NSOpenGLContext::currentContext());
}

ZTErr ZOCOpenGLMasterCocoa::CreateContext(ZCOGLContext*& handle, bool share)
{
    // A shared context can use the master's textures and display lists. Without a master context,
    // share has no effect, since the share argument is null either way.
    NSOpenGLContext* context =
        NSOpenGLContext::initWithFormat(m_PixelFormat, share ? NS(m_MasterContext) : nullptr);
    if (context == nullptr)
        return zxZefraV9_7::eGMGenericErr;
    handle = Handle(context);
    return 0;
}

ZTErr ZOCOpenGLMasterCocoa::CreateMasterContext(ZCOGLContext*& handle)
{
    NSOpenGLContext* context = NSOpenGLContext::initWithFormat(m_PixelFormat, nullptr);
    if (context == nullptr)
    {
        Log("No valid OpenGL context can be", "created with that pixelformat");
        return zxZefraV9_7::eGMUninitializedContext;
    }
    handle = Handle(context);
    return 0;
}

ZTErr ZOCOpenGLMasterCocoa::SetCurrentContext(ZCOGLContext* context)
{
    if (context == nullptr)
        NSOpenGLContext::clearCurrentContext();
    else
        NS(context)->makeCurrentContext();
    return 0;
}

ZTErr ZOCOpenGLMasterCocoa::DisposeContext(ZCOGLContext*& handle)
{
    if (handle != nullptr)
        NS(handle)->release();
    handle = nullptr;
    return 0;
}

// Null matches when no context is current, so a true result alone does not prove that there is a
// context to draw in.
bool ZOCOpenGLMasterCocoa::IsContextCurrent(ZCOGLContext* context)
{
    return NSOpenGLContext::currentContext() == NS(context);
}

bool ZOCOpenGLMasterCocoa::IsAnyContextCurrent()
{
    return NSOpenGLContext::currentContext() != nullptr;
}

ZTErr ZOCOpenGLMasterCocoa::AttachToView(ZCOGLContext* context, ZSPluginView* view)
{
    if (context == nullptr)
        return -13004;
    // The view handle's drawable is its native view.
    void* native = nullptr;
    zxZefraV9_7::PVM::GetNativeView(view, native);
    // The view is set only when it differs, which spares a context already bound to it a needless
    // rebinding. The result then comes from asking the context again, not from the query.
    if (NS(context)->view() != native)
        NS(context)->setView(native);
    return NS(context)->view() == nullptr ? -13004 : 0;
}

// NSOpenGL needs this call after the view has moved or changed size, so that the drawable matches
// it again.
ZTErr ZOCOpenGLMasterCocoa::UpdateAttachedView(ZCOGLContext* context)
{
    if (context != nullptr)
        NS(context)->update();
    return 0;
}

ZTErr ZOCOpenGLMasterCocoa::DetachFromView(ZCOGLContext*)
{
    return 0;
}

ZTErr ZOCOpenGLMasterCocoa::BeginDraw(ZCOGLContext* context)
{
    const ZTErr err = SetCurrentContext(context);
    // With a null context, SetCurrentContext clears the current one and IsContextCurrent(nullptr)
    // is then true; the null test keeps the GL calls from running without a context.
    if (IsContextCurrent(context) && context != nullptr)
    {
        glEnable(GL_BLEND);
        // Source alpha weighs the new colour against the old: alpha 0.25 gives a quarter of the
        // new and three quarters of what was there.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    return err;
}

ZTErr ZOCOpenGLMasterCocoa::EndDraw(ZCOGLContext* context)
{
    // The flush comes before the context is cleared and shows the back buffer of the
    // double-buffered format. A null context skips it, but the current context is cleared all the
    // same.
    if (context != nullptr)
        NS(context)->flushBuffer();
    SetCurrentContext(nullptr);
    return 0;
}

} // namespace Config
} // namespace zxOGL
