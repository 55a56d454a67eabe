// ZUValidatable: base of the library's resource-owning objects; keeps the object's last error.
// An object is usable only when IsValidSelf() is true and its last error is eNoErr.
#pragma once

#include "foundation/base/ZTErr.h"

namespace zxZefraV9_7
{

class ZUValidatable
{
public:
    ZUValidatable() = default;
    virtual ~ZUValidatable();

    // Overridden by classes that own a resource (an open file answers whether its reference is valid).
    virtual bool IsValidSelf() const;

    ZTErr GetLastErr() const { return m_LastErr; }
    void SetLastErr(ZTErr err) { m_LastErr = err; }

    // Both tests, in the order every caller makes them.
    bool IsValid() const { return IsValidSelf() && m_LastErr == eNoErr; }

protected:
    ZTErr m_LastErr = eNoErr;
};

} // namespace zxZefraV9_7
