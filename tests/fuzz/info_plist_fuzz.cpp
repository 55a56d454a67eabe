// The bundle information-dictionary reader on an arbitrary Info.plist file, and a bundle folder
// holding it looked into (package codes, the executable's name) the way the loader does, then made a
// plug-in: every factory found for a type is one the file names, with an identifier that reads.
#include "platform/corefoundation/CFStandInObject.h"

#include "TQFuzzScratch.h"

#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace
{

CFUUIDRef UUIDOf(const std::string& text)
{
    CFStringRef string = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
    CFUUIDRef id = string != nullptr ? CFUUIDCreateFromString(nullptr, string) : nullptr;
    if (string != nullptr)
        CFRelease(string);
    return id;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string bundle = TQFuzzScratch::Get() / "Fuzz.bundle";
    static const std::string plist = bundle + "/Contents/Info.plist";
    TQFuzzScratch::Write(plist, data, size);

    std::map<std::string, std::string> values;
    cfstandin::PlugInInfo plugInInfo;
    (void)cfstandin::ReadInfoPlist(plist, values, &plugInInfo);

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
    CFPlugInRef plugIn = CFPlugInCreate(nullptr, url);
    if (plugIn != nullptr)
    {
        for (const auto& type : plugInInfo.types)
        {
            CFUUIDRef typeID = UUIDOf(type.first);
            CFArrayRef factories = CFPlugInFindFactoriesForPlugInTypeInPlugIn(typeID, plugIn);
            for (CFIndex i = 0; i < CFArrayGetCount(factories); ++i)
            {
                CFTypeRef found = CFArrayGetValueAtIndex(factories, i);
                bool named = false;
                for (const auto& factory : plugInInfo.factories)
                {
                    CFUUIDRef id = UUIDOf(factory.first);
                    named = named || CFEqual(id, found);
                    if (id != nullptr)
                        CFRelease(id);
                }
                if (!named)
                    std::abort();
            }
            CFRelease(factories);
            if (typeID != nullptr)
                CFRelease(typeID);
        }
        CFRelease(plugIn);
    }
    CFRelease(url);
    return 0;
}
