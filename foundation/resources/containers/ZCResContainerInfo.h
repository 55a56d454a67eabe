// ZCResContainerInfo: the description a resource container is made from: which path was given, where
// the resources lie (a bundle's Resources folder or a resource file) and what kind of container reads
// them.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/files/io/ZTOpenFileType.h"
#include "foundation/base/ZUValidatable.h"

namespace zxZefraV9_7
{
namespace RM
{

enum ETypeOfContainer
{
    eUnknownType = 0,
    eBundleContainer = 1,
    eRSRCContainer = 2
};

// Container flag: use the bundle's classic resource file instead of its Resources folder.
const unsigned kResContainerFlagUseRSRCFile = 0x2;

// "eUnknownType", "eBundleContainer", "eRSRCContainer"; "unknown container type" for other values.
ZCFixedString<31> TypeOfContainerToText(int kind);

class ZCResContainerInfo : public ZUValidatable
{
public:
    // Incomplete: error eRMInvalidResContainer, kind unknown.
    ZCResContainerInfo();
    ~ZCResContainerInfo() override;

    // Fills the description from a path (a bundle or a resource file); the error is 0 when complete.
    ZTErr BuildFromPath(const FM::ZCStPath& path, unsigned flags, ZEPermitions permission);
    // Fills it from a loaded bundle.
    ZTErr BuildFromNativeDLL(ZTNativeDLLRefType library, unsigned flags);

    const FM::ZCStPath& GetGivenPath() const { return m_GivenPath; }
    ZTNativeDLLRefType GetNativeDLL() const { return m_NativeDLL; }
    unsigned GetContainerFlags() const { return m_ContainerFlags; }
    ZEPermitions GetPermission() const { return m_Permission; }
    const FM::ZCStPath& GetResourceLocation() const { return m_ResourceLocation; }
    const FM::ZCStPath& GetBundlePath() const { return m_BundlePath; }
    ETypeOfContainer GetKind() const { return m_Kind; }

protected:
    // Takes over another description's fields (the container copies the one it was made from).
    void CopyDescription(const ZCResContainerInfo& other);

    FM::ZCStPath m_GivenPath;
    ZTNativeDLLRefType m_NativeDLL;
    unsigned m_ContainerFlags;
    ZEPermitions m_Permission;
    FM::ZCStPath m_ResourceLocation;
    FM::ZCStPath m_BundlePath;
    ETypeOfContainer m_Kind;

private:
    ZTErr Finish(ZTErr err);
};

} // namespace RM
} // namespace zxZefraV9_7
