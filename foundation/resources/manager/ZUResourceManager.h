// The resource manager's functions (namespace RM): one process-wide manager, made by Init and
// deleted by Dispose, opens and shares resource containers and hands out reference-counted resource
// records. Every function other than Init and Dispose answers eSomeThingNotInitailzed (or false, 0)
// while there is no manager.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/resources/containers/ZCResContainerInfo.h"
#include "foundation/resources/records/ZCResKey.h"
#include "foundation/resources/records/ZSResConvertFuncs.h"
#include "foundation/resources/records/ZSResourceManagerInfo.h"
#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/files/io/ZTOpenFileType.h"
#include "foundation/resources/records/ZTResContainerType.h"

#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStMemObj;
}
namespace FM
{
class ZCStPath;
}

namespace RM
{

class ZCResourceManager;

// Flag bits of Init.
const uint64_t eInit_RM = 0x1;
const uint64_t eMacOS_Carbon_Runtime = 0x2;
const uint64_t eMacOS_Cocoa_Runtime = 0x4;

// Manager life, serialised by the library's init/dispose mutex. Init keeps an existing manager.
ZTErr Init(uint64_t flags, const char* ownerName);
// Deletes every open container (pending changes are not written) and the manager.
ZTErr Dispose();
// 2 with eMacOS_Cocoa_Runtime, else 1 with eMacOS_Carbon_Runtime, else 0 (also without a manager).
int GetRuntimeEnviron();
ZCResourceManager* GetResourceManagerObjectCurrent();
const char* GetResourceManagerObjectCurrentOwnerName();
ZCResourceManager* GetResourceManagerObjectFromContainerPtr(ZTResContainerType container);
// True for null or a container of the current manager.
bool IsResContainerFromCurrentResourceManagerObject(ZTResContainerType container);
// Adds the counts of every open container, or of the given one (eRMInvalidResContainer when it is not
// open).
ZTErr GetResourceManagerInfo(ZSResourceManagerInfo& info, ZTResContainerType container);
ZTErr DumpResFileMap();

// Containers.
ZTErr OpenResContainer(const FM::ZCStPath& path, ZEPermitions permission, ZTResContainerType& out,
                       unsigned containerFlags = 0);
ZTErr AttachResContainer(ZTNativeDLLRefType library, ZTResContainerType& out, unsigned containerFlags = 0);
ZTErr DetachResContainer(ZTResContainerType& container);
ZTErr CloseResContainer(ZTResContainerType& container);
bool IsOpenResContainer(ZTResContainerType container);
bool IsBundleResContainer(ZTResContainerType container);
// out = the path is an existing bundle folder or a resource file; 0.
ZTErr IsResContainer(const FM::ZCStPath& path, bool& out);
int GetRetainCount(const FM::ZCStPath& resourceLocation);
int GetRetainCount(ZTResContainerType container);
long GetOSRetainCount(ZTResContainerType container);
ZTErr GetContainerPath(ZTResContainerType container, FM::ZCStPath& out);
// Where the resource lies: the disk file or archive; the disk file or the archive joined with the entry.
ZTErr GetPathToActualFile(ZTResContainerType container, const ZTResTypeText& type, short id,
                          FM::ZCStPath& out);
ZTErr GetPathToTheoreticalFile(ZTResContainerType container, const ZTResTypeText& type, short id,
                               FM::ZCStPath& out);
// The last modification time (seconds since 1970) of the resource's actual file.
ZTErr GetModificationTime(ZTResContainerType container, const ZTResTypeText& type, short id, long& out);
// Writes every pending change; the first failure.
ZTErr WriteResContainer(ZTResContainerType container);
// A new classic resource file with an empty resource map at the path (its parent must exist); an
// existing file is not replaced (eFMFileAllreadyExists).
ZTErr CreateResContainer(const FM::ZCStPath& path);
// The file (created when missing) gets an empty resource map unless it has contents already (0 then
// too). This system keeps resource maps in the data fork.
ZTErr CreateResContainerInResourceFork(const FM::ZCStPath& path);

// Resources.
ZTErr GetAResource(ZTResContainerType container, const ZTResTypeText& type, short id, ZTResourceType& out,
                   const ZSResConvertFuncs* funcs = nullptr, unsigned flags = 0);
ZTErr ReleaseResource(ZTResourceType& resource);
ZTErr RetainResource(ZTResourceType resource);
bool DoesResourceExist(ZTResContainerType container, const ZTResTypeText& type, short id);
bool IsResourceLoaded(ZTResContainerType container, const ZTResTypeText& type, short id, ZTResourceType& out);
ZTErr GetResData(ZTResourceType resource, void*& out);
ZTErr GetResSize(ZTResourceType resource, unsigned long& out);
ZTErr GetResInfo(ZTResourceType resource, ZTResTypeText& type, short& id);
ZTErr CopyResourceToZCStMemObj(ZTResourceType resource, Utils::ZCStMemObj& block);
// The container takes the data over on success (with the default conversions it must be a NewZTPtr
// block); on failure the caller keeps it.
ZTErr AddResource(ZTResContainerType container, const ZTResTypeText& type, short id, void* data,
                  unsigned long size, ZTResourceType& out, const ZSResConvertFuncs* funcs = nullptr,
                  unsigned flags = 0);
ZTErr AddOrReplaceResource(ZTResContainerType container, const ZTResTypeText& type, short id, void* data,
                           unsigned long size, ZTResourceType& out, const ZSResConvertFuncs* funcs = nullptr,
                           unsigned flags = 0);
ZTErr UpdateResource(ZTResourceType resource, void* data, unsigned long size);
ZTErr MarkResourceForDelete(ZTResourceType resource);
// Writes the record's pending change; a deleted record is freed (the caller's reference is then
// invalid). The first failure.
ZTErr WriteResource(ZTResourceType resource);
ZTErr ReleaseAllResources(ZTResContainerType container);
// Appends the sorted, distinct ids of a type, or the types.
ZTErr GetResIDList(ZTResContainerType container, const ZTResTypeText& type, std::vector<short>& ids);
ZTErr GetResTypeList(ZTResContainerType container, std::vector<ZTResTypeText>& types);

} // namespace RM
} // namespace zxZefraV9_7
