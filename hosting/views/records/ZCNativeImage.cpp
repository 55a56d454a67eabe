/*
 * Owns one decoded image at a time: Init finds and decodes the file, SetNativeImage swaps the
 * image in, and the destructor releases it.
 */
#include "hosting/views/records/ZCNativeImage.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include <Carbon/CGImage.h>

namespace zxZefraV9_7
{
namespace PVM
{

ZCNativeImage::~ZCNativeImage()
{
    ReleaseNativeImage();
}

void ZCNativeImage::SetNativeImage(void* image)
{
    ReleaseNativeImage();
    m_NativeImage = image;
}

void ZCNativeImage::ReleaseNativeImage()
{
    // Both managers' images are the layer's decoded images, released the one way.
    CGImageRelease(static_cast<CGImageRef>(m_NativeImage));
    // Cleared so that a later SetNativeImage or the destructor does not release the same image
    // twice.
    m_NativeImage = nullptr;
}

ZTErr ZCNativeImage::Init(ZSPluginView*, void*, ZTResContainerType container, int16_t resID)
{
    FM::ZCStPath path;
    const ZTErr err = RM::GetPathToActualFile(container, "PNG_", resID, path);
    if (err != 0)
        return err;
    // An image held from before is released only once the new one has decoded.
    if (CGImageRef image = CGImageCreateWithPNGFile(path.c_str()))
        SetNativeImage(image);
    return 0;
}

} // namespace PVM
} // namespace zxZefraV9_7
