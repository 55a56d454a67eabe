// ZCNonSharedTexturesClient: an object that creates textures in its instance's own OpenGL context.
// It keeps their names and registers with the instance's registry, which has it delete them all
// before the context goes away. With a null registry (shared contexts) it registers nowhere.
#pragma once

#include "foundation/base/ZTErr.h"
#include "framework/model/textures/ZCNonSharedTexturesClientOwner.h"

#include <cstdint>
#include <vector>

namespace zxOGL
{
namespace Draw
{

class ZCNonSharedTexturesClient : public ZCNonSharedTexturesClientOwner
{
public:
    typedef std::vector<uint32_t> TextureList;

    explicit ZCNonSharedTexturesClient(ZCNonSharedTexturesMaster* master = nullptr);
    // The source's registry with an empty texture list.
    ZCNonSharedTexturesClient(const ZCNonSharedTexturesClient& other);
    // Moves the registration to the source's registry; the texture list stays as it was.
    ZCNonSharedTexturesClient& operator=(const ZCNonSharedTexturesClient& other);
    // Unregisters; frees the list without deleting any texture.
    ~ZCNonSharedTexturesClient() override;

    // Traces and runs ReleaseTexturesSelf.
    zxZefraV9_7::ZTErr ReleaseTextures();

    TextureList& Textures() { return m_Textures; }
    const TextureList& Textures() const { return m_Textures; }
    // The type tag the registry's trace lines print.
    virtual const char* TraceTypeTag() const;

protected:
    // Deletes this client's textures; the base has none.
    virtual zxZefraV9_7::ZTErr ReleaseTexturesSelf();

private:
    void RegisterSelf();
    void UnregisterSelf();

    TextureList m_Textures;
};

} // namespace Draw
} // namespace zxOGL
