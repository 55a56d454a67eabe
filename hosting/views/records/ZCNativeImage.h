// ZCNativeImage: holds one decoded image of the window layer (a menu icon, an about-box picture)
// loaded from a plug-in's "PNG_" resource, and releases it.
#pragma once

#include "foundation/base/ZTErr.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "hosting/views/records/ZSPluginViewHandles.h"

#include <cstdint>

namespace zxZefraV9_7
{
namespace PVM
{

class ZCNativeImage
{
public:
    ZCNativeImage() = default;
    virtual ~ZCNativeImage();
    ZCNativeImage(const ZCNativeImage&) = delete;
    ZCNativeImage& operator=(const ZCNativeImage&) = delete;

    void* GetNativeImage() const { return m_NativeImage; }
    // Releases the held image first, then takes ownership of the given one.
    void SetNativeImage(void* image);
    void ReleaseNativeImage();
    void SetResID(int16_t id) { m_ResID = id; }
    int16_t GetResID() const { return m_ResID; }

    // Decodes the container's "PNG_" resource of that id. The result is that of finding the file;
    // a file that cannot be decoded leaves the holder without an image.
    ZTErr Init(ZSPluginView* view, void* imageData, ZTResContainerType container, int16_t resID);

private:
    void* m_NativeImage = nullptr;
    int16_t m_ResID = 0;
};

} // namespace PVM
} // namespace zxZefraV9_7
