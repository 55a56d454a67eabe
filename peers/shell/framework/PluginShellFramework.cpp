// The framework library that the plug-in shell's "InfoXML" names: the loader initialises it once per
// process. It counts the calls, so a test can see that two chainer instances initialised it once.
#define SHELL_FRAMEWORK_EXPORT extern "C" __attribute__((visibility("default")))

static int g_initialisations = 0;

SHELL_FRAMEWORK_EXPORT int ZefraLibFramework_Initialize_Managers(int)
{
    ++g_initialisations;
    return 0;
}

SHELL_FRAMEWORK_EXPORT int PluginShellFramework_Initialisations()
{
    return g_initialisations;
}
