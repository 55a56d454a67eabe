// tq_vise: runs an installer external-code plug-in the way the installer runtime does. Given the
// bundle, an interface version, a selector and the flags, it finds the plug-in's factory for the
// external-code type, asks the instance for the external-code interface, calls its entry point with a
// parameter block, prints the flags it leaves in hexadecimal and ends 0 when the installation may
// go on, 1 when the plug-in set the abort flag, 2 when no factory or interface could be had.
#include <CoreFoundation/CoreFoundation.h>
#include <VISE/XCodPlugIn.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

const int kUsage = 64;
const int kNoPlugIn = 2;

bool Number(const char* text, long low, long high, long& value)
{
    errno = 0;
    char* end = nullptr;
    long long n = std::strtoll(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || n < low || n > high)
        return false;
    value = static_cast<long>(n);
    return true;
}

// The interface of the first factory of the plug-in that makes the type; null when there is none.
XCodInterface** CreateInterface(CFPlugInRef plugIn)
{
    XCodInterface** xcod = nullptr;
    CFArrayRef factories = CFPlugInFindFactoriesForPlugInTypeInPlugIn(kXCodPlugInTypeID, plugIn);
    for (CFIndex i = 0; xcod == nullptr && i < CFArrayGetCount(factories); ++i)
    {
        auto factory = static_cast<CFUUIDRef>(CFArrayGetValueAtIndex(factories, i));
        auto unknown =
            static_cast<IUnknownVTbl**>(CFPlugInInstanceCreate(nullptr, factory, kXCodPlugInTypeID));
        if (unknown == nullptr)
            continue;
        LPVOID found = nullptr;
        if ((*unknown)->QueryInterface(unknown, CFUUIDGetUUIDBytes(kXCodInterfaceID), &found) == S_OK)
            xcod = static_cast<XCodInterface**>(found);
        (*unknown)->Release(unknown);
    }
    CFRelease(factories);
    return xcod;
}

} // namespace

int main(int argc, char** argv)
{
    long version = 0, selector = 0, flags = 0;
    if (argc != 5 || !Number(argv[2], -32768, 32767, version) || !Number(argv[3], -32768, 32767, selector) ||
        !Number(argv[4], -2147483648L, 4294967295L, flags))
    {
        std::fprintf(stderr, "usage: tq_vise BUNDLE VERSION SELECTOR FLAGS  (numbers decimal or 0x...)\n");
        return kUsage;
    }
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(argv[1]),
                                                           static_cast<CFIndex>(std::strlen(argv[1])), TRUE);
    CFPlugInRef plugIn = url != nullptr ? CFPlugInCreate(nullptr, url) : nullptr;
    if (url != nullptr)
        CFRelease(url);
    XCodInterface** xcod = plugIn != nullptr ? CreateInterface(plugIn) : nullptr;
    if (xcod == nullptr)
    {
        std::fprintf(stderr, "tq_vise: %s has no external-code plug-in\n", argv[1]);
        if (plugIn != nullptr)
            CFRelease(plugIn);
        return kNoPlugIn;
    }

    alignas(8) unsigned char block[kXCodParamBlockSize] = {};
    auto* params = reinterpret_cast<XCodParamBlock*>(block);
    params->interfaceVersion = static_cast<SInt16>(version);
    params->selector = static_cast<SInt16>(selector);
    params->flags = static_cast<SInt32>(static_cast<UInt32>(flags));
    (*xcod)->XCodMain(params);
    (*xcod)->Release(xcod);
    CFRelease(plugIn);

    const UInt32 result = static_cast<UInt32>(params->flags);
    std::printf("0x%X\n", static_cast<unsigned>(result));
    std::fflush(stdout);
    return (result & kXCodFlagAbort) != 0 ? 1 : 0;
}
