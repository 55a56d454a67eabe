// ZCBundle: bundles loaded directly or shared through the library dictionary.
#include "foundation/bundles/ZCBundle.h"

#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZUBundlePaths.h"
#include "foundation/bundles/ZUBundleUtils.h"

#include <CoreFoundation/CoreFoundation.h>

namespace zxZefraV9_7
{
namespace Utils
{

namespace
{
// No bundle is loaded; also the state of a bundle object after Unload.
const ZTErr kBundleNotLoaded = -2005;
// The platform could not make a bundle of the path.
const ZTErr kBundleNotCreated = -2006;
const unsigned long kPrefixLength = 12;
} // namespace

const ZCFixedString<15> loadBundleIPDPrefix("LoadBundle: ");

ZCBundle::ZCBundle()
    : m_State(kBundleNotLoaded), m_Ref(nullptr), m_Dictionary(nullptr), m_UseCaching(true),
      m_ReleaseAfterUse(true)
{
}

ZCBundle::~ZCBundle()
{
    Unload();
}

bool ZCBundle::IsValidSelf() const
{
    return ZUValidatable::IsValidSelf();
}

ZCFixedString<1023> ZCBundle::DictionaryKey() const
{
    ZCFixedString<1023> key(loadBundleIPDPrefix);
    key += m_Path.GetNativePathString();
    return key;
}

ZTErr ZCBundle::Load(const FM::ZCStPath& path)
{
    // A second Load would otherwise lose the first use of the dictionary item for good.
    if (m_Ref != nullptr)
        Unload();
    m_Path = path;
    ZTNativeDLLRefType ref = nullptr;
    if (m_UseCaching)
    {
        if (m_Dictionary == nullptr)
            m_Dictionary = new ZCInnerProcessDictionaryClient(
                LoadInterShellPlugInDLL, UnloadInterShellPlugInDLL, reinterpret_cast<long>(this));
        void* value = nullptr;
        m_State = m_Dictionary->GetDictionaryItem(DictionaryKey().c_str(), value);
        ref = m_State == eNoErr ? value : nullptr;
    }
    else
    {
        // A bundle whose code did not load is still held, and released by Unload.
        m_State = InternalLoad(path, ref);
    }
    m_Ref = ref;
    return m_State;
}

ZTErr ZCBundle::Unload()
{
    if (m_ReleaseAfterUse && m_Ref != nullptr)
    {
        if (m_UseCaching && m_Dictionary != nullptr)
            m_State = m_Dictionary->DisposeDictionaryItem(DictionaryKey().c_str());
        else
            m_State = InternalUnload(m_Ref);
    }
    ZTErr result = m_State;
    m_State = kBundleNotLoaded;
    m_Ref = nullptr;
    delete m_Dictionary;
    m_Dictionary = nullptr;
    return result;
}

bool ZCBundle::IsLoaded() const
{
    return m_Ref != nullptr && IsValidSelf() && m_State == eNoErr;
}

void* ZCBundle::GetFunctionPointerForName(const char* name) const
{
    if (m_Ref == nullptr || name == nullptr)
        return nullptr;
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingMacRoman);
    if (text == nullptr)
        return nullptr;
    void* function = CFBundleGetFunctionPointerForName(static_cast<CFBundleRef>(m_Ref), text);
    CFRelease(text);
    return function;
}

ZTErr ZCBundle::GetExecutablePath(FM::ZCStPath& out) const
{
    return FM::GetPathToBundleMainExecutable(m_Path, out);
}

ZTErr ZCBundle::InternalLoad(const FM::ZCStPath& path, ZTNativeDLLRefType& out)
{
    ZTErr err = CreateBundleFromPath(path, out);
    // The path's own errors pass through; only a bundle the platform would not make reads as
    // eMemNullPointer there, and a bundle object reports that as its own code.
    if (err == eMemNullPointer)
        return kBundleNotCreated;
    if (err != eNoErr)
        return err;
    return CFBundleLoadExecutable(static_cast<CFBundleRef>(out)) ? eNoErr : eDLLLoadingFailed;
}

ZTErr ZCBundle::InternalUnload(ZTNativeDLLRefType ref)
{
    if (ref != nullptr)
    {
        CFBundleRef bundle = static_cast<CFBundleRef>(ref);
        if (CFBundleIsExecutableLoaded(bundle))
            CFBundleUnloadExecutable(bundle);
        CFRelease(bundle);
    }
    return eNoErr;
}

int ZCBundle::LoadInterShellPlugInDLL(const char* key, long, void** outValue)
{
    if (key == nullptr || outValue == nullptr)
        return eMemNullPointer;
    *outValue = nullptr;
    ZCFixedString<1023> text(key);
    text.erase(0, kPrefixLength);
    FM::ZCStPath path(text.c_str());
    ZTNativeDLLRefType ref = nullptr;
    ZTErr err = InternalLoad(path, ref);
    if (err != eNoErr)
    {
        // The dictionary keeps no item for a failed load, so nobody would release this reference.
        InternalUnload(ref);
        return err;
    }
    *outValue = ref;
    return eNoErr;
}

int ZCBundle::UnloadInterShellPlugInDLL(const char*, long, void* value)
{
    return InternalUnload(value);
}

} // namespace Utils
} // namespace zxZefraV9_7
