// What the Trelliq program holds resident idle: the program started as a user starts it the first
// time (a fresh home folder, the loopback device, no rack; the preferences dialog open), read from
// /proc/PID/smaps once it has settled. Beside it Mesa's share, measured in this process as what
// making and using one GL context on the same display adds (its driver and the libraries only it
// loads beside the engine library's, its heap and its threads), and the parts of the program's set:
// the shared audio buffer's descriptor table, the heap, other anonymous memory and the mapped files.
// Goal: the idle program's resident set, Mesa's share aside, at most 120 MB. Runs on an Xvfb display
// of its own; a number among the arguments is the seconds to let the program settle (20).
#include "tests/support/TQPrivateDisplay.h"
#include "tests/support/TQTempFolder.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

struct Figures
{
    double all = 0, descriptors = 0, heap = 0, anonymous = 0, files = 0;
};

Figures Read(const std::string& smapsPath)
{
    Figures f;
    std::ifstream smaps(smapsPath);
    std::string name;
    for (std::string line; std::getline(smaps, line);)
    {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.find('-') != std::string::npos && first.find(':') == std::string::npos)
        {
            std::string perms, offset, device, inode;
            fields >> perms >> offset >> device >> inode;
            name.clear();
            std::getline(fields >> std::ws, name);
        }
        else if (first == "Rss:")
        {
            long kb = 0;
            fields >> kb;
            const double mb = double(kb) / 1024.0;
            f.all += mb;
            if (name.find("descriptors") != std::string::npos)
                f.descriptors += mb;
            else if (name == "[heap]")
                f.heap += mb;
            else if (name.empty() || name[0] == '[')
                f.anonymous += mb;
            else
                f.files += mb;
        }
    }
    return f;
}

// What one GL context on the display adds to this process, in MB, once the engine library and the
// toolkit it links are loaded (so that a library the program loads anyway is not counted as Mesa's);
// negative without GLX.
double MesaShare()
{
    if (dlopen(TQ_CORE_LIBRARY, RTLD_NOW | RTLD_LOCAL) == nullptr)
        return -1;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return -1;
    const double before = Read("/proc/self/smaps").all;
    const int attributes[] = {
        GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    double share = -1;
    if (configs != nullptr && count > 0)
    {
        XVisualInfo* visual = glXGetVisualFromFBConfig(display, configs[0]);
        if (visual != nullptr)
        {
            const Window root = RootWindow(display, visual->screen);
            XSetWindowAttributes set = {};
            set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
            const Window window = XCreateWindow(display, root, 0, 0, 64, 64, 0, visual->depth, InputOutput,
                                                visual->visual, CWColormap, &set);
            GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
            if (context != nullptr && glXMakeContextCurrent(display, window, window, context))
            {
                glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                glFinish();
                share = Read("/proc/self/smaps").all - before;
                glXMakeContextCurrent(display, None, None, nullptr);
            }
            if (context != nullptr)
                glXDestroyContext(display, context);
            XDestroyWindow(display, window);
            XFree(visual);
        }
        XFree(configs);
    }
    XCloseDisplay(display);
    return share;
}

} // namespace

int main(int argc, char** argv)
{
    int settle = 20;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] >= '1' && argv[i][0] <= '9')
            settle = std::atoi(argv[i]);
    TQPrivateDisplay display;
    if (!display.ok())
    {
        std::fprintf(stderr, "no Xvfb display\n");
        return 1;
    }
    const double mesa = MesaShare();
    if (mesa < 0)
    {
        std::fprintf(stderr, "no GL context on the display\n");
        return 1;
    }

    tq_test::TQTempFolder home("tq_program_memory");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
    {
        const std::string entry(*e);
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("HOME=" + home.path());
    // The RPC sockets in a folder of the run's own, off the shared default paths.
    const std::string sockets = home / "rpc";
    if (mkdir(sockets.c_str(), 0700) == 0)
        env.push_back("TQ_RPC_SOCKET_FOLDER=" + sockets);
    env.push_back("TQ_NO_JACK=1");
    env.push_back(std::string("TQ_DICTIONARY_MODULE_FOLDER=") + TQ_DICTIONARY_MODULE_DIR);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = std::string(TQ_APP_BUNDLE) + "/Contents/MacOS/Trelliq";
    char* args[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
    {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(settle));
    int status = 0;
    const bool running = waitpid(pid, &status, WNOHANG) == 0;
    const Figures idle = running ? Read("/proc/" + std::to_string(pid) + "/smaps") : Figures();
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    if (!running || idle.all == 0)
    {
        std::fprintf(stderr, "the program ended before it was measured\n");
        return 1;
    }

    std::printf("%-52s %8s   %s\n", "MB resident, the program idle with no rack", "", "goal");
    std::printf("%-52s %8.1f\n", "all", idle.all);
    std::printf("%-52s %8.1f\n", "Mesa's share (one GL context, measured here)", mesa);
    std::printf("%-52s %8.1f   <= 120\n", "all, Mesa's share aside", idle.all - mesa);
    std::printf("%-52s %8.1f\n", "  the shared audio buffer's descriptor table", idle.descriptors);
    std::printf("%-52s %8.1f\n", "  heap", idle.heap);
    std::printf("%-52s %8.1f\n", "  other anonymous memory", idle.anonymous);
    std::printf("%-52s %8.1f\n", "  mapped files (libraries, fonts; Mesa's among them)", idle.files);
    return 0;
}
