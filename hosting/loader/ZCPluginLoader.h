// ZCPluginLoader: loads one plug-in bundle for one plug-in instance. First the framework library
// that the bundle's "InfoXML" names is loaded (once per path for the life of the process) and
// initialised; then the bundle is loaded through the process-wide bundle cache and its entry points
// are bound by exact name into the table.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZCBundle.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "hosting/loader/ZCZefraAPIFuncPtrs.h"

#include <map>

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
    // A name the bundle does not export leaves its slot empty, which is no error.
    ZTErr LoadPlugin(const FM::ZCStPath& bundlePath);
    // The bundle object drops the bundle (which stays loaded in the process), every slot is emptied
    // and the status returns to -2005. Returns 0.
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

private:
    ZTErr LoadBundle(const FM::ZCStPath& path, Utils::ZCBundle& bundle);
    ZTErr LoadAndCachePluginZefralib(RM::ZTResContainerType container);
    static ZTErr ZefraLibWasLoaded(const FM::ZCStPath& libraryPath, ZTNativeDLLRefType library);
    static ZTLibsList& LibsList();

    ZCZefraAPIFuncPtrs m_FuncPtrs;
    unsigned m_LoadMode;
    FM::ZCStPath m_PluginPath;
    ZTErr m_LoadStatus;
    Utils::ZCBundle m_Bundle;
};

// Sets every name of the map to the bundle's function of exactly that name, or null. Returns 0.
ZTErr GetSymbolNames(const Utils::ZCBundle& bundle, Utils::ZCDLLInterface::ZTNameMap& names);

} // namespace zxZefraV9_7
