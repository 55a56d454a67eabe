// The owner-drawn buttons, the in-place editor and the kill-focus text control in windows under the
// test's own display, driven by xdotool: the events of mouse sequences, the pictures and faces read
// back from the screen, glyph placement and glyph-only clicks, multi-line captions, and the editing
// rules (limits, blanks, Escape, new lines, digits, change notifications).
#include "tests/app/TQAppBench.h"
#include "tests/support/TQXdotool.h"

#include "app/controls/CCustomButton.h"
#include "app/controls/CCustomScrollBar.h"
#include "app/controls/CInPlaceTextEdit.h"
#include "app/controls/CKillFocusInformer.h"
#include "app/controls/CMultilineCustomButton.h"
#include "app/controls/CTxtEditHelper.h"
#include "app/controls/ZCCustomMenuBar.h"
#include "app/base/TQGuiUtilities.h"
#include "app/shell/TrelliqApp.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"

#include <gdk/gdk.h>

#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The environment that the fixtures ask whether the program is ready. It has to be set before the
// first SetUp, which uses it without a null check.
tq_app_test::AppEnvironment* env = nullptr;

// Bind works out the event class from a typed tag, which a plain wxEventType does not carry; this
// adds it for command events.
wxEventTypeTag<wxCommandEvent> Tag(wxEventType type)
{
    return wxEventTypeTag<wxCommandEvent>(type);
}

// A failed assertion here marks the test as failed but returns only from this helper; the calling
// test goes on.
void Xdo(const std::string& args)
{
    ASSERT_EQ(tq_test::XdotoolWords(args), 0) << args;
}

// Moves the pointer to a point of the window's client area.
void MoveTo(wxWindow* window, int x, int y)
{
    // From the window's screen position: a native control's client origin may be its parent's.
    const wxPoint at = window->GetScreenPosition() + wxPoint(x, y);
    Xdo("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y));
}

wxBitmap Solid(int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// Takes a new picture of the window on every call. A failed picture or a point beyond its right or
// lower edge gives an invalid colour, which equals no real one. The coordinates must not be
// negative.
wxColour PixelOf(wxWindow* window, int x, int y)
{
    const wxImage shot = tq_app_test::Shot(window);
    if (!shot.IsOk() || x >= shot.GetWidth() || y >= shot.GetHeight())
        return wxColour();
    return wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
}

// Waits until the window shows the colour at that point; returns what it shows last.
wxColour ShownColour(wxWindow* window, int x, int y, const wxColour& expected)
{
    // The result of the wait is ignored on purpose: the colour is read once more, so that a
    // failing check prints what the window really shows.
    tq_app_test::PumpUntil([&] { return PixelOf(window, x, y) == expected; }, 3000);
    return PixelOf(window, x, y);
}

// A button whose state the drawing tests set directly.
class TestButton : public CCustomButton
{
public:
    using CCustomButton::CCustomButton;
    // Sets the state without any mouse event and repaints, so that a picture can be checked for a
    // state the pointer did not cause.
    void ForceState(int state)
    {
        m_nState = state;
        RepaintNow();
    }
};

// Puts up a frame with one panel and logs the custom button events that arrive at the panel. Tests
// add their controls to the panel, and those go away with the frame.
class CustomControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(env->ok());
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "custom controls", wxPoint(0, 0), wxSize(600, 480));
        m_pPanel = new wxPanel(m_pFrame, wxID_ANY);
        m_pClickSink = new wxPanel(m_pPanel, wxID_ANY, wxPoint(460, 0), wxSize(20, 20));
        m_pFrame->Show();
        ASSERT_TRUE(tq_app_test::PumpUntil([this] { return m_pFrame->IsShownOnScreen(); }));
        // The events are command events and climb from the button to its parent, so one set of
        // handlers on the panel hears every button placed on it.
        for (wxEventType type :
             {wxEVT_CUSTOMBUTTON_MOUSEDOWN, wxEVT_CUSTOMBUTTON_TOGGLECHANGED, wxEVT_CUSTOMBUTTON_CLICKED,
              wxEVT_CUSTOMBUTTON_MOUSEUP, wxEVT_CUSTOMBUTTON_MOUSE_RIGHT_UP})
            m_pPanel->Bind(Tag(type),
                           [this, type](wxCommandEvent& event)
                           {
                               m_Events.push_back(Name(type));
                               // The sender has to set both the id and the object, and both must
                               // name the same window.
                               EXPECT_EQ(event.GetEventObject(),
                                         wxWindow::FindWindowById(event.GetId(), m_pPanel));
                           });
    }
    void TearDown() override
    {
        // Moves the pointer below the 480-pixel frame, so that the windows of the next test do not
        // open underneath it.
        Xdo("mousemove 600 600");
        m_pFrame->Destroy();
        // A frame is deleted from the event loop, not inside Destroy, so the loop gets a turn
        // here.
        tq_app_test::Pump(20);
    }
    static std::string Name(wxEventType type)
    {
        return type == wxEVT_CUSTOMBUTTON_MOUSEDOWN       ? "down"
               : type == wxEVT_CUSTOMBUTTON_TOGGLECHANGED ? "toggle"
               : type == wxEVT_CUSTOMBUTTON_CLICKED       ? "click"
               : type == wxEVT_CUSTOMBUTTON_MOUSEUP       ? "up"
                                                          : "right";
    }
    // A click on the panel outside every control: the next two presses on a control make a double
    // click, never the end of a triple one.
    void ResetClickCount()
    {
        MoveTo(m_pClickSink, 5, 5);
        Xdo("click 1");
        tq_app_test::Pump(50);
        // Empties the log as well, so that a test starts with a clean record after the click.
        m_Events.clear();
    }
    std::string Events() const
    {
        std::string out;
        for (const std::string& e : m_Events)
            out += (out.empty() ? "" : " ") + e;
        return out;
    }

    wxFrame* m_pFrame = nullptr;
    wxPanel* m_pPanel = nullptr;
    // A window of its own for clicks that end a double click.
    wxPanel* m_pClickSink = nullptr;
    // Names of the events in the order of their arrival; Events() joins them with blanks for
    // comparison.
    std::vector<std::string> m_Events;
};

// Pointer steps over a 100 x 30 button at (50, 50): x, y in the button (negative: outside), the
// action, and the button state to wait for afterwards (0: none).
struct Step
{
    const char* action; // "move", "down", "up", "dclick"
    int x;
    int y;
    int state;
};

