// Loading a process library and binding its functions by name.
#include "hosting/shared/process/ZCNativeProcessFunc.h"

#include "foundation/bundles/ZUDynamicLibrary.h"
#include "hosting/shared/process/ZCSharedNativeLibrary.h"

#include <string.h>

#include <string>

namespace zxZefraV9_7
{

// Holds a share in a process library together with the function pointers bound from it.
// LoadProcessFunc drops the former binding, opens the library, then looks up the two optional
// companions and last the process function, whose outcome becomes the last error. The pointers are
// usable only while the share is held, so anything taken from the getters must not be called after
// an unload or another load.
ZCNativeProcessFunc::ZCNativeProcessFunc()
{
    m_LastErr = eSomeThingNotInitailzed;
}

ZCNativeProcessFunc::ZCNativeProcessFunc(const FM::ZCStPath& libraryPath, const char* name)
{
    m_LastErr = eSomeThingNotInitailzed;
    // A constructor has no return value, so the caller learns the outcome from the last error.
    LoadProcessFunc(libraryPath, name);
}

ZCNativeProcessFunc::~ZCNativeProcessFunc() = default;

bool ZCNativeProcessFunc::IsValidSelf() const
{
    // Speaks for the library only: after a load that did not find the process function this is
    // still true while GetMainProcessFunc returns null.
    return fShared != nullptr;
}

ZTErr ZCNativeProcessFunc::LoadProcessFunc(const FM::ZCStPath& libraryPath, const char* name)
{
    // A holder binds one library: whatever it held before is let go.
    UnloadProcessFunc();
    fLibraryPath = libraryPath;
    fShared = ZCSharedNativeLibrary::Open(libraryPath, m_LastErr);
    if (m_LastErr != eNoErr)
        return m_LastErr;
    // FindCompanion measures the name with strlen, which needs a real string.
    if (name == nullptr)
        name = "";
    // The companions go through GetAFuncIfExists, which leaves m_LastErr alone, so a missing one
    // does not turn the load into a failure.
    fAlloc = reinterpret_cast<ZPAPI_1::ZTProcessCompanionFunc>(FindCompanion(name, "_Alloc"));
    fDealloc = reinterpret_cast<ZPAPI_1::ZTProcessCompanionFunc>(FindCompanion(name, "_Dealloc"));
    fMain = reinterpret_cast<ZPAPI_1::ZTProcessFunc>(GetAFunc(name));
    return m_LastErr;
}

// A companion name that would not fit whole is not looked up at all: a shortened one could
// name the process function itself, or something else altogether.
ZCNativeProcessFunc::ZTFunc ZCNativeProcessFunc::FindCompanion(const char* name, const char* suffix) const
{
    const size_t length = strlen(name);
    // The limit includes the suffix: a name of 55 characters still fits with "_Dealloc", 55 + 8 =
    // 63.
    if (length + strlen(suffix) > kMaxCompanionName)
        return nullptr;
    return GetAFuncIfExists((std::string(name) + suffix).c_str());
}

void ZCNativeProcessFunc::UnloadProcessFunc()
{
    // The pointers lead into the library's code and are cleared before the share is given up, as
    // this may be the last one and close the library. fLibraryPath keeps the last path.
    fMain = nullptr;
    fAlloc = nullptr;
    fDealloc = nullptr;
    fShared.reset();
    m_LastErr = eSomeThingNotInitailzed;
}

ZCNativeProcessFunc::ZTFunc ZCNativeProcessFunc::GetAFunc(const char* name)
{
    if (!IsValid())
        return nullptr;
    ZTFunc f = GetAFuncIfExists(name);
    m_LastErr = f != nullptr ? eNoErr : eFuncPoinerNotFound;
    return f;
}

ZCNativeProcessFunc::ZTFunc ZCNativeProcessFunc::GetAFuncIfExists(const char* name) const
{
    return fShared != nullptr ? reinterpret_cast<ZTFunc>(Utils::GetSymbolIfExist(fShared->Handle(), name))
                              : nullptr;
}

int ZCNativeProcessFunc::CallAllocForProcessFunc(int a, int b, char* coefficients, char* states,
                                                 ZPAPI_1::ExternStruct* externs,
                                                 ZPAPI_1::sNativeShellInfo* shellInfo)
{
    // A result of 0 can mean either that there is no companion or that the companion itself
    // returned 0.
    return fAlloc != nullptr ? fAlloc(a, b, coefficients, states, externs, shellInfo) : 0;
}

int ZCNativeProcessFunc::CallDeallocForProcessFunc(int a, int b, char* coefficients, char* states,
                                                   ZPAPI_1::ExternStruct* externs,
                                                   ZPAPI_1::sNativeShellInfo* shellInfo)
{
    return fDealloc != nullptr ? fDealloc(a, b, coefficients, states, externs, shellInfo) : 0;
}

} // namespace zxZefraV9_7
