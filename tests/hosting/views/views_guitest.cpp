// The view managers on real windows, on an Xvfb display of this program's own: placement and
// centring, drawing, thread checks, click counting, real clicks and pop-ups made with xdotool, and
// the modal boxes answered from a script.
#include "hosting/views/ZCPluginViewCreateOptions.h"
#include "hosting/views/ZUPluginViewManager.h"
#include "hosting/views/carbon/ZCHIPluginView.h"
#include "hosting/views/events/ZCEventData.h"
#include "hosting/views/records/ZCAboutBoxInfo.h"
#include "hosting/views/records/ZCGetUserTextCreateOpts.h"
#include "hosting/views/records/ZCMenuCreationOptions.h"
#include "hosting/views/records/ZCMenuItemInfo.h"
#include "hosting/views/records/ZefraTextDismissalKey.h"

#include "tests/hosting/TQGuiEnvironment.h"
#include "tests/support/TQXdotool.h"

#include <Carbon/HIViewLayer.h>
#include <Carbon/TQModal.h>
#include <Carbon/TQModalWindow.h>

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::PVM;
namespace E = ZPAPI_1_Enums;

namespace
{

using tq_gui_test::GuiEnvironment;
using tq_gui_test::Pump;
using tq_gui_test::PumpUntil;

// Set in main before the tests run. googletest owns the object once it is registered, so nothing
// here deletes it.
GuiEnvironment* gEnv = nullptr;

// A copy of the parts of an event that the tests look at, taken during the callback because the
// record belongs to the manager.
struct Seen
{
    int type;
    int count;
    bool buttons[3];
    ZCPoint2D<short> where;
};

// What both callbacks get back as their data pointer: the events and draws they saw, and how they
// should respond. It has to outlive the view, which is why TearDown disposes the view while the
// fixture still exists.
struct Owner
{
    std::vector<Seen> events;
    bool answer = true;
    bool sendUpNow = false;
    int draws = 0;
    wxGLCanvas* canvas = nullptr;
    std::unique_ptr<wxGLContext> context;
};

// Event callback of the test views. It copies the event into the owner's list and returns the
// prepared answer, true for handled. On a press it can also set sendMouseUpNow in the record,
// which is how an owner asks the manager for the release at once.
bool Record(void*, E::ZEEventTypes type, ZCEventData* e, void* data)
{
    Owner* o = static_cast<Owner*>(data);
    Seen s{type, e->GetMouseClickCount(), {}, e->GetMouseLocation()};
    for (int i = 0; i < 3; ++i)
        s.buttons[i] = e->GetMouseButtonPressed()[i];
    o->events.push_back(s);
    if (type == E::eMouseDown && o->sendUpNow)
        e->sendMouseUpNow = true;
    return o->answer;
}

// Draw callback: fills the view with red, a colour the screen test can recognise. The draw is
// counted before the canvas check, because showing the view may already cause one while Make
// hasn't stored the canvas yet.
void PaintRed(void* data)
{
    Owner* o = static_cast<Owner*>(data);
    ++o->draws;
    if (!o->canvas)
        return;
    // The OpenGL context is made at the first draw, when there is a canvas to make it for, and is
    // kept for the later ones.
    if (!o->context)
        o->context = std::make_unique<wxGLContext>(o->canvas);
    o->context->SetCurrent(*o->canvas);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    // The red is in the back buffer until this swap, so a screen reading could not see it before.
    o->canvas->SwapBuffers();
}

// A host window of the test's own with a manager of the given kind.
class Views : public ::testing::TestWithParam<uint64_t>
{
protected:
    void SetUp() override
    {
        // Skipping here still runs TearDown, with no frame and no view, which is why the pointers
        // are checked there.
        if (!gEnv->ok())
            GTEST_SKIP() << "no display";
        ASSERT_EQ(0, Init(nullptr, GetParam()));
        m_Frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(40, 40), wxDefaultSize);
        // The centring tests work out their numbers from this client size of 500 x 400.
        m_Frame->SetClientSize(500, 400);
        m_Frame->Show();
        // The window manager shows and sizes the window in its own time. A view created earlier
        // could be centred in a parent of another size.
        PumpUntil([this]
                  { return m_Frame->IsShownOnScreen() && m_Frame->GetClientSize() == wxSize(500, 400); });
    }
    // The order matters: the view goes before the window that holds it, and the manager goes last.
    // A test that has disposed its view for good must set m_View to null, or it would be disposed
    // a second time here.
    void TearDown() override
    {
        if (m_View)
            DisposePluginView(m_View);
        if (m_Frame)
            m_Frame->Destroy();
        // wxWidgets puts off destroying a frame until the event loop runs, so the loop gets some
        // time before the manager is disposed.
        if (gEnv->ok())
            Pump(30);
        TQSetModalScript(nullptr, nullptr);
        Dispose();
    }
    bool Carbon() const { return GetParam() == 0x2; }