// Each row plays pointer steps on a new button and compares the whole event log, so order and
// extra events count. A release outside sends no toggle and no click. Two plain clicks toggle
// twice and end off; with toggling on double click the first click does not toggle and the second
// press does.
TEST_F(CustomControls, ButtonMouseSequences)
{
    struct Row
    {
        const char* name;
        bool toggleOnDoubleClick;
        bool glyphClicksOnly;
        std::vector<Step> steps;
        const char* events;
        bool toggled;
    };
    const Row rows[] = {
        {"click",
         false,
         false,
         {{"move", 20, 15, 0}, {"down", 0, 0, 2}, {"up", 0, 0, 1}},
         "down toggle click up",
         true},
        {"released outside",
         false,
         false,
         {{"move", 20, 15, 0}, {"down", 0, 0, 2}, {"move", -30, 15, 1}, {"up", 0, 0, 1}},
         "down up",
         false},
        {"dragged out and back",
         false,
         false,
         {{"move", 20, 15, 0}, {"down", 0, 0, 2}, {"move", 20, -20, 1}, {"move", 30, 15, 2}, {"up", 0, 0, 1}},
         "down toggle click up",
         true},
        {"double click",
         false,
         false,
         {{"move", 20, 15, 0}, {"dclick", 0, 0, 1}},
         "down toggle click up down toggle click up",
         false},
        {"double click toggles",
         true,
         false,
         {{"move", 20, 15, 0}, {"dclick", 0, 0, 1}},
         "down click up toggle up",
         true},
        // The glyph sits at x 84 to 99: a press left of it looks pressed and sends nothing (the toggle
        // state still flips on the release; only the events are held back).
        {"left of the glyph",
         false,
         true,
         {{"move", 20, 15, 0}, {"down", 0, 0, 2}, {"up", 0, 0, 1}},
         "",
         true},
        {"on the glyph",
         false,
         true,
         {{"move", 90, 15, 0}, {"down", 0, 0, 2}, {"up", 0, 0, 1}},
         "down toggle click up",
         true},
    };
    // A double click however slowly the loaded machine delivers it; the click on the sink before
    // every row keeps rows apart.
    GdkDisplay* display = gdk_display_get_default();
    // The time is in milliseconds, so two clicks up to a minute apart still count as a double
    // click.
    gdk_display_set_double_click_time(display, 60000);
    int n = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ResetClickCount();
        // A button of its own per row, each in its own place.
        const wxPoint at(20 + 150 * (n % 3), 40 + 60 * (n / 3));
        ++n;
        // Every row uses id 100. That works because the row's button is destroyed, and the loop
        // pumped, before the next is made; otherwise the panel's handler could look up the wrong
        // window by id.
        auto* button = new CCustomButton(m_pPanel, 100, "", at, wxSize(100, 30), wxBORDER_NONE, true);
        button->ToggleButton(true, row.toggleOnDoubleClick, wxNullBitmap, wxNullBitmap);
        if (row.glyphClicksOnly)
        {
            button->m_nGlyphSide = CCustomButton::GLYPH_RIGHT;
            button->SetGlyph(Solid(16, 16, *wxRED), wxNullBitmap);
            button->SetGlyphClicksOnly(true);
            // The right-hand glyph is 16 pixels wide on a button of 100, hence x 84. The steps
            // have to wait for it, because its place decides which presses count.
            ASSERT_TRUE(tq_app_test::PumpUntil([button] { return button->GetGlyphPosition().x == 84; }));
        }
        tq_app_test::Pump(50);
        for (const Step& step : row.steps)
        {
            // Only "move" uses the step's coordinates; the other actions happen wherever the
            // pointer was left.
            const std::string action = step.action;
            if (action == "move")
                MoveTo(button, step.x, step.y);
            else if (action == "down")
                Xdo("mousedown 1");
            else if (action == "up")
                Xdo("mouseup 1");
            else
                Xdo("click --repeat 2 --delay 60 1");
            // State 2 is the pressed look and 1 the look at rest. Waiting for it keeps the next
            // step from overtaking the button's reaction to this one.
            if (step.state != 0)
                EXPECT_TRUE(tq_app_test::PumpUntil([&] { return button->GetState() == step.state; }))
                    << action << " " << button->GetState();
            else
                tq_app_test::Pump(50);
        }
        const std::string expected = row.events;
        // Waits until the log is as long as expected, then a little longer, so that a surplus
        // event also spoils the comparison. For the row that expects nothing, the extra 100 ms are
        // the whole wait.
        tq_app_test::PumpUntil([&] { return Events().size() >= expected.size(); }, 3000);
        tq_app_test::Pump(100);
        EXPECT_EQ(Events(), expected);
        EXPECT_EQ(button->GetToggleState(), row.toggled);
        button->Destroy();
        tq_app_test::Pump(20);
    }
    // The setting belongs to the display and would otherwise reach the tests that follow.
    gdk_display_set_double_click_time(display, 400);
}

// The handler of the press runs a menu with a loop of its own, during which the button does not
// get its release in the usual way. Once the menu is gone the button has to be at rest, and the
// late release must count as "up" without a click.
TEST_F(CustomControls, PressHandlerThatOpensAMenuLeavesTheButtonAtRest)
{
    auto* button =
        new CCustomButton(m_pPanel, 101, "", wxPoint(50, 50), wxSize(100, 30), wxBORDER_NONE, true);
    bool popped = false;
    int stateInHandler = 0;
    button->Bind(Tag(wxEVT_CUSTOMBUTTON_MOUSEDOWN),
                 [&](wxCommandEvent& event)
                 {
                     stateInHandler = button->GetState();
                     // The menu needs the pointer: the capture goes first.
                     if (button->HasCapture())
                         button->ReleaseMouse();
                     wxMenu menu;
                     menu.Append(1, "entry");
                     // PopupMenu does not return while the menu is open, so a timer has to close
                     // it. It repeats every 200 ms, so that an Escape sent before the menu takes
                     // keys is followed by another.
                     wxTimer closer;
                     closer.Bind(wxEVT_TIMER, [](wxTimerEvent&) { tq_test::Xdotool({"key", "Escape"}); });
                     closer.Start(200);
                     button->PopupMenu(&menu);
                     closer.Stop();
                     popped = true;
                     // Lets the event climb on to the panel, whose handler logs the "down".
                     event.Skip();
                 });
    tq_app_test::Pump(50);
    MoveTo(button, 20, 15);
    Xdo("mousedown 1");
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return popped; }));
    tq_app_test::Pump(20);
    EXPECT_EQ(stateInHandler, CCustomButton::STATE_PRESSED);
    EXPECT_EQ(button->GetState(), CCustomButton::STATE_NORMAL);
    Xdo("mouseup 1");
    tq_app_test::PumpUntil([&] { return !m_Events.empty() && m_Events.back() == "up"; }, 3000);
    // The release after the menu is no click.
    EXPECT_EQ(Events(), "down up");
}

