// ZCPluginLoader: nothing here locks; plug-ins are loaded on the engine's API thread only.
#include "hosting/loader/ZCPluginLoader.h"

#include "foundation/bundles/ZUDynamicLibrary.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/resources/scope/ZCStResContainer.h"
#include "hosting/shared/components/CZefraInfo.h"
#include "hosting/loader/ZUTraceScan.h"
#include "pluginapi/ZefraLibFramework.h"

#include <exception>
#include <iostream>

namespace zxZefraV9_7
{

unsigned ZCPluginLoader::globalLoadMode = ZCPluginLoader::kLoadThroughBundleCache;

ZCPluginLoader::ZTLibsList& ZCPluginLoader::LibsList()
{
    // Never destroyed before the last loader: the libraries it names stay loaded to the end.
    static ZTLibsList* libs = new ZTLibsList;
    return *libs;
}

ZCPluginLoader::ZCPluginLoader() : m_LoadMode(globalLoadMode), m_LoadStatus(kPluginNotLoaded)
{
    // The table's own constructor leaves its name map empty, so this call supplies the names
    // GetSymbolNames walks; a first LoadPlugin relies on it and does not repeat it.
    m_FuncPtrs.InitFuncPtrsAndMap();
}

ZCPluginLoader::~ZCPluginLoader()
{
    ReleaseSharedLoad();
}

ZCPluginLoader::ZTSharedLoads& ZCPluginLoader::SharedLoads()
{
    // Never destroyed, so that a loader destroyed late in the process's exit still finds it.
    static ZTSharedLoads* loads = new ZTSharedLoads;
    return *loads;
}

std::string ZCPluginLoader::SharedKey(const FM::ZCStPath& bundlePath)
{
    return bundlePath.GetNativePathString().c_str();
}

unsigned ZCPluginLoader::SharedLoadUsers(const FM::ZCStPath& bundlePath)
{
    const auto found = SharedLoads().find(SharedKey(bundlePath));
    return found != SharedLoads().end() ? found->second->users : 0;
}

void ZCPluginLoader::ReleaseSharedLoad()
{
    // The member is cleared first, so a second release, such as the destructor's after
    // UnloadPlugin, finds null and does nothing.
    SharedLoad* shared = m_Shared;
    m_Shared = nullptr;
    // With two users the count drops to 1 and the entry stays; with one it drops to 0 and the code
    // below frees it.
    if (shared == nullptr || --shared->users > 0)
        return;
    // The erase comes before the delete because the key it uses is stored in the shared load
    // itself.
    SharedLoads().erase(shared->key);
    shared->bundle.Unload();
    delete shared;
}

ZTErr GetSymbolNames(const Utils::ZCBundle& bundle, Utils::ZCDLLInterface::ZTNameMap& names)
{
    for (auto& entry : names)
        entry.second = reinterpret_cast<Utils::ZCDLLInterface::ZTFuncPtr>(
            bundle.GetFunctionPointerForName(entry.first.c_str()));
    return eNoErr;
}

ZTErr ZCPluginLoader::LoadPlugin(const FM::ZCStPath& bundlePath)
{
    // Set before anything can fail, so a loader whose load failed still names its path, and
    // ReusePluginLoader then keeps it and returns the old error without a new try.
    m_PluginPath = bundlePath;
    // The old share goes before the search below: if this loader was the last user of the same
    // path, the entry is gone and the bundle is read anew.
    ReleaseSharedLoad();
    const bool cached = (m_LoadMode & kLoadThroughBundleCache) != 0;
    const std::string key = cached ? SharedKey(m_PluginPath) : std::string();
    if (cached)
    {
        const auto found = SharedLoads().find(key);
        if (found != SharedLoads().end())
        {
            // Entries exist only for loads that succeeded, so the status can be set to eNoErr
            // without asking the bundle. The table is copied by value; later changes to this
            // loader's table do not reach the other users.
            m_Shared = found->second;
            ++m_Shared->users;
            m_FuncPtrs = m_Shared->funcPtrs;
            m_LoadStatus = eNoErr;
            return m_LoadStatus;
        }
    }
    // A table bound by an earlier load must not survive a failing one; a loader that never loaded
    // (or unloaded) has an unbound table already.
    if (m_LoadStatus != kPluginNotLoaded)
        m_FuncPtrs.InitFuncPtrsAndMap();
    // On a failed load this object is deleted at the end, so nothing may keep a reference to its
    // bundle past that point.
    SharedLoad* fresh = cached ? new SharedLoad : nullptr;
    Utils::ZCBundle& bundle = cached ? fresh->bundle : m_Bundle;
    bundle.SetUseCaching(cached);
    // Once loaded, a plug-in bundle stays loaded in the process.
    bundle.SetReleaseAfterUser(false);

    m_LoadStatus = LoadBundle(m_PluginPath, bundle);
    // A load that returned no error can still leave an error in the bundle's state, which then
    // becomes the load status.
    if (m_LoadStatus == eNoErr)
        m_LoadStatus = bundle.GetState();
    if (m_LoadStatus == eNoErr && bundle.IsLoaded())
    {
        // The order matters: the first call writes the functions into the name map, the second
        // copies the map into the slots that callers read.
        GetSymbolNames(bundle, m_FuncPtrs.GetNameMap());
        m_FuncPtrs.AssignFuncPtrsFromMap();
    }
    else if (m_LoadStatus == eNoErr)
        m_LoadStatus = eFaildToLoadPluginDLL;
    // Only a successful load through the cache is entered in the shared list. The other branch
    // also runs for an uncached load, where deleting the null pointer does nothing.
    if (fresh != nullptr && m_LoadStatus == eNoErr)
    {
        fresh->key = key;
        fresh->funcPtrs = m_FuncPtrs;
        fresh->users = 1;
        SharedLoads()[key] = fresh;
        m_Shared = fresh;
    }
    else
        delete fresh;
    return m_LoadStatus;
}

ZTErr ZCPluginLoader::UnloadPlugin(bool)
{
    // The load mode is fixed at construction, so a loader uses either the shared load or its own
    // bundle; letting go of both covers either case.
    ReleaseSharedLoad();
    m_Bundle.Unload();
    m_FuncPtrs.InitFuncPtrsAndMap();
    m_LoadStatus = kPluginNotLoaded;
    return eNoErr;
}

ZTNativeDLLRefType ZCPluginLoader::GetNativeDLLRef() const
{
    if (m_Shared != nullptr)
        return m_Shared->bundle.IsLoaded() ? m_Shared->bundle.GetNativeDLLRef() : nullptr;
    return m_Bundle.IsLoaded() ? m_Bundle.GetNativeDLLRef() : nullptr;
}

bool ZCPluginLoader::BundleNeedsReload(const Utils::ZCBundle& bundle)
{
    return !bundle.IsValidSelf() || bundle.GetLastErr() != eNoErr || bundle.GetState() != eNoErr;
}

ZTErr ZCPluginLoader::LoadBundle(const FM::ZCStPath& path, Utils::ZCBundle& bundle)
{
    ZTErr err = eNoErr;
    try
    {
        {
            // The inner block closes the resource container before the bundle itself is loaded.
            RM::ZCStResContainer container(path, ePermRead, 0);
            // Without a resource container there is no description to follow: the bundle is loaded alone.
            if (container.IsValid())
                err = LoadAndCachePluginZefralib(container.GetResContainerRef());
        }
        // An error from the framework library ends the load here, and the bundle is not tried.
        if (err == eNoErr)
            err = bundle.Load(path);
    }
    catch (...)
    {
        // Exceptions become a status here, which lets LoadPlugin go on to delete its unshared
        // load.
        err = eFaildToLoadPluginDLL;
    }
    if (err != eNoErr)
    {
        bundle.Unload();
    }
    return err;
}

ZTErr ZCPluginLoader::LoadAndCachePluginZefralib(RM::ZTResContainerType container)
{
    FM::ZCStPath libraryPath;
    // The result is not needed: when the description cannot be read, libraryPath stays as
    // constructed and the validity test below decides.
    ExtractLibPath(container, libraryPath);
    if (!libraryPath.IsValid())
        return libraryPath.GetLastErr() != eNoErr ? libraryPath.GetLastErr() : eFMIllegalPathRef;

    const ZCFixedString<255> key(libraryPath.GetNativePathString());
    ZTLibsList& libs = LibsList();
    auto known = libs.find(key);
    // A recorded failure is returned as well, so a library that failed once is not tried again in
    // this process.
    if (known != libs.end())
        return known->second;

    ZTNativeDLLRefType library = nullptr;
    ZTErr err = Utils::LoadDLL(libraryPath, library);
    // The load result is recorded before the managers are initialised, and the initialisation's
    // own result is dropped, so it does not fail the plug-in.
    libs[key] = err;
    if (err == eNoErr)
        ZefraLibWasLoaded(libraryPath, library);
    // The handle is never closed: the library serves every later bundle that names it.
    return err;
}

ZTErr ZCPluginLoader::ExtractLibPath(RM::ZTResContainerType container, FM::ZCStPath& out)
{
    CZefraInfo info(container);
    ZTErr err = info.ReadFromResource(ZCFixedString<31>(XinfResType), kXinfResID);
    if (err == eNoErr && info.IsValidSelf())
    {
        FM::ZCStPath path;
        RM::GetContainerPath(container, path);
        // Each level appends one "..": for a container at /P/A/X and level 2 the library is looked
        // for in /P. Level 0 appends the name to the container's path itself.
        for (unsigned level = 0; level < info.GetDynamicPluginLibRelativeLevel() && path.IsValid(); ++level)
            path.Append("..");
        if (path.IsValid())
            path.Append(info.GetDynamicPluginLibName().c_str());
        out = path;
    }
    return err;
}

ZTErr ZCPluginLoader::ZefraLibWasLoaded(const FM::ZCStPath&, ZTNativeDLLRefType library)
{
    ZTZefraLibInitializeManagers initialize = nullptr;
    // The initialising function is optional; a library without it counts as loaded.
    if (Utils::GetSymbol(library, kZefraLibInitializeManagersName, initialize) != eNoErr ||
        initialize == nullptr)
        return eNoErr;
    return initialize(RM::GetRuntimeEnviron());
}

ZTErr ZCPluginLoader::ReusePluginLoader(const FM::ZCStPath& bundlePath, ZCPluginLoader*& loader)
{
    // The caller's pointer is changed in place. The loader it names must come from new, since a
    // change of path deletes it here.
    if (loader != nullptr && loader->GetPluginPath() != bundlePath)
    {
        loader->UnloadPlugin();
        delete loader;
        loader = nullptr;
        if (kTraceScan > 1)
            std::cout << "\tRemoved previous Plugin loader" << std::endl;
    }
    else if (loader != nullptr && kTraceScan > 1)
        std::cout << "\tPlugin loader already exists for: " << bundlePath.GetLeaf().c_str() << std::endl;

    if (loader == nullptr)
    {
        loader = new ZCPluginLoader;
        // A loader whose load fails is still handed to the caller, who reads the error from its
        // status.
        ZTErr err = loader->LoadPlugin(bundlePath);
        if (kTraceScan > 1)
            std::cout << "\tCreated Plugin loader for: " << bundlePath.GetLeaf().c_str() << "; err: " << err
                      << std::endl;
    }
    return loader->GetLoadStatus();
}

} // namespace zxZefraV9_7
