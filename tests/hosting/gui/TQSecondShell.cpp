// A second plug-in shell's copy of the OpenGL configuration (with its own copy of the foundation
// library), loaded by the tests to share the master context through the dictionary module.
#include "foundation/bundles/ZCInnerProcessDictionaryClient.h"
#include "foundation/files/paths/ZCStPath.h"
#include "hosting/gui/ZUOGLConfig.h"

#define TQ_EXPORT extern "C" __attribute__((visibility("default")))

TQ_EXPORT int tq_second_init(const char* moduleFolder, unsigned long long flags)
{
    zxZefraV9_7::Utils::ZCInnerProcessDictionaryClient::SetModuleFolder(
        zxZefraV9_7::FM::ZCStPath(moduleFolder));
    return zxOGL::Config::Init(flags);
}

TQ_EXPORT void* tq_second_master_context()
{
    return zxOGL::Config::GetMasterContext();
}

TQ_EXPORT int tq_second_dispose()
{
    return zxOGL::Config::Dispose();
}