// Without toggle mode the toggle state is ignored and the button state alone picks the picture. In
// toggle mode a button that is on shows the pressed picture at rest, and each toggle state has its
// own picture while pressed.
TEST_F(CustomControls, ButtonPictureByToggleModeToggleStateAndState)
{
    const wxColour normal(200, 0, 0), pressed(0, 200, 0), pressedOn(0, 0, 200), pressedOff(200, 200, 0);
    struct Row
    {
        bool toggleMode;
        bool toggleState;
        int state;
        wxColour shown;
    };
    const Row rows[] = {{false, true, 1, normal},   {false, false, 2, pressed}, {true, true, 1, pressed},
                        {true, true, 2, pressedOn}, {true, false, 1, normal},   {true, false, 2, pressedOff}};
    for (const Row& row : rows)
    {
        // The row's index, taken from its address, gives each button its own place: the fourth
        // row's is at x 160.
        auto* button = new TestButton(m_pPanel, wxID_ANY, "", wxPoint(10 + 50 * int(&row - rows), 10),
                                      wxSize(40, 20), wxBORDER_NONE, true);
        button->SetImages(Solid(40, 20, normal), Solid(40, 20, pressed));
        // The picture for the off state comes before the one for the on state; each is seen only
        // while the button is pressed.
        button->ToggleButton(row.toggleMode, false, Solid(40, 20, pressedOff), Solid(40, 20, pressedOn));
        button->SetToggleState(row.toggleState);
        button->ForceState(row.state);
        EXPECT_EQ(ShownColour(button, 20, 10, row.shown), row.shown)
            << row.toggleMode << row.toggleState << row.state;
        button->Destroy();
    }
    // Invalid pictures are ignored: the button keeps its images.
    auto* button =
        new TestButton(m_pPanel, wxID_ANY, "", wxPoint(10, 60), wxSize(40, 20), wxBORDER_NONE, true);
    button->SetImages(Solid(40, 20, normal), Solid(40, 20, pressed));
    // One invalid picture rejects the whole call: the valid blue one beside it is not taken
    // either, so the pressed button stays green.
    button->SetImages(wxNullBitmap, Solid(40, 20, pressedOn));
    button->ForceState(2);
    EXPECT_EQ(ShownColour(button, 20, 10, pressed), pressed);
    // Toggle pictures that are not valid fall back to the normal and pressed ones.
    button->ToggleButton(true, false, wxNullBitmap, wxNullBitmap);
    button->SetToggleState(true);
    EXPECT_EQ(ShownColour(button, 20, 10, pressed), pressed);
    button->SetToggleState(false);
    EXPECT_EQ(ShownColour(button, 20, 10, normal), normal);
}

// Without pictures the face colour stands for pressed. In toggle mode the toggle state decides
// alone: a button that is off keeps its background colour even while pressed, and one that is on
// shows the face colour at rest.
TEST_F(CustomControls, FlatFaceWithoutPictures)
{
    const wxColour background(30, 30, 30), face(100, 200, 100);
    struct Row
    {
        bool toggleMode;
        bool toggleState;
        int state;
        wxColour shown;
    };
    const Row rows[] = {{false, true, 1, background},
                        {false, false, 2, face},
                        {true, true, 1, face},
                        {true, false, 2, background}};
    for (const Row& row : rows)
    {
        auto* button = new TestButton(m_pPanel, wxID_ANY, "", wxPoint(10 + 50 * int(&row - rows), 10),
                                      wxSize(40, 20), wxBORDER_NONE, true);
        button->SetBackgroundColour(background);
        button->SetFaceColour(face);
        button->ToggleButton(row.toggleMode, false, wxNullBitmap, wxNullBitmap);
        button->SetToggleState(row.toggleState);
        button->ForceState(row.state);
        EXPECT_EQ(ShownColour(button, 20, 10, row.shown), row.shown)
            << row.toggleMode << row.toggleState << row.state;
        button->Destroy();
    }
}

TEST_F(CustomControls, GlyphPlacement)
{
    struct Row
    {
        int height;
        int side;
        wxPoint at;
    };
    // y is the button's height in glyph heights, halved.
    const Row rows[] = {{20, 2, wxPoint(44, 0)}, {40, 2, wxPoint(44, 1)}, {40, 1, wxPoint(0, 1)}};
    for (const Row& row : rows)
    {
        auto* button = new CCustomButton(m_pPanel, wxID_ANY, "", wxPoint(10 + 70 * int(&row - rows), 10),
                                         wxSize(60, row.height), wxBORDER_NONE, true);
        button->SetBackgroundColour(*wxBLACK);
        button->m_nGlyphSide = row.side;
        button->SetGlyph(Solid(16, 16, *wxGREEN), wxNullBitmap);
        EXPECT_TRUE(tq_app_test::PumpUntil([&] { return button->GetGlyphPosition() == row.at; }, 3000))
            << row.height << " " << row.side;
        // Samples the middle of the 16-pixel glyph, away from its borders.
        EXPECT_EQ(ShownColour(button, row.at.x + 8, row.at.y + 8, *wxGREEN), *wxGREEN) << row.height;
        button->Destroy();
    }
}

