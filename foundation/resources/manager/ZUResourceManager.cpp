// The resource manager's functions: each looks its container up under the manager mutex, takes the
// container's lock, lets the manager mutex go and works under the container lock alone.
#include "foundation/resources/manager/ZUResourceManager.h"

#include "foundation/resources/containers/ZCResContainer_Base.h"
#include "foundation/resources/manager/ZCResourceManager.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"

#include <atomic>

namespace zxZefraV9_7
{
namespace RM
{

namespace
{

// The library's init/dispose mutex; made on first use so that it exists before any Init or Dispose,
// whichever static initialiser calls them.
zxThread::ThreadMutex& InitDisposeMutex()
{
    // The language runs this initialisation once, even when two threads arrive here together.
    static zxThread::ThreadMutex mutex;
    return mutex;
}

// Init and Dispose change the pointer under the init/dispose mutex; the other functions read it
// without that mutex, which is why it is atomic. Reading it does not keep the manager alive, so
// calls on other threads must have ended before Dispose.
std::atomic<ZCResourceManager*> g_Manager{nullptr};

// The container's lock for one scope, taken through the manager.
class StContainerLock
{
public:
    // m_Container stays null unless the lock was really taken; the destructor relies on this to
    // decide whether there is anything to unlock.
    StContainerLock(ZCResourceManager* manager, ZTResContainerType container) : m_Container(nullptr)
    {
        m_Err = manager == nullptr ? eSomeThingNotInitailzed : manager->LockContainer(container);
        if (m_Err == eNoErr)
            m_Container = container;
    }
    StContainerLock(ZCResourceManager* manager, ZTResourceType resource) : m_Container(nullptr)
    {
        // The manager fills m_Container itself and leaves it null on failure, so the destructor's
        // rule holds here as well.
        m_Err = manager == nullptr ? eSomeThingNotInitailzed
                                   : manager->LockContainerOfResource(resource, m_Container);
    }
    ~StContainerLock()
    {
        if (m_Container != nullptr)
            m_Container->Unlock();
    }
    // A copy would unlock the same container a second time.
    StContainerLock(const StContainerLock&) = delete;
    StContainerLock& operator=(const StContainerLock&) = delete;

    ZTErr Error() const { return m_Err; }
    ZTResContainerType Container() const { return m_Container; }

private:
    ZTErr m_Err;
    ZTResContainerType m_Container;
};

// The manager mutex for a path query, which looks the container up but takes no container lock.
class StLookup
{
public:
    StLookup(ZCResourceManager* manager, ZTResContainerType container) : m_Manager(manager)
    {
        if (m_Manager == nullptr)
        {
            // No mutex was taken on this path, and the null m_Manager tells the destructor not to
            // release one.
            m_Err = eSomeThingNotInitailzed;
            return;
        }
        m_Manager->GetMutex().obtain();
        // The mutex stays held even when this check fails; the destructor releases it whenever
        // there is a manager, whatever the error.
        m_Err = m_Manager->CheckOpen(container);
    }
    ~StLookup()
    {
        if (m_Manager != nullptr)
            m_Manager->GetMutex().release();
    }
    StLookup(const StLookup&) = delete;
    StLookup& operator=(const StLookup&) = delete;

