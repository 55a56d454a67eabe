// Looking ConfirmPane's texts up in its bundle.
#include "installer/ConfirmPaneText.h"

#include <vector>

namespace confirm_pane
{

// Looks a key up in the bundle's localized string table and returns the text as a UTF-8
// std::string, releasing the Core Foundation objects it made on the way.
const char* const kTextTable = "Configuration";

std::string ConfigurationText(CFBundleRef bundle, const char* key)
{
    if (bundle == nullptr || key == nullptr)
        return std::string();
    CFStringRef name = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    CFStringRef table = CFStringCreateWithCString(nullptr, kTextTable, kCFStringEncodingUTF8);
    CFStringRef text = CFBundleCopyLocalizedString(bundle, name, CFSTR(""), table);
    std::string out;
    if (text != nullptr)
    {
        // A UTF-16 unit needs at most three bytes in UTF-8, so four each and the terminator
        // suffice: 10 units get 41 bytes.
        std::vector<char> buffer(static_cast<size_t>(CFStringGetLength(text)) * 4 + 1);
        if (CFStringGetCString(text, buffer.data(), static_cast<CFIndex>(buffer.size()),
                               kCFStringEncodingUTF8))
            out = buffer.data();
        CFRelease(text);
    }
    if (table != nullptr)
        CFRelease(table);
    if (name != nullptr)
        CFRelease(name);
    return out;
}

} // namespace confirm_pane
