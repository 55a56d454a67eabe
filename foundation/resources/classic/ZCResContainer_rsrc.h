// ZCResContainer_rsrc: the resources of a classic resource file: a plain ".rsrc" file, or the ".rsrc"
// file in a bundle's Resources folder (container flag bit 1). Resource types are four-character codes
// made from the first four characters of the type text.
#pragma once

#include "foundation/resources/containers/ZCResContainer_Base.h"
#include "foundation/resources/classic/SRSRCSpecificData.h"

#include <CoreFoundation/CFBundle.h>

namespace zxZefraV9_7
{
namespace RM
{

class ZCResContainer_rsrc : public ZCResContainer_Base
{
public:
    // The name every resource this container adds is written with.
    static const char* const kAddedResourceName; // "Resource writen by AddNativeResource"

    // Finds the resource file (the bundle's, or the description's location, which must be a ".rsrc"
    // file: else eRMContainerNotFound) and opens it; the error is the result. A file whose resource map
    // is damaged gives eRMInvalidNativeResContainer.
    explicit ZCResContainer_rsrc(const ZCResContainerInfo& description);
    // Closes the file (writing what is pending).
    ~ZCResContainer_rsrc() override;

    ZTErr OpenRSRCFile();
    bool DoesResourceExist(const ZTResTypeText& type, short id) override;
    ZTErr GetContainerPath(FM::ZCStPath& out) override;
    // eFMFileNotFound when the resource does not exist; else the resource file's path.
    ZTErr GetPathToActualFile(const ZTResTypeText& type, short id, FM::ZCStPath& out) override;
    // The resource file's path joined with the type and the id ("/a/R.rsrc/TEXT/128").
    ZTErr GetPathToTheoreticalFile(const ZTResTypeText& type, short id, FM::ZCStPath& out) override;
    ZTErr GetResTypeList(std::vector<ZTResTypeText>& types) override;
    ZTErr GetResIDList(const ZTResTypeText& type, std::vector<short>& ids) override;
    ZTErr LoadResourceToMap(ZCResInfo& record) override;
    ZTErr AddResourceToContainer(const ZCResInfo& record, const void* data, unsigned long size) override;
    ZTErr UpdateResourceInContainer(const ZCResInfo& record, const void* data, unsigned long size) override;
    // eRMResUpdateFailed when the file refuses the removal (opened for reading only).
    ZTErr DeleteResourceFromContainer(const ZCResInfo& record) override;
    // Writes the changed map and data of an open file.
    ZTErr UpdateNativeContainer() override;

    // Makes the path's file-system reference; on success the resource location becomes the path.
    ZTErr GetPathToRSRCFile(const FM::ZCStPath& path);
    // The bundle's resource file: among the "rsrc" resources the bundle lists (in its order), the one
    // named after the bundle, else the last existing one. eRMInvalidNativeResContainer when it lists
    // some but none exists, eRMContainerNotFound when it lists none. data (when given) receives the
    // chosen file's reference.
    static ZTErr GetPathToBundleRSRCFile(CFBundleRef bundle, FM::ZCStPath& out, SRSRCSpecificData* data);

    ResFileRefNum GetRefNum() const { return m_Specific.m_RefNum; }

private:
    SRSRCSpecificData m_Specific;
};

// The same search for a loaded bundle.
ZTErr GetPathToBundleRSRCFile(ZTNativeDLLRefType library, FM::ZCStPath& out);

} // namespace RM
} // namespace zxZefraV9_7
