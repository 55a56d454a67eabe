// ZCStResCacheFile: resource copies in the cache folder.
#include "foundation/resources/scope/ZCStResCacheFile.h"

#include "foundation/files/system/ZCStCachePath.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/files/io/ZUWholeFile.h"

namespace zxZefraV9_7
{
namespace RM
{

// Makes a resource available as a plain file: it works out the cache path, tests whether an
// existing copy is current, and otherwise loads, copies and writes the resource. All of it happens
// in the constructor, and a failure to find the path, load, copy or write ends the work with its
// code in m_LastErr.
ZCStResCacheFile::ZCStResCacheFile(ZTResContainerType container, const ZTResTypeText& type, short id,
                                   const ZSResConvertFuncs* funcs)
    : m_Written(false)
{
    try
    {
        FM::ZCStPath theoretical;
        m_LastErr = GetPathToTheoreticalFile(container, type, id, theoretical);
        if (m_LastErr != eNoErr)
            return;
        FM::ZCStCachePath cache(theoretical);
        m_CachePath = cache;
        if (!m_CachePath.IsValid())
        {
            m_LastErr = m_CachePath.GetLastErr() != eNoErr ? m_CachePath.GetLastErr() : eFMIllegalPathRef;
            return;
        }
        if (m_CachePath.IsFile())
        {
            long resourceTime = 0;
            FM::ZCStPath copy(m_CachePath);
            long cacheTime = copy.GetFileLastWriteTime();
            // A time that cannot be read falls through to a rewrite. So do equal times: resource
            // 100 and copy 100 write again, while resource 99 and copy 100 return here with
            // m_Written false.
            if (GetModificationTime(container, type, id, resourceTime) == eNoErr &&
                copy.GetLastErr() == eNoErr && resourceTime < cacheTime)
                return;
        }
        ZTResourceType resource = nullptr;
        m_LastErr = GetAResource(container, type, id, resource, funcs, 0);
        if (m_LastErr != eNoErr)
            return;
        Utils::ZCStMemObj block;
        m_LastErr = CopyResourceToZCStMemObj(resource, block);
        // Released before the error test, so a failed copy does not leave the resource retained.
        ReleaseResource(resource);
        if (m_LastErr != eNoErr)
            return;
        m_LastErr = FM::WriteFileFromZCStMemObj(m_CachePath, block);
        m_Written = m_LastErr == eNoErr;
    }
    catch (...)
    {
        m_LastErr = eExceptionErr;
    }
}

ZCStResCacheFile::~ZCStResCacheFile() = default;

} // namespace RM
} // namespace zxZefraV9_7
