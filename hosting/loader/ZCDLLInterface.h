// ZCDLLInterface: base of a table of library functions filled by exact name. The name map holds one
// entry per name the table wants; binding fills the map, then the derived table copies it into its
// slots.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <map>

namespace zxZefraV9_7
{
namespace Utils
{

class ZCDLLInterface
{
public:
    // A slot holds its function untyped; the caller casts it to the entry's real form.
    typedef void (*ZTFuncPtr)();
    typedef std::map<ZCFixedString<127>, ZTFuncPtr> ZTNameMap;

    virtual ~ZCDLLInterface();

    // Every wanted name in the map with a null value, every slot null.
    virtual void InitFuncPtrsAndMap() = 0;
    // Copies each name's value from the map into its slot.
    virtual void AssignFuncPtrsFromMap() = 0;

    ZTNameMap& GetNameMap() { return m_NameMap; }
    const ZTNameMap& GetNameMap() const { return m_NameMap; }

protected:
    ZTNameMap m_NameMap;
};

} // namespace Utils
} // namespace zxZefraV9_7
