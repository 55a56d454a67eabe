// ZOCOpenGLPlatformSpecificMaster: the platform part of the OpenGL master: the master context and the
// context operations of one platform's OpenGL API, each with that API's codes.
#pragma once

#include "hosting/gui/ZCOpenGLMaster.h"

namespace zxZefraV9_7
{
namespace Utils
{
class ZCInnerProcessDictionaryClient;
}
} // namespace zxZefraV9_7

namespace zxOGL
{
namespace Config
{

class ZCOpenGLMaster::ZOCOpenGLPlatformSpecificMaster
{
public:
    ZOCOpenGLPlatformSpecificMaster() = default;
    virtual ~ZOCOpenGLPlatformSpecificMaster() = default;
    ZOCOpenGLPlatformSpecificMaster(const ZOCOpenGLPlatformSpecificMaster&) = delete;
    ZOCOpenGLPlatformSpecificMaster& operator=(const ZOCOpenGLPlatformSpecificMaster&) = delete;

    virtual ZCOGLContext* GetMasterContext() = 0;
    virtual ZCOGLContext* GetCurrentContext() = 0;
    virtual zxZefraV9_7::ZTErr CreateContext(ZCOGLContext*& handle, bool share) = 0;
    virtual zxZefraV9_7::ZTErr SetCurrentContext(ZCOGLContext* context) = 0;
    virtual zxZefraV9_7::ZTErr DisposeContext(ZCOGLContext*& handle) = 0;
    virtual bool IsContextCurrent(ZCOGLContext* context) = 0;
    virtual bool IsAnyContextCurrent() = 0;
    virtual zxZefraV9_7::ZTErr AttachToView(ZCOGLContext* context, ZSPluginView* view) = 0;
    // CreateContext and, when it succeeded, AttachToView.
    virtual zxZefraV9_7::ZTErr CreateContextAndAttachToView(ZSPluginView* view, bool share,
                                                            ZCOGLContext*& handle);
    virtual zxZefraV9_7::ZTErr UpdateAttachedView(ZCOGLContext* context) = 0;
    virtual zxZefraV9_7::ZTErr DetachFromView(ZCOGLContext* context) = 0;
    virtual zxZefraV9_7::ZTErr BeginDraw(ZCOGLContext* context) = 0;
    virtual zxZefraV9_7::ZTErr EndDraw(ZCOGLContext* context) = 0;

protected:
    // The inter-shell master context, the dictionary item's value; null when the client has no module.
    static ZCOGLContext* GetIntershellContext(zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient& client,
                                              const char* item);
};

} // namespace Config
} // namespace zxOGL
