// ZCStRes: the scope object of one loaded resource; it releases its reference when it goes.
#pragma once

#include "foundation/resources/records/ZCResKey.h"
#include "foundation/resources/records/ZSResConvertFuncs.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/base/ZUValidatable.h"

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStMemObj;
}

namespace RM
{

class ZCStRes : public ZUValidatable
{
public:
    // Empty: error eRMInvalidResRef.
    ZCStRes();
    // GetAResource with flags 0; error = its result.
    ZCStRes(ZTResContainerType container, const ZTResTypeText& type, short id,
            const ZSResConvertFuncs* funcs = nullptr);
    // Shares the other's resource (one more reference); error = the retain's result.
    ZCStRes(const ZCStRes& other);
    ZCStRes& operator=(const ZCStRes&) = delete;
    // When valid, error-free and releasing: ReleaseResource.
    ~ZCStRes() override;

    bool IsValidSelf() const override;

    // Loads only while the object is still empty; otherwise returns the current error.
    ZTErr LoadResource(ZTResContainerType container, const ZTResTypeText& type, short id,
                       const ZSResConvertFuncs* funcs = nullptr);
    ZTResourceType GetResRef() const { return m_Resource; }
    // The data and size; the error is set by the query.
    void* GetResData();
    unsigned long GetResSize();
    ZTErr CopyResourceToZCStMemObj(Utils::ZCStMemObj& block);
    // False: the destructor leaves the reference retained.
    void SetReleaseInDestructor(bool release) { m_ReleaseInDestructor = release; }

private:
    ZTResourceType m_Resource;
    bool m_ReleaseInDestructor;
};

} // namespace RM
} // namespace zxZefraV9_7
