// The editor's owner-drawn controls on a display of the test's own, clicked and typed at with
// xdotool, their events recorded in order, their drawing read back from a memory bitmap.
#include "tests/rceditor/dialog/TQEditorBench.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <vector>

#include "rceditor/controls/CActionButton.h"
#include "rceditor/controls/CAutoResizeTextButton.h"
#include "rceditor/controls/CBitmapButton.h"
#include "rceditor/controls/CFloatingTxt.h"
#include "rceditor/controls/TQRCCustomButton.h"

using namespace tq_editor_test;

namespace
{

// Puts real controls on a real frame, drives them mostly with xdotool, and compares the events
// that come out, the sizes and the pixels. The input goes through the display server and returns
// as events this same process must handle, so Click and the tests call Pump between steps; without
// it the checks would run before the controls had reacted. Recorder listens on the frame, which
// the controls' command events reach by propagation. The last test needs no window, only the
// shared display scale.
tq_editor_test::EditorEnvironment* gEnv = nullptr;

wxBitmap Solid(int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Records the custom events that reach the frame, focus events aside.
class Recorder
{
public:
    explicit Recorder(wxWindow* window)
    {
        const struct
        {
            wxEventType type;
            const char* name;
        } kinds[] = {{wxEVT_CUSTOMBUTTON_MOUSEDOWN, "MOUSEDOWN"},
                     {wxEVT_CUSTOMBUTTON_MOUSEUP, "MOUSEUP"},
                     {wxEVT_CUSTOMBUTTON_CLICKED, "CLICKED"},
                     {wxEVT_CUSTOMBUTTON_TOGGLECHANGED, "TOGGLECHANGED"},
                     {wxEVT_ACTIONBUTTON_CLICKED, "ACTION_CLICKED"},
                     {wxEVT_ACTIONBUTTON_KILLFOCUS, "ACTION_KILLFOCUS"}};
        for (const auto& k : kinds)
        {
            const std::string name = k.name;
            window->Bind(wxEventTypeTag<wxCommandEvent>(k.type),
                         [this, name](wxCommandEvent& event)
                         {
                             seen.push_back(name);
                             // Passes the event on, so recording does not hide it from other
                             // handlers.
                             event.Skip();
                         });
        }
    }
    std::vector<std::string> seen;
};

class Controls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gEnv->ok());
        frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(100, 100), wxSize(400, 300));
        frame->Show();
        Pump(100);
    }
    void TearDown() override
    {
        // Destroy only queues the deletion of a top-level window; Pump lets it happen before the
        // next test opens its frame. Child controls made with new are deleted with the frame.
        frame->Destroy();
        Pump(50);
    }
    // A real click (press and release) at a client point of the window.
    void Click(wxWindow* window, int x, int y, const std::string& releaseAt = std::string())
    {
        XDo("mousemove " + ScreenPoint(window, x, y));
        Pump(50);
        XDo("mousedown 1");
        Pump(100);
        // With releaseAt the pointer moves away while the button is down, which turns the click
        // into a drag.
        if (!releaseAt.empty())
        {
            XDo("mousemove " + releaseAt);
            Pump(100);
        }
        XDo("mouseup 1");
        Pump(100);
    }

    wxFrame* frame = nullptr;
};

TEST_F(Controls, PressAndReleaseReportInOrder)
{
    TQRCCustomButton* button =
        new TQRCCustomButton(frame, 500, "Press", wxPoint(20, 20), wxSize(80, 24), wxBORDER_NONE, true);
    Recorder recorder(frame);
    Pump(100);
    Click(button, 10, 10);
    EXPECT_EQ((std::vector<std::string>{"MOUSEDOWN", "TOGGLECHANGED", "CLICKED", "MOUSEUP"}), recorder.seen);
    EXPECT_TRUE(button->GetToggleState());

    recorder.seen.clear();
    // (300, 250) is outside the 80 by 24 button, so the press is abandoned: MOUSEUP comes, the
    // toggle and the click do not, and the state stays on from the first click.
    Click(button, 10, 10, ScreenPoint(frame, 300, 250));
    EXPECT_EQ((std::vector<std::string>{"MOUSEDOWN", "MOUSEUP"}), recorder.seen);
    EXPECT_TRUE(button->GetToggleState());
}

TEST_F(Controls, GlyphClicksOnlyWithTheGlyphAtTheRightEdge)
{
    TQRCCustomButton* button = new TQRCCustomButton(frame, 501, "  All Ports", wxPoint(20, 20),
                                                    wxSize(125, 18), wxBORDER_NONE, true);
    button->SetGlyph(Solid(18, 18, *wxRED));
    button->SetGlyphAlignment(TQRCCustomButton::eGlyphRightEdge);
    button->SetGlyphClicksOnly(true);
    Recorder recorder(frame);
    Pump(100);
    // The 18-pixel glyph covers x 107 to 124 of the 125: 10 is on the label and gives not even a
    // MOUSEDOWN, 115 is on the glyph.
    Click(button, 10, 9);
    EXPECT_TRUE(recorder.seen.empty());
    Click(button, 115, 9);
    EXPECT_EQ((std::vector<std::string>{"MOUSEDOWN", "TOGGLECHANGED", "CLICKED", "MOUSEUP"}), recorder.seen);
}