// The empty line must not use up a band. If it did, "HHHH" would be drawn in the third band, and
// red would turn up from y 41 on instead of between 21 and 40.
TEST_F(CustomControls, MultilineEmptyLineTakesNoBand)
{
    auto* button =
        new CMultilineCustomButton(m_pPanel, wxID_ANY, "", wxPoint(10, 10), wxSize(120, 60), wxBORDER_NONE);
    button->SetBackgroundColour(*wxBLACK);
    const wxFont font(wxFontInfo(10).Bold());
    const int align = wxALIGN_LEFT | wxALIGN_TOP;
    button->AddLine("IIII", wxPoint(0, 0), font, align, wxColour(0, 255, 0));
    button->AddLine("", wxPoint(0, 0), font, align, wxColour(255, 0, 0));
    button->AddLine("HHHH", wxPoint(0, 0), font, align, wxColour(255, 0, 0));
    button->Refresh();
    // Bands of 20 pixels: the third line in the second band (from y 21), nothing red below it.
    auto redRows = [button](int from, int to)
    {
        const wxImage shot = tq_app_test::Shot(button);
        int found = 0;
        for (int y = from; shot.IsOk() && y < to; ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                if (shot.GetRed(x, y) > 150 && shot.GetGreen(x, y) < 100)
                {
                    ++found;
                    break;
                }
        return found;
    };
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return redRows(21, 41) > 0; }, 3000));
    EXPECT_EQ(redRows(41, 60), 0);
    EXPECT_EQ(redRows(0, 21), 0);
}

// Checks the cut against widths measured with the same font. A text that fits exactly stays whole;
// otherwise as many characters are kept as fit beside the dots, and if not even the dots fit they
// are returned alone.
TEST_F(CustomControls, MultilineShortensWithEllipsis)
{
    auto* button =
        new CMultilineCustomButton(m_pPanel, wxID_ANY, "", wxPoint(10, 10), wxSize(120, 60), wxBORDER_NONE);
    const wxFont font(wxFontInfo(10));
    wxMemoryDC dc;
    dc.SetFont(font);
    const wxString text = "Compressor Left Channel";
    const int full = dc.GetTextExtent(text).GetWidth();
    const int dots = dc.GetTextExtent("...").GetWidth();
    EXPECT_EQ(button->AdjustString(text, full, font), text);
    const wxString cut = button->AdjustString(text, full - 5, font);
    ASSERT_TRUE(cut.EndsWith("..."));
    EXPECT_TRUE(text.StartsWith(cut.Left(cut.length() - 3)));
    EXPECT_LE(dc.GetTextExtent(cut.Left(cut.length() - 3)).GetWidth(), full - 5 - dots);
    // The cut keeps length - 3 characters of the text, so length - 2 is one more. That this one is
    // too wide shows that nothing was cut needlessly.
    EXPECT_GT(dc.GetTextExtent(text.Left(cut.length() - 2)).GetWidth(), full - 5 - dots);
    EXPECT_EQ(button->AdjustString(text, dots - 1, font), "...");
    // Lines: only existing ones are replaced.
    button->AddLine("one", wxPoint(0, 0), font, 0, *wxWHITE);
    // An index past the end or below 0 is ignored and adds no line, so the count stays 1.
    button->SetTextForLine(3, "x");
    button->SetTextForLine(-1, "x");
    EXPECT_EQ(button->GetLineCount(), 1);
}

// Types keys into the focused window.
void Keys(const std::string& keys)
{
    Xdo("key --delay 30 " + keys);
    tq_app_test::Pump(100);
}

void Type(const std::string& text)
{
    // The text goes in as one argument, so that leading and trailing blanks, as in "  Drums  ",
    // reach the field.
    ASSERT_EQ(tq_test::Xdotool({"type", "--delay", "30", text}), 0) << text;
    tq_app_test::Pump(100);
}

// Adds an owner button whose in-place editor talks to the panel through action events. Code 15
// asks whether editing is allowed, 13 asks for the start text and 14 reports the new text; the
// handler here plays the part of the view and logs each one.
class InPlaceEditing : public CustomControls
{
protected:
    void SetUp() override
    {
        CustomControls::SetUp();
        m_pOwner = new CCustomButton(m_pPanel, 300, "Group 01", wxPoint(50, 50), wxSize(126, 18),
                                     wxBORDER_NONE, true);
        m_pPanel->Bind(Tag(wxEVT_TRELLIQ_ACTION),
                       [this](wxCommandEvent& event)
                       {
                           auto* payload = dynamic_cast<CTrelliqView::CEVT_OBJ*>(event.GetClientObject());
                           ASSERT_NE(payload, nullptr);
                           EXPECT_EQ(event.GetId(), 300);
                           // Logged as the code, followed by a colon and the text if there is one,
                           // as in "14:Drums".
                           m_Actions.push_back(
                               std::to_string(payload->m_nActionCode) +
                               (payload->m_strText.empty() ? "" : ":" + payload->m_strText.ToStdString()));
                           // The answer has to be given while the event is being handled. Without
                           // the call the box stays closed, which is how a refusal is tested.
                           if (payload->m_nActionCode == 15 && m_bAllow)
                               m_pEditor->CanShowEditBox(true);
                           if (payload->m_nActionCode == 13)
                               m_pEditor->SetValue(m_strStart);
                       });
        tq_app_test::Pump(50);
    }
    void TearDown() override
    {
        // A pushed event handler has to come off its window before it is deleted and before the
        // window goes, so this runs ahead of the base class. A null pointer means that the test
        // has already done it.
        if (m_pEditor != nullptr)
        {
            m_pOwner->PopEventHandler();
            delete m_pEditor;
        }
        CustomControls::TearDown();
    }
    // An editor that is not armed gets no action codes, and a double click on its owner then has
    // no effect.
    void MakeEditor(int maxLength, bool arm)
    {
        m_pEditor = new CInPlaceTextEdit(m_pOwner, maxLength);
        if (arm)
            m_pEditor->SetEventIDs(13, 14, 15);
        m_pOwner->PushEventHandler(m_pEditor);
    }
    // Double-clicks the middle of the 18-pixel-high owner and waits for the first action. Where
    // none is expected, the wait runs for its full three seconds.
    void DoubleClickOwner()
    {
        ResetClickCount();
        GdkDisplay* display = gdk_display_get_default();
        gdk_display_set_double_click_time(display, 60000);
        MoveTo(m_pOwner, 20, 9);
        Xdo("click --repeat 2 --delay 60 1");
        tq_app_test::PumpUntil([this] { return !m_Actions.empty(); }, 3000);
        tq_app_test::Pump(150);
        gdk_display_set_double_click_time(display, 400);
    }
    std::string Actions() const
    {
        std::string out;
        for (const std::string& a : m_Actions)
            out += (out.empty() ? "" : " ") + a;
        return out;
    }
    // Goes through the editor, so it can be used only while m_pEditor is set; tests that delete
    // the editor fetch the box beforehand.
    CTxtEditHelper* Box() const { return m_pEditor->GetEditBox(); }

