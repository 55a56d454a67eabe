// ZCStUseResFileMac: makes a resource file the platform's current one for a scope and makes the
// previous one current again when the scope ends, so that lookups touch that file only and callers
// keep their own current file.
#pragma once

#include "foundation/base/ZTErr.h"

#include <Carbon/Resources.h>

namespace zxZefraV9_7
{
namespace RM
{

class ZCStUseResFileMac
{
public:
    explicit ZCStUseResFileMac(ResFileRefNum refNum);
    ~ZCStUseResFileMac();
    ZCStUseResFileMac(const ZCStUseResFileMac&) = delete;
    ZCStUseResFileMac& operator=(const ZCStUseResFileMac&) = delete;

    // out = the result of making the file current; true when it is 0.
    bool IsResFileUsed(ZTErr& out) const
    {
        out = m_Err;
        return m_Err == eNoErr;
    }

private:
    ResFileRefNum m_Previous;
    ZTErr m_Err;
};

} // namespace RM
} // namespace zxZefraV9_7