    // Creates the view under test in the host window, with both callbacks and m_Owner attached,
    // and shows it. The view goes into m_View, so TearDown disposes it. A failure is only
    // recorded, as a fatal assertion can't be used in a function that returns a value.
    ZSPluginView* Make(unsigned flags, short w, short h, short x = 0, short y = 0)
    {
        ZCPluginViewCreateOptions options;
        options.flags.Set(flags);
        options.parent = m_Frame;
        options.origin = ZCPoint2D<short>(x, y);
        options.size = ZCPoint2D<short>(w, h);
        options.eventCallback = Record;
        options.drawCallback = PaintRed;
        options.ownerData = &m_Owner;
        EXPECT_EQ(0, CreatePluginView(options, m_View));
        ShowPluginView(m_View);
        void* native = nullptr;
        GetNativeView(m_View, native);
        m_Owner.canvas = static_cast<wxGLCanvas*>(native);
        return m_View;
    }
    ZURect<int> Bounds()
    {
        ZURect<int> r;
        EXPECT_EQ(0, GetViewBounds(m_View, r));
        return r;
    }
    // Reaches the layer object behind the native view, through which a test can set a frame or
    // feed in events directly.
    TView* Layer()
    {
        void* native = nullptr;
        GetNativeView(m_View, native);
        return TView::FromNative(native);
    }
    // Hands an event straight to the view without going through the X server. Button and click
    // count are exactly what the test says, with no dependence on timing or pointer position.
    void Input(int kind, UInt16 button, UInt32 count, float x = 50, float y = 50)
    {
        TQInputEvent in;
        in.kind = kind;
        in.button = button;
        in.clickCount = count;
        in.where = HIPoint{x, y};
        Layer()->DispatchInput(in);
    }
    // The click counts of the events of one type, in the order they came, so a whole sequence can
    // be compared at once.
    std::vector<int> Counts(int type)
    {
        std::vector<int> out;
        for (const Seen& s : m_Owner.events)
            if (s.type == type)
                out.push_back(s.count);
        return out;
    }

    wxFrame* m_Frame = nullptr;
    ZSPluginView* m_View = nullptr;
    Owner m_Owner;
};

} // namespace

TEST_P(Views, CentredViewAndParentSizes)
{
    Make(0x3, 300, 200);
    // Centred in 500 x 400, a view of 300 x 200 starts at (500 - 300) / 2 = 100 and (400 - 200) /
    // 2 = 100.
    const ZURect<int> start = Bounds();
    EXPECT_EQ(100, start.left);
    EXPECT_EQ(100, start.top);
    if (Carbon())
    {
        // The Carbon view stays centred when its parent grows: (700 - 300) / 2 = 200 on the left
        // and 200 + 300 = 500 on the right. The height didn't change, so the top stays at 100.
        m_Frame->SetClientSize(700, 400);
        EXPECT_TRUE(PumpUntil([this] { return Bounds().left == 200; }));
        EXPECT_EQ(200, Bounds().left);
        EXPECT_EQ(100, Bounds().top);
        EXPECT_EQ(500, Bounds().right);
    }
    else
    {
        // The Cocoa view's parent takes the view's size.
        EXPECT_TRUE(PumpUntil([this] { return m_Frame->GetClientSize() == wxSize(300, 200); }));
        EXPECT_EQ(wxSize(300, 200), m_Frame->GetClientSize());
        EXPECT_EQ(300, Bounds().right - Bounds().left);
    }
    // A window's root control is the parent view.
    void* parent = nullptr;
    GetNativeParentView(m_View, parent);
    ASSERT_NE(nullptr, parent);
    EXPECT_EQ(m_Frame, static_cast<wxWindow*>(parent)->GetParent());
}

