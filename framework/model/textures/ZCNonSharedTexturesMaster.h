// ZCNonSharedTexturesMaster: an instance's texture registry. When the host gives the instance an
// OpenGL context of its own, every object that creates textures in it registers here, so that all
// the instance's textures are deleted in one call before the host destroys the context.
#pragma once

#include "foundation/base/ZTErr.h"

#include <atomic>
#include <cstdint>

namespace zxOGL
{
namespace Draw
{

class ZCNonSharedTexturesClient;

class ZCNonSharedTexturesMaster
{
public:
    static constexpr unsigned kMaxClients = 16384;

    ZCNonSharedTexturesMaster();
    ZCNonSharedTexturesMaster(const ZCNonSharedTexturesMaster&) = delete;
    ZCNonSharedTexturesMaster& operator=(const ZCNonSharedTexturesMaster&) = delete;
    // Does nothing to the clients: they are destroyed (and so unregistered) before the registry.
    virtual ~ZCNonSharedTexturesMaster();

    // 0 when the lock word was taken, -15 after 51 tries 20 ms apart.
    zxZefraV9_7::ZTErr Lock();
    void Unlock();

    // The first free slot takes the client: 0, -1 when the table is full, -15.
    zxZefraV9_7::ZTErr Register(ZCNonSharedTexturesClient* client);
    // Clears the client's slot: 0, -1 when it is not in the table, -15.
    zxZefraV9_7::ZTErr Unregister(ZCNonSharedTexturesClient* client);
    // Every registered client's ReleaseTextures, in table order, under the lock: 0 or -15. The
    // instance's context must be current.
    zxZefraV9_7::ZTErr ReleaseTextures();
    // Occupied slots, or -1 when the lock is not obtained.
    long NumClients();
    // Always 0 (the registry counts no textures), or -1 when the lock is not obtained.
    long NumTextures();

private:
    std::atomic<uint32_t> m_Lock;
    ZCNonSharedTexturesClient* m_Clients[kMaxClients];
    ZCNonSharedTexturesClient** m_First;
    ZCNonSharedTexturesClient** m_End;
};

} // namespace Draw
} // namespace zxOGL
