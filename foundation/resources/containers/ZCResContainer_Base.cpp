// ZCResContainer_Base: records of an open container and their life cycle.
#include "foundation/resources/containers/ZCResContainer_Base.h"

#include "foundation/files/paths/ZUBundlePaths.h"
#include "foundation/memory/ZUMemory.h"
#include "foundation/resources/manager/ZURMPaths.h"

#include <vector>

namespace zxZefraV9_7
{
namespace RM
{

// Keeps the loaded records of one container in a map from key to record, owns them and hands
// callers counted pointers to them. A record enters the map by being loaded or by being added with
// new data. Changes set pending bits in its state, and a later write carries them to storage
// through the virtual operations of the derived class. A write pass runs BeforeWriteResources, the
// records, AfterWriteResources and then UpdateNativeContainer. The methods do not take the lock
// themselves, so callers bracket them with Lock and Unlock.
ZCResContainer_Base::ZCResContainer_Base(const ZCResContainerInfo& description)
    : m_RetainCount(0), m_Locked(false), m_Manager(nullptr)
{
    CopyDescription(description);
}

ZCResContainer_Base::~ZCResContainer_Base()
{
    ReleaseAllResources();
}

ZCResContainer_Base::ZTRecordMap::iterator ZCResContainer_Base::FindRecord(const ZCResInfo* record)
{
    // The key is read from the record, so a non-null pointer must still refer to a live record.
    if (record == nullptr)
        return m_Records.end();
    auto found = m_Records.find(record->GetKey());
    // Matching the key is not enough: another record with an equal key must not pass for this one,
    // or the callers would erase or change the wrong entry.
    return found != m_Records.end() && found->second == record ? found : m_Records.end();
}

ZTErr ZCResContainer_Base::GetAResource(const ZTResTypeText& type, short id, ZCResInfo*& out,
                                        const ZSResConvertFuncs* funcs, unsigned flags)
{
    out = nullptr;
    ZCResKey key(type, id);
    auto found = m_Records.find(key);
    if (found != m_Records.end())
    {
        ++found->second->m_RetainCount;
        out = found->second;
        return eNoErr;
    }
    ZCResInfo* record = new ZCResInfo(key);
    if ((flags & kResFlagCallerBit) != 0)
        record->m_State |= kResStateCallerFlag;
    // The record joins the map after both loading and conversion succeed, so a failure in either
    // leaves the map unchanged and a later call starts afresh.
    ZTErr err = LoadResourceToMap(*record);
    if (err != eNoErr)
    {
        Utils::DisposeZTPtr(record->m_Data);
        delete record;
        return err;
    }
    record->m_RetainCount = 1;
    record->SetConvertFuncs(funcs);
    record->m_Container = this;
    void* converted = nullptr;
    unsigned long convertedSize = 0;
    err = record->m_Funcs.m_ResToData(record->m_Data, record->m_Size, converted, convertedSize,
                                      record->m_Funcs.m_Context);
    if (err != eNoErr)
    {
        // The loaded bytes are a plain block whatever the conversions say.
        Utils::DisposeZTPtr(record->m_Data);
        delete record;
        return err;
    }
    // A conversion may hand back the block it was given. Only a different block replaces the
    // loaded one, which is then freed here because nothing else refers to it.
    if (converted != record->m_Data)
    {
        Utils::DisposeZTPtr(record->m_Data);
        record->m_Data = converted;
        record->m_Size = convertedSize;
    }
    m_Records.emplace(key, record);
    out = record;
    return eNoErr;
}

ZTErr ZCResContainer_Base::ReleaseResource(ZCResInfo*& ref)
{
    if (ref == nullptr)
        return eRMInvalidResRef;
    // With a count of 2 the first release returns here with ref still set; the second brings the
    // count to 0 and frees the record.
    if (--ref->m_RetainCount > 0)
        return eNoErr;
    auto found = FindRecord(ref);
    if (found == m_Records.end())
        return eRMResRefNotFound;
    // The record is freed even when releasing its data fails; the error is merely passed on.
    // Nothing here calls WriteResource, so a pending change has to be written before the last
    // reference goes.
    ZTErr err = ref->ReleaseData();
    m_Records.erase(found);
    delete ref;
    ref = nullptr;
    return err;
}

ZTErr ZCResContainer_Base::RetainResource(ZCResInfo* ref)
{
    if (ref == nullptr)
        return eRMInvalidResRef;
    ++ref->m_RetainCount;
    return eNoErr;
}

ZTErr ZCResContainer_Base::AddResource(const ZTResTypeText& type, short id, void* data, unsigned long size,
                                       ZCResInfo*& out, const ZSResConvertFuncs* funcs, unsigned flags)
{
    out = nullptr;
    ZCResKey key(type, id);
    // The map is checked on its own because a container may report a pending add as absent, as the
    // bundle container does.
    if (m_Records.count(key) != 0 || DoesResourceExist(type, id))
        return eRMResExists;
    ZCResInfo* record = new ZCResInfo(key);
    record->m_Data = data;
    record->m_Size = size;
    record->m_RetainCount = 1;
    record->m_State = kResStateAddPending | ((flags & kResFlagCallerBit) != 0 ? kResStateCallerFlag : 0u);
    record->SetConvertFuncs(funcs);
    record->m_Container = this;
    m_Records.emplace(key, record);
    out = record;
    return eNoErr;
}

ZTErr ZCResContainer_Base::AddOrReplaceResource(const ZTResTypeText& type, short id, void* data,
                                                unsigned long size, ZCResInfo*& out,
                                                const ZSResConvertFuncs* funcs, unsigned flags)
{
    out = nullptr;
    ZCResKey key(type, id);
    auto found = m_Records.find(key);
    if (found != m_Records.end())
    {
        // A loaded record is changed in place: its reference count, conversions and caller flag
        // stay as they were, and funcs and flags are not used.
        ZTErr err = UpdateResource(found->second, data, size);
        if (err != eNoErr)
            return err;
        out = found->second;
        return eNoErr;
    }
    // The stored resource is not loaded first, since its old bytes are about to be replaced. The
    // new record starts as a pending update instead of an add.
    if (DoesResourceExist(type, id))
    {
        ZCResInfo* record = new ZCResInfo(key);
        record->m_Data = data;
        record->m_Size = size;
        record->m_RetainCount = 1;
        record->m_State =
            kResStateUpdatePending | ((flags & kResFlagCallerBit) != 0 ? kResStateCallerFlag : 0u);
        record->SetConvertFuncs(funcs);
        record->m_Container = this;
        m_Records.emplace(key, record);
        out = record;
        return eNoErr;
    }
    return AddResource(type, id, data, size, out, funcs, flags);
}

ZTErr ZCResContainer_Base::UpdateResource(ZCResInfo* record, void* data, unsigned long size)
{
    if (FindRecord(record) == m_Records.end())
        return eRMResNotFound;
    // A caller may have edited the record's own block and passed it back; releasing it then would
    // leave the record pointing at freed memory. The old block has to go before m_Data is
    // overwritten.
    if (data != record->m_Data)
        record->ReleaseData();
    record->m_Data = data;
    record->m_Size = size;
    record->m_State |= kResStateUpdatePending;
    return eNoErr;
}

ZTErr ZCResContainer_Base::MarkResourceForDelete(ZCResInfo* record)
{
    if (FindRecord(record) == m_Records.end())
        return eRMResNotFound;
    // This sets a bit and no more: the data stays readable and the record stays in the map until a
    // write carries the deletion out.
    record->m_State |= kResStateDeletePending;
    return eNoErr;
}

ZTErr ZCResContainer_Base::WriteOneRecord(ZCResInfo& record, bool& deleted)
{
    deleted = false;
    // Deletion outranks the other pending bits, so a record that was added and then marked is not
    // stored first.
    if ((record.m_State & kResStateDeletePending) != 0)
    {
        // A deletion the container refuses leaves the record as it was, still marked for deletion:
        // the caller's reference stays valid and a later write can complete it.
        ZTErr removed = DeleteResourceFromContainer(record);
        if (removed != eNoErr)
            return removed;
        ZTErr err = record.ReleaseData();
        record.m_RetainCount = 0;
        // Set even if ReleaseData reported an error, because the stored resource is gone and the
        // caller must still drop the record. The caller does the erasing, as it may be iterating
        // over the map.
        deleted = true;
        record.m_State = 0;
        return err;
    }
    const bool add = (record.m_State & kResStateAddPending) != 0;
    const bool update = (record.m_State & kResStateUpdatePending) != 0;
    if (add || update)
    {
        void* bytes = nullptr;
        unsigned long size = 0;
        ZTResConvertFunc toResource = record.m_Funcs.m_DataToRes != nullptr
                                          ? record.m_Funcs.m_DataToRes
                                          : GetDefaultResConvertFuncs().m_DataToRes;
        ZTErr err = toResource(record.m_Data, record.m_Size, bytes, size, record.m_Funcs.m_Context);
        // Nothing has reached the container yet, and the pending bits are untouched, so the write
        // can be repeated.
        if (err != eNoErr)
            return err;
        // A record added and then updated before its first write carries both bits. Add wins, and
        // the latest data is stored once.
        err = add ? AddResourceToContainer(record, bytes, size)
                  : UpdateResourceInContainer(record, bytes, size);
        // Converted bytes other than the record's own data are a block made for this write alone.
        if (bytes != record.m_Data)
            Utils::DisposeZTPtr(bytes);
        if (err != eNoErr)
            return err; // the change stays pending, so that a later write can complete it
    }
    record.m_State = 0;
    return eNoErr;
}

ZTErr ZCResContainer_Base::WriteResource(ZCResInfo* record)
{
    auto found = FindRecord(record);
    if (found == m_Records.end())
        return eRMResNotFound;
    bool deleted = false;
    ZTErr result = BeforeWriteResources();
    if (result == eNoErr)
    {
        result = WriteOneRecord(*record, deleted);
        ZTErr after = AfterWriteResources();
        if (result == eNoErr)
            result = after;
    }
    // Runs whatever the record's write returned; its own error is reported only when nothing
    // failed earlier.
    ZTErr native = UpdateNativeContainer();
    if (result == eNoErr)
        result = native;
    if (deleted)
    {
        // Freed last, since the steps above still use the record. After this the caller's pointer
        // is dead, whatever its reference count was.
        m_Records.erase(found);
        delete record;
    }
    return result;
}

ZTErr ZCResContainer_Base::WriteAllResources()
{
    if (m_Records.empty())
        return UpdateNativeContainer();
    ZTErr result = BeforeWriteResources();
    if (result != eNoErr)
        return result;
    // Erasing inside the loop would invalidate the iterator being advanced. Erasing one map entry
    // leaves iterators to the others valid, so the collected ones can be removed afterwards.
    std::vector<ZTRecordMap::iterator> deleted;
    for (auto entry = m_Records.begin(); entry != m_Records.end(); ++entry)
    {
        bool wasDeleted = false;
        ZTErr err = WriteOneRecord(*entry->second, wasDeleted);
        if (result == eNoErr)
            result = err;
        if (wasDeleted)
            deleted.push_back(entry);
    }
    ZTErr after = AfterWriteResources();
    if (result == eNoErr)
        result = after;
    ZTErr native = UpdateNativeContainer();
    if (result == eNoErr)
        result = native;
    for (auto entry : deleted)
    {
        delete entry->second;
        m_Records.erase(entry);
    }
    return result;
}

ZTErr ZCResContainer_Base::ReleaseAllResources()
{
    // Reference counts are ignored here, so pointers still held by callers become invalid.
    for (auto& entry : m_Records)
    {
        entry.second->ReleaseData();
        delete entry.second;
    }
    // Emptying the map makes a second call harmless: a derived destructor may release the records
    // first, and the base destructor then finds none.
    m_Records.clear();
    return eNoErr;
}

bool ZCResContainer_Base::IsResourceLoaded(const ZTResTypeText& type, short id, ZCResInfo*& out)
{
    // The reference count is not raised, so the result is borrowed. Records with a pending add or
    // deletion count as loaded too.
    auto found = m_Records.find(ZCResKey(type, id));
    out = found != m_Records.end() ? found->second : nullptr;
    return out != nullptr;
}

ZTErr ZCResContainer_Base::GetResData(const ZCResInfo* record, void*& out)
{
    out = nullptr;
    if (record == nullptr)
        return eRMInvalidResRef;
    // The pointer still belongs to the record and ends with it, or with an update that brings in a
    // different block.
    out = record->m_Data;
    return eNoErr;
}

ZTErr ZCResContainer_Base::GetResSize(const ZCResInfo* record, unsigned long& out)
{
    out = 0;
    if (record == nullptr)
        return eRMInvalidResRef;
    out = record->m_Size;
    return eNoErr;
}

ZTErr ZCResContainer_Base::GetResInfo(const ZCResInfo* record, ZTResTypeText& type, short& id)
{
    if (record == nullptr)
        return eRMInvalidResRef;
    type = record->GetType();
    id = record->GetID();
    return eNoErr;
}

ZTErr ZCResContainer_Base::GetContainerRefFromResRef(const ZCResInfo* record, ZCResContainer_Base*& out)
{
    out = nullptr;
    if (record == nullptr)
        return eRMInvalidResRef;
    if (record->m_Container == nullptr)
        return eMemNullPointer;
    out = record->m_Container;
    return eNoErr;
}

bool ZCResContainer_Base::IsResContainer(const FM::ZCStPath& path)
{
    return FM::IsExistingBundle(path) || IsRSRC(path);
}

void ZCResContainer_Base::Lock()
{
    m_ContainerLock.obtain();
    // The flag is set after the lock is obtained and cleared before it is released, so it changes
    // only while the lock is held.
    m_Locked = true;
}

void ZCResContainer_Base::Unlock()
{
    m_Locked = false;
    m_ContainerLock.release();
}

} // namespace RM
} // namespace zxZefraV9_7
