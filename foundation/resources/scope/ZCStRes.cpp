// ZCStRes: scope of a loaded resource.
#include "foundation/resources/scope/ZCStRes.h"

#include "foundation/resources/manager/ZUResourceManager.h"

namespace zxZefraV9_7
{
namespace RM
{

// Holds one counted reference to a resource and gives it back on destruction. Loading stores the
// pointer in m_Resource and the outcome in m_LastErr; the data and size queries go through that
// pointer and set the error anew. An object built empty can be filled later with LoadResource.
ZCStRes::ZCStRes() : m_Resource(nullptr), m_ReleaseInDestructor(true)
{
    m_LastErr = eRMInvalidResRef;
}

ZCStRes::ZCStRes(ZTResContainerType container, const ZTResTypeText& type, short id,
                 const ZSResConvertFuncs* funcs)
    : m_Resource(nullptr), m_ReleaseInDestructor(true)
{
    m_LastErr = GetAResource(container, type, id, m_Resource, funcs, 0);
}

// The copy starts with releasing switched on whatever the source's setting, since it retains a
// reference of its own.
ZCStRes::ZCStRes(const ZCStRes& other)
    : ZUValidatable(), m_Resource(other.m_Resource), m_ReleaseInDestructor(true)
{
    m_LastErr = m_Resource != nullptr ? RetainResource(m_Resource) : eRMInvalidResRef;
    // Without a retained reference the pointer must go, or the copy would use a resource it does
    // not hold.
    if (m_LastErr != eNoErr)
        m_Resource = nullptr;
}

ZCStRes::~ZCStRes()
{
    if (IsValidSelf() && m_LastErr == eNoErr && m_ReleaseInDestructor)
        ReleaseResource(m_Resource);
}

bool ZCStRes::IsValidSelf() const
{
    return m_Resource != nullptr;
}

ZTErr ZCStRes::LoadResource(ZTResContainerType container, const ZTResTypeText& type, short id,
                            const ZSResConvertFuncs* funcs)
{
    // Loading over a held pointer would lose track of the reference behind it.
    if (m_Resource != nullptr)
        return m_LastErr;
    m_LastErr = GetAResource(container, type, id, m_Resource, funcs, 0);
    return m_LastErr;
}

void* ZCStRes::GetResData()
{
    void* data = nullptr;
    m_LastErr = RM::GetResData(m_Resource, data);
    return data;
}

unsigned long ZCStRes::GetResSize()
{
    unsigned long size = 0;
    m_LastErr = RM::GetResSize(m_Resource, size);
    return size;
}

ZTErr ZCStRes::CopyResourceToZCStMemObj(Utils::ZCStMemObj& block)
{
    if (!IsValidSelf() || m_LastErr != eNoErr)
        return m_LastErr;
    return RM::CopyResourceToZCStMemObj(m_Resource, block);
}

} // namespace RM
} // namespace zxZefraV9_7
