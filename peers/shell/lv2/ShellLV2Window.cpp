// ShellLV2Window: suil loads the UI without a toolkit wrapper (the window it is embedded in is a plain
// X11 window on a display connection of its own), so nothing here depends on the program's toolkit
// and the idle is ours to call.
#include "peers/shell/lv2/ShellLV2Window.h"

#include "peers/shell/lv2/ShellLV2Host.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/log/log.h>
#include <lv2/urid/urid.h>
#include <suil/suil.h>

#include <cmath>
#include <cstring>
#include <set>

namespace
{

constexpr const char* kExternalUI = "http://kxstudio.sf.net/ns/lv2ext/external-ui#Widget";
constexpr const char* kExternalHost = "http://kxstudio.sf.net/ns/lv2ext/external-ui#Host";
constexpr const char* kOldExternalHost = "http://lv2plug.in/ns/extensions/ui#external";
constexpr const char* kSampleRate = "http://lv2plug.in/ns/ext/parameters#sampleRate";
constexpr int kFirstWidth = 400, kFirstHeight = 300;

// An external UI's widget: its idle, show and hide.
struct ExternalWidget
{
    void (*run)(ExternalWidget*);
    void (*show)(ExternalWidget*);
    void (*hide)(ExternalWidget*);
};

std::string FilePath(const LilvNode* uri)
{
    if (!uri)
        return std::string();
    char* path = lilv_file_uri_parse(lilv_node_as_uri(uri), nullptr);
    std::string out = path ? path : "";
    lilv_free(path);
    return out;
}

// Xlib's default answer to an error ends the program: around the requests on the UI's own window
// (made on the UI's display connection, so it may not be on the server yet, or gone already) a
// failure is caught instead. The requests are synchronised before the handler is put back, so no
// other connection's error can reach this one.
class XErrorTrap
{
public:
    explicit XErrorTrap(Display* d) : m_Display(d)
    {
        gFailed = false;
        m_Previous = XSetErrorHandler(&XErrorTrap::Handle);
    }
    ~XErrorTrap()
    {
        XSync(m_Display, False);
        XSetErrorHandler(m_Previous);
    }
    // Whether a request since the trap was set failed.
    bool Failed()
    {
        XSync(m_Display, False);
        return gFailed;
    }

private:
    static int Handle(Display*, XErrorEvent*)
    {
        gFailed = true;
        return 0;
    }
    static inline bool gFailed = false;
    Display* m_Display;
    int (*m_Previous)(Display*, XErrorEvent*);
};

// The "trying" mark around the first making of a plug-in's window in this process: written when it
// is made, cleared when it goes.
class TryingMark
{
public:
    explicit TryingMark(const std::string& uri)
    {
        static std::set<std::string> made;
        m_Marked = made.insert(uri).second;
        if (!m_Marked)
            return;
        ShellLV2Host& host = ShellLV2Host::Get();
        auto lock = host.Lock();
        host.Failures().MarkTryingWindow(uri);
    }
    ~TryingMark()
    {
        if (!m_Marked)
            return;
        ShellLV2Host& host = ShellLV2Host::Get();
        auto lock = host.Lock();
        host.Failures().ClearTrying();
    }
    TryingMark(const TryingMark&) = delete;
    TryingMark& operator=(const TryingMark&) = delete;

private:
    bool m_Marked = false;
};

} // namespace

bool ShellLV2Window::Opens(const ShellLV2PlugIn& plugIn, std::string& why)
{
    why.clear();
    const std::string& uiKind = plugIn.ui;
    if (!uiKind.empty() && !plugIn.uiReason.empty())
        why = plugIn.uiReason;
    else if (uiKind == "x11" || uiKind == "external")
        return true;
    else if (uiKind == "gtk2")
        why = "its Gtk2 window cannot run in Trelliq: use the panel";
    else if (!uiKind.empty())
        why = "its window's toolkit cannot run in Trelliq: use the panel";
    return false;
}

