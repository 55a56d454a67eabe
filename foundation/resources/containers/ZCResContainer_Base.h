// ZCResContainer_Base: an open resource container. It owns the loaded records of one resource
// location and implements loading, sharing, adding, replacing, deleting and writing them on a few
// virtual operations that each kind of container supplies. Every operation runs under the container
// lock, taken by the resource manager.
#pragma once

#include "foundation/resources/containers/ZCResContainerInfo.h"
#include "foundation/resources/records/ZCResInfo.h"
#include "foundation/threads/sync/ThreadMutex.h"

#include <map>
#include <vector>

namespace zxZefraV9_7
{
namespace RM
{

class ZCResourceManager;

class ZCResContainer_Base : public ZCResContainerInfo
{
public:
    // A container of the description (its fields are copied).
    explicit ZCResContainer_Base(const ZCResContainerInfo& description);
    // Releases every record without writing pending changes.
    ~ZCResContainer_Base() override;
    ZCResContainer_Base(const ZCResContainer_Base&) = delete;
    ZCResContainer_Base& operator=(const ZCResContainer_Base&) = delete;

    // Operations of each kind of container.
    virtual bool DoesResourceExist(const ZTResTypeText& type, short id) = 0;
    virtual ZTErr GetContainerPath(FM::ZCStPath& out) = 0;
    virtual ZTErr GetPathToActualFile(const ZTResTypeText& type, short id, FM::ZCStPath& out) = 0;
    virtual ZTErr GetPathToTheoreticalFile(const ZTResTypeText& type, short id, FM::ZCStPath& out) = 0;
    virtual ZTErr GetResTypeList(std::vector<ZTResTypeText>& types) = 0;
    virtual ZTErr GetResIDList(const ZTResTypeText& type, std::vector<short>& ids) = 0;
    virtual void NotifyAttach() {}
    virtual void NotifyDetach() {}
    virtual long GetOSRetainCount() { return 1; }
    // Fills the record's data and size from the container.
    virtual ZTErr LoadResourceToMap(ZCResInfo& record) = 0;
    // Store the converted bytes of the record.
    virtual ZTErr AddResourceToContainer(const ZCResInfo& record, const void* data, unsigned long size) = 0;
    virtual ZTErr UpdateResourceInContainer(const ZCResInfo& record, const void* data,
                                            unsigned long size) = 0;
    virtual ZTErr DeleteResourceFromContainer(const ZCResInfo& record) = 0;
    virtual ZTErr BeforeWriteResources() { return eNoErr; }
    virtual ZTErr AfterWriteResources() { return eNoErr; }
    virtual ZTErr UpdateNativeContainer() { return eNoErr; }

    // The record of the key, shared when loaded already (one more reference; this call's conversions
    // and flags are then unused), else loaded and converted. out is null on failure.
    ZTErr GetAResource(const ZTResTypeText& type, short id, ZCResInfo*& out, const ZSResConvertFuncs* funcs,
                       unsigned flags);
    // Drops one reference; at zero the data is released, the record freed and ref set to null.
    ZTErr ReleaseResource(ZCResInfo*& ref);
    ZTErr RetainResource(ZCResInfo* ref);
    // A record for new data (the container takes the block over, pending an add); eRMResExists when
    // the key is loaded or the container holds the resource (the caller keeps its block).
    ZTErr AddResource(const ZTResTypeText& type, short id, void* data, unsigned long size, ZCResInfo*& out,
                      const ZSResConvertFuncs* funcs, unsigned flags);
    // New data for a loaded record, a record for a resource the container holds, or else AddResource.
    ZTErr AddOrReplaceResource(const ZTResTypeText& type, short id, void* data, unsigned long size,
                               ZCResInfo*& out, const ZSResConvertFuncs* funcs, unsigned flags);
    // The record takes the new data (the old data is released when it differs); update pending.
    ZTErr UpdateResource(ZCResInfo* record, void* data, unsigned long size);
    ZTErr MarkResourceForDelete(ZCResInfo* record);
    // Writes the record's pending change: the first failure of the write, else of the container update.
    // A record deleted by the write is freed. A record whose write failed keeps its pending change.
    ZTErr WriteResource(ZCResInfo* record);
    // Writes every record's pending change in key order; tries every record and returns the first
    // failure, else the container update's result.
    ZTErr WriteAllResources();
    // Frees every record (pending changes are discarded).
    ZTErr ReleaseAllResources();
    bool IsResourceLoaded(const ZTResTypeText& type, short id, ZCResInfo*& out);

    static ZTErr GetResData(const ZCResInfo* record, void*& out);
    static ZTErr GetResSize(const ZCResInfo* record, unsigned long& out);
    static ZTErr GetResInfo(const ZCResInfo* record, ZTResTypeText& type, short& id);
    // The record's container: eRMInvalidResRef for a null record, eMemNullPointer for one without.
    static ZTErr GetContainerRefFromResRef(const ZCResInfo* record, ZCResContainer_Base*& out);
    // An existing bundle folder or a classic resource file.
    static bool IsResContainer(const FM::ZCStPath& path);

    void Lock();
    void Unlock();

    int GetRetainCount() const { return m_RetainCount; }
    void SetRetainCount(int count) { m_RetainCount = count; }
    long GetNumLoadedResources() const { return static_cast<long>(m_Records.size()); }
    ZCResourceManager* GetManager() const { return m_Manager; }
    void SetManager(ZCResourceManager* manager) { m_Manager = manager; }

protected:
    typedef std::map<ZCResKey, ZCResInfo*> ZTRecordMap;

    // The map entry of exactly this record, or end().
    ZTRecordMap::iterator FindRecord(const ZCResInfo* record);
    // Writes one record; deleted tells whether it was a deletion.
    ZTErr WriteOneRecord(ZCResInfo& record, bool& deleted);

    int m_RetainCount;
    ZTRecordMap m_Records;
    zxThread::ThreadMutex m_ContainerLock;
    bool m_Locked;
    ZCResourceManager* m_Manager;
};

} // namespace RM
} // namespace zxZefraV9_7
