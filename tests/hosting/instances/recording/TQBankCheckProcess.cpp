// Process library of the recording bundle: its function checks that the coefficient bank it is
// given is whole. Coefficient word 0 holds the number n of generation words that follow; all n must
// carry the same generation. States: word 0 counts torn banks, word 1 the last generation seen,
// word 2 the blocks processed.
#include "process/api/ZPProcessAPI.h"

using namespace ZPAPI_1;

ZP_PROCESS_EXPORT void CheckBank(ZefraSoundBuf* inputs, int32_t, int32_t numSamples, ZefraSoundBuf* outputs,
                                 int32_t, int32_t* result, char* coefficients, char* states, ExternStruct*,
                                 sNativeShellInfo*)
{
    const int32_t* coefs = reinterpret_cast<const int32_t*>(coefficients);
    int32_t* s = reinterpret_cast<int32_t*>(states);
    const int32_t n = coefs[0];
    for (int32_t i = 2; i <= n; ++i)
        if (coefs[i] != coefs[1])
        {
            ++s[0];
            break;
        }
    s[1] = n > 0 ? coefs[1] : -1;
    ++s[2];
    for (int32_t k = 0; k < numSamples; ++k)
        outputs[0].fData[k] = inputs[0].fData[k];
    *result = 0;
}