    CCustomButton* m_pOwner = nullptr;
    CInPlaceTextEdit* m_pEditor = nullptr;
    // Whether the handler grants the request to edit.
    bool m_bAllow = true;
    wxString m_strStart = "Group 01";
    std::vector<std::string> m_Actions;
};

// Blanks around the text are cut from the reported value but stay in the box. A text of nothing
// but blanks closes the box without a report, and Escape reports the text from before the edit.
// With a limit of 15 the sixteenth character is refused and the box stays open.
TEST_F(InPlaceEditing, EditRules)
{
    struct Row
    {
        const char* name;
        bool arm;
        bool allow;
        const char* start;
        const char* keys;   // xdotool keys after the box opened; empty: none
        const char* typed;  // text typed after the keys
        const char* finish; // the key that ends the edit; empty: none
        const char* actions;
        const char* boxText;
        bool boxShown;
    };
    // The box opens with its text selected, so typing replaces "Group 01". The row for the
    // sixteenth character presses End first to drop the selection and add at the end.
    const Row rows[] = {
        {"not armed", false, true, "Group 01", "", "", "", "", "", false},
        {"not allowed", true, false, "Group 01", "", "", "", "15", "", false},
        {"commit trimmed", true, true, "Group 01", "", "  Drums  ", "Return", "15 13 14:Drums", "  Drums  ",
         false},
        {"16th character", true, true, "ABCDEFGHIJKLMNO", "End", "x", "", "15 13", "ABCDEFGHIJKLMNO", true},
        {"blanks", true, true, "Group 01", "", "   ", "KP_Enter", "15 13", "   ", false},
        {"escape", true, true, "Group 01", "", "zz", "Escape", "15 13 14:Group 01", "Group 01", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Actions.clear();
        m_bAllow = row.allow;
        m_strStart = row.start;
        MakeEditor(15, row.arm);
        DoubleClickOwner();
        if (row.arm && row.allow)
        {
            ASSERT_TRUE(tq_app_test::PumpUntil([this] { return Box()->IsShown() && Box()->HasFocus(); }));
            // The box lies exactly over the owner; the positions can be compared because both
            // windows share one parent.
            EXPECT_EQ(Box()->GetPosition(), m_pOwner->GetPosition());
            EXPECT_EQ(Box()->GetValueBeforeEdit(), row.start);
        }
        if (*row.keys)
            Keys(row.keys);
        if (*row.typed)
            Type(row.typed);
        if (*row.finish)
            Keys(row.finish);
        tq_app_test::Pump(100);
        EXPECT_EQ(Actions(), row.actions);
        EXPECT_EQ(Box()->IsShown(), row.boxShown);
        if (*row.boxText)
        {
            EXPECT_EQ(Box()->GetValue(), row.boxText);
        }
        if (row.boxShown)
        {
            EXPECT_EQ(Box()->GetInsertionPoint(), Box()->GetLastPosition());
        }
        // The next row's box opens where this one was: this one goes.
        CTxtEditHelper* box = Box();
        // The box was fetched above while the editor still existed. The handler comes off first,
        // then the editor is deleted, and the box, which the editor does not take with it, is
        // destroyed separately.
        m_pOwner->PopEventHandler();
        delete m_pEditor;
        m_pEditor = nullptr;
        box->Destroy();
        m_pOwner->SetFocus();
        tq_app_test::Pump(50);
    }
}

// Moving the focus away commits like Return does. Closing the box may move the focus again, so the
// log is read after another 100 ms to catch a second report.
TEST_F(InPlaceEditing, LossOfFocusCommitsOnce)
{
    MakeEditor(15, true);
    DoubleClickOwner();
    ASSERT_TRUE(tq_app_test::PumpUntil([this] { return Box()->IsShown() && Box()->HasFocus(); }));
    Type("Bass");
    m_pOwner->SetFocus();
    ASSERT_TRUE(
        tq_app_test::PumpUntil([this] { return !m_Actions.empty() && m_Actions.back() == "14:Bass"; }));
    tq_app_test::Pump(100);
    EXPECT_EQ(Actions(), "15 13 14:Bass");
    EXPECT_FALSE(Box()->IsShown());
}

// The box belongs to the owner's parent and outlives an editor that was popped and deleted while the
// box was open: Return and the loss of focus then reach no editor.
TEST_F(InPlaceEditing, ABoxOutlivingItsEditorReportsNothing)
{
    MakeEditor(15, true);
    DoubleClickOwner();
    ASSERT_TRUE(tq_app_test::PumpUntil([this] { return Box()->IsShown() && Box()->HasFocus(); }));
    CTxtEditHelper* box = Box();
    m_pOwner->PopEventHandler();
    delete m_pEditor;
    m_pEditor = nullptr;
    // The editor's end must clear the box's pointer back to it, or the keys typed next would be
    // reported to a deleted object.
    EXPECT_EQ(box->m_pEditor, nullptr);
    m_Actions.clear();
    Type("Keys");
    Keys("Return");
    m_pOwner->SetFocus();
    tq_app_test::Pump(100);
    EXPECT_EQ(Actions(), "");
    // No editor is left to look after the box, so the test destroys it.
    box->Destroy();
}

class KillFocusField : public CustomControls
{
protected:
    // The id also sets the place: 400 lies at y 20, 401 at y 60 and so on, so ids have to start at
    // 400 to stay on the panel.
    CKillFocusInformer* MakeField(int id)
    {
        auto* field = new CKillFocusInformer(m_pPanel, id, "", wxPoint(20, 20 + 40 * (id - 400)),
                                             wxSize(200, 26), wxBORDER_NONE);
        tq_app_test::PumpUntil([field] { return field->IsShownOnScreen(); });
        tq_app_test::Pump(100);
        return field;
    }
    // Uses a real click, so that the toolkit itself moves the focus and the field that loses it
    // gets its event.
    void Focus(wxWindow* window)
    {
        MoveTo(window, 10, 10);
        Xdo("click 1");
        EXPECT_TRUE(tq_app_test::PumpUntil([window] { return window->HasFocus(); }, 3000));
    }
    std::vector<int> m_Told;
    int m_nNotified = 0;
    // The field whose notifications count. It is null between rows, so that a late event from a
    // destroyed field adds nothing.
    CKillFocusInformer* m_pCurrent = nullptr;
};

// Checks what each rule leaves in the field and whether the parent hears of the change. With a
// length limit or digits only, the parent hears nothing; with neither, "abc" brings three
// notifications, one per character. A pasted line break turns into a blank and the paste counts
// once.
TEST_F(KillFocusField, Rules)
{
    struct Row
    {
        const char* name;
        int maxLength;
        bool digits;
        bool newLines;
        const char* start;
        const char* typed; // "paste:" puts the rest on the clipboard and pastes it
        const char* shown;
        int notifications; // change notifications that reached the parent
    };
    const Row rows[] = {
        {"limit", 5, false, false, "", "abcdefg", "abcde", 0},
        {"limit from a set text", 5, false, false, "vwxyz", "q", "vwxyz", 0},
        {"pasted lines", -1, false, true, "", "paste:one\ntwo", "one two", 1},
        {"digits and points", -1, true, false, "", "1.2.3", "1.2.3", 0},
        {"a letter", -1, true, false, "", "1a", "1", 0},
        {"no limits", -1, false, false, "", "abc", "abc", 3},
    };
    int id = 400;
    // A reference, so that assigning to it below also changes what the handler on the panel
    // compares with.
    CKillFocusInformer*& field = m_pCurrent;
    int& notified = m_nNotified;
    // Handlers outlive the test body: what they write belongs to the fixture.
    m_pPanel->Bind(wxEVT_TEXT, [this](wxCommandEvent& e)
                   { m_nNotified += m_pCurrent != nullptr && e.GetId() == m_pCurrent->GetId(); });
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        notified = 0;
        field = MakeField(id++);
        field->SetMaxLengthEx(row.maxLength);
        field->SetNumericText(row.digits);
        if (row.newLines)
            field->IgnoreNewLine();
        // ChangeValue sends no text event, unlike SetValue, so the start text is not counted as a
        // notification.
        field->ChangeValue(row.start);
        Focus(field);
        // The click that gave the focus also placed the caret, so it is put back at the end before
        // typing.
        field->SetInsertionPointEnd();
        const std::string typed = row.typed;
        if (typed.rfind("paste:", 0) == 0)
        {
            // The clipboard takes ownership of the data object and has to be closed again before
            // ctrl+v, as the field opens it to paste. "paste:" has six characters, hence the
            // substr(6).
            ASSERT_TRUE(wxTheClipboard->Open());
            wxTheClipboard->SetData(new wxTextDataObject(typed.substr(6)));
            wxTheClipboard->Close();
            Keys("ctrl+v");
            tq_app_test::PumpUntil([field] { return !field->GetValue().empty(); }, 3000);
        }
        else
            Type(typed);
        EXPECT_EQ(field->GetValue(), row.shown);
        // Replacing or refusing text must not leave the caret in the middle of the field.
        EXPECT_EQ(field->GetInsertionPoint(), field->GetLastPosition());
        EXPECT_EQ(notified, row.notifications);
        field->Destroy();
        field = nullptr;
        m_pPanel->SetFocus();
        tq_app_test::Pump(50);
    }
}

