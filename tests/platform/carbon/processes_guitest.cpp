// The process manager stand-in: finding a process by id, and hiding and showing its top-level X11
// windows on a display of the test's own (and doing nothing, successfully, without one).
#include <Carbon/Carbon.h>

#include "tests/support/TQPrivateDisplay.h"

// gtest first: Xlib defines None as a macro.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <unistd.h>

namespace
{

TEST(CarbonProcesses, GetProcessForPID)
{
    ProcessSerialNumber psn = {7, 7};
    ASSERT_EQ(GetProcessForPID(getpid(), &psn), noErr);
    EXPECT_EQ(psn.highLongOfPSN, 0u);
    EXPECT_EQ(psn.lowLongOfPSN, UInt32(getpid()));
    EXPECT_EQ(GetProcessForPID(getpid(), nullptr), paramErr);
    EXPECT_EQ(GetProcessForPID(0, &psn), procNotFound);
    EXPECT_EQ(GetProcessForPID(-5, &psn), procNotFound);
    EXPECT_EQ(GetProcessForPID(0x7FFFFFF0, &psn), procNotFound);
    EXPECT_EQ(ShowHideProcess(nullptr, true), paramErr);
}

TEST(CarbonProcesses, WithoutADisplayNothingHappens)
{
    const char* saved = getenv("DISPLAY");
    std::string keep = saved ? saved : "";
    unsetenv("DISPLAY");
    ProcessSerialNumber psn;
    ASSERT_EQ(GetProcessForPID(getpid(), &psn), noErr);
    EXPECT_EQ(ShowHideProcess(&psn, false), noErr);
    EXPECT_EQ(ShowHideProcess(&psn, true), noErr);
    if (saved)
        setenv("DISPLAY", keep.c_str(), 1);
}

class DisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Server.ok()) << "Xvfb could not be started";
        m_Display = XOpenDisplay(m_Server.name().c_str());
        ASSERT_NE(m_Display, nullptr);
    }
    void TearDown() override
    {
        if (m_Display)
            XCloseDisplay(m_Display);
    }

    // A top-level window that says it belongs to the process.
    Window MakeWindow(pid_t pid, bool map)
    {
        Window w = XCreateSimpleWindow(m_Display, DefaultRootWindow(m_Display), 0, 0, 100, 80, 0, 0, 0);
        const unsigned long value = static_cast<unsigned long>(pid);
        XChangeProperty(m_Display, w, XInternAtom(m_Display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
        if (map)
            XMapWindow(m_Display, w);
        XSync(m_Display, False);
        return w;
    }

    bool IsMapped(Window w)
    {
        XSync(m_Display, False);
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_Display, w, &attributes) && attributes.map_state != IsUnmapped;
    }

    TQPrivateDisplay m_Server;
    Display* m_Display = nullptr;
};

TEST_F(DisplayTest, HideAndShowTheOwnWindowsOnly)
{
    const Window shown = MakeWindow(getpid(), true);
    const Window keptHidden = MakeWindow(getpid(), false);
    const Window other = MakeWindow(getpid() + 100000, true);
    ASSERT_TRUE(IsMapped(shown));

    ProcessSerialNumber psn;
    ASSERT_EQ(GetProcessForPID(getpid(), &psn), noErr);
    EXPECT_EQ(ShowHideProcess(&psn, false), noErr);
    EXPECT_FALSE(IsMapped(shown));
    EXPECT_FALSE(IsMapped(keptHidden));
    EXPECT_TRUE(IsMapped(other)); // another process's window is left alone

    EXPECT_EQ(ShowHideProcess(&psn, true), noErr);
    EXPECT_TRUE(IsMapped(shown));
    EXPECT_FALSE(IsMapped(keptHidden)); // it was hidden before: showing brings back only what hiding took
    EXPECT_TRUE(IsMapped(other));

    // A window destroyed while hidden does not trouble the next show.
    EXPECT_EQ(ShowHideProcess(&psn, false), noErr);
    XDestroyWindow(m_Display, shown);
    XSync(m_Display, False);
    EXPECT_EQ(ShowHideProcess(&psn, true), noErr);
}

} // namespace
