// The bundle information-dictionary reader on an arbitrary Info.plist file, and a bundle folder
// holding it looked into (package codes, the executable's name) the way the loader does.
#include "platform/corefoundation/CFStandInObject.h"

#include "TQFuzzScratch.h"

#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string bundle = TQFuzzScratch::Get() / "Fuzz.bundle";
    static const std::string plist = bundle + "/Contents/Info.plist";
    TQFuzzScratch::Write(plist, data, size);

    std::map<std::string, std::string> values;
    (void)cfstandin::ReadInfoPlist(plist, values);

    CFURLRef url = cfstandin::MakeURL(bundle, true);
    UInt32 type = 0, creator = 0;
    (void)CFBundleGetPackageInfoInDirectory(url, &type, &creator);
    // The last reference goes with each input, so the next one reads its dictionary afresh.
    CFBundleRef object = CFBundleCreate(nullptr, url);
    if (object != nullptr)
    {
        (void)CFBundleGetIdentifier(object);
        CFURLRef executable = CFBundleCopyExecutableURL(object);
        if (executable != nullptr)
            CFRelease(executable);
        CFRelease(object);
    }
    CFRelease(url);
    return 0;
}