// The list has to hold 400 alone: the field that gains the focus reports nothing, and the one that
// loses it reports once.
TEST_F(KillFocusField, TellsItsParentWhenItLosesTheFocus)
{
    CKillFocusInformer* field = MakeField(400);
    CKillFocusInformer* other = MakeField(401);
    m_pPanel->Bind(Tag(wxEVT_CHILD_KILL_FOCUS), [this](wxCommandEvent& e) { m_Told.push_back(e.GetId()); });
    Focus(field);
    Focus(other);
    ASSERT_TRUE(tq_app_test::PumpUntil([this] { return !m_Told.empty(); }));
    tq_app_test::Pump(50);
    EXPECT_EQ(m_Told, std::vector<int>{400});
}

// Disabling moves the table into a saved copy and enabling moves it back. A second disable must
// not overwrite the saved table with the empty current one, and enabling with nothing saved must
// leave the current table in place.
TEST_F(CustomControls, MenuBarPutsItsShortcutsAsideAndBack)
{
    wxAcceleratorEntry entries[2];
    entries[0].Set(wxACCEL_CTRL, 'S', 1);
    entries[1].Set(wxACCEL_CTRL, 'O', 2);
    const wxAcceleratorTable shortcuts(2, entries);
    struct Row
    {
        const char* name;
        bool withShortcuts;
        const char* calls; // D disable, E enable
        bool barHasShortcuts;
        bool saved;
    };
    const Row rows[] = {{"enable alone", true, "E", true, false},
                        {"disable twice", true, "DD", false, true},
                        {"no shortcuts", false, "DE", false, false},
                        {"disable and enable", true, "DE", true, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto bar = std::make_unique<ZCCustomMenuBar>(0);
        if (row.withShortcuts)
            bar->SetAcceleratorTable(shortcuts);
        for (const char* c = row.calls; *c; ++c)
        {
            if (*c == 'D')
                bar->DisableAccelTable();
            else
                bar->EnableAccelTable();
        }
        const wxAcceleratorTable* current = bar->GetAcceleratorTable();
        // A missing table and an invalid one both count as having no shortcuts.
        EXPECT_EQ(current != nullptr && current->IsOk(), row.barHasShortcuts);
        if (row.barHasShortcuts)
        {
            // IsSameAs asks whether both share the same data, so a rebuilt table with equal
            // entries would not pass.
            EXPECT_TRUE(current->IsSameAs(shortcuts));
        }
        EXPECT_EQ(bar->GetSavedAccelTable().IsOk(), row.saved);
        if (row.saved)
        {
            EXPECT_TRUE(bar->GetSavedAccelTable().IsSameAs(shortcuts));
        }
    }
}

// A 19 x 430 bar (a track of 344 pixels) scrolling a 488-pixel window (four units of 122) that holds
// one child at the top.
class ScrollBar : public CustomControls
{
protected:
    // The bar, the scrolled window and its child stand side by side on the panel. The scrolled
    // window is handed over in a list, and it is the child, not that window, whose position the
    // tests watch.
    void SetUp() override
    {
        CustomControls::SetUp();
        m_pContent = new wxPanel(m_pPanel, wxID_ANY, wxPoint(100, 0), wxSize(200, 488));
        m_pChild = new wxPanel(m_pContent, wxID_ANY, wxPoint(0, 0), wxSize(200, 122));
        m_pBar = new CCustomScrollBar(m_pPanel, 6003, wxPoint(10, 0), wxSize(19, 430), 0, 0, 4, "group32");
        m_pBar->SetScrolledWindow({m_pContent});
        m_pPanel->Bind(Tag(wxEVT_SCROLL_ARROWBUTTON_CLICKED), [this](wxCommandEvent&) { ++m_nArrowClicks; });
        tq_app_test::PumpUntil([this] { return m_pBar->IsShownOnScreen(); });
        // The first press of a fresh window may be lost to the pointer's first arrival.
        ResetClickCount();
    }
    void TearDown() override
    {
        // The repeat time and the view mode are kept outside the bar, so they are put back here
        // for the next test.
        CCustomScrollBar::CArrowButtons::RepeatMilliseconds() = 300;
        if (m_pBar != nullptr)
            m_pBar->OnHide();
        if (gpTheApp != nullptr)
            gpTheApp->m_nViewMode = TRELLIQVIEW_MODE_NORMAL;
        CustomControls::TearDown();
    }
    // Units of 122 pixels; the page follows the window's height on the size event.
    void Scale(int totalUnits)
    {
        // The size event makes the bar work out its page anew: 488 / 122 = 4 units.
        m_pBar->SetScrollbars(122, totalUnits, 1);
        TQWxSendDummySizeEvent(m_pBar);
    }
    int ThumbTop() const { return m_pBar->GetThumb()->GetPosition().y; }
    int ThumbHeight() const { return m_pBar->GetThumb()->GetSize().GetHeight(); }
    // Hands the wheel event straight to the bar, with 120 as the size of one notch. A negative
    // rotation moves down the content.
    void Wheel(int rotation)
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        m_pBar->GetEventHandler()->ProcessEvent(wheel);
    }

    wxPanel* m_pContent = nullptr;
    wxPanel* m_pChild = nullptr;
    CCustomScrollBar* m_pBar = nullptr;
    int m_nArrowClicks = 0;
};

