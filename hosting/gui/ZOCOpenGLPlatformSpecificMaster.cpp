// The platform part's shared operation.
#include "hosting/gui/ZOCOpenGLPlatformSpecificMaster.h"

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"

namespace zxOGL
{
namespace Config
{

// Builds on the virtual CreateContext and AttachToView of the concrete platform class. If only
// attaching fails, the handle keeps the new context, which the caller still has to dispose of.
zxZefraV9_7::ZTErr
ZCOpenGLMaster::ZOCOpenGLPlatformSpecificMaster::CreateContextAndAttachToView(ZSPluginView* view, bool share,
                                                                              ZCOGLContext*& handle)
{
    zxZefraV9_7::ZTErr err = CreateContext(handle, share);
    if (err == 0)
        err = AttachToView(handle, view);
    return err;
}

// An unusable client and a failed lookup both give null, which the Cocoa constructor takes as the
// cue to make its own context.
ZCOGLContext* ZCOpenGLMaster::ZOCOpenGLPlatformSpecificMaster::GetIntershellContext(
    zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient& client, const char* item)
{
    if (!client.IsValidSelf() || client.GetLastErr() != 0)
        return nullptr;
    void* value = nullptr;
    if (client.GetDictionaryItem(item, value) != 0)
        return nullptr;
    return static_cast<ZCOGLContext*>(value);
}

} // namespace Config
} // namespace zxOGL