TEST_F(Controls, EscapeIsConsumedAndOtherKeysPassOn)
{
    TQRCCustomButton* button =
        new TQRCCustomButton(frame, 502, "Keys", wxPoint(20, 20), wxSize(80, 24), wxBORDER_NONE, true);
    Pump(100);
    // The button's own handler sees the keys; what it skips would go on to the next handler.
    std::vector<bool> skipped;
    for (int key : {int(WXK_ESCAPE), int('a'), int(WXK_RETURN)})
    {
        // Built and sent by hand, because the skipped flag is read from the event object after the
        // handlers have run.
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
        skipped.push_back(event.GetSkipped());
    }
    EXPECT_EQ((std::vector<bool>{false, true, true}), skipped);
}

TEST_F(Controls, DrawingReadBack)
{
    TQRCCustomButton* button =
        new TQRCCustomButton(frame, 503, "", wxPoint(0, 0), wxSize(40, 20), wxBORDER_NONE, true);
    // The order is centre normal, centre active, left normal, right normal, left active, right
    // active, as the colours read back below show.
    button->SetImages(Solid(20, 20, *wxRED), Solid(20, 20, *wxGREEN), Solid(6, 20, *wxBLUE),
                      Solid(6, 20, *wxCYAN), Solid(6, 20, *wxBLACK), Solid(6, 20, *wxWHITE));
    // An invalid centre keeps what was set.
    button->SetImages(Solid(20, 20, *wxLIGHT_GREY), wxNullBitmap, wxNullBitmap, wxNullBitmap, wxNullBitmap,
                      wxNullBitmap);
    auto draw = [&]()
    {
        wxBitmap target(40, 20);
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        button->Draw(dc);
        // A bitmap has to be taken out of the DC before it is used elsewhere, here for the
        // conversion.
        dc.SelectObject(wxNullBitmap);
        return target.ConvertToImage();
    };
    wxImage normal = draw();
    // The parts stand side by side at their own widths, not stretched to the button's 40: left x 0
    // to 5, centre 6 to 25, right 26 to 31.
    EXPECT_EQ(*wxBLUE, PixelAt(normal, 2, 10));
    EXPECT_EQ(*wxRED, PixelAt(normal, 16, 10));
    EXPECT_EQ(*wxCYAN, PixelAt(normal, 28, 10));
    button->SetToggleStyle(true);
    button->SetToggleState(true);
    wxImage active = draw();
    EXPECT_EQ(*wxBLACK, PixelAt(active, 2, 10));
    EXPECT_EQ(*wxGREEN, PixelAt(active, 16, 10));
    EXPECT_EQ(*wxWHITE, PixelAt(active, 28, 10));

    // A 16-pixel glyph on a 20-pixel button stands at y 0: (20 / 16) >> 1.
    TQRCCustomButton* glyphed =
        new TQRCCustomButton(frame, 504, "", wxPoint(0, 30), wxSize(40, 20), wxBORDER_NONE, true);
    glyphed->SetGlyph(Solid(16, 16, *wxRED));
    wxBitmap target(40, 20);
    {
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        glyphed->Draw(dc);
    }
    const wxImage drawn = target.ConvertToImage();
    EXPECT_EQ(*wxRED, PixelAt(drawn, 0, 0));
    EXPECT_EQ(*wxRED, PixelAt(drawn, 15, 15));
    // Centred with (20 - 16) / 2 the glyph would cover rows 2 to 17 and this pixel would be red.
    EXPECT_NE(*wxRED, PixelAt(drawn, 5, 17));
}

TEST_F(Controls, AutoResizeTextButtonTakesItsLabelsWidth)
{
    CAutoResizeTextButton* button =
        new CAutoResizeTextButton(frame, 505, "", wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE, true);
    button->SetImages(Solid(40, 20, *wxRED), Solid(40, 20, *wxGREEN), Solid(6, 20, *wxBLUE),
                      Solid(6, 20, *wxBLUE), Solid(6, 20, *wxBLUE), Solid(6, 20, *wxBLUE));
    button->SetLabel("");
    // Without text only the two 6-pixel sides are left: 6 + 0 + 6 = 12, at the images' height. The
    // centre image is still the original, 40 wide.
    EXPECT_EQ(wxSize(12, 20), button->GetSize());
    EXPECT_EQ(40, button->CentreNormalImage().GetWidth());
    // Measured with the button itself, so the expected width follows its font, whichever the
    // machine has.
    const int T = button->GetTextExtent("CC 0/7,A").GetWidth();
    button->SetLabel("CC 0/7,A");
    EXPECT_EQ(wxSize(12 + T, 20), button->GetSize());
    EXPECT_EQ(T, button->CentreNormalImage().GetWidth());
}

