// An LV2 plug-in's own window on the display (Xvfb): x42's fil4 EQ opened from its slot menu through
// suil in a window of its own; a turn of a knob in the plug-in's window becomes the slot's edit, a
// value changed from the panel reaches the plug-in's window (it draws it), and the window closes with
// the editor and when its plug-in leaves the slot. A plug-in whose window is Gtk2 gets a greyed item
// that says why; an external window (x42's VU meter) shows itself and closes with the editor.
#include "TQLV2Bundles.h"

#include "peers/shell/ZCShellChainer.h"
#include "peers/shell/ZCShellRegistry.h"
#include "peers/shell/lv2/ShellLV2Window.h"

#include <gtest/gtest.h>
// After gtest: the X11 headers define names gtest uses.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace tq_lv2_test;

namespace
{

constexpr const char* kGtk2 = "urn:trelliq:test:gtk2-window";
constexpr const char* kMeter = "http://gareus.org/oss/lv2/meters#VUstereo"; // an external window

// The top-level windows on the screen.
std::vector<Window> TopLevels(Display* d)
{
    XSync(d, False);
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        out.assign(children, children + count);
    if (children)
        XFree(children);
    return out;
}

bool Shown(Display* d, Window w)
{
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// The messages of one kind the chainer sent its host.
struct Host
{
    static int Callback(int message, long reference, void* a, void*, void*)
    {
        Host& h = *reinterpret_cast<Host*>(reference);
        if (message == 19)
            ++h.paramChanges;
        if (message == 36)
            ++h.presetChanges;
        if (message == 51 && reinterpret_cast<intptr_t>(a) == 29)
            ++h.controlChanges;
        return 0;
    }
    int paramChanges = 0;
    int presetChanges = 0;
    int controlChanges = 0;
};

// The plug-in's windows are made on its own display connection: the test's requests about one that
// is not on the server yet fail, and are answered as "not shown".
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

Display* OpenDisplay()
{
    XSetErrorHandler(&IgnoreXErrors);
    return XOpenDisplay(nullptr);
}

// The window's pixels, or empty when it cannot be read (not mapped yet).
std::vector<unsigned long> Pixels(Display* d, unsigned long window)
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, window, &a) || a.map_state != IsViewable)
        return {};
    XImage* image = XGetImage(d, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<unsigned long> out;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            out.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return out;
}