std::unique_ptr<ShellLV2Window> ShellLV2Window::Open(const ShellLV2PlugIn& plugIn, const std::string& title,
                                                     std::string& error)
{
    if (!Opens(plugIn, error))
    {
        if (error.empty())
            error = "it has no window of its own";
        return nullptr;
    }
    std::unique_ptr<ShellLV2Window> made(new ShellLV2Window);
    ShellLV2Window& w = *made;
    w.m_Title = title;
    w.m_External = plugIn.ui == "external";
    const char* uiType = w.m_External ? kExternalUI : LV2_UI__X11UI;

    // The UI's files and the ports' symbols, from the world.
    std::string uiURI, bundlePath, binaryPath;
    ShellLV2Host& host = ShellLV2Host::Get();
    {
        auto lock = host.Lock();
        const LilvPlugin* p = host.Find(plugIn.uri, plugIn.bundle);
        if (!p)
        {
            error = "not installed";
            return nullptr;
        }
        LilvNode* type = lilv_new_uri(host.World(), uiType);
        LilvUIs* uis = lilv_plugin_get_uis(p);
        LILV_FOREACH(uis, it, uis)
        {
            const LilvUI* ui = lilv_uis_get(uis, it);
            if (!lilv_ui_is_a(ui, type))
                continue;
            uiURI = lilv_node_as_uri(lilv_ui_get_uri(ui));
            bundlePath = FilePath(lilv_ui_get_bundle_uri(ui));
            binaryPath = FilePath(lilv_ui_get_binary_uri(ui));
            break;
        }
        lilv_uis_free(uis);
        lilv_node_free(type);
        for (uint32_t i = 0; i < lilv_plugin_get_num_ports(p); ++i)
            w.m_Ports[lilv_node_as_string(lilv_port_get_symbol(p, lilv_plugin_get_port_by_index(p, i)))] = i;
    }
    if (uiURI.empty() || binaryPath.empty())
    {
        error = "its window is not described";
        return nullptr;
    }

    if (!w.m_External)
    {
        w.m_Display = XOpenDisplay(nullptr);
        if (!w.m_Display)
        {
            error = "no display";
            return nullptr;
        }
        Display* d = w.m_Display;
        XSetWindowAttributes attributes{};
        attributes.event_mask = StructureNotifyMask;
        w.m_Top = XCreateWindow(d, DefaultRootWindow(d), 0, 0, kFirstWidth, kFirstHeight, 0, CopyFromParent,
                                InputOutput, CopyFromParent, CWEventMask, &attributes);
        XStoreName(d, w.m_Top, title.c_str());
        Atom deleteAtom = XInternAtom(d, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(d, w.m_Top, &deleteAtom, 1);
        w.m_DeleteAtom = deleteAtom;
        XFlush(d);
    }

    w.m_Resize = {&w, &ShellLV2Window::Resize};
    w.m_ExternalHost = {&ShellLV2Window::ClosedByUI, w.m_Title.c_str()};
    w.m_Options[0] = {LV2_OPTIONS_INSTANCE, 0, host.Map(kSampleRate), 4, host.Map(LV2_ATOM__Float),
                      &w.m_SampleRate};
    w.m_Options[1] = {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr};
    w.m_ParentFeature = {LV2_UI__parent, reinterpret_cast<void*>(w.m_Top)};
    w.m_ResizeFeature = {LV2_UI__resize, &w.m_Resize};
    w.m_MapFeature = {LV2_URID__map, host.UridMap()};
    w.m_UnmapFeature = {LV2_URID__unmap, host.UridUnmap()};
    w.m_LogFeature = {LV2_LOG__log, host.Log()};
    w.m_IdleFeature = {LV2_UI__idleInterface, nullptr};
    w.m_OptionsFeature = {LV2_OPTIONS__options, w.m_Options};
    w.m_ExternalFeature = {kExternalHost, &w.m_ExternalHost};
    w.m_OldExternalFeature = {kOldExternalHost, &w.m_ExternalHost};
    int n = 0;
    for (const LV2_Feature* f :
         {&w.m_MapFeature, &w.m_UnmapFeature, &w.m_LogFeature, &w.m_IdleFeature, &w.m_OptionsFeature})
        w.m_Features[n++] = f;
    if (w.m_External)
    {
        w.m_Features[n++] = &w.m_ExternalFeature;
        w.m_Features[n++] = &w.m_OldExternalFeature;
    }
    else
    {
        w.m_Features[n++] = &w.m_ParentFeature;
        w.m_Features[n++] = &w.m_ResizeFeature;
    }
    w.m_Features[n] = nullptr;

    // The mark stands from the UI's instantiation until its window is shown, the first time in this
    // process.
    TryingMark mark(plugIn.uri);
    w.m_Host = suil_host_new(&ShellLV2Window::WriteFromUI, &ShellLV2Window::IndexOf, nullptr, nullptr);
    w.m_Instance = suil_instance_new(w.m_Host, &w, uiType, plugIn.uri.c_str(), uiURI.c_str(), uiType,
                                     bundlePath.c_str(), binaryPath.c_str(), w.m_Features);
    if (!w.m_Instance)
    {
        error = "its window could not be made";
        return nullptr;
    }
    w.m_Idle = static_cast<const LV2UI_Idle_Interface*>(
        suil_instance_extension_data(w.m_Instance, LV2_UI__idleInterface));
    if (w.m_External)
    {
        w.m_ExternalWidget = suil_instance_get_widget(w.m_Instance);
        if (!w.m_ExternalWidget)
        {
            error = "its window could not be made";
            return nullptr;
        }
        auto* widget = static_cast<ExternalWidget*>(w.m_ExternalWidget);
        if (widget->show)
            widget->show(widget);
    }
    else
    {
        w.m_Child = reinterpret_cast<unsigned long>(suil_instance_get_widget(w.m_Instance));
        XMapRaised(w.m_Display, w.m_Top);
        XFlush(w.m_Display);
        w.FitToChild();
    }
    // The values the UI starts with are its defaults until the caller sends the slot's.
    return made;
}

ShellLV2Window::~ShellLV2Window()
{
    if (m_ExternalWidget && !m_Closed)
    {
        auto* widget = static_cast<ExternalWidget*>(m_ExternalWidget);
        if (widget->hide)
            widget->hide(widget);
    }
    if (m_Instance)
        suil_instance_free(m_Instance);
    if (m_Host)
        suil_host_free(m_Host);
    if (m_Display)
    {
        if (m_Top)
            XDestroyWindow(m_Display, m_Top);
        XCloseDisplay(m_Display);
    }
}

void ShellLV2Window::Send(uint32_t port, float value)
{
    const auto it = m_Shown.find(port);
    if (m_Closed || !m_Instance ||
        (it != m_Shown.end() && (it->second == value || (std::isnan(it->second) && std::isnan(value)))))
        return;
    m_Shown[port] = value;
    ++m_SentCount[port];
    suil_instance_port_event(m_Instance, port, sizeof value, 0, &value);
}

bool ShellLV2Window::Idle()
{
    if (m_Closed || !m_Instance)
        return false;
    if (m_Display)
        while (XPending(m_Display) > 0)
        {
            XEvent event;
            XNextEvent(m_Display, &event);
            if (event.type == ClientMessage && event.xclient.window == m_Top &&
                (unsigned long)event.xclient.data.l[0] == m_DeleteAtom)
                m_Closed = true;
            else if (event.type == DestroyNotify && event.xdestroywindow.window == m_Top)
            {
                m_Top = 0;
                m_Closed = true;
            }
        }
    if (m_Closed)
        return false;
    if (!m_ChildShown)
        FitToChild();
    if (m_Idle)
    {
        if (m_Idle->idle(suil_instance_get_handle(m_Instance)) != 0)
            m_Closed = true;
    }
    else if (m_ExternalWidget)
    {
        auto* widget = static_cast<ExternalWidget*>(m_ExternalWidget);
        if (widget->run)
            widget->run(widget);
    }
    return !m_Closed;
}

void ShellLV2Window::FitToChild()
{
    if (!m_Display || !m_Child || m_ChildShown)
        return;
    XErrorTrap trap(m_Display);
    XWindowAttributes child{};
    if (!XGetWindowAttributes(m_Display, m_Child, &child) || trap.Failed())
        return; // not on the server yet: at the next idle
    // The UI's own size, unless it asked for one.
    if (!m_Resized && child.width > 1 && child.height > 1)
        XResizeWindow(m_Display, m_Top, unsigned(child.width), unsigned(child.height));
    if (child.map_state == IsUnmapped)
        XMapWindow(m_Display, m_Child);
    m_ChildShown = !trap.Failed();
}

std::vector<ShellLV2Window::Write> ShellLV2Window::TakeWrites()
{
    std::vector<Write> out;
    out.swap(m_Writes);
    return out;
}

int ShellLV2Window::SentCount(uint32_t port) const
{
    const auto it = m_SentCount.find(port);
    return it == m_SentCount.end() ? 0 : it->second;
}

void ShellLV2Window::WriteFromUI(void* controller, uint32_t port, uint32_t size, uint32_t protocol,
                                 const void* buffer)
{
    auto* w = static_cast<ShellLV2Window*>(controller);
    // Control values only: messages for the plug-in's atom ports have no way to it here.
    if (!w || protocol != 0 || size != sizeof(float) || !buffer)
        return;
    float value;
    std::memcpy(&value, buffer, sizeof value);
    if (!std::isfinite(value))
        return;
    // The UI has the value it wrote: it is not sent back.
    w->m_Shown[port] = value;
    w->m_Writes.push_back({port, value});
}

uint32_t ShellLV2Window::IndexOf(void* controller, const char* symbol)
{
    auto* w = static_cast<ShellLV2Window*>(controller);
    if (!w || !symbol)
        return LV2UI_INVALID_PORT_INDEX;
    const auto it = w->m_Ports.find(symbol);
    return it == w->m_Ports.end() ? LV2UI_INVALID_PORT_INDEX : it->second;
}

int ShellLV2Window::Resize(LV2UI_Feature_Handle handle, int width, int height)
{
    auto* w = static_cast<ShellLV2Window*>(handle);
    if (!w || !w->m_Display || !w->m_Top || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return 1;
    XResizeWindow(w->m_Display, w->m_Top, unsigned(width), unsigned(height));
    XFlush(w->m_Display);
    w->m_Resized = true;
    return 0;
}

void ShellLV2Window::ClosedByUI(void* controller)
{
    if (auto* w = static_cast<ShellLV2Window*>(controller))
        w->m_Closed = true;
}
