// The OpenGL master: its platform part, the extension loading and the forwarding operations.
#include "hosting/gui/ZCOpenGLMaster.h"

#include "foundation/text/ZUNumberText.h"
#include "hosting/gui/ZOCOpenGLMasterCarbon.h"
#include "hosting/gui/ZOCOpenGLMasterCocoa.h"

#include <GL/glew.h>

#include <cstdio>

using zxZefraV9_7::ZTErr;

namespace zxOGL
{
namespace Config
{

// Manages OpenGL contexts through a platform object, Carbon or Cocoa, that Init creates and
// Dispose or the destructor deletes. Init also makes the master context current for long enough to
// load the extensions and read the version. The other operations forward to the platform object,
// and without one they report an error, null or false. The vertical flip flag is added to whatever
// flags the caller passes.
ZCOpenGLMaster::ZCOpenGLMaster(uint64_t flags) : m_InitFlags(flags | eVerticalFliped_Graphics) {}

ZCOpenGLMaster::~ZCOpenGLMaster()
{
    DisposePlatfromSpecificMaster();
}

ZTErr ZCOpenGLMaster::Init()
{
    // Has to come first, since GetMasterContext gives null while there is no platform object.
    CreatePlatfromSpecificMaster();
    ZCOGLContext* master = GetMasterContext();
    // Without a master context there is nothing to load the extensions with.
    if (master == nullptr)
        return zxZefraV9_7::eGMIsNotInitailzed;
    SetCurrentContext(master);
    // Must be set before glewInit, which reads it to decide whether to load entry points that the
    // driver does not list as extensions.
    glewExperimental = GL_TRUE;
    const bool loaded = glewInit() == GLEW_OK;
    if (loaded)
    {
        // The text starts with the major and minor numbers, which is the part wanted as a number.
        // glGetString gives null on an error, and m_Version then stays as it was.
        const GLubyte* version = glGetString(GL_VERSION);
        if (version != nullptr)
            m_Version = zxZefraV9_7::ZUAtof(reinterpret_cast<const char*>(version));
    }
    // Done after success and failure alike, so Init does not leave the master context current on
    // this thread.
    SetCurrentContext(nullptr);
    return loaded ? 0 : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr ZCOpenGLMaster::CreatePlatfromSpecificMaster()
{
    // A repeated Init keeps the existing platform object and the contexts it manages.
    if (m_Platform != nullptr)
        return 0;
    if (m_InitFlags & eMacOS_Carbon_Runtime)
        m_Platform = new ZOCOpenGLMasterCarbon;
    else
        m_Platform = new ZOCOpenGLMasterCocoa;
    return 0;
}

void ZCOpenGLMaster::DisposePlatfromSpecificMaster()
{
    delete m_Platform;
    // Resetting the pointer lets the destructor run after Dispose without deleting twice, and puts
    // the forwarding operations back to their answers for a missing platform.
    m_Platform = nullptr;
}

ZTErr ZCOpenGLMaster::Dispose()
{
    DisposePlatfromSpecificMaster();
    return 0;
}

ZTErr ZCOpenGLMaster::GetOGLInfo(char* out, unsigned long size)
{
    if (out == nullptr || size == 0)
        return zxZefraV9_7::eMemNullPointer;
    // Gives the caller an empty string to read if a later step fails.
    out[0] = 0;
    ZCOGLContext* previous = GetCurrentContext();
    // The null test is needed as well, because making a null context current may succeed yet
    // leaves nothing to query.
    if (SetCurrentContext(GetMasterContext()) != 0 || GetMasterContext() == nullptr)
        return zxZefraV9_7::eGMNoOGLContext;
    auto text = [](GLenum name)
    {
        const GLubyte* s = glGetString(name);
        // Passing null for %s is undefined, so a missing string becomes an empty line.
        return s ? reinterpret_cast<const char*>(s) : "";
    };
    // Cuts the text to size and still terminates it.
    std::snprintf(out, size, "%s\n%s\n%s\n", text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION));
    SetCurrentContext(previous);
    return 0;
}

ZCOGLContext* ZCOpenGLMaster::GetMasterContext()
{
    return m_Platform ? m_Platform->GetMasterContext() : nullptr;
}

ZCOGLContext* ZCOpenGLMaster::GetCurrentContext()
{
    return m_Platform ? m_Platform->GetCurrentContext() : nullptr;
}

ZTErr ZCOpenGLMaster::SetCurrentContext(ZCOGLContext* context)
{
    // The error covers calls made before Init as well as after Dispose.
    return m_Platform ? m_Platform->SetCurrentContext(context) : zxZefraV9_7::eGMIsNotInitailzed;
}

bool ZCOpenGLMaster::IsContextCurrent(ZCOGLContext* context)
{
    return m_Platform && m_Platform->IsContextCurrent(context);
}

bool ZCOpenGLMaster::IsAnyContextCurrent()
{
    return m_Platform && m_Platform->IsAnyContextCurrent();
}

ZTErr ZCOpenGLMaster::CreateContext(ZCOGLContext*& handle, bool share)
{
    return m_Platform ? m_Platform->CreateContext(handle, share) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr ZCOpenGLMaster::CreateContextAndAttachToView(ZSPluginView* view, bool share, ZCOGLContext*& handle)
{
    return m_Platform ? m_Platform->CreateContextAndAttachToView(view, share, handle)
                      : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr ZCOpenGLMaster::AttachToView(ZCOGLContext* context, ZSPluginView* view)
{
    return m_Platform ? m_Platform->AttachToView(context, view) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr ZCOpenGLMaster::UpdateAttachedView(ZCOGLContext* context)
{
    return m_Platform ? m_Platform->UpdateAttachedView(context) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr ZCOpenGLMaster::DetachFromView(ZCOGLContext* context)
{
    return m_Platform ? m_Platform->DetachFromView(context) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr ZCOpenGLMaster::BeginDraw(ZCOGLContext* context)
{
    return m_Platform ? m_Platform->BeginDraw(context) : zxZefraV9_7::eGMIsNotInitailzed;
}

ZTErr ZCOpenGLMaster::EndDraw(ZCOGLContext* context)
{
    return m_Platform ? m_Platform->EndDraw(context) : zxZefraV9_7::eGMIsNotInitailzed;
}

// The handle is passed by reference, so the platform part can change the caller's own variable.
ZTErr ZCOpenGLMaster::DisposeContext(ZCOGLContext*& handle)
{
    return m_Platform ? m_Platform->DisposeContext(handle) : zxZefraV9_7::eGMIsNotInitailzed;
}

} // namespace Config
} // namespace zxOGL
