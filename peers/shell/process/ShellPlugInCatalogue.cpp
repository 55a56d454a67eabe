// ShellPlugInCatalogue: folder listing, descriptor reading and binding of the process functions.
#include "peers/shell/process/ShellPlugInCatalogue.h"

#include "peers/shell/process/ShellDescriptorReader.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>

namespace
{

constexpr const char* kDescriptorPath = "/Contents/Resources/ShellPlugIn.xml";

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> SubFolders(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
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
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string LibraryPath(const ShellPlugInDescriptor& d)
{
    if (d.processLibrary.empty() || d.processLibrary[0] == '/')
        return d.processLibrary;
    return d.bundlePath + "/" + d.processLibrary;
}

typedef std::map<std::string, std::shared_ptr<ShellProcessLibrary>> LibraryCache;

void Bind(ShellPlugInDescriptor& d, LibraryCache& cache)
{
    const std::string path = LibraryPath(d);
    if (path.empty() || d.processFunction.empty())
        return;
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.emplace(path, ShellProcessLibrary::Open(path)).first;
    if (!it->second)
        return;
    d.function = it->second->Function(d.processFunction);
    if (d.function != nullptr)
        d.library = it->second;
}

ShellPlugInCatalogue::Entry ReadOne(const std::string& bundlePath, const std::string& plugInsFolder,
                                    LibraryCache& cache)
{
    std::string bytes;
    if (!ReadFile(bundlePath + kDescriptorPath, bytes))
        return nullptr;
    auto d = std::make_shared<ShellPlugInDescriptor>();
    if (ShellDescriptorReader::Read(bytes.data(), bytes.size(), *d) != ShellDescriptorReader::kOK)
        return nullptr;
    d->bundlePath = bundlePath;
    d->plugInsFolder = plugInsFolder;
    Bind(*d, cache);
    return d;
}

// Plug-ins of no installation (LV2) are offered with every selection.
bool Offered(const ShellPlugInDescriptor& d, const std::vector<std::string>& folders)
{
    return d.lv2 || std::find(folders.begin(), folders.end(), d.plugInsFolder) != folders.end();
}

} // namespace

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
    LibraryCache cache;
    for (const std::string& folder : plugInsFolders)
        for (const std::string& name : SubFolders(folder))
            if (Entry e = ReadOne(folder + "/" + name, folder, cache))
                catalogue->m_PlugIns.push_back(std::move(e));
    return catalogue;
}

std::shared_ptr<const ShellPlugInCatalogue>
ShellPlugInCatalogue::Scan(const std::vector<std::string>& plugInsFolders, const std::vector<Entry>& more)
{
    auto catalogue = std::const_pointer_cast<ShellPlugInCatalogue>(Scan(plugInsFolders));
    catalogue->m_PlugIns.insert(catalogue->m_PlugIns.end(), more.begin(), more.end());
    return catalogue;
}

ShellPlugInCatalogue::Entry ShellPlugInCatalogue::FindURI(const std::string& uri) const
{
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
    for (const Entry& e : m_PlugIns)
        if (e->id == id)
            return e;
    return nullptr;
}

ShellPlugInCatalogue::Entry ShellPlugInCatalogue::Find(const std::string& id,
                                                       const std::vector<std::string>& folders) const
{
    for (const Entry& e : m_PlugIns)
        if (e->id == id && Offered(*e, folders))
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
