// The plug-in shell's "Installation.xml" reader: any bytes as an installation's description.
#include "peers/shell/ZCShellInstallations.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZSShellInstallation installation;
    if (ZCShellInstallations::ReadDocument(reinterpret_cast<const char*>(data), size, installation) &&
        installation.version.empty())
        std::abort();
    return 0;
}
