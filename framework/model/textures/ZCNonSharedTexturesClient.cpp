// The texture client.
#include "framework/model/textures/ZCNonSharedTexturesClient.h"

#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "framework/model/textures/ZUTextureTrace.h"

#include <iostream>
#include <typeinfo>

namespace zxOGL
{
namespace Draw
{

// Ties a client's lifetime to a slot in its registry: constructors enter the object and the
// destructor takes it out. The registry holds plain pointers, so a client has to leave the old
// table before it switches or dies. ReleaseTextures is what the registry calls, and a derived
// class supplies the deletion in ReleaseTexturesSelf.
ZCNonSharedTexturesClient::ZCNonSharedTexturesClient(ZCNonSharedTexturesMaster* master)
    : ZCNonSharedTexturesClientOwner(master)
{
    RegisterSelf();
}

ZCNonSharedTexturesClient::ZCNonSharedTexturesClient(const ZCNonSharedTexturesClient& other)
    : ZCNonSharedTexturesClientOwner(other)
{
    RegisterSelf();
}

ZCNonSharedTexturesClient& ZCNonSharedTexturesClient::operator=(const ZCNonSharedTexturesClient& other)
{
    if (this == &other || TexturesMaster() == other.TexturesMaster())
        return *this;
    // Leave while TexturesMaster() still names the old registry; after the switch, the old table
    // would keep a pointer to this client.
    UnregisterSelf();
    SetTexturesMaster(other.TexturesMaster());
    RegisterSelf();
    return *this;
}

ZCNonSharedTexturesClient::~ZCNonSharedTexturesClient()
{
    UnregisterSelf();
}

void ZCNonSharedTexturesClient::RegisterSelf()
{
    if (TexturesMaster() == nullptr)
        return;
    if (IsTracingTextures())
        std::cout << "Registering my self " << static_cast<const void*>(this) << std::endl;
    TexturesMaster()->Register(this);
}

void ZCNonSharedTexturesClient::UnregisterSelf()
{
    if (TexturesMaster() == nullptr)
        return;
    if (IsTracingTextures())
        std::cout << "UnRegistering my self " << static_cast<const void*>(this) << std::endl;
    TexturesMaster()->Unregister(this);
}

zxZefraV9_7::ZTErr ZCNonSharedTexturesClient::ReleaseTextures()
{
    if (IsTracingTextures())
        std::cout << "Releasing textures " << static_cast<const void*>(this) << std::endl;
    return ReleaseTexturesSelf();
}

// During construction and destruction the virtual call stops at this class, so registry traces
// made then show this class's name, not a derived one's.
const char* ZCNonSharedTexturesClient::TraceTypeTag() const
{
    return typeid(*this).name();
}

zxZefraV9_7::ZTErr ZCNonSharedTexturesClient::ReleaseTexturesSelf()
{
    return zxZefraV9_7::eNoErr;
}

} // namespace Draw
} // namespace zxOGL
