// The two ways a test runs a job script.
#include "tests/process/support/TQProcessRun.h"

#include "peers/dspserver/ZCDspJob.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

// Runs a job script by one of two routes that both append their dumps to the caller's byte vector.
// The native route keeps one module and one job open for the object's lifetime, so blocks can be
// looked up by name after a run. The other writes the script to a temporary folder, starts the
// emulator as a child process, waits for it and reads the output file back. Failures come back as
// false with a message in the error string.
extern char** environ;

const char* TQProcessPaths::NativeChainer()
{
    return TQ_NATIVE_CHAINER_PATH;
}
const char* TQProcessPaths::Chainer32()
{
    return TQ_CHAINER32_PATH;
}
const char* TQProcessPaths::Chainer2_32()
{
    return TQ_CHAINER2_32_PATH;
}
const char* TQProcessPaths::NativeMixer()
{
    return TQ_NATIVE_MIXER_PATH;
}
const char* TQProcessPaths::Mixer32()
{
    return TQ_MIXER32_PATH;
}
const char* TQProcessPaths::DspServer()
{
    return TQ_DSPSERVER_PATH;
}
const char* TQProcessPaths::Qemu()
{
    return TQ_QEMU_I386_PATH;
}

bool TQProcessPaths::HaveDspServer()
{
    // The host program only has to be readable, since the emulator loads it; the emulator itself
    // must be executable.
    return DspServer()[0] != '\0' && Qemu()[0] != '\0' && access(DspServer(), R_OK) == 0 &&
           access(Qemu(), X_OK) == 0;
}

TQNativeRun::TQNativeRun(const std::string& modulePath)
    : fModule(dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    // The resolver captures this, so the object must stay at one address; its unique_ptr member
    // rules out copying.
    fJob.reset(new ZCDspJob(
        [this](const std::string& name) -> void*
        {
            // Local functions are looked up first, so one registered under an export's name hides
            // that export.
            auto it = fLocal.find(name);
            if (it != fLocal.end())
                return it->second;
            return fModule != nullptr ? dlsym(fModule, name.c_str()) : nullptr;
        }));
}

TQNativeRun::~TQNativeRun()
{
    // The job goes first because it may hold function addresses from the module, which dlclose can
    // unmap.
    fJob.reset();
    if (fModule != nullptr)
        dlclose(fModule);
}

void TQNativeRun::AddLocalFunction(const std::string& name, void* function)
{
    fLocal[name] = function;
}

bool TQNativeRun::Run(const TQRackScript& script, std::vector<unsigned char>& output, std::string& error)
{
    if (fModule == nullptr)
    {
        error = "module not loaded";
        return false;
    }
    std::istringstream in(script.Text());
    return fJob->Run(in, output, error);
}

void* TQNativeRun::Address(const std::string& name) const
{
    return fJob->Address(name);
}

bool TQRunOnDspServer(const std::string& modulePath, const TQRackScript& script,
                      std::vector<unsigned char>& output, std::string& error)
{
    if (!TQProcessPaths::HaveDspServer())
    {
        error = "no DSP-server stand-in in this build";
        return false;
    }
    tq_test::TQTempFolder folder("tq_dspserver");
    if (!folder.ok())
    {
        error = "cannot make a temporary folder";
        return false;
    }
    const std::string job = folder / "job.txt";
    const std::string out = folder / "out.bin";
    const std::string err = folder / "err.txt";
    if (!tq_test::WriteFile(job, script.Text()))
    {
        error = "cannot write the job";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard error to a file, so its text can be quoted if it fails.
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {TQProcessPaths::Qemu(), TQProcessPaths::DspServer(), modulePath, job,
                                     out};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn call
    // returns.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself instead of setting errno.
    if (spawned != 0)
    {
        error = std::string("cannot start qemu-i386: ") + strerror(spawned);
        return false;
    }
    int status = 0;
    // Waits again when a signal interrupts the call; otherwise the status would still be the
    // initial 0 and pass for success.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        // This is the raw wait status, so an exit code of 1 prints as 256 on Linux.
        error =
            "DSP-server stand-in failed (status " + std::to_string(status) + "): " + tq_test::ReadFile(err);
        return false;
    }
    const std::string bytes = tq_test::ReadFile(out);
    output.insert(output.end(), bytes.begin(), bytes.end());
    return true;
}

std::vector<float> TQFloatsAt(const std::vector<unsigned char>& bytes, size_t offset, size_t count)
{
    std::vector<float> values(count, 0.0f);
    // A range that does not fit leaves all the values zero: offset 8 with count 4 needs at least
    // 24 bytes.
    if (offset + 4 * count <= bytes.size())
        memcpy(values.data(), bytes.data() + offset, 4 * count);
    return values;
}
