// LaunchHelpFile: "xdg-open" started directly with the document as its one argument.
#include "framework/gui/toolbar/ZULaunchHelpFile.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/files/paths/ZCStPath.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

extern char** environ;

namespace zxZefraV9_7
{

ZTErr LaunchHelpFile(const FM::ZCStPath& bundle, const char* name)
{
    FM::ZCStPath path(bundle, "Contents/Resources");
    ZCFixedString<63> leaf(name ? name : "");
    leaf += ".pdf";
    if (path.Append(leaf.c_str()) != eNoErr || path.GetPathRef() == nullptr)
        return eGenericSystemError;
    if (!path.IsFile())
        return eFMFileNotFound;
    const std::string document = path.GetPosixPathString().c_str();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(document.c_str()), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const int err = ::posix_spawnp(&pid, program, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (err != 0)
        return eGenericSystemError;
    // The viewer may stay open for long: it is reaped when it ends, without holding the GUI.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return eNoErr;
}

} // namespace zxZefraV9_7
