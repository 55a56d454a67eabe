// ZCNonSharedTexturesClientOwner: base of objects that hand an instance's texture registry on to the
// texture clients they create. Null when the host shares one OpenGL context among its plug-ins.
#pragma once

namespace zxOGL
{
namespace Draw
{

class ZCNonSharedTexturesMaster;

class ZCNonSharedTexturesClientOwner
{
public:
    explicit ZCNonSharedTexturesClientOwner(ZCNonSharedTexturesMaster* master = nullptr) : m_Master(master) {}
    ZCNonSharedTexturesClientOwner(const ZCNonSharedTexturesClientOwner& other) = default;
    ZCNonSharedTexturesClientOwner& operator=(const ZCNonSharedTexturesClientOwner& other) = default;
    virtual ~ZCNonSharedTexturesClientOwner();

    bool IsNonSharedTextures() const { return m_Master != nullptr; }
    ZCNonSharedTexturesMaster* TexturesMaster() const { return m_Master; }
    // Replaces the registry; registers nothing.
    void SetTexturesMaster(ZCNonSharedTexturesMaster* master) { m_Master = master; }

private:
    ZCNonSharedTexturesMaster* m_Master;
};

} // namespace Draw
} // namespace zxOGL