TEST_F(Controls, ActionButtonFocusClickThenClick)
{
    new TQRCCustomButton(frame, 506, "other", wxPoint(250, 200), wxSize(60, 20), wxBORDER_NONE, true);
    CActionButton action(frame, 6999, Solid(84, 29, *wxRED), Solid(84, 29, *wxGREEN), "",
                         Solid(40, 9, *wxBLUE), Solid(4, 9, *wxBLUE), Solid(4, 9, *wxBLUE),
                         Solid(40, 9, *wxCYAN), Solid(4, 9, *wxCYAN), Solid(4, 9, *wxCYAN), wxPoint(40, 60),
                         wxSize(84, 29));
    std::vector<bool> states;
    // Takes the selection at the moment of the event; asking after the click would show only the
    // last state.
    frame->Bind(wxEVT_ACTIONBUTTON_CLICKED, [&](wxCommandEvent&) { states.push_back(action.GetSelected()); });
    Pump(100);
    // No window manager gives the frame the keyboard: the focus changes the click makes need it.
    XDo({"search", "--name", "^controls$", "windowfocus", "--sync", "%1"});
    Pump(100);
    Click(action.Button(), 20, 10);
    // The first click reports twice, selected both times; the second, with the focus already
    // there, reports once and deselects.
    EXPECT_EQ((std::vector<bool>{true, true}), states);
    EXPECT_TRUE(action.GetSelected());
    states.clear();
    Click(action.Button(), 20, 10);
    EXPECT_EQ((std::vector<bool>{false}), states);
    EXPECT_FALSE(action.GetSelected());
}

TEST_F(Controls, ActionButtonLabelShowsTheTextsOverItsTopEdge)
{
    CActionButton action(frame, 7000, Solid(84, 29, *wxRED), Solid(84, 29, *wxGREEN), "",
                         Solid(40, 9, *wxBLUE), Solid(4, 9, *wxBLUE), Solid(4, 9, *wxBLUE),
                         Solid(40, 9, *wxCYAN), Solid(4, 9, *wxCYAN), Solid(4, 9, *wxCYAN), wxPoint(40, 60),
                         wxSize(84, 29));
    Pump(100);
    EXPECT_FALSE(action.FloatingText()->IsShown());
    action.SetMidiAndKeyEventText("CC 0/7", "A");
    Pump(100);
    EXPECT_EQ("CC 0/7,A", action.GetText());
    ASSERT_TRUE(action.FloatingText()->IsShown());
    const wxPoint button = action.Button()->GetScreenPosition();
    const wxSize label = action.FloatingText()->GetSize();
    EXPECT_EQ(9, label.y);
    // Centred on the button's width and straddling its top edge; integer division puts the 9-pixel
    // label at button.y - 4.
    EXPECT_EQ(wxPoint(button.x + 84 / 2 - label.x / 2, button.y - label.y / 2),
              action.FloatingText()->GetPosition());
    // An empty text drops out together with the comma; once both are empty the label hides.
    action.SetKeyEventText("");
    EXPECT_EQ("CC 0/7", action.GetText());
    action.SetMIDIEventText("");
    Pump(50);
    EXPECT_FALSE(action.FloatingText()->IsShown());
}

TEST(DisplayScale, PointsPerPixelAndFontSizes)
{
    // A display without a size in millimetres counts as a 96-dpi one, so no font gets size 0.
    EXPECT_FLOAT_EQ(0.75f, TQRCEditorApp::DisplayScaleOf(0, 1024));
    EXPECT_FLOAT_EQ(0.75f, TQRCEditorApp::DisplayScaleOf(270, 0));
    // Millimetres to inches to points, per pixel: 270 mm over 1024 pixels is about 0.747.
    EXPECT_NEAR(270 * 72 / 25.4 / 1024, TQRCEditorApp::DisplayScaleOf(270, 1024), 1e-6);
    const struct
    {
        float scale;
        int pixels, points;
    } cases[] = {{0.75f, 11, 8}, {0.75f, 9, 7}, {1.0f, 11, 11}, {0.5f, 9, 5}, {0.01f, 9, 1}, {-1.0f, 11, 8}};
    // Products are rounded, halves up: 6.75 gives 7 and 4.5 gives 5. 0.09 is raised to 1, and a
    // scale of -1 counts as 0.75, since 11 pixels then give 8 points.
    for (const auto& c : cases)
    {
        TQRCSetDisplayScale(c.scale);
        EXPECT_EQ(c.points, TQRCPointSizeForPixels(c.pixels)) << c.scale << " " << c.pixels;
    }
    // The scale outlives the test, so it must not stay at the last, invalid value.
    TQRCSetDisplayScale(0.75f);
}

} // namespace

// Nothing else here assigns gEnv, which SetUp dereferences, so this macro has to fill it in before
// the tests run.
TQ_EDITOR_GUITEST_MAIN(gEnv)
