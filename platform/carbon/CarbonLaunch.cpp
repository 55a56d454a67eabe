// Launch Services on Linux: an application bundle's executable started with posix_spawn and reaped
// by a thread of its own, so the caller never waits for it and no zombie stays behind.
#include <Carbon/LaunchServices.h>

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

// Null, a failed conversion and text that does not fit in 4096 bytes with its terminator all give
// an empty string.
std::string StringOf(CFStringRef string)
{
    if (string == nullptr)
        return std::string();
    std::vector<char> buffer(4096);
    return CFStringGetCString(string, buffer.data(), CFIndex(buffer.size()), kCFStringEncodingUTF8)
               ? buffer.data()
               : std::string();
}

// Contents/MacOS/<CFBundleExecutable> of the folder, when the information file names one that exists.
std::string ExecutableOf(const std::string& folder)
{
    struct stat info;
    if (::stat((folder + "/Contents/Info.plist").c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::string();
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(folder.c_str()), CFIndex(folder.size()), true);
    CFBundleRef bundle = url != nullptr ? CFBundleCreate(nullptr, url) : nullptr;
    // The URL is needed only to create the bundle and is released whether or not that worked.
    if (url != nullptr)
        CFRelease(url);
    if (bundle == nullptr)
        return std::string();
    // The value belongs to the bundle's dictionary and is not released here. StringOf copies the
    // text, which must happen before the bundle goes.
    const std::string name = StringOf(
        static_cast<CFStringRef>(CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("CFBundleExecutable"))));
    CFRelease(bundle);
    // The name must be a plain file name, so that the path below stays inside Contents/MacOS.
    if (name.empty() || name.find('/') != std::string::npos)
        return std::string();
    const std::string path = folder + "/Contents/MacOS/" + name;
    // X_OK also succeeds for a folder that can be searched, hence the test for a regular file.
    return ::access(path.c_str(), X_OK) == 0 && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
               ? path
               : std::string();
}

} // namespace

OSStatus LSOpenApplication(const LSApplicationParameters* appParams, ProcessSerialNumber* outPSN)
{
    if (appParams == nullptr || appParams->application == nullptr)
        return paramErr;
    UInt8 folder[4096];
    if (FSRefMakePath(appParams->application, folder, sizeof folder) != noErr)
        return kLSApplicationNotFoundErr;
    const std::string program = ExecutableOf(reinterpret_cast<const char*>(folder));
    if (program.empty())
        return kLSApplicationNotFoundErr;
    std::vector<std::string> words{program};
    // A string that cannot be converted becomes an empty argument, so those after it keep their
    // positions.
    for (CFIndex i = 0, n = CFArrayGetCount(appParams->argv); i < n; ++i)
        words.push_back(StringOf(static_cast<CFStringRef>(CFArrayGetValueAtIndex(appParams->argv, i))));
    // These pointers lead into the strings of words, which must not be changed or added to until
    // the spawn is done.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    // posix_spawn finds the end of the arguments by this null.
    argv.push_back(nullptr);
    pid_t child = -1;
    // The path is used as it is, without a search of PATH. Failure comes back as a nonzero return
    // value.
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return kLSLaunchInProgressErr;
    // The id is captured by value because the thread outlives this call.
    std::thread(
        [child]
        {
            int status = 0;
            // A signal can interrupt the wait; giving up then would leave the ended child
            // unreaped.
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    if (outPSN != nullptr)
    {
        outPSN->highLongOfPSN = 0;
        // The same form GetProcessForPID produces, so the number works with the process manager
        // calls. A short-lived child may already have ended by now.
        outPSN->lowLongOfPSN = static_cast<UInt32>(child);
    }
    return noErr;
}
