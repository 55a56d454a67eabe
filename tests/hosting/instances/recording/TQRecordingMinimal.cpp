// Executable of a bundle that exports only instance creation and deletion: every other entry point
// the host may call is missing.
#define MINIMAL_EXPORT extern "C" __attribute__((visibility("default")))

static int g_Calls = 0;

MINIMAL_EXPORT int ZP_CreateInstance(void*)
{
    return ++g_Calls, 0;
}
MINIMAL_EXPORT int ZP_DeleteInstance(void*)
{
    return ++g_Calls, 0;
}
MINIMAL_EXPORT int tq_minimal_calls()
{
    return g_Calls;
}