TEST_P(Views, BoundsRepositionAndForeignThreads)
{
    Make(0, 300, 200, 7, 9);
    // Fractions are cut off, not rounded: 10.7 becomes 10 and 20.2 becomes 20. Right and bottom
    // follow as 10 + 100 = 110 and 20 + 50 = 70.
    Layer()->SetFrame(HIRect{{10.7f, 20.2f}, {100, 50}});
    const ZURect<int> b = Bounds();
    EXPECT_EQ(20, b.top);
    EXPECT_EQ(10, b.left);
    EXPECT_EQ(70, b.bottom);
    EXPECT_EQ(110, b.right);

    // Brings back the 300 x 200 that the next step and the width check further down count on.
    ASSERT_EQ(0, ResizeView(m_View, 300, 200, true));
    ASSERT_EQ(0, RepositionView(m_View, ZCPoint2D<short>(7, 9), true, false, true));
    Pump();
    if (Carbon())
    {
        // With these flags Carbon centres the view across, (500 - 300) / 2 = 100 in place of the 7
        // that was passed, but takes the given 9 as its top.
        EXPECT_EQ(100, Bounds().left);
        EXPECT_EQ(9, Bounds().top);
    }

    int thrown = 0;
    std::thread(
        [&]
        {
            // ResizeView reports a call from a foreign thread by throwing an int. It has to be
            // caught inside this thread, because an exception that leaves a thread's function ends
            // the program.
            try
            {
                ResizeView(m_View, 10, 10, false);
            }
            catch (int code)
            {
                thrown = code;
            }
        })
        .join();
    EXPECT_EQ(-3519, thrown);
    EXPECT_EQ(300, Bounds().right - Bounds().left);

    // Starts as a failure, so the zero below must have come from the call.
    ZTErr disposed = -1;
    std::thread([&] { disposed = DisposePluginView(m_View); }).join();
    EXPECT_EQ(0, disposed);
    // Disposing from a foreign thread returned 0 but left the view in use: the test's own thread
    // can still resize it. For that reason m_View isn't cleared here, and TearDown does the real
    // disposal.
    EXPECT_EQ(0, ResizeView(m_View, 250, 150, false));
    EXPECT_EQ(250, Bounds().right - Bounds().left);
}

TEST_P(Views, CarbonSizeConstraints)
{
    if (!Carbon())
        GTEST_SKIP() << "size limits are the Carbon view's";
    ZCPluginViewCreateOptions options;
    // This flag makes the view take up the limits below. The second view gets the same limits
    // without the flag, so the flag alone decides.
    options.flags.Set(0x10);
    options.parent = m_Frame;
    options.size = ZCPoint2D<short>(100, 80);
    options.minSize = ZCPoint2D<short>(50, 40);
    options.maxSize = ZCPoint2D<short>(400, 300);
    ASSERT_EQ(0, CreatePluginView(options, m_View));
    // The layer comes back as the base type, and the size limits belong to the Carbon class.
    auto* view = dynamic_cast<ZCHIPluginView*>(Layer());
    ASSERT_NE(nullptr, view);
    // Starts with values that differ from the limits, so the expected 50 and 300 must have been
    // written.
    HISize minimum{1, 1};
    HISize maximum{2, 2};
    EXPECT_EQ(0, view->GetSizeConstraints(&minimum, &maximum));
    EXPECT_EQ(50, minimum.width);
    EXPECT_EQ(300, maximum.height);
    // m_View is about to be filled again. Without this call the first view would be lost to
    // TearDown.
    DisposePluginView(m_View);
    options.flags.Set(0);
    ASSERT_EQ(0, CreatePluginView(options, m_View));
    // Without limits the call still succeeds but doesn't write, so the caller's own values remain
    // in force.
    HISize untouched{1, 1};
    EXPECT_EQ(0, dynamic_cast<ZCHIPluginView*>(Layer())->GetSizeConstraints(&untouched, &untouched));
    EXPECT_EQ(1, untouched.width);
}

TEST_P(Views, ADisposedViewNoLongerCallsItsOwner)
{
    Make(0x3, 300, 200);
    ASSERT_TRUE(PumpUntil([this] { return m_Owner.canvas->IsShownOnScreen(); }));
    // A draw must have happened first; otherwise the unchanged count at the end would prove
    // nothing.
    ASSERT_TRUE(PumpUntil([this] { return m_Owner.draws > 0; }));
    // Kept separately, because the native canvas stays in the frame after the view has been
    // disposed.
    wxGLCanvas* canvas = m_Owner.canvas;
    EXPECT_EQ(0, DisposePluginView(m_View));
    // Keeps TearDown from disposing the view again.
    m_View = nullptr;
    // The view stays in its parent, but its owner may be gone: it neither draws nor reports.
    const int draws = m_Owner.draws;
    const size_t events = m_Owner.events.size();
    // Asks for a repaint at once, the likeliest way for a leftover callback to be reached.
    canvas->Refresh();
    canvas->Update();
    Pump(100);
    EXPECT_EQ(draws, m_Owner.draws);
    EXPECT_EQ(events, m_Owner.events.size());
    EXPECT_FALSE(canvas->IsShown());
}

