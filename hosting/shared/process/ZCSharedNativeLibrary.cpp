// ZCSharedNativeLibrary: the libraries open now, by path, handed out again while one holder lives.
#include "hosting/shared/process/ZCSharedNativeLibrary.h"

#include "foundation/bundles/ZUDynamicLibrary.h"
#include "foundation/files/paths/ZCStPath.h"

#include <map>
#include <mutex>
#include <string>

namespace zxZefraV9_7
{

std::shared_ptr<ZCSharedNativeLibrary> ZCSharedNativeLibrary::Open(const FM::ZCStPath& path, ZTErr& err)
{
    // Every rack binds its chain's process function from the same library: one that is open already
    // is handed out again instead of asking the system's loader once more. Never destroyed, so a
    // holder let go late in the process's exit still finds them.
    static std::mutex* guard = new std::mutex;
    static auto* open = new std::map<std::string, std::weak_ptr<ZCSharedNativeLibrary>>;
    // Nothing there is said as before, whatever is open under that name.
    if (!path.IsExist())
    {
        err = eFMIllegalPathRef;
        return nullptr;
    }
    const std::string key = path.GetNativePathString().c_str();
    std::lock_guard<std::mutex> lock(*guard);
    auto found = open->find(key);
    if (found != open->end())
    {
        if (std::shared_ptr<ZCSharedNativeLibrary> library = found->second.lock())
        {
            err = eNoErr;
            return library;
        }
        open->erase(found);
    }
    ZTNativeDLLRefType handle = nullptr;
    err = Utils::LoadDLL(path, handle);
    if (err != eNoErr)
        return nullptr;
    std::shared_ptr<ZCSharedNativeLibrary> library(new ZCSharedNativeLibrary(handle));
    (*open)[key] = library;
    return library;
}

ZCSharedNativeLibrary::~ZCSharedNativeLibrary()
{
    Utils::ReleaseDLL(m_Handle);
}

} // namespace zxZefraV9_7
