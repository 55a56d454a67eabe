// ZCStResContainer: scope of an open container.
#include "foundation/resources/scope/ZCStResContainer.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"

namespace zxZefraV9_7
{
namespace RM
{

// Ties an open container to an object's lifetime and lists what it contains. The constructors
// open, attach or merely wrap a container and note which in m_Opened and m_Attached; the
// destructor reads these flags to choose the matching way to let go. The other methods pass
// m_Container on to the resource manager, and the listing methods turn the ids they get back into
// keys.
ZCStResContainer::ZCStResContainer(const FM::ZCStPath& path, ZEPermitions permission, unsigned flags)
    : m_Container(nullptr), m_Opened(false), m_Attached(false)
{
    m_LastErr = OpenResContainer(path, permission, m_Container, flags);
    m_Opened = m_LastErr == eNoErr;
}

ZCStResContainer::ZCStResContainer(ZTNativeDLLRefType library, unsigned flags)
    : m_Container(nullptr), m_Opened(false), m_Attached(false)
{
    m_LastErr = AttachResContainer(library, m_Container, flags);
    m_Attached = m_LastErr == eNoErr;
}

// Both flags stay false, so the destructor leaves the container open for its owner.
ZCStResContainer::ZCStResContainer(ZTResContainerType container)
    : m_Container(container), m_Opened(false), m_Attached(false)
{
}

ZCStResContainer::~ZCStResContainer()
{
    if (!IsValidSelf() || m_LastErr != eNoErr)
        return;
    if (m_Attached)
        m_LastErr = DetachResContainer(m_Container);
    else if (m_Opened)
        m_LastErr = CloseResContainer(m_Container);
}

bool ZCStResContainer::IsValidSelf() const
{
    return m_Container != nullptr;
}

ZTErr ZCStResContainer::GetContainerPath(FM::ZCStPath& out) const
{
    return RM::GetContainerPath(m_Container, out);
}

ZTErr ZCStResContainer::GetPathToActualFile(const ZTResTypeText& type, short id, FM::ZCStPath& out) const
{
    return RM::GetPathToActualFile(m_Container, type, id, out);
}

bool ZCStResContainer::DoesNativeResourceExist(const ZTResTypeText& type, short id) const
{
    return RM::DoesResourceExist(m_Container, type, id);
}

ZTErr ZCStResContainer::GetResourceListByType(const ZTResTypeText& type, std::vector<ZCResKey>& keys) const
{
    std::vector<short> ids;
    ZTErr err = GetResIDList(m_Container, type, ids);
    // Runs before the error is looked at, so ids delivered along with a failure are still
    // appended; keys already in the vector stay.
    for (short id : ids)
        keys.push_back(ZCResKey(type, id));
    return err;
}

ZTErr ZCStResContainer::GetResourceList(std::vector<ZCResKey>& keys) const
{
    std::vector<ZTResTypeText> types;
    ZTErr err = GetResTypeList(m_Container, types);
    if (err != eNoErr)
        return err;
    for (const ZTResTypeText& type : types)
    {
        std::vector<short> ids;
        err = GetResIDList(m_Container, type, ids);
        // A later type's result replaces this error: of two types, a failure of the first ends in
        // eNoErr if the second succeeds, a failure of the second is returned.
        if (err != eNoErr)
            continue;
        for (short id : ids)
            keys.push_back(ZCResKey(type, id));
    }
    return err;
}

} // namespace RM
} // namespace zxZefraV9_7
