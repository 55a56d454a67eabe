// ZCRMUtils: copying a resource between containers.
#include "foundation/resources/manager/ZCRMUtils.h"

#include "foundation/memory/ZUMemory.h"
#include "foundation/resources/manager/ZUResourceManager.h"

#include <cstring>

namespace zxZefraV9_7
{
namespace RM
{

// Copies one resource's bytes into another container in two stages: the source record is loaded,
// duplicated into a private block and released before the destination is touched. Each call takes
// and drops its own locks, so the two containers are not held locked together here.
ZTErr ZCRMUtils::DuplicateResToRes(ZTResContainerType source, const ZTResTypeText& sourceType, short sourceID,
                                   ZTResContainerType destination, const ZTResTypeText& destinationType,
                                   short destinationID, unsigned flags)
{
    ZTResourceType from = nullptr;
    ZTErr err = GetAResource(source, sourceType, sourceID, from, nullptr, 0);
    if (err != eNoErr)
        return err;
    void* data = nullptr;
    unsigned long size = 0;
    GetResData(from, data);
    GetResSize(from, size);
    void* copy = size > 0 ? Utils::NewZTPtr(size) : nullptr;
    if (size > 0 && copy == nullptr)
    {
        ReleaseResource(from);
        return eMemNewFailed;
    }
    if (size > 0)
        std::memcpy(copy, data, size);
    ReleaseResource(from);
    ZTResourceType to = nullptr;
    err = AddOrReplaceResource(destination, destinationType, destinationID, copy, size, to, nullptr, flags);
    if (err != eNoErr)
    {
        // The add failed, so the block still belongs to this function; after a successful add the
        // destination owns it and it must not be freed here.
        Utils::DisposeZTPtr(copy);
        return err;
    }
    return WriteResource(to);
}

} // namespace RM
} // namespace zxZefraV9_7
