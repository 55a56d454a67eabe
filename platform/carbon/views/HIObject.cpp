// The class registry: ids held as UTF-8 text, never removed (a class stays for the process's life).
#include <Carbon/HIObject.h>
#include <Carbon/HIViewLayer.h>

#include <mutex>
#include <set>
#include <string>

namespace
{

bool TextOf(CFStringRef string, std::string& out)
{
    if (string == nullptr)
        return false;
    // Four UTF-8 bytes per UTF-16 unit are always enough, plus one for the terminator: 10 units
    // give 41 bytes.
    const CFIndex size = CFStringGetLength(string) * 4 + 1;
    std::string buffer(static_cast<size_t>(size), '\0');
    if (!CFStringGetCString(string, &buffer[0], size, kCFStringEncodingUTF8))
        return false;
    out = buffer.c_str();
    return !out.empty();
}

} // namespace

// The base must be non-empty text but is not looked up among the registered ids.
OSStatus TObject::RegisterSubclass(CFStringRef classID, CFStringRef baseClassID)
{
    std::string id, base;
    if (!TextOf(classID, id) || !TextOf(baseClassID, base))
        return paramErr;
    static std::mutex lock;
    static std::set<std::string>* registered = new std::set<std::string>;
    std::lock_guard<std::mutex> hold(lock);
    // insert reports false for an id already held, so check and registration are one step under
    // the lock.
    if (!registered->insert(id).second)
        return kHIObjectClassExistsErr;
    return noErr;
}