// The thumb begins at y 34, and below the track there are 52 pixels: 34 + 344 + 52 = 430.
// Scrolling moves the child up by 122 pixels for each unit.
TEST_F(ScrollBar, ThumbGeometryAndPositions)
{
    Scale(5);
    EXPECT_FLOAT_EQ(m_pBar->GetUnitsPerPage(), 4.0f);
    // 68.8 pixels a unit: 344 - 68.8 rounded up, the highest top 430 - 52 - 276.
    EXPECT_EQ(ThumbHeight(), 276);
    EXPECT_EQ(ThumbTop(), 34);
    m_pBar->SetPosition(1);
    EXPECT_EQ(ThumbTop(), 102);
    EXPECT_EQ(m_pBar->GetPosition(), 1);
    EXPECT_EQ(m_pBar->GetAccumulatedPixelOffset(), -122);
    // The child gets a negative y, as the content slides up while the window around it stays.
    EXPECT_EQ(m_pChild->GetPosition().y, -122);
    // Beyond the end: the thumb parks at the highest top, the position is the one asked for.
    m_pBar->SetPosition(7);
    EXPECT_EQ(ThumbTop(), 102);
    EXPECT_EQ(m_pBar->GetPosition(), 7);
    EXPECT_EQ(m_pBar->GetAccumulatedPixelOffset(), -7 * 122);
    EXPECT_EQ(m_pChild->GetPosition().y, -7 * 122);
    m_pBar->SetPosition(0);
    EXPECT_EQ(m_pChild->GetPosition().y, 0);
    // No total counts as one unit.
    m_pBar->SetScrollbars(122, 0, 1);
    EXPECT_EQ(ThumbHeight(), 344);
    EXPECT_EQ(ThumbTop(), 34);
}

// Four units on a page of four leave nothing to scroll. The wheel, an arrow event and a drag that
// begins on the thumb are tried in turn, and none may move anything.
TEST_F(ScrollBar, APageAsLargeAsTheTotalMovesNothing)
{
    Scale(4);
    ASSERT_EQ(ThumbHeight(), 344);
    Wheel(-120);
    TQWxSendCustomEvent(m_pBar, wxEVT_SCROLL_ARROWBUTTON_MOUSEDOWN, CCustomScrollBar::ID_LINE_DOWN, nullptr);
    MoveTo(m_pBar, 9, 100);
    Xdo("mousedown 1");
    tq_app_test::Pump(50);
    MoveTo(m_pBar, 9, 200);
    tq_app_test::Pump(50);
    Xdo("mouseup 1");
    tq_app_test::Pump(100);
    EXPECT_EQ(m_pBar->GetPosition(), 0);
    EXPECT_EQ(ThumbTop(), 34);
    EXPECT_EQ(m_pBar->GetAccumulatedPixelOffset(), 0);
}

// The press itself moves one unit at once, and every timer tick adds another. With ten units and a
// page of four the last full page begins at 6, so the five steps here stay short of the end.
TEST_F(ScrollBar, ArrowRepeatsOnEveryTickUntilThePointerSlidesOff)
{
    Scale(10);
    // The test fires the repeat ticks itself.
    CCustomScrollBar::CArrowButtons::RepeatMilliseconds() = 3600 * 1000;
    CCustomScrollBar::CArrowButtons* arrow =
        m_pBar->GetArrow(CCustomScrollBar::CArrowButtons::KIND_LINE_DOWN);
    MoveTo(arrow, 8, 8);
    tq_app_test::Pump(50);
    Xdo("mousedown 1");
    ASSERT_TRUE(tq_app_test::PumpUntil([this] { return m_pBar->GetPosition() == 1; }));
    EXPECT_TRUE(arrow->GetRepeatTimer().IsRunning());
    for (int tick = 2; tick <= 4; ++tick)
    {
        // Stands in for a tick of the real timer, which is set to an hour and does not fire during
        // the test.
        wxTimerEvent fired(arrow->GetRepeatTimer());
        arrow->GetEventHandler()->ProcessEvent(fired);
        EXPECT_TRUE(tq_app_test::PumpUntil([&] { return m_pBar->GetPosition() == tick; })) << tick;
    }
    // Slides off the arrow with the button still held. The repeat has to stop, and the later
    // release elsewhere must not count as an arrow click.
    MoveTo(m_pBar, 9, 200);
    EXPECT_TRUE(tq_app_test::PumpUntil([arrow] { return !arrow->GetRepeatTimer().IsRunning(); }));
    Xdo("mouseup 1");
    tq_app_test::Pump(100);
    EXPECT_EQ(m_pBar->GetPosition(), 4);
    EXPECT_EQ(m_nArrowClicks, 0);
    // A press released on the arrow is one step and one click.
    MoveTo(arrow, 8, 8);
    Xdo("click 1");
    EXPECT_TRUE(tq_app_test::PumpUntil([this] { return m_nArrowClicks == 1 && m_pBar->GetPosition() == 5; }));
}

