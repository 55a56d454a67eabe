// ZCResourceManager: the process-wide set of open resource containers. Its recursive mutex guards
// the set and is always taken before a container's own lock, and released once that lock is held.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/resources/containers/ZCResContainerInfo.h"
#include "foundation/resources/records/ZSResourceManagerInfo.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/threads/sync/ThreadMutex.h"

#include <cstdint>
#include <set>

namespace zxZefraV9_7
{
namespace RM
{

class ZCResourceManager
{
public:
    ZCResourceManager(const char* ownerName, uint64_t flags);
    // Deletes every open container (records released, pending changes not written).
    ~ZCResourceManager();
    ZCResourceManager(const ZCResourceManager&) = delete;
    ZCResourceManager& operator=(const ZCResourceManager&) = delete;

    const ZCFixedString<255>& GetOwnerName() const { return m_OwnerName; }
    uint64_t GetFlags() const { return m_Flags; }
    bool IsInitialized() const { return m_Initialized; }

    // A shared container of the description's resource location: one more retain when it is open,
    // else a new one of the description's kind.
    ZTErr OpenResContainer(const FM::ZCStPath& path, ZEPermitions permission, ZTResContainerType& out,
                           unsigned flags);
    ZTErr AttachResContainer(ZTNativeDLLRefType library, ZTResContainerType& out, unsigned flags);
    // One retain less; the container is deleted with its last one. The caller's reference becomes null.
    ZTErr DetachResContainer(ZTResContainerType& container);

    bool IsOpen(ZTResContainerType container);
    int GetRetainCount(const FM::ZCStPath& resourceLocation);
    ZTErr GetInfo(ZSResourceManagerInfo& info, ZTResContainerType container);
    // Walks every container and record under their locks.
    void DumpResFileMap();

    // Looks the container up and takes its lock (released with UnlockContainer); the manager mutex is
    // held only during the lookup. eMemNullPointer for null, eRMContainerNotFound when not open.
    ZTErr LockContainer(ZTResContainerType container);
    // The same for the container of a resource (eRMInvalidResRef for null, eMemNullPointer for a
    // record without container).
    ZTErr LockContainerOfResource(ZTResourceType resource, ZTResContainerType& container);
    void UnlockContainer(ZTResContainerType container);

    // The manager mutex, for the path queries that look a container up without its lock.
    zxThread::ThreadMutex& GetMutex() { return m_Mutex; }
    // Under the manager mutex: eMemNullPointer for null, eRMContainerNotFound when not open.
    ZTErr CheckOpen(ZTResContainerType container);

private:
    // Under the manager mutex: the open container of the description's location with one more retain,
    // else a new one (AddNewContainer).
    ZTErr ShareOrAddContainer(const ZCResContainerInfo& description, ZTResContainerType& out, bool ownError);
    ZTErr AddNewContainer(const ZCResContainerInfo& description, ZTResContainerType& out, bool ownError);
    ZTResContainerType FindByLocation(const FM::ZCStPath& location);

    ZCFixedString<255> m_OwnerName;
    std::set<ZTResContainerType> m_Containers;
    zxThread::ThreadMutex m_Mutex;
    bool m_Initialized;
    uint64_t m_Flags;
};

} // namespace RM
} // namespace zxZefraV9_7
