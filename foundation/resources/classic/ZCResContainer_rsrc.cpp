// ZCResContainer_rsrc: a classic resource file through the platform's resource manager.
#include "foundation/resources/classic/ZCResContainer_rsrc.h"

#include "foundation/base/ZCFourCC.h"
#include "foundation/resources/classic/ZCStUseResFileMac.h"
#include "foundation/files/paths/ZUBundlePaths.h"
#include "foundation/bundles/ZUBundleUtils.h"
#include "foundation/base/ZUErrorConversion.h"
#include "foundation/files/objects/ZUFileSystemObjects.h"
#include "foundation/memory/ZUMemory.h"
#include "foundation/resources/manager/ZURMPaths.h"

#include <Carbon/Carbon.h>
#include <CoreFoundation/CoreFoundation.h>

#include <algorithm>
#include <cstring>

namespace zxZefraV9_7
{
namespace RM
{

namespace
{

// The code serves resources from one classic resource file through the Carbon Resource Manager.
// The constructor settles which file to use and opens it, and m_Specific then keeps its file
// reference and reference number until the destructor closes it. Lookups and edits make that file
// current with ZCStUseResFileMac and then use the "1" calls, such as Get1Resource, which search
// the current file alone. Edits change the map in memory first and reach the disk through
// UpdateNativeContainer. CodeOf turns the type text into the code that the lookups by type and the
// edits pass on.
ResType CodeOf(const ZTResTypeText& type)
{
    return ZCFourCC::stored_from_iter(type).GetValue();
}

// Switches resource loading for one scope and puts the previous setting back.
class StResLoad
{
public:
    // With loading off, Get1Resource gives an empty handle for a resource that is not yet in
    // memory, so existence checks and listings read no data. The setting belongs to the Resource
    // Manager as a whole, not to one file, so it must go back to its old value on every return
    // path.
    explicit StResLoad(bool load) : m_Previous(::LMGetResLoad()) { ::SetResLoad(load ? 1 : 0); }
    ~StResLoad() { ::SetResLoad(m_Previous); }
    StResLoad(const StResLoad&) = delete;
    StResLoad& operator=(const StResLoad&) = delete;

private:
    Boolean m_Previous;
};

// A lookup that found nothing with no other error is "not found".
ZTErr MissingOrError(OSErr err)
{
    // Get1Resource can return null while ResError is noErr. Passing that noErr on would report
    // success for a resource that was never found.
    return err == noErr || err == resNotFound ? eRMResNotFound : ConvertErrorOSX(err);
}

// A file whose map is damaged is not a usable resource file: said so instead of a generic failure.
ZTErr OpenError(OSErr err)
{
    return err == mapReadErr ? eRMInvalidNativeResContainer : ConvertErrorOSX(err);
}

// Sorting must come first because std::unique drops only neighbouring equals: 130, 128, 130
// becomes 128, 130, 130 and then 128, 130. What out already holds stays in front, unsorted with
// the new ids, and found is changed in place.
void AppendSortedDistinct(std::vector<short>& found, std::vector<short>& out)
{
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    out.insert(out.end(), found.begin(), found.end());
}

} // namespace

const char* const ZCResContainer_rsrc::kAddedResourceName = "Resource writen by AddNativeResource";

// A constructor cannot return an error, so the outcome is left in m_LastErr. The file reference
// has to be filled in before OpenRSRCFile, which opens by that reference and not by the path.
ZCResContainer_rsrc::ZCResContainer_rsrc(const ZCResContainerInfo& description)
    : ZCResContainer_Base(description)
{
    // A description that already carries an error keeps it, and no file is searched for or opened.
    if (m_LastErr != eNoErr)
        return;
    ZTErr err = eNoErr;
    // An existing bundle takes precedence over the described location: the search below replaces
    // m_ResourceLocation with the file it chose.
    if (m_BundlePath.GetPathRef() != nullptr && FM::IsExistingBundle(m_BundlePath))
    {
        // A bundle object is made from the bundle folder: the description's library may be a plain
        // dynamic library rather than a bundle.
        ZTNativeDLLRefType bundle = nullptr;
        err = Utils::CreateBundleFromPath(m_BundlePath, bundle);
        if (err == eNoErr)
        {
            err = GetPathToBundleRSRCFile(static_cast<CFBundleRef>(bundle), m_ResourceLocation, &m_Specific);
            // The bundle object is needed only for the search. The path and file reference found
            // by it stay usable after this reference is given up.
            Utils::ReduceDLLRetainCount(bundle);
        }
    }
    else if (!IsRSRC(m_ResourceLocation))
        err = eRMContainerNotFound;
    else
        err = GetPathToRSRCFile(m_ResourceLocation);
    if (err == eNoErr)
        err = OpenRSRCFile();
    m_LastErr = err;
}

ZCResContainer_rsrc::~ZCResContainer_rsrc()
{
    if (m_Specific.m_RefNum > 0)
    {
        // Closing the current file makes the manager choose another one. The caller's file is put
        // back, unless it was the file just closed, whose number no longer names an open file.
        ResFileRefNum previous = ::CurResFile();
        ::CloseResFile(m_Specific.m_RefNum);
        if (previous != m_Specific.m_RefNum)
            ::UseResFile(previous);
        m_Specific.m_RefNum = 0;
    }
}

ZTErr ZCResContainer_rsrc::OpenRSRCFile()
{
    // A second call on an open container does nothing, so the number already held is not
    // overwritten and lost.
    if (m_Specific.m_RefNum >= 1)
        return eNoErr;
    // Opening makes the file current; the caller's current file is kept.
    ResFileRefNum previous = ::CurResFile();
    ResFileRefNum refNum = -1;
    // The zero length and null name select the data fork, which is where a ".rsrc" file keeps its
    // resources. The access comes from the description's permission, so a container described for
    // reading opens but refuses edits.
    OSErr err = ::FSOpenResourceFile(&m_Specific.m_FSRef, 0, nullptr,
                                     static_cast<SInt8>(FM::PermConvertor(m_Permission)), &refNum);
    ::UseResFile(previous);
    if (err != noErr)
        return OpenError(err);
    if (refNum < 1)
        return eFMOpenFailed;
    m_Specific.m_RefNum = refNum;
    return eNoErr;
}

bool ZCResContainer_rsrc::DoesResourceExist(const ZTResTypeText& type, short id)
{
    ZCStUseResFileMac use(m_Specific.m_RefNum);
    ZTErr err = eNoErr;
    if (!use.IsResFileUsed(err))
        return false;
    StResLoad off(false);
    Handle resource = ::Get1Resource(CodeOf(type), id);
    if (resource != nullptr)
        ::ReleaseResource(resource);
    return resource != nullptr;
}

ZTErr ZCResContainer_rsrc::GetContainerPath(FM::ZCStPath& out)
{
    out = m_ResourceLocation;
    return eNoErr;
}

// All resources of this container share one file, so the answer is the same path for every type
// and id that exists.
ZTErr ZCResContainer_rsrc::GetPathToActualFile(const ZTResTypeText& type, short id, FM::ZCStPath& out)
{
    if (!DoesResourceExist(type, id))
        return eFMFileNotFound;
    out = m_ResourceLocation;
    return eNoErr;
}

ZTErr ZCResContainer_rsrc::GetPathToTheoreticalFile(const ZTResTypeText& type, short id, FM::ZCStPath& out)
{
    if (!DoesResourceExist(type, id))
        return eFMFileNotFound;
    // The longest text of a short is "-32768", six characters, so 15 are enough.
    ZCFixedString<15> number;
    number << static_cast<int>(id);
    FM::ZCStPath path(FM::ZCStPath(m_ResourceLocation, type.c_str()), number.c_str());
    out = path;
    return path.GetLastErr();
}

ZTErr ZCResContainer_rsrc::GetResTypeList(std::vector<ZTResTypeText>& types)
{
    ZCStUseResFileMac use(m_Specific.m_RefNum);
    ZTErr err = eNoErr;
    if (!use.IsResFileUsed(err))
        return err;
    std::vector<ZTResTypeText> found;
    const ResourceCount count = ::Count1Types();
    // Resource Manager indexes run from 1 to the count inclusive, unlike the vector's.
    for (ResourceIndex i = 1; i <= count; ++i)
    {
        ResType code = 0;
        ::Get1IndType(&code, i);
        found.push_back(ZTResTypeText(ZCFourCC(code).GetString()));
    }
    // The order is that of the text's compare, not of the numeric codes. It also brings equal
    // texts together for the erase below.
    std::sort(found.begin(), found.end(),
              [](const ZTResTypeText& a, const ZTResTypeText& b) { return a.compare(b) < 0; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    types.insert(types.end(), found.begin(), found.end());
    return eNoErr;
}

ZTErr ZCResContainer_rsrc::GetResIDList(const ZTResTypeText& type, std::vector<short>& ids)
{
    ZCStUseResFileMac use(m_Specific.m_RefNum);
    ZTErr err = eNoErr;
    if (!use.IsResFileUsed(err))
        return err;
    StResLoad off(false);
    const ResType code = CodeOf(type);
    std::vector<short> found;
    const ResourceCount count = ::Count1Resources(code);
    for (ResourceIndex i = 1; i <= count; ++i)
    {
        // Releasing a resource frees its memory but leaves its map entry, so the indexes of the
        // remaining ones do not shift during the loop.
        Handle resource = ::Get1IndResource(code, i);
        if (resource == nullptr)
            continue;
        ResID id = 0;
        ResType ignored = 0;
        Str255 name;
        ::GetResInfo(resource, &id, &ignored, name);
        found.push_back(id);
        ::ReleaseResource(resource);
    }
    AppendSortedDistinct(found, ids);
    return eNoErr;
}

ZTErr ZCResContainer_rsrc::LoadResourceToMap(ZCResInfo& record)
{
    ZCStUseResFileMac use(m_Specific.m_RefNum);
    ZTErr err = eNoErr;
    if (!use.IsResFileUsed(err))
        return err;
    // An outer scope may have switched loading off. The handle could then be empty and the
    // resource would look as if it had no bytes.
    StResLoad on(true);
    Handle resource = ::Get1Resource(CodeOf(record.GetType()), record.GetID());
    if (resource == nullptr)
        return MissingOrError(::ResError());
    // An empty resource is a success with null data and size 0, so callers must tell it from a
    // failure by the returned error, not by the pointer.
    const Size size = ::GetHandleSize(resource);
    void* data = nullptr;
    if (size > 0)
    {
        // The handle's memory goes away with ReleaseResource, so the record gets its own block.
        // The record is written only after the copy has succeeded; on an error it keeps its
        // earlier values.
        data = Utils::NewZTPtrClear(static_cast<size_t>(size));
        if (data == nullptr)
        {
            ::ReleaseResource(resource);
            return eMemNewFailed;
        }
        std::memcpy(data, *resource, static_cast<size_t>(size));
    }
    ::ReleaseResource(resource);
    record.m_Data = data;
    record.m_Size = static_cast<unsigned long>(size);
    return eNoErr;
}

ZTErr ZCResContainer_rsrc::AddResourceToContainer(const ZCResInfo& record, const void* data,
                                                  unsigned long size)
{
    ZCStUseResFileMac use(m_Specific.m_RefNum);
    ZTErr err = eNoErr;
    if (!use.IsResFileUsed(err))
        return err;
    // The handle starts zeroed, so null data with size 8 adds a resource of eight zero bytes.
    Handle handle = ::NewHandleClear(static_cast<Size>(size));
    if (handle == nullptr)
        return ConvertErrorOSX(::MemError() != noErr ? ::MemError() : static_cast<OSErr>(memFullErr));
    if (size > 0 && data != nullptr)
        std::memcpy(*handle, data, size);
    Str255 name;
    const size_t length = std::strlen(kAddedResourceName);
    // The manager takes a Pascal string: byte 0 holds the length, here 36, and the characters
    // follow without a closing zero.
    name[0] = static_cast<unsigned char>(length);
    std::memcpy(name + 1, kAddedResourceName, length);
    ::AddResource(handle, CodeOf(record.GetType()), record.GetID(), name);
    // Ownership turns on this result. After a failed AddResource the handle is still a plain one
    // and is disposed of; after a success it belongs to the resource map and must be released
    // instead.
    OSErr added = ::ResError();
    if (added != noErr)
    {
        ::DisposeHandle(handle);
        return ConvertErrorOSX(added);
    }
    ::WriteResource(handle);
    // ResError reports the latest call only, so it is read before the update overwrites it. The
    // update runs even after a failed write, and the earlier error is the one returned.
    ZTErr result = ConvertErrorOSX(::ResError());
    ZTErr updated = UpdateNativeContainer();
    ::ReleaseResource(handle);
    return result != eNoErr ? result : updated;
}

ZTErr ZCResContainer_rsrc::UpdateResourceInContainer(const ZCResInfo& record, const void* data,
                                                     unsigned long size)
{
    ZCStUseResFileMac use(m_Specific.m_RefNum);
    ZTErr err = eNoErr;
    if (!use.IsResFileUsed(err))
        return err;
    // The existing handle is resized and refilled, so the resource keeps its id, name and
    // attributes. Loading is on because the handle must hold real memory to be changed.
    StResLoad on(true);
    Handle resource = ::Get1Resource(CodeOf(record.GetType()), record.GetID());
    if (resource == nullptr)
        return MissingOrError(::ResError());
    ::SetHandleSize(resource, static_cast<Size>(size));
    ZTErr result = ConvertErrorOSX(::MemError());
    if (result == eNoErr)
    {
        // Null data only resizes the resource; the old bytes within the new size stay.
        if (size > 0 && data != nullptr)
            std::memcpy(*resource, data, size);
        ::ChangedResource(resource);
        result = ConvertErrorOSX(::ResError());
    }
    // ChangedResource merely marks the resource. Its new bytes exist only in the handle until this
    // update writes them, which is why the release comes last.
    if (result == eNoErr)
        result = UpdateNativeContainer();
    ::ReleaseResource(resource);
    return result;
}

ZTErr ZCResContainer_rsrc::DeleteResourceFromContainer(const ZCResInfo& record)
{
    ZCStUseResFileMac use(m_Specific.m_RefNum);
    ZTErr err = eNoErr;
    if (!use.IsResFileUsed(err))
        return err;
    // The data is not needed for a removal, so it is not read.
    StResLoad off(false);
    Handle resource = ::Get1Resource(CodeOf(record.GetType()), record.GetID());
    if (resource == nullptr)
        return eNoErr; // nothing to remove
    ::RemoveResource(resource);
    // A successful RemoveResource takes the handle out of the map, so it becomes a plain one for
    // DisposeHandle below. After a failure the map still owns it.
    if (::ResError() != noErr)
    {
        // A file opened for reading keeps the resource: reporting success would lose the deletion.
        ::ReleaseResource(resource);
        return eRMResUpdateFailed;
    }
    ::DisposeHandle(resource);
    // The removal reaches the disk only here. Whatever the update's own error is, callers see
    // eRMResUpdateFailed.
    return UpdateNativeContainer() == eNoErr ? eNoErr : eRMResUpdateFailed;
}

ZTErr ZCResContainer_rsrc::UpdateNativeContainer()
{
    // With no open file there is nothing to write, which counts as success.
    if (m_Specific.m_RefNum <= 0)
        return eNoErr;
    ::UpdateResFile(m_Specific.m_RefNum);
    return ConvertErrorOSX(::ResError());
}

ZTErr ZCResContainer_rsrc::GetPathToRSRCFile(const FM::ZCStPath& path)
{
    // The path must name something that exists, or no reference can be made; m_ResourceLocation
    // then keeps its old value.
    OSStatus err =
        ::FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &m_Specific.m_FSRef, nullptr);
    if (err == noErr)
        m_ResourceLocation = path;
    return ConvertErrorOSX(err);
}

ZTErr ZCResContainer_rsrc::GetPathToBundleRSRCFile(CFBundleRef bundle, FM::ZCStPath& out,
                                                   SRSRCSpecificData* data)
{
    if (bundle == nullptr)
        return eMemNullPointer;
    FM::ZCStPath bundlePath;
    Utils::GetPathToOpenDLL(bundle, bundlePath);
    const ZCFixedString<FM::kMaxLeafLength> bundleBase = bundlePath.GetBase();
    // A Copy function hands over ownership, so the array is released after the loop, and the loop
    // leaves by break rather than by return.
    CFArrayRef files = CFBundleCopyResourceURLsOfType(bundle, CFSTR("rsrc"), nullptr);
    const CFIndex count = CFArrayGetCount(files);
    // This is the answer if no listed file proves usable. One listed file that is gone from disk
    // gives count 1 and leaves eRMInvalidNativeResContainer standing.
    ZTErr result = count > 0 ? eRMInvalidNativeResContainer : eRMContainerNotFound;
    for (CFIndex i = 0; i < count; ++i)
    {
        UInt8 text[FM::kMaxPathLength + 1];
        if (!CFURLGetFileSystemRepresentation(static_cast<CFURLRef>(CFArrayGetValueAtIndex(files, i)), TRUE,
                                              text, sizeof text))
            continue;
        FSRef ref;
        if (::FSPathMakeRef(text, &ref, nullptr) != noErr)
            continue;
        FM::ZCStPath file(reinterpret_cast<const char*>(text));
        if (!file.IsExist())
            continue;
        // Each usable file overwrites the one before it. With three files of which the second
        // matches the bundle's base name, the loop stops at the second; with no match the third
        // remains. If none is usable, out is not touched.
        out = file;
        if (data != nullptr)
            data->m_FSRef = ref;
        result = eNoErr;
        if (file.GetBase() == bundleBase)
            break;
    }
    CFRelease(files);
    return result;
}

ZTErr GetPathToBundleRSRCFile(ZTNativeDLLRefType library, FM::ZCStPath& out)
{
    FM::ZCStPath bundlePath;
    Utils::GetPathToOpenDLL(library, bundlePath);
    ZTNativeDLLRefType bundle = nullptr;
    ZTErr err = Utils::CreateBundleFromPath(bundlePath, bundle);
    if (err != eNoErr)
        return err;
    // Only the path is wanted, so no file reference is asked for. The bundle made above is given
    // up whatever the search returns.
    err = ZCResContainer_rsrc::GetPathToBundleRSRCFile(static_cast<CFBundleRef>(bundle), out, nullptr);
    Utils::ReduceDLLRetainCount(bundle);
    return err;
}

} // namespace RM
} // namespace zxZefraV9_7
