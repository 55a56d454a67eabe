// ZCResContainerUser: base of classes that draw their resources from a container held elsewhere; it
// keeps a reference to the caller's container variable, so it follows when that variable changes.
#pragma once

#include "foundation/resources/records/ZTResContainerType.h"

namespace zxZefraV9_7
{
namespace RM
{

class ZCResContainerUser
{
public:
    explicit ZCResContainerUser(ZTResContainerType& container) : m_Container(&container) {}
    ZCResContainerUser(const ZCResContainerUser& other) = default;
    ZCResContainerUser& operator=(const ZCResContainerUser& other) = default;
    virtual ~ZCResContainerUser() = default;

    ZTResContainerType& ResourceContainer() const { return *m_Container; }

private:
    ZTResContainerType* m_Container;
};

} // namespace RM
} // namespace zxZefraV9_7
