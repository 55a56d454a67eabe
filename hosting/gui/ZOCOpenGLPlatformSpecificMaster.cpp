// The platform part's shared operation.
#include "hosting/gui/ZOCOpenGLPlatformSpecificMaster.h"

namespace zxOGL
{
namespace Config
{

zxZefraV9_7::ZTErr ZCOpenGLMaster::ZOCOpenGLPlatformSpecificMaster::CreateContextAndAttachToView(
    ZSPluginView* view, bool share, ZCOGLContext*& handle)
{
    zxZefraV9_7::ZTErr err = CreateContext(handle, share);
    if (err == 0)
        err = AttachToView(handle, view);
    return err;
}

} // namespace Config
} // namespace zxOGL
