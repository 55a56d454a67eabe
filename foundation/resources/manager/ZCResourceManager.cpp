// ZCResourceManager: opening, sharing and closing containers.
#include "foundation/resources/manager/ZCResourceManager.h"

#include "foundation/resources/containers/ZCResContainer_Bundle.h"
#include "foundation/resources/classic/ZCResContainer_rsrc.h"

#include <cstring>

namespace zxZefraV9_7
{
namespace RM
{

namespace
{

// Holds a recursive mutex for one scope.
class StMutex
{
public:
    explicit StMutex(zxThread::ThreadMutex& mutex) : m_Mutex(mutex) { m_Mutex.obtain(); }
    ~StMutex() { m_Mutex.release(); }
    StMutex(const StMutex&) = delete;
    StMutex& operator=(const StMutex&) = delete;

private:
    zxThread::ThreadMutex& m_Mutex;
};

} // namespace

// A null owner name is stored as empty text, so GetOwnerName has a string to return in either
// case.
ZCResourceManager::ZCResourceManager(const char* ownerName, uint64_t flags)
    : m_OwnerName(ownerName != nullptr ? ownerName : ""), m_Initialized(true), m_Flags(flags)
{
}

ZCResourceManager::~ZCResourceManager()
{
    StMutex lock(m_Mutex);
    for (ZTResContainerType container : m_Containers)
    {
        // Waits for an operation still running in it.
        container->Lock();
        // The lock belongs to the container, so it is given back before the delete destroys it.
        container->Unlock();
        delete container;
    }
    m_Containers.clear();
}

// The paths are compared byte by byte, so two spellings of one location, differing for example
// only in case, count as two locations and get a container each. The caller holds the manager
// mutex.
ZTResContainerType ZCResourceManager::FindByLocation(const FM::ZCStPath& location)
{
    for (ZTResContainerType container : m_Containers)
        if (std::strcmp(container->GetResourceLocation().c_str(), location.c_str()) == 0)
            return container;
    return nullptr;
}

ZTErr ZCResourceManager::AddNewContainer(const ZCResContainerInfo& description, ZTResContainerType& out,
                                         bool ownError)
{
    ZTResContainerType container = nullptr;
    switch (description.GetKind())
    {
    case eBundleContainer:
        container = new ZCResContainer_Bundle(description);
        break;
    case eRSRCContainer:
        container = new ZCResContainer_rsrc(description);
        break;
    default:
        return eMemNewFailed;
    }
    // A constructor cannot return an error, so a failed container reports it through GetLastErr
    // and is deleted before it enters the set. Attaching passes that error on (ownError true);
    // opening by path answers eRMInvalidResContainer instead.
    if (container->GetLastErr() != eNoErr)
    {
        ZTErr err = ownError ? container->GetLastErr() : eRMInvalidResContainer;
        delete container;
        return err;
    }
    // The first retain belongs to the caller that receives the container; one DetachResContainer
    // call gives it back.
    container->SetRetainCount(1);
    container->SetManager(this);
    m_Containers.insert(container);
    out = container;
    return eNoErr;
}

ZTErr ZCResourceManager::ShareOrAddContainer(const ZCResContainerInfo& description, ZTResContainerType& out,
                                             bool ownError)
{
    if (ZTResContainerType open = FindByLocation(description.GetResourceLocation()))
    {
        // Opening a location for the second time raises the count from 1 to 2. Only the location
        // of the new description is used: its permission and flags do not reach the container that
        // is already open.
        open->SetRetainCount(open->GetRetainCount() + 1);
        open->NotifyAttach();
        out = open;
        return eNoErr;
    }
    return AddNewContainer(description, out, ownError);
}

ZTErr ZCResourceManager::OpenResContainer(const FM::ZCStPath& path, ZEPermitions permission,
                                          ZTResContainerType& out, unsigned flags)
{
    // Held from building the description to the insert, so that two threads opening the same
    // location cannot both miss it in the set and create two containers.
    StMutex lock(m_Mutex);
    out = nullptr;
    ZCResContainerInfo description;
    ZTErr err = description.BuildFromPath(path, flags, permission);
    if (err != eNoErr)
        return err;
    return ShareOrAddContainer(description, out, false);
}

ZTErr ZCResourceManager::AttachResContainer(ZTNativeDLLRefType library, ZTResContainerType& out,
                                            unsigned flags)
{
    StMutex lock(m_Mutex);
    out = nullptr;
    ZCResContainerInfo description;
    ZTErr err = description.BuildFromNativeDLL(library, flags);
    if (err != eNoErr)
        return err;
    return ShareOrAddContainer(description, out, true);
}

ZTErr ZCResourceManager::DetachResContainer(ZTResContainerType& container)
{
    StMutex lock(m_Mutex);
    if (container == nullptr)
        return eMemNullPointer;
    ZTResContainerType target = container;
    // Cleared before the lookup, so the caller's reference is null even when the answer is
    // eRMContainerNotFound. Copies of the pointer held elsewhere do not change.
    container = nullptr;
    // Only the pointer value is compared; the target is not dereferenced until it is known to be
    // in the set.
    auto found = m_Containers.find(target);
    if (found == m_Containers.end())
        return eRMContainerNotFound;
    int count = target->GetRetainCount() - 1;
    target->SetRetainCount(count);
    // With a count of 2 one detach leaves 1 and the container stays open; with a count of 1 it
    // reaches 0 and the container is removed below.
    if (count > 0)
    {
        target->NotifyDetach();
        return eNoErr;
    }
    // Taken out of the set first, so that a later lookup no longer finds a container that is about
    // to be deleted.
    m_Containers.erase(found);
    // Waits for an operation still running in it (its lock comes after the manager mutex).
    target->Lock();
    target->Unlock();
    delete target;
    return eNoErr;
}

bool ZCResourceManager::IsOpen(ZTResContainerType container)
{
    StMutex lock(m_Mutex);
    return container != nullptr && m_Containers.count(container) != 0;
}

int ZCResourceManager::GetRetainCount(const FM::ZCStPath& resourceLocation)
{
    StMutex lock(m_Mutex);
    ZTResContainerType container = FindByLocation(resourceLocation);
    return container != nullptr ? container->GetRetainCount() : 0;
}

ZTErr ZCResourceManager::GetInfo(ZSResourceManagerInfo& info, ZTResContainerType container)
{
    StMutex lock(m_Mutex);
    // Checked before anything is added, so an unknown container leaves info as it was. Null
    // selects every open container.
    if (container != nullptr && m_Containers.count(container) == 0)
        return eRMInvalidResContainer;
    for (ZTResContainerType c : m_Containers)
    {
        if (container != nullptr && c != container)
            continue;
        c->Lock();
        // The counts are added to what info already holds, so the caller sets the starting values.
        // Two containers retained 2 and 1 times add 2 to m_NumContainers and 3 to
        // m_SumRetainCounts.
        info.m_NumContainers += 1;
        info.m_SumRetainCounts += c->GetRetainCount();
        info.m_SumLoadedResources += c->GetNumLoadedResources();
        c->Unlock();
    }
    return eNoErr;
}

void ZCResourceManager::DumpResFileMap()
{
    StMutex lock(m_Mutex);
    for (ZTResContainerType c : m_Containers)
    {
        c->Lock();
        c->Unlock();
    }
}

ZTErr ZCResourceManager::CheckOpen(ZTResContainerType container)
{
    if (container == nullptr)
        return eMemNullPointer;
    return m_Containers.count(container) != 0 ? eNoErr : eRMContainerNotFound;
}

ZTErr ZCResourceManager::LockContainer(ZTResContainerType container)
{
    StMutex lock(m_Mutex);
    ZTErr err = CheckOpen(container);
    if (err == eNoErr)
        container->Lock();
    return err;
}

ZTErr ZCResourceManager::LockContainerOfResource(ZTResourceType resource, ZTResContainerType& container)
{
    StMutex lock(m_Mutex);
    // The container is found through the record, so the caller must still hold a valid resource
    // reference.
    ZTErr err = ZCResContainer_Base::GetContainerRefFromResRef(resource, container);
    if (err == eNoErr)
        err = CheckOpen(container);
    if (err == eNoErr)
        container->Lock();
    else
        container = nullptr;
    return err;
}

void ZCResourceManager::UnlockContainer(ZTResContainerType container)
{
    // Works without the manager mutex: DetachResContainer holds that mutex while it waits for this
    // lock, so asking for it here could leave both threads waiting.
    if (container != nullptr)
        container->Unlock();
}

} // namespace RM
} // namespace zxZefraV9_7