// Idles until the condition holds; false when it does not within a bound far above what a loaded
// machine needs (the UI draws from its idle).
template <class F> bool IdleUntil(ZCShellChainer& chainer, F condition)
{
    for (int k = 0; k < 3000; ++k)
    {
        chainer.FollowPlugInWindows();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Idles until two looks at the window some idles apart show the same picture, and gives it.
std::vector<unsigned long> Settled(ZCShellChainer& chainer, Display* d, unsigned long window)
{
    std::vector<unsigned long> last;
    for (int round = 0; round < 200; ++round)
    {
        for (int k = 0; k < 10; ++k)
        {
            chainer.FollowPlugInWindows();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<unsigned long> now = Pixels(d, window);
        if (!now.empty() && now == last)
            return now;
        last = std::move(now);
    }
    return {};
}

void Scroll(Display* d, unsigned long window, int x, int y, unsigned button)
{
    for (int type : {ButtonPress, ButtonRelease})
    {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.display = d;
        e.xbutton.window = window;
        e.xbutton.root = DefaultRootWindow(d);
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.same_screen = True;
        e.xbutton.button = button;
        XSendEvent(d, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
    XFlush(d);
}

} // namespace

TEST(ShellLV2Window, TheEQsOwnWindowAndTheSlotFollowEachOther)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    Display* d = OpenDisplay();
    ASSERT_TRUE(d);
    LV2Folder folder({"fil4.lv2", "amp-swh.lv2"});
    // A plug-in with a Gtk2 window (never made here: its listing only).
    folder.Bundle("gtk2", kGtk2, "<file:///usr/lib/lv2/amp-swh.lv2/plugin-linux.so>",
                  std::string("@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n<") + kGtk2 +
                      "> a lv2:Plugin, lv2:AmplifierPlugin ; doap:name \"Gtk2 Window\" ;\n ui:ui <" + kGtk2 +
                      "#ui> ;\n" + MonoPorts("") + "<" + kGtk2 + "#ui> a ui:GtkUI ; ui:binary <none.so> .\n");
    ZCShellRegistry::Get().Rescan();
    const auto fil4 = ZCShellRegistry::Get().FindURI(kFil4);
    const auto gtk2 = ZCShellRegistry::Get().FindURI(kGtk2);
    const auto amp = ZCShellRegistry::Get().FindURI(kAmp);
    ASSERT_TRUE(fil4 && gtk2 && amp);
    ASSERT_EQ(fil4->lv2->ui, "x11");
    ASSERT_EQ(gtk2->lv2->ui, "gtk2");
    int gain = -1;
    for (size_t i = 0; i < fil4->lv2->controls.size(); ++i)
        if (fil4->lv2->controls[i].symbol == "gain")
            gain = int(i);
    ASSERT_GE(gain, 0);
    const uint32_t gainPort = uint32_t(fil4->lv2->controls[size_t(gain)].port);

    Host host;
    ZCShellChainer chainer(0x54514353); // 'TQCS'
    chainer.BindHost(&Host::Callback, reinterpret_cast<long>(&host), 48000);
    ASSERT_EQ(0, chainer.Insert(0, amp->id));
    ASSERT_EQ(0, chainer.Insert(1, fil4->id));
    ASSERT_EQ(0, chainer.Insert(2, gtk2->id));
    ASSERT_EQ(0, chainer.Insert(3, amp->id));

    // The menu: an item for the EQ, a greyed one that says why for the Gtk2 window, none without a UI.
    EXPECT_NE(chainer.DescribeMenu(1).find("\nOpen plug-in window\n"), std::string::npos)
        << chainer.DescribeMenu(1);
    EXPECT_NE(
        chainer.DescribeMenu(2).find("\nOpen plug-in window (its Gtk2 window cannot run in Trelliq: use "
                                     "the panel) [off]\n"),
        std::string::npos)
        << chainer.DescribeMenu(2);
    EXPECT_EQ(chainer.DescribeMenu(3).find("Open plug-in window"), std::string::npos);
    std::string reply;
    EXPECT_NE(0, chainer.ChooseMenuItem(2,
                                        {"Open plug-in window (its Gtk2 window cannot run in Trelliq: use "
                                         "the panel)"},
                                        reply));
    EXPECT_FALSE(chainer.PlugInWindow(2));

    ASSERT_EQ(0, chainer.ChooseMenuItem(1, {"Open plug-in window"}, reply)) << reply;
    const ShellLV2Window* window = chainer.PlugInWindow(1);
    ASSERT_TRUE(window);
    ASSERT_NE(window->TopWindow(), 0ul);
    ASSERT_NE(window->PlugInWindow(), 0ul);
    const unsigned long ui = window->PlugInWindow();
    // It was given the slot's values at once.
    EXPECT_GE(window->SentCount(gainPort), 1);

    // From the panel to the plug-in's window: it draws the new gain.
    const std::vector<unsigned long> before = Settled(chainer, d, ui);
    ASSERT_FALSE(before.empty()) << "the plug-in's window never settled on a picture";
    const int sent = window->SentCount(gainPort);
    ASSERT_EQ(0, chainer.ChangeParam(1, gain, 12.0));
    EXPECT_TRUE(IdleUntil(chainer, [&] { return window->SentCount(gainPort) == sent + 1; }));
    EXPECT_TRUE(IdleUntil(chainer,
                          [&]
                          {
                              const std::vector<unsigned long> now = Pixels(d, ui);
                              return !now.empty() && now != before;
                          }))
        << "the plug-in's window does not show the new gain";

    // From the plug-in's window to the slot: a wheel turn over one of its controls (tried across the
    // window until one takes it) is the slot's edit as the panel makes it: the control changed, the
    // parameter and the preset reported changed.
    const std::vector<float> values = chainer.Slot(1).values;
    const int params = host.paramChanges, changes = host.controlChanges, presets = host.presetChanges;
    XWindowAttributes a{};
    ASSERT_TRUE(XGetWindowAttributes(d, ui, &a));
    bool followed = false;
    for (int y = 8; y < a.height && !followed; y += 16)
        for (int x = 8; x < a.width && !followed; x += 16)
        {
            Scroll(d, ui, x, y, 5);
            for (int k = 0; k < 5 && !followed; ++k)
            {
                chainer.FollowPlugInWindows();
                followed = chainer.Slot(1).values != values;
                if (!followed)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    // A turn the UI had not yet taken when the sweep ended.
    followed = followed || IdleUntil(chainer, [&] { return chainer.Slot(1).values != values; });
    ASSERT_TRUE(followed) << "no control of the plug-in's window took a wheel turn";
    EXPECT_GT(host.paramChanges, params);
    EXPECT_GT(host.controlChanges, changes);
    EXPECT_GT(host.presetChanges, presets);
    // The value the window wrote is not sent back to it.
    for (size_t i = 0; i < values.size(); ++i)
        if (chainer.Slot(1).values[i] != values[i])
        {
            const uint32_t port = uint32_t(fil4->lv2->controls[i].port);
            const int count = window->SentCount(port);
            chainer.FollowPlugInWindows();
            EXPECT_EQ(window->SentCount(port), count);
        }

    // Closing the editor closes the window (selector 18 / key code 1 of the selected slot).
    ASSERT_EQ(0, chainer.SelectSlot(1, true));
    chainer.CloseEditor();
    EXPECT_FALSE(chainer.PlugInWindow(1));
    // Deleting the slot closes it.
    ASSERT_EQ(0, chainer.ChooseMenuItem(1, {"Open plug-in window"}, reply)) << reply;
    ASSERT_TRUE(chainer.PlugInWindow(1));
    const unsigned long top = chainer.PlugInWindow(1)->TopWindow();
    ASSERT_EQ(0, chainer.Delete(1));
    EXPECT_FALSE(chainer.PlugInWindow(1));
    for (Window w : TopLevels(d))
        EXPECT_NE(w, top) << "the closed window is still on the screen";
    XCloseDisplay(d);
}

TEST(ShellLV2Window, AnExternalWindowShowsItselfAndClosesWithTheEditor)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    Display* d = OpenDisplay();
    ASSERT_TRUE(d);
    LV2Folder folder({"meters.lv2"});
    ZCShellRegistry::Get().Rescan();
    const auto meter = ZCShellRegistry::Get().FindURI(kMeter);
    ASSERT_TRUE(meter && meter->IsLoadable());
    ASSERT_EQ(meter->lv2->ui, "external");
    ZCShellChainer chainer(0x54514353); // 'TQCS'
    ASSERT_EQ(0, chainer.Insert(0, meter->id));
    auto shown = [&]
    {
        int n = 0;
        for (Window w : TopLevels(d))
            n += Shown(d, w) ? 1 : 0;
        return n;
    };
    const int before = shown();
    std::string reply;
    ASSERT_EQ(0, chainer.ChooseMenuItem(0, {"Open plug-in window"}, reply)) << reply;
    ASSERT_TRUE(chainer.PlugInWindow(0));
    EXPECT_EQ(chainer.PlugInWindow(0)->TopWindow(), 0ul) << "it makes its own";
    EXPECT_TRUE(IdleUntil(chainer, [&] { return shown() > before; })) << "no window of its own on the screen";
    ASSERT_TRUE(chainer.PlugInWindow(0)) << "closed while it ran";
    // Closing the editor of the selected slot (selector 18 / key code 1) closes it.
    ASSERT_EQ(0, chainer.SelectSlot(0, true));
    chainer.CloseEditor();
    EXPECT_FALSE(chainer.PlugInWindow(0));
    EXPECT_TRUE(IdleUntil(chainer, [&] { return shown() == before; })) << "its window is still shown";
    XCloseDisplay(d);
}
