// ShellPlugInCatalogue: folder listing, descriptor reading and binding of the process functions.
#include "peers/shell/process/ShellPlugInCatalogue.h"

#include "peers/shell/process/ShellDescriptorReader.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>

namespace
{

// Builds the list of plug-ins from folders on disk and answers lookups in it. Scan walks the
// sub-folders of each folder, ReadOne reads a bundle's descriptor through ShellDescriptorReader,
// and Bind finds its functions in the process library. A bundle that fails does not end the scan;
// its entry carries the reason in notLoadable. Entries are shared pointers to const descriptors,
// so lookups and extended catalogues hand out the same objects, not copies.
constexpr const char* kDescriptorPath = "/Contents/Resources/ShellPlugIn.xml";
constexpr const char* kBundleSuffix = ".bundle";

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> SubFolders(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened counts as empty, so the scan goes on with the next one.
    if (dir == nullptr)
        return names;
    while (dirent* e = readdir(dir))
    {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || !IsDirectory(folder + "/" + name))
            continue;
        names.push_back(name);
    }
    closedir(dir);
    // readdir gives no fixed order. Sorting keeps the catalogue's order stable, which decides the
    // plug-in found when two share an id.
    std::sort(names.begin(), names.end());
    return names;
}

// An empty file succeeds with no bytes; the descriptor reader then refuses it as kNotXML.
bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A relative path starts at the bundle folder: "Contents/a.so" in "/p/A.bundle" gives
// "/p/A.bundle/Contents/a.so". An empty path stays empty so that Bind can report it.
std::string LibraryPath(const ShellPlugInDescriptor& d)
{
    if (d.processLibrary.empty() || d.processLibrary[0] == '/')
        return d.processLibrary;
    return d.bundlePath + "/" + d.processLibrary;
}

// An opened library, or why it did not open.
struct OpenedLibrary
{
    std::shared_ptr<ShellProcessLibrary> library;
    std::string error;
};
// Keyed by the resolved path. Failures are kept too, so a library that does not open is tried once
// per cache and its error serves every plug-in that names it.
typedef std::map<std::string, OpenedLibrary> LibraryCache;

// Ends in one of two states: function and library set with notLoadable empty, or a reason in
// notLoadable with no function or design to call.
void Bind(ShellPlugInDescriptor& d, LibraryCache& cache)
{
    const std::string path = LibraryPath(d);
    if (path.empty() || d.processFunction.empty())
    {
        d.notLoadable = "its descriptor names no process library or function";
        return;
    }
    auto it = cache.find(path);
    if (it == cache.end())
    {
        OpenedLibrary opened;
        opened.library = ShellProcessLibrary::Open(path, &opened.error);
        it = cache.emplace(path, std::move(opened)).first;
    }
    if (!it->second.library)
    {
        d.notLoadable = "its process library " + path + " does not load: " + it->second.error;
        return;
    }
    d.function = it->second.library->Function(d.processFunction);
    if (!d.designFunction.empty())
        d.design = reinterpret_cast<ZTShellDesignFunc>(it->second.library->Symbol(d.designFunction));
    // The process function is tested first, so its reason is the one given when both functions are
    // missing.
    if (d.function == nullptr)
        d.notLoadable = "its process library has no function " + d.processFunction;
    else if (!d.designFunction.empty() && d.design == nullptr)
        d.notLoadable = "its process library has no design function " + d.designFunction;
    // The entry takes its own share of the library, because the cache is gone once the scan
    // returns. A plug-in that lacks a function keeps neither pointer.
    if (d.notLoadable.empty())
        d.library = it->second.library;
    else
        d.function = nullptr, d.design = nullptr;
}

// "Name.bundle": a folder meant as a descriptor bundle.
bool IsBundleFolder(const std::string& path)
{
    // Something must stand before the suffix, so a folder named just ".bundle" does not count.
    // Unreadable relies on this to leave a name that is not empty.
    const size_t n = std::strlen(kBundleSuffix);
    return path.size() > n && path.compare(path.size() - n, n, kBundleSuffix) == 0 &&
           path[path.size() - n - 1] != '/';
}

// A bundle whose descriptor is missing or unreadable, listed under the bundle's name so it can be
// shown as not loadable; it has no id, so nothing finds it to run.
ShellPlugInCatalogue::Entry Unreadable(const std::string& bundlePath, const std::string& plugInsFolder,
                                       const std::string& reason)
{
    auto d = std::make_shared<ShellPlugInDescriptor>();
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path becomes the
    // name.
    d->name = bundlePath.substr(bundlePath.rfind('/') + 1);
    if (IsBundleFolder(d->name))
        d->name.resize(d->name.size() - std::strlen(kBundleSuffix));
    d->bundlePath = bundlePath;
    d->plugInsFolder = plugInsFolder;
    d->notLoadable = reason;
    return d;
}

