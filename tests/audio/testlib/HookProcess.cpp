// A process library that calls back into the test: coefficient bytes 0 to 7 hold a function
// `void (*)(void*)`, bytes 8 to 15 its argument. Each process call calls it once (nothing when the
// function is null), so a test gives a unit whatever cost or behaviour it needs.
#include "process/api/ZPProcessAPI.h"

#include <string.h>

using namespace ZPAPI_1;

ZP_PROCESS_EXPORT void HookProcess(ZefraSoundBuf*, int32_t, int32_t, ZefraSoundBuf*, int32_t, int32_t* result,
                                   char* coefficients, char*, ExternStruct*, sNativeShellInfo*)
{
    *result = 0;
    if (coefficients == nullptr)
        return;
    void (*hook)(void*) = nullptr;
    void* argument = nullptr;
    memcpy(&hook, coefficients, sizeof hook);
    memcpy(&argument, coefficients + 8, sizeof argument);
    if (hook != nullptr)
        hook(argument);
}
