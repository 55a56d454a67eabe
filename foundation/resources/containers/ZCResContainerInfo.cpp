// ZCResContainerInfo: building a container description from a path or a loaded bundle.
#include "foundation/resources/containers/ZCResContainerInfo.h"

#include "foundation/files/paths/ZUBundlePaths.h"
#include "foundation/resources/manager/ZURMPaths.h"

namespace zxZefraV9_7
{
namespace RM
{

namespace
{
// The code works out where a container's resources lie and which kind of container can read them.
// Both builders store their input, resolve the resource location and leave through Finish, so the
// stored error and the returned one agree. The kind stays eUnknownType after a failure, and a
// description is complete only when its error is 0. CopyDescription then passes the whole result
// on, error included.
const ZTErr kNotABundlePath = -2008;
}

ZCFixedString<31> TypeOfContainerToText(int kind)
{
    switch (kind)
    {
    case eUnknownType:
        return "eUnknownType";
    case eBundleContainer:
        return "eBundleContainer";
    case eRSRCContainer:
        return "eRSRCContainer";
    default:
        return "unknown container type";
    }
}

ZCResContainerInfo::ZCResContainerInfo()
    : m_NativeDLL(nullptr), m_ContainerFlags(0), m_Permission(ePermRead), m_Kind(eUnknownType)
{
    // A description that was never built counts as failed, so ZCResContainer_rsrc opens nothing
    // from it.
    m_LastErr = eRMInvalidResContainer;
}

ZCResContainerInfo::~ZCResContainerInfo() = default;

ZTErr ZCResContainerInfo::Finish(ZTErr err)
{
    m_LastErr = err;
    return err;
}

ZTErr ZCResContainerInfo::BuildFromPath(const FM::ZCStPath& path, unsigned flags, ZEPermitions permission)
{
    m_GivenPath = path;
    m_ContainerFlags = flags;
    m_Permission = permission;
    m_Kind = eUnknownType;
    // An invalid path may report no error of its own. Returning that 0 would mark the description
    // complete, so eGenericErr takes its place.
    if (!path.IsValid())
        return Finish(path.GetLastErr() != eNoErr ? path.GetLastErr() : eGenericErr);
    if (FM::IsBundlePath(path))
    {
        m_BundlePath = path;
        // Only bit 1 of the flags matters here: 0x2 and 0x3 choose the resource file, 0 and 0x1
        // the Resources folder.
        ZTErr err = (flags & kResContainerFlagUseRSRCFile) != 0
                        ? GetNativeOSResourcesPathFromBundlePath(path, m_ResourceLocation)
                        : GetResourcesFolderPathFromBundlePath(path, m_ResourceLocation);
        if (err != eNoErr)
            return Finish(err);
        if (!m_ResourceLocation.IsValid())
            return Finish(eGenericErr);
        m_Kind = (flags & kResContainerFlagUseRSRCFile) != 0 ? eRSRCContainer : eBundleContainer;
        return Finish(eNoErr);
    }
    // A plain resource file needs no flag. m_BundlePath is not set on this route, and the
    // container opens the location itself.
    if (IsRSRC(path))
    {
        m_ResourceLocation = path;
        m_Kind = eRSRCContainer;
        return Finish(eNoErr);
    }
    return Finish(eRMInvalidNativeResContainer);
}

ZTErr ZCResContainerInfo::BuildFromNativeDLL(ZTNativeDLLRefType library, unsigned flags)
{
    // There is no permission argument, so m_Permission keeps its value, which is ePermRead on a
    // new object.
    m_NativeDLL = library;
    m_ContainerFlags = flags;
    m_Kind = eUnknownType;
    if (library == nullptr)
        return Finish(eMemNullPointer);
    FM::ZCStPath bundle;
    GetBundlePathFromNativeDLLRef(library, bundle);
    if (!bundle.IsValid())
        return Finish(bundle.GetLastErr() != eNoErr ? bundle.GetLastErr() : eGenericErr);
    m_GivenPath = bundle;
    m_BundlePath = bundle;
    ZTErr err;
    if ((flags & kResContainerFlagUseRSRCFile) != 0)
    {
        err = GetNativeOSResourcesPathFromBundlePath(bundle, m_ResourceLocation);
        // The kind is set before the outcome is known; the check after both branches puts it back
        // to eUnknownType on an error.
        m_Kind = eRSRCContainer;
    }
    else
    {
        // Only the Resources folder route demands a bundle path; the resource file route leaves
        // the decision to its lookup.
        if (!FM::IsBundlePath(bundle))
            return Finish(kNotABundlePath);
        err = GetResourcesFolderPathFromBundlePath(bundle, m_ResourceLocation);
        m_Kind = eBundleContainer;
    }
    if (err == eNoErr && !m_ResourceLocation.IsValid())
        err = eGenericErr;
    if (err != eNoErr)
        m_Kind = eUnknownType;
    return Finish(err);
}

void ZCResContainerInfo::CopyDescription(const ZCResContainerInfo& other)
{
    m_GivenPath = other.m_GivenPath;
    m_NativeDLL = other.m_NativeDLL;
    m_ContainerFlags = other.m_ContainerFlags;
    m_Permission = other.m_Permission;
    m_ResourceLocation = other.m_ResourceLocation;
    m_BundlePath = other.m_BundlePath;
    m_Kind = other.m_Kind;
    // The error travels with the fields, so a copy of an incomplete description is incomplete too.
    m_LastErr = other.m_LastErr;
}

} // namespace RM
} // namespace zxZefraV9_7
