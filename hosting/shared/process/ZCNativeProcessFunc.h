// Holder of a plug-in's process library: loads it by path (a library open already for another holder
// is shared), binds the process function by its exact name and the optional companions named after
// it with "_Alloc" and "_Dealloc".
#pragma once

#include "foundation/files/paths/ZCStPath.h"
#include "process/api/ZPProcessAPI.h"
#include "foundation/bundles/ZTNativeDLLRefType.h"
#include "foundation/base/ZUValidatable.h"

#include <cstddef>
#include <memory>

namespace zxZefraV9_7
{

class ZCSharedNativeLibrary;

class ZCNativeProcessFunc : public ZUValidatable
{
public:
    typedef void (*ZTFunc)();

    // Longest function name the companions are looked up for, suffix included.
    static constexpr size_t kMaxCompanionName = 63;

    ZCNativeProcessFunc(); // empty, last error eSomeThingNotInitailzed
    ZCNativeProcessFunc(const FM::ZCStPath& libraryPath, const char* name);
    ~ZCNativeProcessFunc() override;

    ZCNativeProcessFunc(const ZCNativeProcessFunc&) = delete;
    ZCNativeProcessFunc& operator=(const ZCNativeProcessFunc&) = delete;

    // True while a library is loaded.
    bool IsValidSelf() const override;

    // Loads and binds; the outcome is also the last error: eFMIllegalPathRef (no file),
    // eDLLLoadingFailed (the library does not open), eFuncPoinerNotFound (no function of that
    // name; the library stays loaded) or eNoErr. Missing companions are not an error.
    ZTErr LoadProcessFunc(const FM::ZCStPath& libraryPath, const char* name);
    // Releases the library and the bound functions; the last error returns to eSomeThingNotInitailzed.
    void UnloadProcessFunc();

    ZPAPI_1::ZTProcessFunc GetMainProcessFunc() const { return fMain; }
    // Where the main function is kept: the one line of this object a process call reads.
    const void* MainProcessFuncAddress() const { return &fMain; }
    ZPAPI_1::ZTProcessCompanionFunc GetProcessAllocFunc() const { return fAlloc; }
    ZPAPI_1::ZTProcessCompanionFunc GetProcessDeallocFunc() const { return fDealloc; }
    const FM::ZCStPath& GetLibraryPath() const { return fLibraryPath; }

    // Looks the exact name up while the holder is valid and error-free, recording eNoErr or
    // eFuncPoinerNotFound; otherwise returns null and records nothing.
    ZTFunc GetAFunc(const char* name);
    // Looks the name up without recording anything.
    ZTFunc GetAFuncIfExists(const char* name) const;

    // Call a companion with the six arguments; 0 when the library has none.
    int CallAllocForProcessFunc(int a, int b, char* coefficients, char* states,
                                ZPAPI_1::ExternStruct* externs, ZPAPI_1::sNativeShellInfo* shellInfo);
    int CallDeallocForProcessFunc(int a, int b, char* coefficients, char* states,
                                  ZPAPI_1::ExternStruct* externs, ZPAPI_1::sNativeShellInfo* shellInfo);

private:
    ZTFunc FindCompanion(const char* name, const char* suffix) const;

    FM::ZCStPath fLibraryPath;
    std::shared_ptr<ZCSharedNativeLibrary> fShared;
    ZPAPI_1::ZTProcessFunc fMain = nullptr;
    ZPAPI_1::ZTProcessCompanionFunc fAlloc = nullptr;
    ZPAPI_1::ZTProcessCompanionFunc fDealloc = nullptr;
};

} // namespace zxZefraV9_7
