// ZCPluginLoader: loads one plug-in bundle for one plug-in instance. First the framework library
// that the bundle's "InfoXML" names is loaded (once per path for the life of the process) and
// initialised; then the bundle is loaded through the process-wide bundle cache and its entry points
// are bound by exact name into the table. Loaders of one path through the cache share that work:
// while one of them holds the bundle, the others take its table instead of reading the bundle again.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZCBundle.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "hosting/loader/ZCZefraAPIFuncPtrs.h"

#include <map>
#include <string>

namespace zxZefraV9_7
{

class ZCPluginLoader
{
public:
    // Bit 1 of the load mode: load bundles through the process-wide bundle cache.
    static constexpr unsigned kLoadThroughBundleCache = 2;
    // The status of a loader with no bundle loaded.
    static constexpr ZTErr kPluginNotLoaded = -2005;
    // The load mode each new loader copies; 2, and nothing changes it.
    static unsigned globalLoadMode;
    // Framework library path (cut to 255 characters) to the result of the one attempt to load it.
    typedef std::map<ZCFixedString<255>, ZTErr> ZTLibsList;

    // Every slot empty, status -2005 (not loaded).
    ZCPluginLoader();
    virtual ~ZCPluginLoader();
    ZCPluginLoader(const ZCPluginLoader&) = delete;
    ZCPluginLoader& operator=(const ZCPluginLoader&) = delete;

    // Loads the framework library and the bundle and binds the entry points; the new load status.
    // A name the bundle does not export leaves its slot empty, which is no error. Through the bundle
    // cache, a path another loader holds loaded is not read again: its table is taken as it is. A
    // load that fails is shared with no one, so the next loader of the path tries it anew.
    ZTErr LoadPlugin(const FM::ZCStPath& bundlePath);
    // The bundle object drops the bundle (which stays loaded in the process), every slot is emptied
    // and the status returns to -2005; the last loader of a shared path lets its reading go, so the
    // next load of the path reads the bundle anew. Returns 0.
    ZTErr UnloadPlugin(bool unused = false);

    ZTErr GetLoadStatus() const { return m_LoadStatus; }
    bool IsLoaded() const { return m_LoadStatus == eNoErr; }
    const FM::ZCStPath& GetPluginPath() const { return m_PluginPath; }
    // The loaded bundle's reference, or null.
    ZTNativeDLLRefType GetNativeDLLRef() const;
    const ZCZefraAPIFuncPtrs& GetFuncPtrs() const { return m_FuncPtrs; }
    unsigned GetLoadMode() const { return m_LoadMode; }

    // Keeps the loader when it serves the path; otherwise replaces it by a new loader of the path.
    // Returns that loader's load status.
    static ZTErr ReusePluginLoader(const FM::ZCStPath& bundlePath, ZCPluginLoader*& loader);
    static bool BundleNeedsReload(const Utils::ZCBundle& bundle);

    // The framework library's path from the container's "InfoXML"; out is set only when the
    // description was read and is valid. Returns the description's read result.
    static ZTErr ExtractLibPath(RM::ZTResContainerType container, FM::ZCStPath& out);
    // The libraries tried so far, for diagnostics and tests.
    static const ZTLibsList& GetLibsList() { return LibsList(); }

    // The loaders that hold the path's shared load (0: none, the next load reads the bundle).
    static unsigned SharedLoadUsers(const FM::ZCStPath& bundlePath);

private:
    // A bundle loaded through the cache with its description followed and its entry points bound,
    // held by every loader of its path that took it; freed with the last of them.
    struct SharedLoad
    {
        std::string key; // its entry in SharedLoads()
        Utils::ZCBundle bundle;
        ZCZefraAPIFuncPtrs funcPtrs;
        unsigned users = 0;
    };
    typedef std::map<std::string, SharedLoad*> ZTSharedLoads;
    static ZTSharedLoads& SharedLoads();
    static std::string SharedKey(const FM::ZCStPath& bundlePath);
    void ReleaseSharedLoad();

    ZTErr LoadBundle(const FM::ZCStPath& path, Utils::ZCBundle& bundle);
    ZTErr LoadAndCachePluginZefralib(RM::ZTResContainerType container);
    static ZTErr ZefraLibWasLoaded(const FM::ZCStPath& libraryPath, ZTNativeDLLRefType library);
    static ZTLibsList& LibsList();

    ZCZefraAPIFuncPtrs m_FuncPtrs;
    unsigned m_LoadMode;
    FM::ZCStPath m_PluginPath;
    ZTErr m_LoadStatus;
    Utils::ZCBundle m_Bundle; // a load outside the bundle cache
    SharedLoad* m_Shared = nullptr;
};

// Sets every name of the map to the bundle's function of exactly that name, or null. Returns 0.
ZTErr GetSymbolNames(const Utils::ZCBundle& bundle, Utils::ZCDLLInterface::ZTNameMap& names);

} // namespace zxZefraV9_7