// The wheel moves one unit whatever its amount: -1 moves as far as -120, and 1000 just one unit
// back. A rotation of 0 counts as upward. The positions run on from row to row: 1, 2, 1, 0, then
// 1, 2, 1 by clicks.
TEST_F(ScrollBar, WheelAndPressesBesideTheThumbMoveOneUnit)
{
    Scale(10);
    struct Row
    {
        const char* input; // "wheel" with a rotation, or a click at a bar y
        int value;
        int position;
    };
    // Ten units on 344 pixels: 34.4 a unit; the thumb is 344 - 6 x 34.4 = 138 high.
    // The thumb lies at 34 to 171, then at 68 to 205, then at 102 to 239.
    const Row rows[] = {{"wheel", -120, 1}, {"wheel", -1, 2},  {"wheel", 1000, 1}, {"wheel", 0, 0},
                        {"click", 300, 1},  {"click", 250, 2}, {"click", 50, 1}};
    for (const Row& row : rows)
    {
        if (std::string(row.input) == "wheel")
            Wheel(row.value);
        else
        {
            MoveTo(m_pBar, 9, row.value);
            Xdo("click 1");
            tq_app_test::PumpUntil([&] { return m_pBar->GetPosition() == row.position; }, 3000);
        }
        EXPECT_EQ(m_pBar->GetPosition(), row.position) << row.input << " " << row.value;
    }
    // A press beside the thumb starts no drag: moving with the button held does nothing.
    MoveTo(m_pBar, 9, 300);
    Xdo("mousedown 1");
    ASSERT_TRUE(tq_app_test::PumpUntil([this] { return m_pBar->GetPosition() == 2; }));
    MoveTo(m_pBar, 9, 360);
    tq_app_test::Pump(100);
    Xdo("mouseup 1");
    tq_app_test::Pump(100);
    EXPECT_EQ(m_pBar->GetPosition(), 2);
    // In the rack view the wheel is dropped.
    gpTheApp->m_nViewMode = TRELLIQVIEW_MODE_RACK;
    // The view mode was set on the application object that all tests share; TearDown sets it back
    // to normal.
    Wheel(-120);
    EXPECT_EQ(m_pBar->GetPosition(), 2);
}

// The thumb keeps its distance to the pointer: gripped 20 pixels below its top and pulled 70 down,
// its top moves by the same 70.
TEST_F(ScrollBar, DraggingTheThumb)
{
    Scale(10);
    const int top = ThumbTop();
    MoveTo(m_pBar, 9, top + 20);
    Xdo("mousedown 1");
    tq_app_test::Pump(50);
    MoveTo(m_pBar, 9, top + 20 + 70);
    ASSERT_TRUE(tq_app_test::PumpUntil([&] { return ThumbTop() == top + 70; }));
    Xdo("mouseup 1");
    tq_app_test::Pump(50);
    // 70 pixels of 34.4 a unit: three units, rounded up.
    EXPECT_EQ(m_pBar->GetPosition(), 3);
    EXPECT_EQ(m_pChild->GetPosition().y, -3 * 122);
}

// Jump buttons take the place of the thumb: 32 units over eight buttons make four units each, so
// the button with index 2 leads to position 8 and is the only one left switched on.
TEST_F(ScrollBar, JumpButtonsAndBlackout)
{
    auto* jump = new CCustomScrollBar(m_pPanel, 6005, wxPoint(400, 0), wxSize(40, 176), 0, 8, 4, "group32");
    jump->SetScrolledWindow({m_pContent});
    jump->SetScrollbars(122, 32, 1);
    ASSERT_EQ(jump->GetJumpButtonCount(), 8);
    EXPECT_FALSE(jump->GetThumb()->IsShown());
    tq_app_test::PumpUntil([jump] { return jump->GetJumpButton(2)->IsShownOnScreen(); });
    // Clears the click count once the new windows are up, so that the next press is taken as a
    // first click.
    ResetClickCount();
    MoveTo(jump->GetJumpButton(2), 10, 10);
    Xdo("click 1");
    ASSERT_TRUE(tq_app_test::PumpUntil([jump] { return jump->GetPosition() == 8; }));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(jump->GetJumpButton(i)->GetToggleState(), i == 2) << i;
    // Blacked out: black, no thumb; restored: the thumb is back.
    Scale(10);
    // Hides the thumb as well as turning the bar black; the restore has to bring back the grey of
    // 197.
    m_pBar->BlackoutScrollBarAndHideJumpButtons();
    m_pBar->Refresh();
    EXPECT_FALSE(m_pBar->GetThumb()->IsShown());
    EXPECT_EQ(ShownColour(m_pBar, 9, 300, *wxBLACK), *wxBLACK);
    m_pBar->RestoreScrollBarColorAndShowJumpButtons();
    m_pBar->Refresh();
    EXPECT_TRUE(m_pBar->GetThumb()->IsShown());
    EXPECT_EQ(ShownColour(m_pBar, 9, 300, wxColour(197, 197, 197)), wxColour(197, 197, 197));
    jump->BlackoutScrollBarAndHideJumpButtons();
    EXPECT_FALSE(jump->GetJumpButton(0)->IsShown());
    // Restoring a bar with jump buttons brings those back but must not show the thumb, which was
    // hidden from the start.
    jump->RestoreScrollBarColorAndShowJumpButtons();
    EXPECT_TRUE(jump->GetJumpButton(0)->IsShown());
    EXPECT_FALSE(jump->GetThumb()->IsShown());
}

} // namespace

TQ_MAIN_WITH_APP_ENVIRONMENT(env)
