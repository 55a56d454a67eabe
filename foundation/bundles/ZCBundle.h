// ZCBundle: a loadable bundle whose functions are found by exact name. With caching on, every
// ZCBundle of the process that loads the same path shares one loaded bundle through the library
// dictionary, which unloads it when the last of them has unloaded it.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/base/ZUValidatable.h"

namespace zxZefraV9_7
{
namespace Utils
{

class ZCInnerProcessDictionaryClient;

// "LoadBundle: ", the start of every cached bundle's dictionary key.
extern const ZCFixedString<15> loadBundleIPDPrefix;

class ZCBundle : public ZUValidatable
{
public:
    // Unloaded (state -2005), caching and release-after-use on.
    ZCBundle();
    ~ZCBundle() override;
    ZCBundle(const ZCBundle&) = delete;
    ZCBundle& operator=(const ZCBundle&) = delete;

    // Take effect at the next Load or Unload.
    void SetUseCaching(bool useCaching) { m_UseCaching = useCaching; }
    void SetReleaseAfterUser(bool releaseAfterUse) { m_ReleaseAfterUse = releaseAfterUse; }

    // Loads the bundle (through the dictionary when caching is on); the result becomes the state.
    // A bundle that is still loaded is unloaded first.
    ZTErr Load(const FM::ZCStPath& path);
    // Gives up this object's use of the bundle (when release-after-use is on); afterwards the state is
    // -2005 and the reference null.
    ZTErr Unload();

    bool IsLoaded() const;
    ZTNativeDLLRefType GetNativeDLLRef() const { return m_Ref; }
    ZTErr GetState() const { return m_State; }
    const FM::ZCStPath& GetPath() const { return m_Path; }

    // The function of exactly that name; null when the bundle lacks it. Gives no error code.
    void* GetFunctionPointerForName(const char* name) const;
    // The bundle's main executable.
    ZTErr GetExecutablePath(FM::ZCStPath& out) const;

    // Without the dictionary: a bundle reference of the path with its executable loaded. -2006 when no
    // bundle can be made; eDLLLoadingFailed when its executable cannot be loaded (the reference is
    // still given out).
    static ZTErr InternalLoad(const FM::ZCStPath& path, ZTNativeDLLRefType& out);
    // Unloads the executable and releases the reference; 0.
    static ZTErr InternalUnload(ZTNativeDLLRefType ref);

    // The dictionary's callbacks: make and free the value of a "LoadBundle: <path>" item.
    static int LoadInterShellPlugInDLL(const char* key, long userValue, void** outValue);
    static int UnloadInterShellPlugInDLL(const char* key, long userValue, void* value);

    bool IsValidSelf() const override;

private:
    ZCFixedString<1023> DictionaryKey() const;

    ZTErr m_State;
    FM::ZCStPath m_Path;
    ZTNativeDLLRefType m_Ref;
    ZCInnerProcessDictionaryClient* m_Dictionary;
    bool m_UseCaching;
    bool m_ReleaseAfterUse;
};

} // namespace Utils
} // namespace zxZefraV9_7