// A window once found stays a host window only while it lives: destroyed alone, with its parent or as
// a top-level window, it is no longer taken for one (nor is any pointer that never was a window).
TEST(HostWindows, OnlyLiveWindowsOfTheProgram)
{
    if (!gEnv->ok())
        GTEST_SKIP() << "no display";
    int notAWindow = 0;
    EXPECT_FALSE(TView::IsHostWindow(nullptr));
    EXPECT_FALSE(TView::IsHostWindow(&notAWindow));
    // The tree is frame with panel and alone, and inner inside panel, so the test can remove a
    // leaf, a branch and the top in turn.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "hosts");
    auto* panel = new wxWindow(frame, wxID_ANY);
    auto* inner = new wxWindow(panel, wxID_ANY);
    auto* alone = new wxWindow(frame, wxID_ANY);
    for (int pass = 0; pass < 2; ++pass) // found by the walk, then known
        for (wxWindow* w : {static_cast<wxWindow*>(frame), panel, inner, alone})
            EXPECT_TRUE(TView::IsHostWindow(w)) << pass;
    // Only the pointer's value is used from here on, to ask whether the window has been forgotten.
    delete alone;
    EXPECT_FALSE(TView::IsHostWindow(alone));
    // Moved to another parent it is still the program's.
    inner->Reparent(frame);
    EXPECT_TRUE(TView::IsHostWindow(inner));
    delete panel;
    EXPECT_FALSE(TView::IsHostWindow(panel));
    EXPECT_TRUE(TView::IsHostWindow(inner));
    frame->Destroy();
    // Destroy() only schedules the deletion of a frame. Once it has left this list it is really
    // gone, and inner, by then its child, has gone with it.
    ASSERT_TRUE(PumpUntil([frame] { return wxTopLevelWindows.Find(frame) == nullptr; }));
    EXPECT_FALSE(TView::IsHostWindow(frame));
    EXPECT_FALSE(TView::IsHostWindow(inner));
}

TEST_P(Views, DrawCallbackPaintsTheViewsPlace)
{
    Make(0x3, 300, 200);
    ASSERT_TRUE(PumpUntil([this] { return m_Owner.canvas->IsShownOnScreen(); }));
    // Leaves time for the first paint that showing the view brings, before a further one is asked
    // for.
    Pump(200);
    // Asks for a draw directly instead of waiting for the window system to want one.
    EXPECT_EQ(0, RenderNow(m_View));
    Pump(200);
    EXPECT_GT(m_Owner.draws, 0);
    // Inside the part of the view its parent shows under both managers.
    const wxPoint inside = m_Owner.canvas->ClientToScreen(wxPoint(50, 40));
    // The centred view begins at (100, 100), so this point of the frame is not covered by it.
    const wxPoint outside = m_Frame->ClientToScreen(wxPoint(20, 20));
    wxScreenDC screen;
    wxBitmap shot(1, 1);
    // Reads one pixel from the screen itself, so the test judges what is visible and not what was
    // drawn into a buffer.
    auto pixel = [&](const wxPoint& at)
    {
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, 1, 1, &screen, at.x, at.y);
        // The bitmap has to be let go by the device context before it can be turned into an image.
        memory.SelectObject(wxNullBitmap);
        const wxImage image = shot.ConvertToImage();
        return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    };
    const wxColour in = pixel(inside);
    EXPECT_EQ(255, in.Red());
    EXPECT_EQ(0, in.Green());
    EXPECT_EQ(0, in.Blue());
    // The callback clears a whole OpenGL surface; this shows that the red stays within the view's
    // place.
    EXPECT_NE(wxColour(255, 0, 0), pixel(outside));
}

TEST_P(Views, ClickCountingSequences)
{
    Make(0, 300, 200);
    // One input event; count is the click number the system claims, which the managers don't
    // simply pass on.
    struct Step
    {
        int kind;
        UInt16 button;
        UInt32 count;
    };
    // A sequence with the counts that the owner must see for its presses, listed by manager
    // because their rules differ.
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> carbonDownCounts;
        std::vector<int> cocoaDownCounts;
    };
    const int D = kMouseTrackingMouseDown, U = kMouseTrackingMouseUp, M = kMouseTrackingMouseMoved;
    // Carbon still counts a second click after the pointer has moved, while in Cocoa the movement
    // starts the count again at 1. A different button starts again at 1 in both, even though the
    // system says 2. A system count of 5 is reported as 3, the highest value there is.
    const Case cases[] = {
        {"double click", {{D, 1, 1}, {U, 1, 1}, {D, 1, 2}, {U, 1, 2}}, {1, 2}, {1, 2}},
        {"hover between", {{D, 1, 1}, {U, 1, 1}, {M, 0, 0}, {D, 1, 2}, {U, 1, 2}}, {1, 2}, {1, 1}},
        {"right after left", {{D, 1, 1}, {U, 1, 1}, {D, 2, 2}, {U, 2, 2}}, {1, 1}, {1, 1}},
        {"fourth button", {{D, 4, 1}, {U, 4, 1}}, {1}, {1}},
        {"triple and more", {{D, 1, 1}, {U, 1, 1}, {D, 1, 5}, {U, 1, 5}}, {1, 3}, {1, 3}},
    };
    for (const Case& c : cases)
    {
        m_Owner.events.clear();
        Input(M, 0, 0); // a fresh start for both managers' records
        Input(U, 1, 0); // ends any tracking of the previous case
        // The two inputs just above may have been recorded as well and don't belong to the case.
        m_Owner.events.clear();
        for (const Step& s : c.steps)
            Input(s.kind, s.button, s.count);
        EXPECT_EQ(Carbon() ? c.carbonDownCounts : c.cocoaDownCounts, Counts(E::eMouseDown)) << c.name;
    }
    // The fourth button: no flag under Carbon, "middle or other" under Cocoa.
    m_Owner.events.clear();
    Input(D, 4, 1);
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_FALSE(m_Owner.events.empty());
    EXPECT_EQ(!Carbon(), m_Owner.events.front().buttons[E::eMouseButtonMiddle]);
    EXPECT_FALSE(m_Owner.events.front().buttons[E::eMouseButtonLeft]);
    Input(U, 4, 1);
}

