// ZCStResContainer: the scope object of an open resource container; it closes (or detaches) what it
// opened (or attached) when it goes.
#pragma once

#include "foundation/resources/records/ZCResKey.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/files/io/ZTOpenFileType.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "foundation/base/ZUValidatable.h"

#include <vector>

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace RM
{

class ZCStResContainer : public ZUValidatable
{
public:
    // OpenResContainer; error = its result.
    ZCStResContainer(const FM::ZCStPath& path, ZEPermitions permission, unsigned flags = 0);
    // AttachResContainer; error = its result.
    ZCStResContainer(ZTNativeDLLRefType library, unsigned flags = 0);
    // Wraps an open container without owning it.
    explicit ZCStResContainer(ZTResContainerType container);
    ZCStResContainer(const ZCStResContainer&) = delete;
    ZCStResContainer& operator=(const ZCStResContainer&) = delete;
    // When valid and error-free: detaches what it attached, else closes what it opened.
    ~ZCStResContainer() override;

    bool IsValidSelf() const override;

    ZTResContainerType GetResContainerRef() const { return m_Container; }
    ZTErr GetContainerPath(FM::ZCStPath& out) const;
    ZTErr GetPathToActualFile(const ZTResTypeText& type, short id, FM::ZCStPath& out) const;
    bool DoesNativeResourceExist(const ZTResTypeText& type, short id) const;
    // Appends a key for each id of the type, in id order; the id listing's result.
    ZTErr GetResourceListByType(const ZTResTypeText& type, std::vector<ZCResKey>& keys) const;
    // Every type, sorted, and for each its ids, sorted, as keys. A type whose ids cannot be listed adds
    // nothing. The type listing's failure, else the last id listing's result.
    ZTErr GetResourceList(std::vector<ZCResKey>& keys) const;

private:
    ZTResContainerType m_Container;
    bool m_Opened;
    bool m_Attached;
};

} // namespace RM
} // namespace zxZefraV9_7
