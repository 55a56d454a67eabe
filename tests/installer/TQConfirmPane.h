// The tests' way into ConfirmPane: the bundle (or a copy of it) made a plug-in, its external-code
// interface had through the plug-in calls, and its entry point called with a parameter block.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <VISE/XCodPlugIn.h>

#include <cstring>
#include <string>
#include <vector>

namespace tq_confirm_pane
{

const char* const kBundle = TQ_CONFIRM_PANE_BUNDLE;

// The bundle's text of the key in its "Configuration" table; empty when it has none.
inline std::string TableText(CFBundleRef bundle, const char* key)
{
    CFStringRef name = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    CFStringRef text = CFBundleCopyLocalizedString(bundle, name, CFSTR(""), CFSTR("Configuration"));
    std::vector<char> buffer(4096);
    std::string out;
    if (CFStringGetCString(text, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingUTF8))
        out = buffer.data();
    CFRelease(text);
    CFRelease(name);
    return out;
}

// A parameter block as the runtime lays it out, larger than the fields the plug-in uses.
struct Block
{
    Block(int version, int selector, UInt32 flags)
    {
        fields()->interfaceVersion = static_cast<SInt16>(version);
        fields()->selector = static_cast<SInt16>(selector);
        fields()->flags = static_cast<SInt32>(flags);
    }
    XCodParamBlock* fields() { return reinterpret_cast<XCodParamBlock*>(bytes); }
    UInt32 flags() { return static_cast<UInt32>(fields()->flags); }

    alignas(8) unsigned char bytes[kXCodParamBlockSize] = {};
};

// The plug-in of a bundle folder with its external-code interface, released in reverse.
class PlugIn
{
public:
    explicit PlugIn(const std::string& folder = kBundle)
    {
        CFURLRef url =
            CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(folder.c_str()),
                                                    static_cast<CFIndex>(folder.size()), TRUE);
        m_PlugIn = CFPlugInCreate(nullptr, url);
        CFRelease(url);
        if (m_PlugIn == nullptr)
            return;
        CFArrayRef factories = CFPlugInFindFactoriesForPlugInTypeInPlugIn(kXCodPlugInTypeID, m_PlugIn);
        if (CFArrayGetCount(factories) == 1)
            m_Factory = static_cast<CFUUIDRef>(CFRetain(CFArrayGetValueAtIndex(factories, 0)));
        CFRelease(factories);
        if (m_Factory == nullptr)
            return;
        m_Unknown =
            static_cast<IUnknownVTbl**>(CFPlugInInstanceCreate(nullptr, m_Factory, kXCodPlugInTypeID));
        LPVOID found = nullptr;
        if (m_Unknown != nullptr &&
            (*m_Unknown)->QueryInterface(m_Unknown, CFUUIDGetUUIDBytes(kXCodInterfaceID), &found) == S_OK)
            m_XCod = static_cast<XCodInterface**>(found);
    }
    ~PlugIn()
    {
        if (m_XCod != nullptr)
            (*m_XCod)->Release(m_XCod);
        if (m_Unknown != nullptr)
            (*m_Unknown)->Release(m_Unknown);
        if (m_Factory != nullptr)
            CFRelease(m_Factory);
        if (m_PlugIn != nullptr)
            CFRelease(m_PlugIn);
    }
    PlugIn(const PlugIn&) = delete;
    PlugIn& operator=(const PlugIn&) = delete;

    bool ok() const { return m_XCod != nullptr; }
    CFPlugInRef plugIn() const { return m_PlugIn; }
    CFUUIDRef factory() const { return m_Factory; }
    IUnknownVTbl** unknown() const { return m_Unknown; }
    // Runs the entry point on a block and gives the flags it leaves.
    UInt32 Run(int version, int selector, UInt32 flags)
    {
        Block block(version, selector, flags);
        (*m_XCod)->XCodMain(block.fields());
        return block.flags();
    }

private:
    CFPlugInRef m_PlugIn = nullptr;
    CFUUIDRef m_Factory = nullptr;
    IUnknownVTbl** m_Unknown = nullptr;
    XCodInterface** m_XCod = nullptr;
};

} // namespace tq_confirm_pane
