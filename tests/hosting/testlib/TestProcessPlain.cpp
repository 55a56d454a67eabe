// A process library with the process function only.
#include "process/api/ZPProcessAPI.h"

using namespace ZPAPI_1;

ZP_PROCESS_EXPORT void TestProcess(ZefraSoundBuf*, int32_t, int32_t numSamples, ZefraSoundBuf*, int32_t,
                                   int32_t* result, char*, char*, ExternStruct*, sNativeShellInfo*)
{
    *result = numSamples + 2000;
}
