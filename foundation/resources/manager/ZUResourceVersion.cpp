// Version numbers read from the 'vers' resource through the resource manager.
#include "foundation/resources/manager/ZUResourceVersion.h"

#include "foundation/resources/manager/ZUResourceManager.h"

#include <cstdint>
#include <cstring>

namespace zxZefraV9_7
{
namespace Utils
{

// Loads 'vers' resource 1, splits its first four bytes into three version parts and gives the
// reference back. The outputs stay zero when loading fails or the data is too short.
ZTErr GetVersionNumbers(ZTResContainerType container, char& major, char& minor, char& fix)
{
    major = minor = fix = 0;
    ZTResourceType resource = nullptr;
    ZTErr err = RM::GetAResource(container, "vers", 1, resource, nullptr, 0);
    if (err != eNoErr)
        return err;
    void* data = nullptr;
    unsigned long size = 0;
    RM::GetResData(resource, data);
    RM::GetResSize(resource, size);
    if (data != nullptr && size >= 4)
    {
        uint32_t v = 0;
        std::memcpy(&v, data, 4);
        // For v = 0x09730000 the shifts give 9, 7 and 3; the low 16 bits are ignored.
        major = static_cast<char>(v >> 24);
        minor = static_cast<char>((v >> 20) & 0xF);
        fix = static_cast<char>((v >> 16) & 0xF);
    }
    else
        err = eMemBuffTooShort;
    // Reached for short data too, so a successful load is paired with a release.
    RM::ReleaseResource(resource);
    return err;
}

} // namespace Utils
} // namespace zxZefraV9_7
