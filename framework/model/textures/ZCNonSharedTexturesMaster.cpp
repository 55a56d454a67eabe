// The texture registry.
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"

#include "foundation/system/ZUSystemUtils.h"
#include "framework/model/textures/ZCNonSharedTexturesClient.h"
#include "framework/model/textures/ZUTextureTrace.h"

#include <iostream>

namespace zxOGL
{
namespace Draw
{

namespace
{

// Keeps the clients in a fixed table of pointers it does not own, guarded by a lock word that each
// scan takes first. Clients enter and leave through Register and Unregister, and ReleaseTextures
// walks the table to call each one back. The lock is not recursive: a thread that already holds it
// and asks again sleeps 50 times 20 ms, about one second, and then gets eTimeOut.
const int kLockTries = 51;
const unsigned long kLockWaitMs = 20;

void TraceClient(const char* what, const ZCNonSharedTexturesClient* client)
{
    if (IsTracingTextures())
        std::cout << what << static_cast<const void*>(client) << " [" << client->TraceTypeTag() << "]"
                  << std::endl;
}

void TraceLine(const char* what)
{
    if (IsTracingTextures())
        std::cout << what << std::endl;
}

} // namespace

// m_End points one past the last slot, so scans stop before it. The initialiser list leaves the
// slots unset; they must be nulled before Register looks for a free one.
ZCNonSharedTexturesMaster::ZCNonSharedTexturesMaster()
    : m_Lock(0), m_First(m_Clients), m_End(m_Clients + kMaxClients)
{
    if (Lock() != zxZefraV9_7::eNoErr)
    {
        TraceLine("Lock failed");
        for (ZCNonSharedTexturesClient** slot = m_First; slot != m_End; ++slot)
            *slot = nullptr;
        return;
    }
    for (ZCNonSharedTexturesClient** slot = m_First; slot != m_End; ++slot)
        *slot = nullptr;
    Unlock();
    TraceLine("ZCNonSharedTexturesMaster created");
}

ZCNonSharedTexturesMaster::~ZCNonSharedTexturesMaster() = default;

zxZefraV9_7::ZTErr ZCNonSharedTexturesMaster::Lock()
{
    for (int attempt = 0; attempt < kLockTries; ++attempt)
    {
        if (attempt > 0)
            zxZefraV9_7::Utils::Sleep(kLockWaitMs);
        // A failed exchange writes the current lock value into expected, so it has to be 0 again
        // for each attempt.
        uint32_t expected = 0;
        if (m_Lock.compare_exchange_strong(expected, 1))
            return zxZefraV9_7::eNoErr;
    }
    return zxZefraV9_7::eTimeOut;
}

void ZCNonSharedTexturesMaster::Unlock()
{
    // Clears the word without checking who set it, so call this only after a Lock that returned
    // eNoErr.
    m_Lock.store(0);
}

zxZefraV9_7::ZTErr ZCNonSharedTexturesMaster::Register(ZCNonSharedTexturesClient* client)
{
    if (Lock() != zxZefraV9_7::eNoErr)
    {
        TraceLine("Lock failed");
        return zxZefraV9_7::eTimeOut;
    }
    zxZefraV9_7::ZTErr result = -1;
    // Slots are not checked for the same client: registering twice fills two slots, and one
    // Unregister clears just the first.
    for (ZCNonSharedTexturesClient** slot = m_First; slot != m_End; ++slot)
        if (*slot == nullptr)
        {
            *slot = client;
            TraceClient("Registred a client ", client);
            result = zxZefraV9_7::eNoErr;
            break;
        }
    if (result != zxZefraV9_7::eNoErr)
        TraceClient("Not enough room to register a client ", client);
    Unlock();
    return result;
}

zxZefraV9_7::ZTErr ZCNonSharedTexturesMaster::Unregister(ZCNonSharedTexturesClient* client)
{
    if (Lock() != zxZefraV9_7::eNoErr)
    {
        TraceLine("Lock failed");
        return zxZefraV9_7::eTimeOut;
    }
    zxZefraV9_7::ZTErr result = -1;
    // Clearing leaves a gap that a later Register can fill. The table is not compacted, so scans
    // must test for null up to m_End.
    for (ZCNonSharedTexturesClient** slot = m_First; slot != m_End; ++slot)
        if (*slot == client)
        {
            *slot = nullptr;
            TraceClient("UnRegistred a client ", client);
            result = zxZefraV9_7::eNoErr;
            break;
        }
    if (result != zxZefraV9_7::eNoErr)
        TraceClient("Could not find client to unregister ", client);
    Unlock();
    return result;
}

zxZefraV9_7::ZTErr ZCNonSharedTexturesMaster::ReleaseTextures()
{
    if (Lock() != zxZefraV9_7::eNoErr)
    {
        TraceLine("Lock failed");
        return zxZefraV9_7::eTimeOut;
    }
    long count = 0;
    // The lock stays held during the callbacks, so a client must not register or unregister from
    // its ReleaseTexturesSelf. Slots stay occupied afterwards: the clients are still registered
    // and a later call visits them again.
    for (ZCNonSharedTexturesClient** slot = m_First; slot != m_End; ++slot)
        if (*slot != nullptr)
        {
            (*slot)->ReleaseTextures();
            ++count;
        }
    Unlock();
    if (IsTracingTextures())
        std::cout << "ReleasedTextures from " << count << " clients" << std::endl;
    return zxZefraV9_7::eNoErr;
}

long ZCNonSharedTexturesMaster::NumClients()
{
    if (Lock() != zxZefraV9_7::eNoErr)
    {
        TraceLine("Lock failed");
        return -1;
    }
    long count = 0;
    for (ZCNonSharedTexturesClient** slot = m_First; slot != m_End; ++slot)
        if (*slot != nullptr)
            ++count;
    Unlock();
    return count;
}

long ZCNonSharedTexturesMaster::NumTextures()
{
    if (Lock() != zxZefraV9_7::eNoErr)
    {
        TraceLine("Lock failed");
        return -1;
    }
    // The lock protects no read here; taking it only decides between 0 and -1.
    Unlock();
    return 0;
}

} // namespace Draw
} // namespace zxOGL