    ZTErr Error() const { return m_Err; }

private:
    ZCResourceManager* m_Manager;
    ZTErr m_Err;
};

ZCResourceManager* Manager()
{
    return g_Manager.load();
}

} // namespace

ZTErr Init(uint64_t flags, const char* ownerName)
{
    zxThread::ThreadMutex& mutex = InitDisposeMutex();
    mutex.obtain();
    // Tested under the mutex, so two threads calling Init together make one manager. A later Init
    // still answers eNoErr, but its flags and owner name are ignored. Calls are not counted: a
    // single Dispose ends the manager however often Init ran.
    if (g_Manager.load() == nullptr)
        g_Manager.store(new ZCResourceManager(ownerName, flags));
    mutex.release();
    return eNoErr;
}

ZTErr Dispose()
{
    zxThread::ThreadMutex& mutex = InitDisposeMutex();
    mutex.obtain();
    // The pointer is swapped out before the delete, so calls that start while the containers are
    // being closed already find no manager. A second Dispose gets null, and deleting null does
    // nothing.
    ZCResourceManager* manager = g_Manager.exchange(nullptr);
    delete manager;
    mutex.release();
    return eNoErr;
}

int GetRuntimeEnviron()
{
    ZCResourceManager* manager = Manager();
    if (manager == nullptr)
        return 0;
    // Cocoa is tested first and wins when both bits are set: flags 0x6 give 2, 0x2 gives 1 and 0x1
    // gives 0.
    if ((manager->GetFlags() & eMacOS_Cocoa_Runtime) != 0)
        return 2;
    if ((manager->GetFlags() & eMacOS_Carbon_Runtime) != 0)
        return 1;
    return 0;
}

ZCResourceManager* GetResourceManagerObjectCurrent()
{
    return Manager();
}

const char* GetResourceManagerObjectCurrentOwnerName()
{
    ZCResourceManager* manager = Manager();
    // The text belongs to the manager, so the pointer must not be used after Dispose.
    return manager != nullptr ? manager->GetOwnerName().c_str() : "";
}

ZCResourceManager* GetResourceManagerObjectFromContainerPtr(ZTResContainerType container)
{
    ZCResourceManager* manager = Manager();
    // IsOpen comes first because it only compares the pointer; GetManager reads the container and
    // needs it to be a live one.
    return manager != nullptr && manager->IsOpen(container) ? container->GetManager() : nullptr;
}

bool IsResContainerFromCurrentResourceManagerObject(ZTResContainerType container)
{
    // Null is accepted before the manager is looked at, so the answer is true even when there is
    // no manager.
    if (container == nullptr)
        return true;
    ZCResourceManager* manager = Manager();
    return manager != nullptr && manager->IsOpen(container);
}

ZTErr GetResourceManagerInfo(ZSResourceManagerInfo& info, ZTResContainerType container)
{
    ZCResourceManager* manager = Manager();
    return manager != nullptr ? manager->GetInfo(info, container) : eSomeThingNotInitailzed;
}

ZTErr DumpResFileMap()
{
    if (ZCResourceManager* manager = Manager())
        manager->DumpResFileMap();
    return eNoErr;
}

ZTErr OpenResContainer(const FM::ZCStPath& path, ZEPermitions permission, ZTResContainerType& out,
                       unsigned containerFlags)
{
    // Cleared here too, because without a manager the member function that clears it does not run.
    out = nullptr;
    ZCResourceManager* manager = Manager();
    return manager != nullptr ? manager->OpenResContainer(path, permission, out, containerFlags)
                              : eSomeThingNotInitailzed;
}

ZTErr AttachResContainer(ZTNativeDLLRefType library, ZTResContainerType& out, unsigned containerFlags)
{
    out = nullptr;
    ZCResourceManager* manager = Manager();
    return manager != nullptr ? manager->AttachResContainer(library, out, containerFlags)
                              : eSomeThingNotInitailzed;
}

ZTErr DetachResContainer(ZTResContainerType& container)
{
    ZCResourceManager* manager = Manager();
    // Without a manager the caller's reference keeps its value; with one it becomes null, whether
    // or not the container was found.
    return manager != nullptr ? manager->DetachResContainer(container) : eSomeThingNotInitailzed;
}

ZTErr CloseResContainer(ZTResContainerType& container)
{
    return DetachResContainer(container);
}

bool IsOpenResContainer(ZTResContainerType container)
{
    ZCResourceManager* manager = Manager();
    return manager != nullptr && manager->IsOpen(container);
}

bool IsBundleResContainer(ZTResContainerType container)
{
    StLookup lookup(Manager(), container);
    // The mutex held by lookup keeps a detach from deleting the container while its kind is read.
    // The order of the test matters: an unknown pointer must not be dereferenced.
    return lookup.Error() == eNoErr && container->GetKind() == eBundleContainer;
}

ZTErr IsResContainer(const FM::ZCStPath& path, bool& out)
{
    // Only the path is examined, so this works without a manager as well.
    out = ZCResContainer_Base::IsResContainer(path);
    return eNoErr;
}

int GetRetainCount(const FM::ZCStPath& resourceLocation)
{
    ZCResourceManager* manager = Manager();
    // The path must be the resource location the container was opened with, not the bundle's own
    // path; 0 means that nothing is open there.
    return manager != nullptr ? manager->GetRetainCount(resourceLocation) : 0;
}

int GetRetainCount(ZTResContainerType container)
{
    StLookup lookup(Manager(), container);
    // The manager changes retain counts under this same mutex, so the container's own lock is not
    // needed for a consistent value.
    return lookup.Error() == eNoErr ? container->GetRetainCount() : 0;
}

long GetOSRetainCount(ZTResContainerType container)
{
    StContainerLock lock(Manager(), container);
    // Unlike the count above, this takes the container's lock, so it waits for an operation still
    // running in that container.
    return lock.Error() == eNoErr ? container->GetOSRetainCount() : 0;
}

ZTErr GetContainerPath(ZTResContainerType container, FM::ZCStPath& out)
{
    StLookup lookup(Manager(), container);
    // The path is written to out while the mutex still protects the container.
    return lookup.Error() != eNoErr ? lookup.Error() : container->GetContainerPath(out);
}

ZTErr GetPathToActualFile(ZTResContainerType container, const ZTResTypeText& type, short id,
                          FM::ZCStPath& out)
{
    StLookup lookup(Manager(), container);
    return lookup.Error() != eNoErr ? lookup.Error() : container->GetPathToActualFile(type, id, out);
}

ZTErr GetPathToTheoreticalFile(ZTResContainerType container, const ZTResTypeText& type, short id,
                               FM::ZCStPath& out)
{
    StLookup lookup(Manager(), container);
    return lookup.Error() != eNoErr ? lookup.Error() : container->GetPathToTheoreticalFile(type, id, out);
}

ZTErr GetModificationTime(ZTResContainerType container, const ZTResTypeText& type, short id, long& out)
{
    out = 0;
    FM::ZCStPath file;
    {
        // The inner block ends the lookup before the file time is read, so the disk access does
        // not hold up other users of the manager.
        StLookup lookup(Manager(), container);
        if (lookup.Error() != eNoErr)
            return lookup.Error();
        ZTErr err = container->GetPathToActualFile(type, id, file);
        if (err != eNoErr)
            return err;
    }
    out = file.GetFileLastWriteTime();
    // The time alone cannot show a failure, so the path object's own error is the result.
    return file.GetLastErr();
}

ZTErr WriteResContainer(ZTResContainerType container)
{
    StContainerLock lock(Manager(), container);
    // The container stays locked for the whole write. Other work in it waits, while other
    // containers remain usable because the manager mutex is already free.
    return lock.Error() != eNoErr ? lock.Error() : container->WriteAllResources();
}

// CreateResContainer and CreateResContainerInResourceFork: with the classic container (classic/).

ZTErr GetAResource(ZTResContainerType container, const ZTResTypeText& type, short id, ZTResourceType& out,
                   const ZSResConvertFuncs* funcs, unsigned flags)
{
    out = nullptr;
    StContainerLock lock(Manager(), container);
    // Null funcs select the default conversions.
    return lock.Error() != eNoErr ? lock.Error() : container->GetAResource(type, id, out, funcs, flags);
}

ZTErr ReleaseResource(ZTResourceType& resource)
{
    StContainerLock lock(Manager(), resource);
    // The guard remembered the container when it locked it, so it can still unlock after this call
    // has freed the record or changed the caller's reference.
    return lock.Error() != eNoErr ? lock.Error() : lock.Container()->ReleaseResource(resource);
}

ZTErr RetainResource(ZTResourceType resource)
{
    StContainerLock lock(Manager(), resource);
    return lock.Error() != eNoErr ? lock.Error() : lock.Container()->RetainResource(resource);
}

bool DoesResourceExist(ZTResContainerType container, const ZTResTypeText& type, short id)
{
    StContainerLock lock(Manager(), container);
    return lock.Error() == eNoErr && container->DoesResourceExist(type, id);
}

bool IsResourceLoaded(ZTResContainerType container, const ZTResTypeText& type, short id, ZTResourceType& out)
{
    out = nullptr;
    StContainerLock lock(Manager(), container);
    // False covers a missing manager, an unknown container and a resource that is not loaded; out
    // was set to null beforehand.
    return lock.Error() == eNoErr && container->IsResourceLoaded(type, id, out);
}

ZTErr GetResData(ZTResourceType resource, void*& out)
{
    out = nullptr;
    StContainerLock lock(Manager(), resource);
    // The lock ends on return, so the pointer is then protected only by the caller's hold on the
    // record. CopyResourceToZCStMemObj is the choice when the bytes must not change while being
    // copied.
    return lock.Error() != eNoErr ? lock.Error() : ZCResContainer_Base::GetResData(resource, out);
}

ZTErr GetResSize(ZTResourceType resource, unsigned long& out)
{
    // A failed lookup leaves 0, so a caller that ignores the error, as DuplicateResToRes does,
    // sees an empty resource and copies nothing.
    out = 0;
    StContainerLock lock(Manager(), resource);
    return lock.Error() != eNoErr ? lock.Error() : ZCResContainer_Base::GetResSize(resource, out);
}

ZTErr GetResInfo(ZTResourceType resource, ZTResTypeText& type, short& id)
{
    StContainerLock lock(Manager(), resource);
    // When the lock fails, type and id keep the caller's values, so the result must be checked
    // before they are used.
    return lock.Error() != eNoErr ? lock.Error() : ZCResContainer_Base::GetResInfo(resource, type, id);
}

ZTErr CopyResourceToZCStMemObj(ZTResourceType resource, Utils::ZCStMemObj& block)
{
    StContainerLock lock(Manager(), resource);
    if (lock.Error() != eNoErr)
        return lock.Error();
    // Pointer and size are read and the bytes copied under one lock, so an update through these
    // functions cannot change them halfway.
    return block.Assign(resource->m_Data, resource->m_Size);
}

ZTErr AddResource(ZTResContainerType container, const ZTResTypeText& type, short id, void* data,
                  unsigned long size, ZTResourceType& out, const ZSResConvertFuncs* funcs, unsigned flags)
{
    out = nullptr;
    StContainerLock lock(Manager(), container);
    // When the lock fails the container never receives the data, so the caller still has to free
    // it.
    return lock.Error() != eNoErr ? lock.Error()
                                  : container->AddResource(type, id, data, size, out, funcs, flags);
}

ZTErr AddOrReplaceResource(ZTResContainerType container, const ZTResTypeText& type, short id, void* data,
                           unsigned long size, ZTResourceType& out, const ZSResConvertFuncs* funcs,
                           unsigned flags)
{
    out = nullptr;
    StContainerLock lock(Manager(), container);
    // The search for an existing record and its replacement happen under one lock, so another
    // thread cannot add the same key in between.
    return lock.Error() != eNoErr ? lock.Error()
                                  : container->AddOrReplaceResource(type, id, data, size, out, funcs, flags);
}

ZTErr UpdateResource(ZTResourceType resource, void* data, unsigned long size)
{
    StContainerLock lock(Manager(), resource);
    return lock.Error() != eNoErr ? lock.Error() : lock.Container()->UpdateResource(resource, data, size);
}

ZTErr MarkResourceForDelete(ZTResourceType resource)
{
    StContainerLock lock(Manager(), resource);
    // This only marks the record; the removal is carried out when WriteResource or
    // WriteResContainer writes the pending changes.
    return lock.Error() != eNoErr ? lock.Error() : lock.Container()->MarkResourceForDelete(resource);
}

ZTErr WriteResource(ZTResourceType resource)
{
    StContainerLock lock(Manager(), resource);
    // The reference is passed by value, so the caller's variable is not cleared. After writing a
    // record marked for delete it must not be used again.
    return lock.Error() != eNoErr ? lock.Error() : lock.Container()->WriteResource(resource);
}

ZTErr ReleaseAllResources(ZTResContainerType container)
{
    StContainerLock lock(Manager(), container);
    // References to this container's records that callers still keep must not be used after this.
    return lock.Error() != eNoErr ? lock.Error() : container->ReleaseAllResources();
}

ZTErr GetResIDList(ZTResContainerType container, const ZTResTypeText& type, std::vector<short>& ids)
{
    StContainerLock lock(Manager(), container);
    // The list is not cleared here: earlier entries stay in front, and a failed lookup leaves it
    // as it was.
    return lock.Error() != eNoErr ? lock.Error() : container->GetResIDList(type, ids);
}

ZTErr GetResTypeList(ZTResContainerType container, std::vector<ZTResTypeText>& types)
{
    StContainerLock lock(Manager(), container);
    return lock.Error() != eNoErr ? lock.Error() : container->GetResTypeList(types);
}

} // namespace RM
} // namespace zxZefraV9_7
