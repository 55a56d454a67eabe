// A process library with the process function and both companions, plus names at the companion
// length limit.
#include "process/api/ZPProcessAPI.h"

using namespace ZPAPI_1;

ZP_PROCESS_EXPORT void TestProcess(ZefraSoundBuf*, int32_t, int32_t numSamples, ZefraSoundBuf*, int32_t,
                                   int32_t* result, char*, char*, ExternStruct*, sNativeShellInfo*)
{
    *result = numSamples + 1000;
}

ZP_PROCESS_EXPORT int TestProcess_Alloc(int a, int b, char*, char*, ExternStruct*, sNativeShellInfo*)
{
    return a + b;
}

ZP_PROCESS_EXPORT int TestProcess_Dealloc(int a, int b, char*, char*, ExternStruct*, sNativeShellInfo*)
{
    return a - b;
}

// 63 characters: a companion name cut to 63 characters would be this function's own name.
ZP_PROCESS_EXPORT void
ProcessNameOfSixtyThreeCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXX(ZefraSoundBuf*, int32_t, int32_t,
                                                               ZefraSoundBuf*, int32_t, int32_t* result,
                                                               char*, char*, ExternStruct*, sNativeShellInfo*)
{
    *result = 63;
}

// 60 characters, and the 63-character shortening of its "_Alloc" companion.
ZP_PROCESS_EXPORT void
ProcessNameOfSixtyCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX(ZefraSoundBuf*, int32_t, int32_t, ZefraSoundBuf*,
                                                            int32_t, int32_t* result, char*, char*,
                                                            ExternStruct*, sNativeShellInfo*)
{
    *result = 60;
}

ZP_PROCESS_EXPORT int ProcessNameOfSixtyCharactersXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX_Al(int, int, char*, char*,
                                                                                     ExternStruct*,
                                                                                     sNativeShellInfo*)
{
    return 1;
}