TEST_P(Views, SendMouseUpNow)
{
    Make(0, 300, 200);
    // Both answers are tried because they matter to Carbon: it sends the early release only if the
    // owner has handled the press.
    for (bool handled : {true, false})
    {
        m_Owner.events.clear();
        m_Owner.sendUpNow = true;
        m_Owner.answer = handled;
        Input(kMouseTrackingMouseDown, 1, 1);
        // Two events at this point mean that the release came together with the press; one means
        // that it is still to come.
        const size_t afterPress = m_Owner.events.size();
        Input(kMouseTrackingMouseUp, 1, 1);
        const bool immediate = afterPress == 2 && m_Owner.events[1].type == E::eMouseUp;
        // The exception is an unhandled press under Carbon, where the real release is the second
        // event. Either way the owner sees one press and one release.
        EXPECT_EQ(handled || !Carbon(), immediate) << handled;
        // Once the release was reported at once, the real one is not reported again.
        EXPECT_EQ(2u, m_Owner.events.size()) << handled;
    }
    m_Owner.sendUpNow = false;
    m_Owner.answer = true;
}

TEST_P(Views, RealDoubleClickWithXdotool)
{
    Make(0x3, 300, 200);
    ASSERT_TRUE(PumpUntil([this] { return m_Owner.canvas->IsShownOnScreen(); }));
    Pump(100);
    // Inside the part of the view its parent shows under both managers.
    const wxPoint at = m_Owner.canvas->ClientToScreen(wxPoint(50, 40));
    EXPECT_EQ(tq_test::XdotoolWords("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y)), 0);
    Pump(100);
    // Moving the pointer into the view reports events too; they are dropped so that only the
    // clicks remain.
    m_Owner.events.clear();
    // Two clicks of button 1, 60 ms apart, arrive through the X server like those of a user, so
    // here the counts depend on the real time between them.
    EXPECT_EQ(tq_test::XdotoolWords("click --repeat 2 --delay 60 1"), 0);
    // A release is the last event of a click, so two of them mean that both presses are in the
    // list.
    EXPECT_TRUE(PumpUntil([this] { return Counts(E::eMouseUp).size() >= 2; }));
    EXPECT_EQ((std::vector<int>{1, 2}), Counts(E::eMouseDown));
    // The owner gets view coordinates: the pointer was put at (50, 40) of the canvas, and that
    // must come back unchanged, wherever the window stands on the screen.
    for (const Seen& s : m_Owner.events)
        if (s.type == E::eMouseDown)
        {
            EXPECT_TRUE(s.buttons[E::eMouseButtonLeft]);
            EXPECT_EQ(50, s.where.h);
            EXPECT_EQ(40, s.where.v);
        }
}

TEST_P(Views, CarbonWindowMotionOutsideTheView)
{
    if (!Carbon())
        GTEST_SKIP() << "the window handler is the Carbon manager's";
    // The view is kept away from the window's upper left corner, which leaves room for the pointer
    // to move outside it.
    Make(0, 200, 100, 250, 250);
    ASSERT_TRUE(PumpUntil([this] { return m_Owner.canvas->IsShownOnScreen(); }));
    void* procedure = nullptr;
    void* reference = nullptr;
    // Gives back two values that belong to the handler; StopEvents takes the same two and sets
    // both to null.
    ASSERT_EQ(0, StartEvents(m_View, &procedure, &reference));
    EXPECT_NE(nullptr, procedure);
    Pump(50);
    m_Owner.events.clear();
    // Two points outside the view. The first move brings the pointer into the window, the second
    // is then motion within it.
    const wxPoint near = m_Frame->ClientToScreen(wxPoint(20, 20));
    const wxPoint at = m_Frame->ClientToScreen(wxPoint(30, 40));
    EXPECT_EQ(tq_test::XdotoolWords("mousemove " + std::to_string(near.x) + " " + std::to_string(near.y)), 0);
    Pump(50);
    EXPECT_EQ(tq_test::XdotoolWords("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y)), 0);
    // Waits for the event of the second point, since one from the first may come earlier.
    // Positions stay relative to the view, so they turn negative to its left and above it: 30 -
    // 250 = -220 and 40 - 250 = -210.
    PumpUntil([this] { return !m_Owner.events.empty() && m_Owner.events.back().where.h == 30 - 250; });
    EXPECT_TRUE(PumpUntil([this] { return !m_Owner.events.empty(); }));
    ASSERT_FALSE(m_Owner.events.empty());
    EXPECT_EQ(E::eMouseMoved, m_Owner.events.back().type);
    EXPECT_EQ(30 - 250, m_Owner.events.back().where.h);
    EXPECT_EQ(40 - 250, m_Owner.events.back().where.v);
    EXPECT_EQ(0, StopEvents(m_View, &procedure, &reference));
    EXPECT_EQ(nullptr, procedure);
    EXPECT_EQ(nullptr, reference);

    // Conversions both ways through the window's structure bounds.
    ZCPoint2D<short> global;
    ASSERT_EQ(0, PVMLocalToGlobal(m_View, ZCPoint2D<short>(5, 6), global));
    const wxPoint expected = m_Owner.canvas->ClientToScreen(wxPoint(5, 6));
    EXPECT_EQ(expected.x, global.h);
    EXPECT_EQ(expected.y, global.v);
    ZCPoint2D<short> local;
    // Converting the result back must give the starting point again, which shows that both
    // directions use the same origin.
    ASSERT_EQ(0, PVMGlobalToLocal(m_View, global, local));
    EXPECT_EQ(ZCPoint2D<short>(5, 6), local);
}

TEST_P(Views, PopupChoiceInASubMenuAndDismissal)
{
    Make(0x3, 300, 200);
    ASSERT_TRUE(PumpUntil([this] { return m_Owner.canvas->IsShownOnScreen(); }));
    Pump(100);
    ZSMenu* top = nullptr;
    ZSMenu* sub = nullptr;
    ASSERT_EQ(0, CreatePopupMenu(ZCMenuCreationOptions(), top));
    ASSERT_EQ(0, CreatePopupMenu(ZCMenuCreationOptions(), sub));
    for (const char* t : {"A", "B"})
    {
        ZCMenuItemInfo item;
        item.text = t;
        AddMenuItem(top, item);
    }
    for (const char* t : {"X", "Y"})
    {
        ZCMenuItemInfo item;
        item.text = t;
        // A value that no index in these menus has, so that finding it in the result shows it came
        // from the chosen item.
        item.parentID = 7;
        AddMenuItem(sub, item);
    }
    ZCMenuItemInfo holder;
    holder.text = "More";
    ASSERT_EQ(0, AddSubMenu(top, holder, sub));

    // ActivatePopup doesn't return until the menu closes, so the keys must come from another
    // thread. The wait gives the menu time to open and take the keyboard.
    std::thread keys(
        []
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            // Three times Down reaches "More" past A and B. Right opens its menu at X, Down moves
            // to Y, and Return chooses it.
            EXPECT_EQ(tq_test::XdotoolWords("key --delay 150 Down Down Down Right Down Return"), 0);
        });
    ZSMenu* chosen = nullptr;
    ZCMenuItemInfo item;
    const ZTErr err = ActivatePopup(top, m_View, ZCPoint2D<short>(20, 30), chosen, item, false);
    // The thread must have ended before its object goes out of scope, or the program would be
    // terminated.
    keys.join();
    EXPECT_EQ(0, err);
    // The choice is reported as the menu that holds the item, with an index within that menu: Y is
    // item 1 of sub, not an item of the menu that was opened.
    EXPECT_EQ(sub, chosen);
    EXPECT_EQ(1, item.index);
    EXPECT_TRUE(item.text == "Y") << item.text.c_str();
    EXPECT_EQ(7, item.parentID);

    std::thread escape(
        []
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            EXPECT_EQ(tq_test::XdotoolWords("key Escape"), 0);
        });
    ZCMenuItemInfo none;
    // Closing the menu without a choice gives -2, the same code as a cancelled message box.
    EXPECT_EQ(-2, ActivatePopup(top, m_View, ZCPoint2D<short>(20, 30), chosen, none, false));
    escape.join();
    DisposeMenu(sub);
    DisposeMenu(top);
}

// Runs the Views cases under both managers. Tests that concern only one of them skip themselves
// for the other.
INSTANTIATE_TEST_SUITE_P(Managers, Views, ::testing::Values(uint64_t(0x2), uint64_t(0x4)),
                         [](const ::testing::TestParamInfo<uint64_t>& info)
                         { return info.param == 0x2 ? std::string("Carbon") : std::string("Cocoa"); });

// The modal boxes, driven by a script that types into them through the layer's input path.
namespace
{

// What to do to a modal box, and what was seen of it. The first three members are set by the test,
// the others filled in by Drive. The lists only grow, so a test assigns a new Script before each
// box.
struct Script
{
    std::vector<TQInputEvent> keys;
    bool pressOutside = false;
    int answer = -1;
    std::string kind;
    std::vector<HIRect> textFrames;
    std::vector<std::string> texts;
};
Script gScript;

// A key event with both of its codes, the physical key and the character, since the boxes may look
// at either: Return is 0x24 with 13, Enter 0x4C with 3.
TQInputEvent Key(UInt16 virtualKey, UInt16 character, UInt32 modifiers = 0)
{
    TQInputEvent in;
    in.kind = kTQInputKeyDown;
    in.virtualKey = virtualKey;
    in.character = character;
    in.modifiers = modifiers;
    return in;
}

// One key event for each character. The virtual key is the same for all of them, so only the
// character tells what was typed.
std::vector<TQInputEvent> Typed(const std::string& text)
{
    std::vector<TQInputEvent> out;
    for (char c : text)
        out.push_back(Key(0xFFFF, static_cast<UInt16>(c)));
    return out;
}

// The modal script: called once a box is up, it plays the user and returns the button. The texts
// are noted before the keys are sent, because a key may end the box. The keys go in order, and the
// press outside comes after them.
int Drive(const char* kind, void* window, void*)
{
    gScript.kind = kind;
    // Not all modal boxes come with a window that can be reached; for the others only the answer
    // counts.
    TQModalWindow* w = TQModalWindow::FromNative(window);
    if (!w)
        return gScript.answer;
    for (int i = 0; i < w->GetStaticTextCount(); ++i)
    {
        gScript.textFrames.push_back(w->GetStaticTextFrame(i));
        gScript.texts.push_back(w->GetStaticText(i));
    }
    for (const TQInputEvent& k : gScript.keys)
        w->SimulateKey(k);
    if (gScript.pressOutside)
    {
        TQInputEvent press;
        press.kind = kMouseTrackingMouseDown;
        // A screen position well away from the host window, which is placed at (40, 40) with 500 x
        // 400 inside.
        press.global = HIPoint{1200, 1000};
        w->SimulatePress(press);
    }
    return gScript.answer;
}

} // namespace

TEST_P(Views, TextBoxDismissals)
{
    Make(0, 300, 200);
    ASSERT_TRUE(PumpUntil([this] { return m_Owner.canvas->IsShownOnScreen(); }));
    TQSetModalScript(Drive, nullptr);
    struct Case
    {
        const char* name;
        std::vector<TQInputEvent> keys;
        bool outside;
        int carbonKey;
        const char* carbonText;
        int cocoaKey;
        const char* cocoaText;
    };
    // Takes the list by value, so the caller's is not changed, and returns it with the closing key
    // added.
    auto with = [](std::vector<TQInputEvent> a, const TQInputEvent& b)
    {
        a.push_back(b);
        return a;
    };
    // The managers differ in what they report: Cocoa gives None for Escape where Carbon gives
    // Cancel, and Return for the Enter key. Cocoa also keeps the typed text after Escape or a
    // press outside. The letter in "7a3" is refused by both, which leaves "73", and the limit of 4
    // shortens "123456" to "1234" in the Cocoa box only.
    const Case cases[] = {
        {"escape", with(Typed("12"), Key(0x35, 27)), false, eTextDismissCancel, "", eTextDismissNone, "12"},
        {"return", with(Typed("12"), Key(0x24, 13)), false, eTextDismissReturn, "12", eTextDismissReturn,
         "12"},
        {"enter", with(Typed("12"), Key(0x4C, 3)), false, eTextDismissEnter, "12", eTextDismissReturn, "12"},
        {"shift-tab", with(Typed("12"), Key(0x30, 9, shiftKey)), false, eTextDismissBackTab, "12",
         eTextDismissBackTab, "12"},
        {"press outside", Typed("12"), true, eTextDismissCancel, "", eTextDismissCancel, "12"},
        {"digits only", with(Typed("7a3"), Key(0x24, 13)), false, eTextDismissReturn, "73",
         eTextDismissReturn, "73"},
        {"longest text", with(Typed("123456"), Key(0x24, 13)), false, eTextDismissReturn, "123456",
         eTextDismissReturn, "1234"},
    };
    for (const Case& c : cases)
    {
        // Clears the keys and findings of the case before.
        gScript = Script();
        gScript.keys = c.keys;
        gScript.pressOutside = c.outside;
        ZCFixedString<63> text;
        // The box must replace this value, except for Escape under Cocoa, where None is the
        // expected answer.
        ZefraTextDismissalKey key = eTextDismissNone;
        // The maximum length binds only the Cocoa box.
        ASSERT_EQ(0, ActivateTextBox(m_View, ZCPoint2D<short>(10, 10), ZCPoint2D<short>(120, 22), text, &key,
                                     false, nullptr, 4))
            << c.name;
        EXPECT_EQ("textbox", gScript.kind);
        EXPECT_EQ(Carbon() ? c.carbonKey : c.cocoaKey, key) << c.name;
        EXPECT_STREQ(Carbon() ? c.carbonText : c.cocoaText, text.c_str()) << c.name;
    }
}

TEST_P(Views, CarbonTextBoxHoldsSixtyThreeCharacters)
{
    if (!Carbon())
        GTEST_SKIP() << "the Cocoa box takes the maximum length instead";
    Make(0, 300, 200);
    TQSetModalScript(Drive, nullptr);
    gScript = Script();
    // Seventy characters with room for 255 in the text and a limit of 200, so neither of these can
    // explain a length of 63. It is the box's own filter that refuses the 64th character.
    gScript.keys = Typed(std::string(70, '5'));
    // Without a key that ends it, the box would still be open after the typing.
    gScript.keys.push_back(Key(0x24, 13));
    ZCFixedString<255> text;
    ZefraTextDismissalKey key = eTextDismissNone;
    ASSERT_EQ(0, ActivateTextBox(m_View, ZCPoint2D<short>(0, 0), ZCPoint2D<short>(200, 22), text, &key, false,
                                 nullptr, 200));
    EXPECT_EQ(63u, text.length());
}

TEST_P(Views, AlertAboutBoxAndPresetPanel)
{
    TQSetModalScript(Drive, nullptr);
    for (bool cancel : {false, true})
    {
        gScript = Script();
        // Carbon alerts go through the message box (0 default, 1 alternate); Cocoa's answer 1000 and 1001.
        gScript.answer = Carbon() ? (cancel ? 1 : 0) : (cancel ? 1001 : 1000);
        ZCGetUserTextCreateOpts alert;
        alert.message = "Message";
        alert.information = "Information";
        alert.withCancel = cancel;
        // A value that neither button gives, so the result must have been written.
        alert.result = 5;
        EXPECT_EQ(0, AlertBox(alert));
        // The button is reported in the record: 0 for the default one and -2 for cancel. The
        // return value is 0 in both rounds and so says nothing about the choice.
        EXPECT_EQ(cancel ? -2 : 0, alert.result) << cancel;
        if (!Carbon())
        {
            EXPECT_EQ((std::vector<std::string>{"Message", "Information"}), gScript.texts);
        }
    }

    gScript = Script();
    gScript.answer = 0;
    ZCAboutBoxInfo about;
    about.title = "About";
    about.lines = {"First line", "Second line"};
    EXPECT_EQ(0, ActivateAboutBox(about, nullptr));
    EXPECT_EQ("aboutbox", gScript.kind);
    if (Carbon())
    {
        // Carbon makes a separate text for each line and stacks them: the second begins exactly
        // where the first ends.
        ASSERT_EQ(2u, gScript.textFrames.size());
        EXPECT_EQ(20, gScript.textFrames[0].origin.y); // no picture: 20 pixels from the top
        EXPECT_EQ(14, gScript.textFrames[0].origin.x);
        EXPECT_EQ(gScript.textFrames[0].origin.y + gScript.textFrames[0].size.height,
                  gScript.textFrames[1].origin.y);
        EXPECT_EQ((std::vector<std::string>{"First line", "Second line"}), gScript.texts);
    }
    else
    {
        // Cocoa puts all lines into a single text and ends each with a line break, the last one
        // included.
        ASSERT_EQ(1u, gScript.texts.size());
        EXPECT_EQ("First line\nSecond line\n", gScript.texts[0]);
    }

    ZCGetUserTextCreateOpts preset;
    preset.message = "Preset name";
    preset.legalCharacters = "abcdefghijklmnopqrstuvwxyz";
    preset.maximumLength = 8;
    preset.text = "old";
    // Starts as true, so that the cancelled round must set it to false.
    bool accepted = true;
    gScript = Script();
    gScript.answer = 1001;
    EXPECT_EQ(-2, ActivateWindowDialog(nullptr, preset, accepted));
    EXPECT_FALSE(accepted);
    // Cancelling doesn't keep the earlier text: "old" is gone from the record afterwards.
    EXPECT_TRUE(preset.text.empty());
    gScript = Script();
    // The record is used again, now with an empty text. The "1" is not among the legal characters
    // and is dropped while typing, so "ab1c" ends as "abc".
    gScript.keys = Typed("ab1c");
    gScript.answer = 1000;
    EXPECT_EQ(0, ActivateWindowDialog(nullptr, preset, accepted));
    EXPECT_TRUE(accepted);
    EXPECT_STREQ("abc", preset.text.c_str());
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Must exist before the tests start, as each fixture asks it for the display. Once it is
    // registered, googletest sets it up before the first test and deletes it at the end.
    gEnv = new GuiEnvironment;
    ::testing::AddGlobalTestEnvironment(gEnv);
    return RUN_ALL_TESTS();
}
