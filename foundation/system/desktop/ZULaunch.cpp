// The alert sound and opening paths as the desktop would.
#include "foundation/system/ZUSystemUtils.h"

#include "platform/gtk/TQDesktop.h"
#include "foundation/files/paths/ZCStPath.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

// Sounds the desktop's beep, starts programs without waiting for them, and opens paths.
// LaunchFromPath chooses between two routes: an executable regular file goes to SpawnDetached, and
// any other existing path goes to the desktop's default application. SpawnDetached leaves each
// started child to a detached thread that waits for its end.
extern char** environ;

namespace zxZefraV9_7
{
namespace Utils
{

void DefaultSystemBeep()
{
    tqdesktop::TQDesktop::Current().Beep();
}

ZTErr SpawnDetached(const char* program, const char* const* arguments)
{
    if (program == nullptr || arguments == nullptr)
        return eFMOpenFailed;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    // The child would otherwise inherit the calling thread's blocked signals. The new session
    // separates it from this process's terminal and process group.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    char* const* argv = const_cast<char* const*>(arguments);
    const int err = ::posix_spawnp(&pid, program, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (err != 0)
        return eFMOpenFailed;
    // An ended child stays a zombie until its parent waits for it; the thread does that without
    // holding up the caller.
    std::thread(
        [pid]
        {
            int status = 0;
            ::waitpid(pid, &status, 0);
        })
        .detach();
    return eNoErr;
}

ZTErr LaunchFromPath(const FM::ZCStPath& path)
{
    if (path.GetPathRef() == nullptr)
        return eFMIllegalPathRef;
    if (!path.IsExist())
        return eFMFileNotFound;
    struct stat info;
    const char* text = path.c_str();
    // The regular-file test matters because folders usually pass the X_OK check too.
    if (::stat(text, &info) == 0 && S_ISREG(info.st_mode) && ::access(text, X_OK) == 0)
    {
        // A program is started by itself.
        const char* const argv[] = {text, nullptr};
        return SpawnDetached(text, argv);
    }
    return tqdesktop::TQDesktop::Current().OpenWithDefaultApplication(text) == 0 ? eNoErr : eFMOpenFailed;
}

} // namespace Utils
} // namespace zxZefraV9_7
