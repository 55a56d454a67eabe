// ZOCOpenGLMasterCocoa: the NSOpenGL platform part of the OpenGL master (the Cocoa runtime's): its
// pixel format, its master context (its own, or the inter-shell one of the dictionary item
// "MasterContextCocoa") and the NSOpenGL context operations.
#pragma once

#include "hosting/gui/ZOCOpenGLPlatformSpecificMaster.h"

class NSOpenGLPixelFormat;

namespace zxOGL
{
namespace Config
{

extern const char* const kMasterContextCocoa; // "MasterContextCocoa"

class ZOCOpenGLMasterCocoa : public ZCOpenGLMaster::ZOCOpenGLPlatformSpecificMaster
{
public:
    // Without a matching pixel format it logs two lines and has neither format nor master context.
    ZOCOpenGLMasterCocoa();
    ~ZOCOpenGLMasterCocoa() override;

    ZCOGLContext* GetMasterContext() override { return m_MasterContext; }
    ZCOGLContext* GetCurrentContext() override;
    // Overwrites the handle; -3502 when the context cannot be made.
    zxZefraV9_7::ZTErr CreateContext(ZCOGLContext*& handle, bool share) override;
    // -3514 (and two lines logged) when the context cannot be made.
    zxZefraV9_7::ZTErr CreateMasterContext(ZCOGLContext*& handle);
    zxZefraV9_7::ZTErr SetCurrentContext(ZCOGLContext* context) override;
    zxZefraV9_7::ZTErr DisposeContext(ZCOGLContext*& handle) override;
    bool IsContextCurrent(ZCOGLContext* context) override;
    bool IsAnyContextCurrent() override;
    // -13004 when the context has no view afterwards.
    zxZefraV9_7::ZTErr AttachToView(ZCOGLContext* context, ZSPluginView* view) override;
    zxZefraV9_7::ZTErr UpdateAttachedView(ZCOGLContext* context) override;
    zxZefraV9_7::ZTErr DetachFromView(ZCOGLContext* context) override;
    zxZefraV9_7::ZTErr BeginDraw(ZCOGLContext* context) override;
    zxZefraV9_7::ZTErr EndDraw(ZCOGLContext* context) override;

    bool IsIntershellContext() const { return m_Intershell; }

    // The dictionary module's callbacks: the reference's CreateMasterContext (-7 without a
    // reference), and the release of the context.
    static int CreateIntershellMasterContext(const char* name, long reference, void** value);
    static int DisposeIntershellMasterContext(const char* name, long reference, void* value);

private:
    NSOpenGLPixelFormat* m_PixelFormat = nullptr;
    ZCOGLContext* m_MasterContext = nullptr;
    zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient* m_Client = nullptr;
    bool m_Intershell = false;
};

} // namespace Config
} // namespace zxOGL
