// ZCInnerProcessDictionaryClient: the client of the process-wide library dictionary module, which keeps
// one shared item per key for every module of the process (cached bundles, objects shared by plug-in
// GUIs) and counts its users.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/base/ZUValidatable.h"

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace Utils
{

// Where the module lies: the local domain's Zefra application-data folder, then this sub-folder and
// file name.
extern const char* const kDefaultFolder; // "Modules"
extern const char* const kDLLFileName;   // "InnerProcessDictionary.so"
// The environment variable that names the module's folder when none was set in code; the folder is
// refused (and the refusal written to standard error) when it is a symbolic link, no folder, another
// user's, or writable by its group or others.
extern const char* const kModuleFolderVariable; // "TQ_DICTIONARY_MODULE_FOLDER"

class ZCInnerProcessDictionaryClient : public ZUValidatable
{
public:
    // Make the value of a new item (key, user value, out value) and free it when its last user leaves.
    typedef int (*LoadFunc)(const char* key, long userValue, void** outValue);
    typedef int (*UnloadFunc)(const char* key, long userValue, void* value);

    // Loads the module when its file exists: state -7 while it is absent, the refusal
    // eFMPermissionErr when the file or its folder can be changed by other users (or the folder the
    // environment names is refused), the result of LoadDLL, or eFuncPoinerNotFound when one of its
    // three required functions is missing. Why no module was loaded goes to standard error once.
    ZCInnerProcessDictionaryClient(LoadFunc load, UnloadFunc unload, long userValue);
    // The module stays loaded: its items outlive every client.
    ~ZCInnerProcessDictionaryClient() override;

    // The item's value, made with the load callback when the key is new; counts one use.
    // eFuncPoinerNotFound without the module (eFMPermissionErr when it was refused).
    ZTErr GetDictionaryItem(const char* key, void*& outValue);
    // Drops one use; the module calls the unload callback when the last user of the key leaves.
    ZTErr DisposeDictionaryItem(const char* key);
    // The item's user value (given when it was made) and its number of users.
    ZTErr GetDictionaryItemInfo(const char* key, long& outRefCon, unsigned long& outNumUsers);
    // Appends a listing of every item to the report file (created 0644 when missing).
    ZTErr ReportDictionaryItems(const FM::ZCStPath& reportFile, const char* title);

    ZTErr GetState() const { return m_State; }
    const char* GetModulePath() const { return m_ModulePath.c_str(); }
    long GetUseCount() const { return m_UseCount; }

    // The folder that holds the module, in place of the folder table's (for installers and tests);
    // an empty path returns to the table. Affects clients made afterwards.
    static void SetModuleFolder(const FM::ZCStPath& folder);

private:
    typedef int (*GetItemFunc)(const char*, LoadFunc, long, void**);
    typedef int (*GetItemInfoFunc)(const char*, void**, long*, unsigned long*);
    typedef int (*ReleaseItemFunc)(const char*, long, UnloadFunc);
    typedef long (*GetNumItemsFunc)();
    typedef int (*GetItemNameFunc)(long, unsigned long, char*);

    ZTErr NotAvailable() const;

    ZTErr m_State;
    ZCFixedString<1023> m_ModulePath;
    long m_UserValue;
    ZTNativeDLLRefType m_Module;
    long m_UseCount;
    GetItemFunc m_GetDictionaryItem;
    GetItemInfoFunc m_GetDictionaryItemInfo;
    ReleaseItemFunc m_ReleaseDictionaryItemRefCon;
    LoadFunc m_Load;
    UnloadFunc m_Unload;
    GetNumItemsFunc m_GetDictionaryNumItems;
    GetItemNameFunc m_GetDictionaryItemNameFromIndex;
};

} // namespace Utils
} // namespace zxZefraV9_7
