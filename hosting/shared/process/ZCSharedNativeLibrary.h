// ZCSharedNativeLibrary: a process library opened once per path for every holder of a process
// function that binds from it, and closed with its last holder.
#pragma once

#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/base/ZTErr.h"

#include <memory>

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

class ZCSharedNativeLibrary
{
public:
    // The library open at that path, else the file opened now; null and the loader's code in err
    // (eFMIllegalPathRef: no file there, eDLLLoadingFailed: it does not open) otherwise. A path that
    // did not open is tried anew the next time.
    static std::shared_ptr<ZCSharedNativeLibrary> Open(const FM::ZCStPath& path, ZTErr& err);
    ~ZCSharedNativeLibrary();
    ZCSharedNativeLibrary(const ZCSharedNativeLibrary&) = delete;
    ZCSharedNativeLibrary& operator=(const ZCSharedNativeLibrary&) = delete;

    ZTNativeDLLRefType Handle() const { return m_Handle; }

private:
    explicit ZCSharedNativeLibrary(ZTNativeDLLRefType handle) : m_Handle(handle) {}
    ZTNativeDLLRefType m_Handle;
};

} // namespace zxZefraV9_7
