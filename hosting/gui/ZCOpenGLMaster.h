// ZCOpenGLMaster: the process-wide OpenGL master: its init flags, its platform part (which holds the
// master context that every plug-in GUI context may share objects with) and the OpenGL version.
#pragma once

#include "foundation/base/ZTErr.h"
#include "hosting/gui/ZCOGLContext.h"

#include <cstdint>

struct ZSPluginView;

namespace zxOGL
{
namespace Config
{

enum : uint64_t
{
    eMacOS_Carbon_Runtime = 0x2,
    eMacOS_Cocoa_Runtime = 0x4,
    eVerticalFliped_Graphics = 0x80
};

class ZCOpenGLMaster
{
public:
    class ZOCOpenGLPlatformSpecificMaster;

    // The one master of the process, made by zxOGL::Config::Init: null before it and after Dispose.
    static ZCOpenGLMaster* singletonOpenGLMaster;

    // Keeps the flags with eVerticalFliped_Graphics added.
    explicit ZCOpenGLMaster(uint64_t flags);
    ~ZCOpenGLMaster();
    ZCOpenGLMaster(const ZCOpenGLMaster&) = delete;
    ZCOpenGLMaster& operator=(const ZCOpenGLMaster&) = delete;

    // Builds the platform part (AGL with eMacOS_Carbon_Runtime, else NSOpenGL), then loads the
    // extensions with the master context current and reads the version. -3500 when there is no
    // master context (no display: the extensions are not loaded) or the extensions fail to load.
    zxZefraV9_7::ZTErr Init();
    zxZefraV9_7::ZTErr CreatePlatfromSpecificMaster();
    void DisposePlatfromSpecificMaster();
    zxZefraV9_7::ZTErr Dispose();

    uint64_t GetInitFlags() const { return m_InitFlags; }
    double GetOGLVersion() const { return m_Version; }
    // The vendor, renderer and version texts of the master context, one line each.
    zxZefraV9_7::ZTErr GetOGLInfo(char* out, unsigned long size);
    ZOCOpenGLPlatformSpecificMaster* GetPlatformPart() const { return m_Platform; }

    ZCOGLContext* GetMasterContext();
    ZCOGLContext* GetCurrentContext();
    zxZefraV9_7::ZTErr SetCurrentContext(ZCOGLContext* context);
    bool IsContextCurrent(ZCOGLContext* context);
    bool IsAnyContextCurrent();
    zxZefraV9_7::ZTErr CreateContext(ZCOGLContext*& handle, bool share);
    zxZefraV9_7::ZTErr CreateContextAndAttachToView(ZSPluginView* view, bool share, ZCOGLContext*& handle);
    zxZefraV9_7::ZTErr AttachToView(ZCOGLContext* context, ZSPluginView* view);
    zxZefraV9_7::ZTErr UpdateAttachedView(ZCOGLContext* context);
    zxZefraV9_7::ZTErr DetachFromView(ZCOGLContext* context);
    zxZefraV9_7::ZTErr BeginDraw(ZCOGLContext* context);
    zxZefraV9_7::ZTErr EndDraw(ZCOGLContext* context);
    zxZefraV9_7::ZTErr DisposeContext(ZCOGLContext*& handle);

private:
    uint64_t m_InitFlags;
    ZOCOpenGLPlatformSpecificMaster* m_Platform = nullptr;
    double m_Version = 0;
};

} // namespace Config
} // namespace zxOGL
