// The AppKit stand-in on a display of the test's own: autorelease pools, the application loop run
// and stopped from inside, and the alert panel (answered by the dialog seam).
#include <AppKit/AppKit.h>
#include <CoreFoundation/CoreFoundation.h>

#include "tests/support/TQDialogSeam.h"
#include "tests/support/TQDialogSeamMain.h"

#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{

TEST(NSAutoreleasePool, ReleasesWhatItHoldsWhenItsScopeEnds)
{
    CFStringRef outerText = CFStringCreateWithCString(nullptr, "outer", kCFStringEncodingUTF8);
    CFStringRef innerText = CFStringCreateWithCString(nullptr, "inner", kCFStringEncodingUTF8);
    CFRetain(outerText);
    CFRetain(innerText);
    EXPECT_EQ(nullptr, NSAutoreleasePool::current());
    {
        NSAutoreleasePool outer;
        EXPECT_EQ(&outer, NSAutoreleasePool::current());
        EXPECT_EQ(outerText, NSAutoreleasePool::autorelease(outerText));
        {
            NSAutoreleasePool inner;
            EXPECT_EQ(&inner, NSAutoreleasePool::current());
            NSAutoreleasePool::autorelease(innerText);
            EXPECT_EQ(nullptr, NSAutoreleasePool::autorelease(nullptr));
            EXPECT_EQ(1u, inner.count());
            EXPECT_EQ(2, CFGetRetainCount(innerText));
        }
        EXPECT_EQ(1, CFGetRetainCount(innerText)); // the inner pool's reference went with it
        EXPECT_EQ(2, CFGetRetainCount(outerText));
        EXPECT_EQ(&outer, NSAutoreleasePool::current());
    }
    EXPECT_EQ(1, CFGetRetainCount(outerText));
    EXPECT_EQ(nullptr, NSAutoreleasePool::current());
    CFRelease(outerText);
    CFRelease(innerText);
}

class AppKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!tq_test::ToolkitReady())
            GTEST_SKIP() << "no display";
    }
};

// Runs the action from inside the next loop that runs.
class Later : public wxTimer
{
public:
    explicit Later(std::function<void()> action) : m_Action(std::move(action)) { StartOnce(1); }
    void Notify() override { m_Action(); }

private:
    std::function<void()> m_Action;
};

TEST_F(AppKit, TheApplicationLoopRunsUntilStoppedFromInside)
{
    EXPECT_TRUE(NSApplicationLoad()); // the test's own application object is taken as it is
    NSApplication* app = NSApplication::sharedApplication();
    EXPECT_EQ(app, NSApplication::sharedApplication());
    EXPECT_FALSE(app->isRunning());

    bool ranInside = false;
    Later stopper(
        [&]
        {
            ranInside = app->isRunning();
            app->stop();
        });
    app->run();
    EXPECT_TRUE(ranInside);
    EXPECT_FALSE(app->isRunning());

    // A stop that comes while nothing runs ends the next run at once.
    app->stop();
    app->run();
    EXPECT_FALSE(app->isRunning());

    // Nested runs: a stop ends the innermost only.
    int depth = 0;
    Later outerStep(
        [&]
        {
            Later innerStep(
                [&]
                {
                    depth = 2;
                    app->stop();
                });
            app->run();
            EXPECT_TRUE(app->isRunning()); // back in the outer run
            app->stop();
        });
    app->run();
    EXPECT_EQ(2, depth);
    EXPECT_FALSE(app->isRunning());
}

TEST_F(AppKit, TheAlertPanelShowsItsTextsAsTheyStand)
{
    struct Case
    {
        CFStringRef title, message, button;
        const char* okLabel;
    };
    const Case cases[] = {
        {CFSTR("Installer"), CFSTR("It stopped."), CFSTR("Quit"), "Quit"},
        {CFSTR("Format"), CFSTR("100% of %s and %n"), CFSTR("Quit"), "Quit"},
        {CFSTR("No button"), CFSTR("plain"), nullptr, nullptr},
        {CFSTR("Empty button"), CFSTR(""), CFSTR(""), nullptr},
    };
    for (const Case& c : cases)
    {
        TQDialogSeam seam;
        seam.Answer("", wxID_OK);
        EXPECT_EQ(NSAlertDefaultReturn, NSRunAlertPanel(c.title, c.message, c.button));
        ASSERT_EQ(1u, seam.seen().size());
        const TQDialogSeam::Seen& alert = seam.seen()[0];
        EXPECT_EQ(CFStringGetCStringPtr(c.title, kCFStringEncodingUTF8), alert.caption);
        EXPECT_EQ(CFStringGetCStringPtr(c.message, kCFStringEncodingUTF8), alert.text);
        if (c.okLabel != nullptr)
            EXPECT_EQ(c.okLabel, alert.okLabel);
        else
            EXPECT_FALSE(alert.okLabel.empty()); // the toolkit's own OK
        EXPECT_EQ(wxOK, alert.style & (wxOK | wxYES_NO | wxCANCEL));
    }
}

} // namespace

TQ_MAIN_WITH_TOOLKIT()
