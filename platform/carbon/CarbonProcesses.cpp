// The process manager on Linux: a process serial number is the process id; showing and hiding a
// process maps and unmaps its top-level X11 windows, found by their _NET_WM_PID property.
#include <Carbon/Processes.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <signal.h>
#include <unistd.h>
#include <vector>

namespace
{

// Windows unmapped by a hide, to be mapped again by the next show.
std::mutex gHiddenLock;
std::set<Window> gHidden;

// Xlib's default handler ends the process on any error; a window that goes away between the query
// and the call must not do that.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

bool WindowOfProcess(Display* display, Atom pidAtom, Window window, pid_t pid)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success)
        return false;
    const bool ours = data && type == XA_CARDINAL && format == 32 && count == 1 &&
                      static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    if (data)
        XFree(data);
    return ours;
}

// Top-level windows: the root's children and, under a window manager that reparents, their children.
std::vector<Window> TopLevelWindowsOf(Display* display, pid_t pid)
{
    std::vector<Window> found;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return found;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i)
    {
        if (WindowOfProcess(display, pidAtom, children[i], pid))
        {
            found.push_back(children[i]);
            continue;
        }
        Window r = 0, p = 0, *inner = nullptr;
        unsigned int innerCount = 0;
        if (XQueryTree(display, children[i], &r, &p, &inner, &innerCount))
        {
            for (unsigned int j = 0; j < innerCount; ++j)
                if (WindowOfProcess(display, pidAtom, inner[j], pid))
                    found.push_back(inner[j]);
            if (inner)
                XFree(inner);
        }
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

OSStatus GetProcessForPID(pid_t pid, ProcessSerialNumber* psn)
{
    if (psn == nullptr)
        return paramErr;
    if (pid <= 0 || (kill(pid, 0) != 0 && errno != EPERM))
        return procNotFound;
    psn->highLongOfPSN = 0;
    psn->lowLongOfPSN = static_cast<UInt32>(pid);
    return noErr;
}

OSErr GetCurrentProcess(ProcessSerialNumber* psn)
{
    return GetProcessForPID(::getpid(), psn);
}

namespace
{

// Runs the action on every top-level window of the process, on a connection of its own; false when
// the number names no process.
template <class Action> bool ForEachWindowOf(const ProcessSerialNumber* psn, Action action)
{
    const pid_t pid = static_cast<pid_t>(psn->lowLongOfPSN);
    if (psn->highLongOfPSN != 0 || pid <= 0)
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return true;
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    for (Window window : TopLevelWindowsOf(display, pid))
        action(display, window);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return true;
}

} // namespace

OSErr SetFrontProcess(const ProcessSerialNumber* psn)
{
    if (psn == nullptr)
        return paramErr;
    if (!ForEachWindowOf(psn, [](Display* display, Window window) { XRaiseWindow(display, window); }))
        return procNotFound;
    return noErr;
}

OSErr ShowHideProcess(const ProcessSerialNumber* psn, Boolean visible)
{
    if (psn == nullptr)
        return paramErr;
    std::lock_guard<std::mutex> lock(gHiddenLock);
    const bool found = ForEachWindowOf(psn,
                                       [visible](Display* display, Window window)
                                       {
                                           XWindowAttributes attributes;
                                           if (!XGetWindowAttributes(display, window, &attributes))
                                               return;
                                           if (!visible && attributes.map_state != IsUnmapped)
                                           {
                                               XUnmapWindow(display, window);
                                               gHidden.insert(window);
                                           }
                                           else if (visible && gHidden.count(window))
                                           {
                                               XMapWindow(display, window);
                                               gHidden.erase(window);
                                           }
                                       });
    if (!found)
        return procNotFound;
    return noErr;
}
