// ZCShellInstallations: folder walk and "Installation.xml" reading.
#include "peers/shell/ZCShellInstallations.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace zxZefraV9_7;

namespace
{

// Looks at direct children alone and returns the first with that name, or null.
const XML::CXMLElement* Child(const XML::CXMLElement& parent, const char* name)
{
    for (const XML::CXMLElement* e : parent.GetSubElements())
        if (e && std::string(e->GetName().c_str()) == name)
            return e;
    return nullptr;
}

// A missing element and an empty one both give an empty string.
std::string Text(const XML::CXMLElement& parent, const char* name)
{
    const XML::CXMLElement* e = Child(parent, name);
    return e ? e->GetText() : std::string();
}

// stat follows symbolic links, so a link to a folder counts as one; a path that cannot be examined
// does not.
bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string ZCShellInstallations::DefaultRoot()
{
    FM::ZCStPath appData(eUserDomain, eZefraAppDataFolder);
    return std::string(appData.c_str()) + "/ZPAPI";
}

std::string ZCShellInstallations::LocalRoot()
{
    // Taken just when it is an absolute path; a relative or empty value is ignored and the local
    // domain's folder is used.
    const char* named = std::getenv("TQ_LOCAL_DATA_DIR");
    if (named != nullptr && named[0] == '/')
        return std::string(named) + "/Zefra/ZPAPI";
    FM::ZCStPath appData(eLocalDomain, eZefraAppDataFolder);
    return std::string(appData.c_str()) + "/ZPAPI";
}

std::string ZCShellInstallations::BundleRoot()
{
    // <bundle>/Contents/MacOS/<executable>: this code's own file names its bundle.
    Dl_info info;
    // dladdr names the file that contains this function. If that fails there is no bundle root,
    // and DefaultRoots leaves it out.
    if (::dladdr(reinterpret_cast<const void*>(&ZCShellInstallations::BundleRoot), &info) == 0 ||
        info.dli_fname == nullptr)
        return std::string();
    const std::string file = info.dli_fname;
    // The 16 is the length of "/Contents/MacOS/". A further slash after it means the file lies
    // deeper than the bundle's executable, which is refused. For example,
    // /Apps/T.app/Contents/MacOS/T leads to /Apps/T.app/Contents/Resources/ZPAPI.
    const size_t macOS = file.rfind("/Contents/MacOS/");
    if (macOS == std::string::npos || file.find('/', macOS + 16) != std::string::npos)
        return std::string();
    return file.substr(0, macOS) + "/Contents/Resources/ZPAPI";
}

// The order is a ranking: Scan keeps the first of two equal installations, so the user's folder
// goes before the bundle, and the bundle before the local one.
std::vector<std::string> ZCShellInstallations::DefaultRoots()
{
    std::vector<std::string> roots = {DefaultRoot()};
    const std::string bundle = BundleRoot();
    if (!bundle.empty())
        roots.push_back(bundle);
    roots.push_back(LocalRoot());
    return roots;
}

// The fields of out are written after the last check, so a refused document leaves it as it was.
// The paths are not set here; Scan adds them.
bool ZCShellInstallations::ReadDocument(const char* bytes, size_t size, ZSShellInstallation& out)
{
    if (bytes == nullptr || size == 0)
        return false;
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    if (builder.BuildFromSingleBuffer(bytes, size) != 0)
        return false;
    if (std::string(root.GetName().c_str()) != "Installation")
        return false;
    // The version is the one required field. Description and vendor may be missing and are then
    // empty.
    const XML::CXMLElement* version = Child(root, "Version");
    if (version == nullptr || version->GetText().empty())
        return false;
    out.description = Text(root, "Description");
    out.version = version->GetText();
    out.vendor = Text(root, "Vendor");
    return true;
}

std::vector<ZSShellInstallation> ZCShellInstallations::Scan(const std::string& root)
{
    std::vector<ZSShellInstallation> found;
    DIR* folder = ::opendir(root.c_str());
    // A root that does not exist or cannot be opened is an empty result, not an error, so roots
    // may be listed before they are created.
    if (folder == nullptr)
        return found;
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(folder))
    {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && IsFolder(root + "/" + name))
            names.push_back(name);
    }
    ::closedir(folder);
    // readdir gives no fixed order, so sorting keeps the result the same from one scan to the
    // next. The comparison is by character code, which puts "Z" before "a".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        const std::string path = root + "/" + name;
        std::ifstream file(path + "/Installation.xml", std::ios::binary);
        // A folder without a readable Installation.xml is passed over, as is one whose document is
        // refused below; the scan goes on with the next.
        if (!file)
            continue;
        std::ostringstream text;
        text << file.rdbuf();
        const std::string bytes = text.str();
        ZSShellInstallation installation;
        if (!ReadDocument(bytes.data(), bytes.size(), installation))
            continue;
        installation.path = path;
        // Put together from the path without checking that the folder exists.
        installation.plugInsFolder = path + "/Plug-Ins";
        found.push_back(installation);
    }
    return found;
}

std::vector<ZSShellInstallation> ZCShellInstallations::Scan(const std::vector<std::string>& roots)
{
    std::vector<ZSShellInstallation> found;
    for (const std::string& root : roots)
    {
        // A count rather than an iterator, because push_back may move the vector's storage. Fixed
        // before this root's results are added, it compares them with earlier roots alone: two
        // equal installations in one root both stay.
        const size_t before = found.size(); // the installations of the earlier roots
        for (ZSShellInstallation& installation : Scan(root))
        {
            const bool again =
                std::any_of(found.begin(), found.begin() + long(before),
                            [&](const ZSShellInstallation& f)
                            {
                                // The same folder reached through two roots matches by path; a
                                // copy elsewhere matches when description, version and vendor all
                                // agree. A different version of the same product is kept.
                                return f.path == installation.path ||
                                       (f.description == installation.description &&
                                        f.version == installation.version && f.vendor == installation.vendor);
                            });
            if (!again)
                found.push_back(std::move(installation));
        }
    }
    return found;
}
