// ZOCOpenGLMasterCarbon: the AGL platform part of the OpenGL master (the Carbon runtime's): its pixel
// format, its master context (its own, or the inter-shell one of the dictionary item
// "MasterContextCarbon") and the AGL context operations.
#pragma once

#include "hosting/gui/ZOCOpenGLPlatformSpecificMaster.h"

#include <AGL/agl.h>

namespace zxOGL
{
namespace Config
{

extern const char* const kMasterContextCarbon; // "MasterContextCarbon"

class ZOCOpenGLMasterCarbon : public ZCOpenGLMaster::ZOCOpenGLPlatformSpecificMaster
{
public:
    // Chooses the pixel format and obtains the master context, then makes it current; without a
    // matching format (no display) there is neither, and every context operation fails.
    ZOCOpenGLMasterCarbon();
    ~ZOCOpenGLMasterCarbon() override;

    ZCOGLContext* GetMasterContext() override { return m_MasterContext; }
    ZCOGLContext* GetCurrentContext() override;
    // -3514 when the handle is already set or the context cannot be made.
    zxZefraV9_7::ZTErr CreateContext(ZCOGLContext*& handle, bool share) override;
    zxZefraV9_7::ZTErr CreateMasterContext(ZCOGLContext*& handle);
    zxZefraV9_7::ZTErr SetCurrentContext(ZCOGLContext* context) override;
    zxZefraV9_7::ZTErr DisposeContext(ZCOGLContext*& handle) override;
    bool IsContextCurrent(ZCOGLContext* context) override;
    bool IsAnyContextCurrent() override;
    // The native-view query's error, or -1 when the context cannot be bound to the view.
    zxZefraV9_7::ZTErr AttachToView(ZCOGLContext* context, ZSPluginView* view) override;
    zxZefraV9_7::ZTErr UpdateAttachedView(ZCOGLContext* context) override;
    zxZefraV9_7::ZTErr DetachFromView(ZCOGLContext* context) override;
    zxZefraV9_7::ZTErr BeginDraw(ZCOGLContext* context) override;
    zxZefraV9_7::ZTErr EndDraw(ZCOGLContext* context) override;

    AGLPixelFormat GetPixelFormat() const { return m_PixelFormat; }
    // Whether the master context is the dictionary item's.
    bool IsIntershellContext() const { return m_Intershell; }

    // The dictionary module's callbacks for the item: make an unshared context in the reference's
    // pixel format (-7 without a reference, -3514 when it cannot be made), and destroy it.
    static int CreateIntershellMasterContext(const char* name, long reference, void** value);
    static int DisposeIntershellMasterContext(const char* name, long reference, void* value);

private:
    AGLPixelFormat m_PixelFormat = nullptr;
    ZCOGLContext* m_MasterContext = nullptr;
    zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient* m_Client = nullptr;
    bool m_Intershell = false;
};

} // namespace Config
} // namespace zxOGL
