// The splash in-process: its version and status lines over the picture, the engine's progress texts
// raised through the interposer during TQCInit (the last one shown, forced repaints at least 200 ms
// apart, texts from another thread drawn on the GUI thread), and no splash without its picture.
#include "tests/app/TQAppBench.h"

#include "tests/app/interposer/TQInterposer.h"

#include <wx/log.h>

#include <cstring>
#include <wx/splash.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

namespace
{

tq_app_test::AppEnvironment* env = nullptr;

const char* const kCatalogue = "memory:XRC_resource/Trelliq_wxresource.h$._GUI_Resources_wxTrelliq.xrc";

// A text row: its 11 pixels and the descenders below them, up to the next row.
bool InRow(int y, int top)
{
    return y >= top && y < top + 15;
}

bool White(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

// The rightmost white pixel of a text row, -1 for none.
int RightmostWhite(const wxImage& image, int top)
{
    int right = -1;
    for (int y = top; y < top + 15; ++y)
        for (int x = 18; x < image.GetWidth(); ++x)
            if (White(image, x, y))
                right = std::max(right, x);
    return right;
}

bool Same(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

class Splash : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(env->ok()); }
    void TearDown() override
    {
        env->App().DestroySplashScreen();
        TQInterposerSetScript("");
        tq_app_test::Pump(20);
    }
    TrelliqApp& App() { return env->App(); }
    wxImage WindowBitmap() { return App().m_pSplash->GetSplashWindow()->GetBitmap().ConvertToImage(); }
};

TEST_F(Splash, VersionAndStatusLinesOverThePicture)
{
    const wxImage picture = wxXmlResource::Get()->LoadBitmap("SplashScreen").ConvertToImage();
    ASSERT_EQ(picture.GetSize(), wxSize(600, 320));
    App().CreateSplashScreen(false, "Version: 0.1.0.0 native");
    ASSERT_NE(App().m_pSplash, nullptr);
    wxWindow* window = App().m_pSplash->GetSplashWindow();
    ASSERT_TRUE(tq_app_test::PumpUntil([window] { return window->IsShownOnScreen(); }));
    tq_app_test::Pump(200);
    const wxImage shown = tq_app_test::Shot(window);
    ASSERT_EQ(shown.GetSize(), picture.GetSize());
    EXPECT_GT(RightmostWhite(shown, 263), 18);
    EXPECT_GT(RightmostWhite(shown, 278), 18);
    EXPECT_EQ(RightmostWhite(shown, 293), -1); // no progress yet
    int differing = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
        {
            const bool text = x >= 18 && (InRow(y, 263) || InRow(y, 278));
            if (!text && (shown.GetRed(x, y) != picture.GetRed(x, y) ||
                          shown.GetGreen(x, y) != picture.GetGreen(x, y) ||
                          shown.GetBlue(x, y) != picture.GetBlue(x, y)))
                ++differing;
        }
    EXPECT_EQ(differing, 0);
    const int loading = RightmostWhite(WindowBitmap(), 278);
    App().DestroySplashScreen();
    // The long status line while the plug-in cache is to be built.
    App().CreateSplashScreen(true, "Version: 0.1.0.0 native");
    EXPECT_GT(RightmostWhite(WindowBitmap(), 278), loading + 100);
    EXPECT_LT(loading, 150);
}

TEST_F(Splash, FastProgressTextsShowTheLastAndRepaintAtMostEvery200ms)
{
    App().CreateSplashScreen(false, "Version: 0.1.0.0 native");
    wxWindow* window = App().m_pSplash->GetSplashWindow();
    ASSERT_TRUE(tq_app_test::PumpUntil([window] { return window->IsShownOnScreen(); }));
    tq_app_test::Pump(100);
    // The limit is read off a clock the test steps: each text comes 30 ms after the last, whatever the
    // machine's load, and a paint is stamped with the time the repaint was decided.
    static wxLongLong fakeNow;
    fakeNow = wxGetLocalTimeMillis() + 1000000;
    TrelliqApp::s_pSplashClock = [] { return fakeNow += 30; };
    std::vector<wxLongLong> paints;
    bool calling = false;
    window->Bind(wxEVT_PAINT,
                 [&](wxPaintEvent& event)
                 {
                     if (calling)
                         paints.push_back(fakeNow);
                     event.Skip();
                 });
    std::string script;
    for (int i = 1; i <= 50; ++i)
        script += "TQCInit 1 raise 80 \"Plug " + std::to_string(i) + "\"\nTQCInit 1 delay 1\n";
    script += "TQCInit 1 return 1\n"; // the engine itself is not started here
    ASSERT_EQ(TQInterposerSetScript(script.c_str()), 0);
    void* engine = nullptr;
    bool prefsRead = false;
    char path[] = "/nowhere", version[512] = {0};
    calling = true;
    const wxLongLong start = fakeNow;
    EXPECT_EQ(TQCInit(&engine, nullptr, path, &prefsRead, &TrelliqCoreCallbackFunc, &App(), version, false),
              1);
    const wxLongLong elapsed = fakeNow - start;
    calling = false;
    TrelliqApp::s_pSplashClock = &wxGetLocalTimeMillis;
    ASSERT_EQ(elapsed.ToLong(), 50 * 30);
    ASSERT_GE(paints.size(), 2u);
    for (size_t i = 1; i < paints.size(); ++i)
        EXPECT_GE((paints[i] - paints[i - 1]).ToLong(), 200) << i;
    EXPECT_LE(long(paints.size()), 1 + elapsed.ToLong() / 200);
    const wxImage last = WindowBitmap();
    EXPECT_GT(RightmostWhite(last, 293), 18);
    // The last text is the one drawn: another gives other pixels, the last again the same.
    App().ShowProgress("Plug 49");
    EXPECT_FALSE(Same(WindowBitmap(), last));
    App().ShowProgress("Plug 50");
    EXPECT_TRUE(Same(WindowBitmap(), last));
    tq_app_test::Pump(300);
    EXPECT_TRUE(Same(tq_app_test::Shot(window), last));
}

TEST_F(Splash, TextsFromAnotherThreadAreDrawnOnTheGuiThread)
{
    App().CreateSplashScreen(false, "Version: 0.1.0.0 native");
    const wxImage before = WindowBitmap();
    ASSERT_EQ(TQInterposerSetScript("TQCInit 1 raise 80 \"Threaded\" thread\nTQCInit 1 return 1\n"), 0);
    void* engine = nullptr;
    bool prefsRead = false;
    char path[] = "/nowhere", version[512] = {0};
    TQCInit(&engine, nullptr, path, &prefsRead, &TrelliqCoreCallbackFunc, &App(), version, false);
    EXPECT_TRUE(Same(WindowBitmap(), before)); // not drawn from the engine's thread
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return !Same(WindowBitmap(), before); }));
    EXPECT_GT(RightmostWhite(WindowBitmap(), 293), 18);
}

TEST_F(Splash, WithoutItsPictureThereIsNoSplashAndStartUpGoesOn)
{
    ASSERT_TRUE(wxXmlResource::Get()->Unload(kCatalogue));
    {
        wxLogNull quiet;
        App().CreateSplashScreen(false, "Version: 0.1.0.0 native");
    }
    EXPECT_EQ(App().m_pSplash, nullptr);
    App().ShowProgress("Nothing to draw on");
    TrelliqCoreCallbackFunc(nullptr, &App(), 80, nullptr);
    ASSERT_TRUE(wxXmlResource::Get()->Load(kCatalogue));
}

TEST_F(Splash, TheChannelAnswersNothingElseBeforeTheFrame)
{
    for (int reason : {1, 8, 42, 93, int(0x80000057)})
        EXPECT_EQ(TrelliqCoreCallbackFunc(nullptr, &App(), reason, nullptr), 0u) << reason;
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(env)
