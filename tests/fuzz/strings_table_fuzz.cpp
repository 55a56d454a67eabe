// A bundle's string table (".strings") read by the table reader and looked up through the bundle:
// what reads, written back with its escapes, reads again to the same table.
#include "platform/corefoundation/CFStandInObject.h"

#include "TQFuzzScratch.h"

#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const cfstandin::StringTable table = cfstandin::ReadStringsTable(text);
    std::string written;
    for (const auto& entry : table)
        written += Quoted(entry.first) + " = " + Quoted(entry.second) + ";\n";
    if (cfstandin::ReadStringsTable(written) != table)
        std::abort();

    // The same bytes as a bundle's table; the bundle object goes with each input, so the next one
    // reads its table afresh.
    static const std::string bundle = TQFuzzScratch::Get() / "Strings.bundle";
    TQFuzzScratch::Write(bundle + "/Contents/Resources/Configuration.strings", data, size);
    CFURLRef url = cfstandin::MakeURL(bundle, true);
    CFBundleRef object = CFBundleCreate(nullptr, url);
    if (object != nullptr)
    {
        CFStringRef key = CFStringCreateWithCString(
            nullptr, table.empty() ? "missing" : table.begin()->first.c_str(), kCFStringEncodingUTF8);
        CFStringRef value = CFBundleCopyLocalizedString(object, key, CFSTR(""), CFSTR("Configuration"));
        if (value == nullptr)
            std::abort();
        CFRelease(value);
        if (key != nullptr)
            CFRelease(key);
        CFRelease(object);
    }
    CFRelease(url);
    return 0;
}