const char* ReadError(ShellDescriptorReader::Result r)
{
    switch (r)
    {
    case ShellDescriptorReader::kWrongRoot:
        return "its descriptor is not a plug-in descriptor";
    case ShellDescriptorReader::kMissingField:
        return "its descriptor lacks a field";
    case ShellDescriptorReader::kBadField:
        return "its descriptor has a field out of its form or range";
    default:
        return "its descriptor is damaged";
    }
}

ShellPlugInCatalogue::Entry ReadOne(const std::string& bundlePath, const std::string& plugInsFolder,
                                    LibraryCache& cache)
{
    std::string bytes;
    // Only a folder named as a bundle is listed without its descriptor. Other folders give null,
    // which Scan leaves out.
    if (!ReadFile(bundlePath + kDescriptorPath, bytes))
        return IsBundleFolder(bundlePath) ? Unreadable(bundlePath, plugInsFolder, "its descriptor is missing")
                                          : nullptr;
    auto d = std::make_shared<ShellPlugInDescriptor>();
    const ShellDescriptorReader::Result r = ShellDescriptorReader::Read(bytes.data(), bytes.size(), *d);
    if (r != ShellDescriptorReader::kOK)
        return Unreadable(bundlePath, plugInsFolder, ReadError(r));
    // Must be set before Bind, which resolves a relative library path against it.
    d->bundlePath = bundlePath;
    d->plugInsFolder = plugInsFolder;
    Bind(*d, cache);
    return d;
}

// Plug-ins of no installation (LV2) are offered with every selection.
bool Offered(const ShellPlugInDescriptor& d, const std::vector<std::string>& folders)
{
    // Folders are compared as exact strings with the one given to Scan, so "/a/Plug-Ins/" does not
    // match "/a/Plug-Ins".
    return d.lv2 || std::find(folders.begin(), folders.end(), d.plugInsFolder) != folders.end();
}

} // namespace

// One value for each control in the same order, so an index means the same control in both lists.
std::vector<float> ShellPlugInDescriptor::DefaultValues() const
{
    std::vector<float> values;
    values.reserve(controls.size());
    for (const ShellPlugInControl& c : controls)
        values.push_back(c.defaultValue);
    return values;
}

std::shared_ptr<const ShellPlugInCatalogue>
ShellPlugInCatalogue::Scan(const std::vector<std::string>& plugInsFolders)
{
    auto catalogue = std::make_shared<ShellPlugInCatalogue>();
    // One cache for the whole scan, so bundles in different folders that name the same library
    // path share one opened library.
    LibraryCache cache;
    for (const std::string& folder : plugInsFolders)
        for (const std::string& name : SubFolders(folder))
            if (Entry e = ReadOne(folder + "/" + name, folder, cache))
                catalogue->m_PlugIns.push_back(std::move(e));
    return catalogue;
}

std::shared_ptr<const ShellPlugInCatalogue>
ShellPlugInCatalogue::Extended(const ShellPlugInCatalogue& catalogue, const std::vector<Entry>& more)
{
    // Copies the list of pointers and leaves the given catalogue unchanged. The added plug-ins
    // come last, so on equal ids Find gives the earlier catalogue's plug-in.
    auto extended = std::make_shared<ShellPlugInCatalogue>(catalogue);
    extended->m_PlugIns.insert(extended->m_PlugIns.end(), more.begin(), more.end());
    return extended;
}

ShellPlugInCatalogue::Entry ShellPlugInCatalogue::FindURI(const std::string& uri) const
{
    // A plug-in read from a bundle has no lv2 set here, so that is tested before its URI is read.
    for (const Entry& e : m_PlugIns)
        if (e->lv2 && e->lv2->uri == uri)
            return e;
    return nullptr;
}

ShellPlugInCatalogue::Entry ShellPlugInCatalogue::ReadBundle(const std::string& bundlePath,
                                                             const std::string& plugInsFolder)
{
    LibraryCache cache;
    return ReadOne(bundlePath, plugInsFolder, cache);
}

ShellPlugInCatalogue::Entry ShellPlugInCatalogue::Find(const std::string& id) const
{
    // Unreadable bundles have an empty id, so without the test an empty search would find one of
    // them.
    for (const Entry& e : m_PlugIns)
        if (!id.empty() && e->id == id)
            return e;
    return nullptr;
}

ShellPlugInCatalogue::Entry ShellPlugInCatalogue::Find(const std::string& id,
                                                       const std::vector<std::string>& folders) const
{
    // The folder test is part of the match, so an equal id in a folder that is not selected is
    // passed over and a later plug-in can still be found.
    for (const Entry& e : m_PlugIns)
        if (!id.empty() && e->id == id && Offered(*e, folders))
            return e;
    return nullptr;
}

std::vector<ShellPlugInCatalogue::Entry>
ShellPlugInCatalogue::InFolders(const std::vector<std::string>& folders) const
{
    std::vector<Entry> found;
    for (const Entry& e : m_PlugIns)
        if (Offered(*e, folders))
            found.push_back(e);
    return found;
}
