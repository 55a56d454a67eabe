// The multi-field value entry: its layouts, calculator-style typing, arrows and clicks on its
// characters (measured with the real fonts), and commits through a real parameter that rejects
// some texts (beep, saved text restored).
#include "framework/gui/multifield/StringFormatDefinition.h"
#include "framework/gui/multifield/X_CMultiField.h"
#include "framework/gui/multifield/ZCSelectionTextWin.h"

#include "framework/gui/controls/ZUControlFactories.h"
#include "hosting/views/events/ZCEventData.h"
#include "tests/foundation/dialogs/TQFakeDesktop.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"
#include "tests/framework/gui/TQTestGUI.h"
#include "tests/framework/model/AlgorithmTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;
namespace E = ZPAPI_1_Enums;

TEST(StringFormatDefinition, PositionsOfFieldsAndDigits)
{
    StringFormatDefinition time(4, 2); // 01:02:03:04
    // Four fields of two characters plus three separators make 11. Field starts and ends are
    // 0-based, so field 2 begins at 2 x 3 = 6, and -1 gives 0.
    EXPECT_EQ(time.GetTotalLength(), 11);
    EXPECT_EQ(time.GetFieldStart(-1), 0);
    EXPECT_EQ(time.GetFieldStart(2), 6);
    EXPECT_EQ(time.GetFieldLast(2), 7);
    // 1-based positions; a separator belongs to the field before it.
    const std::vector<std::pair<int64_t, int64_t>> fields = {{0, -1}, {1, 0},  {3, 0},  {4, 1},
                                                             {6, 1},  {11, 3}, {12, 3}, {13, -1}};
    // In the table, position 3 is the first separator and still counts as field 0. Position 12,
    // one past the end, belongs to the last field, while 0 and 13 belong to none and give -1.
    for (const auto& [position, field] : fields)
        EXPECT_EQ(time.GetFieldOfPosition(position), field) << position;
    // The d-th digit from the right, 0-based.
    const std::vector<std::pair<int64_t, int64_t>> digits = {{0, 0}, {1, 10}, {2, 9}, {3, 7}, {8, 0}, {9, 0}};
    // The third digit from the right is at 7, since the separator at 8 is skipped. Digit 8 is the
    // first character, and digits 0 and 9 do not exist but also give 0, so the result alone cannot
    // tell them from a hit.
    for (const auto& [digit, position] : digits)
        EXPECT_EQ(time.GetPositionOfDigitFromRight(digit), position) << digit;
    StringFormatDefinition uneven;
    uneven.SetStringFormatDefinition({3, 1});
    // Three plus one characters and one separator make 5. Without any field the same sum is 0 - 1,
    // which is the -1 expected of an empty definition.
    EXPECT_EQ(uneven.GetTotalLength(), 5);
    EXPECT_EQ(uneven.GetPositionOfDigitFromRight(2), 2);
    EXPECT_EQ(StringFormatDefinition().GetTotalLength(), -1);
}

TEST(MultiField, LayoutsOfTexts)
{
    // A minus sign counts as a character of its field, while the plus sign separates like the
    // colon, dot, bar and semicolon. Runs of separators and those at either end make no empty
    // fields, so "::" has none.
    const std::vector<std::pair<const char*, std::vector<int64_t>>> cases = {{"01:02:03:04", {2, 2, 2, 2}},
                                                                             {"-12.5", {3, 1}},
                                                                             {"1::2", {1, 1}},
                                                                             {":1.2", {1, 1}},
                                                                             {"1.2.3", {1, 1, 1}},
                                                                             {"7+8|9;10", {1, 1, 1, 2}},
                                                                             {"40", {2}},
                                                                             {"", {}},
                                                                             {"::", {}},
                                                                             {"1:", {1}}};
    for (const auto& [text, lengths] : cases)
        EXPECT_EQ(X_CMultiField::FormatOfText(text).GetLengths(), lengths) << text;
}

// A multi-field entry whose commits are recorded and accepted unless told otherwise.
class TQRecordingMultiField : public X_CMultiField
{
public:
    using X_CMultiField::X_CMultiField;
    // The text is recorded before it is accepted or refused, so commits also holds the refused
    // ones. No parameter is involved and no buffers are made, hence the window keeps its text
    // until the entry itself changes it.
    BUFFER_HEADER* EnterTextSelf(const ZCFixedStringBase& text, ETranslateTextRetType& result) override
    {
        commits.push_back(text.c_str());
        result = accept ? eTextTranslated : eTextNotTranslated;
        return nullptr;
    }
    std::vector<std::string> commits;
    // May be changed in the middle of a test to make later commits fail.
    bool accept = true;
};

// Tests rely on details of this element: the parameter name is that of ClockParam, the window
// covers columns 10 to 170 and rows 10 to 34, and the font colour is the one expected back after
// editing ends.
const char kField[] =
    "<cCONTROLLER Name=\"Field\"><Class Type=\"MFTextKnob\"><Image Type=\"Edit\" ResID=\"2001\"/>"
    "</Class><ControlRect left=\"10\" top=\"10\" width=\"160\" height=\"24\"/>"
    "<MaxSelection>3</MaxSelection><ParameterList>"
    "<Param Name=\"Time\" LeadParam=\"true\" UpdateGraphics=\"true\"><TextWin Type=\"Value\">"
    "<Font><Name>Helvetica</Name><Size>14</Size><Color red=\"255\" green=\"200\" blue=\"0\" "
    "alpha=\"255\"/></Font><PositionRect left=\"10\" top=\"10\" width=\"160\" height=\"24\"/>"
    "</TextWin></Param></ParameterList></cCONTROLLER>";

// A parameter of 0 to 1000 seconds shown as "mm:ss"; typed texts are read as minutes and seconds, and
// texts with 60 seconds or more (or not of that form) are refused.
class TQClockAlgorithm : public TQTestAlgorithm
{
public:
    using TQTestAlgorithm::TQTestAlgorithm;
    // The state is written only when the text is accepted. The largest text taken is "16:40", as
    // 16 x 60 + 40 = 1000.
    ETranslateTextRetType TranslateTextToState(unsigned long, const ZCFixedStringBase& text,
                                               double& state) override
    {
        int minutes = 0, seconds = 0;
        char end = 0;
        // The trailing %c catches anything after the seconds: "01:05x" converts three items
        // instead of two and is refused.
        if (std::sscanf(text.c_str(), "%d:%d%c", &minutes, &seconds, &end) != 2 || seconds < 0 ||
            seconds > 59 || minutes < 0 || minutes * 60 + seconds > 1000)
            return eTextNotTranslated;
        // One step is one second, so the state is the number of seconds itself.
        state = minutes * 60 + seconds;
        return eTextTranslated;
    }
    // No other reading: "01:75" is not one second.
    bool TranslateTextToRealWorld(unsigned long, const ZCFixedStringBase&, double&) const override
    {
        return false;
    }
};

sCONTROL_PARAM ClockParam()
{
    sCONTROL_PARAM param = LinearParam("Time", 0, 1000, 1);
    // Ignores the state and formats the real-world value, so 65 seconds are shown as "01:05".
    param.displayFunc = [](double, double seconds, ZCFixedStringBase& text)
    {
        char shown[16];
        // The cast cuts off the fraction, so adding 0.5 first rounds to the nearest second; this
        // holds because the range starts at 0.
        const int s = static_cast<int>(seconds + 0.5);
        std::snprintf(shown, sizeof shown, "%02d:%02d", s / 60, s % 60);
        text = shown;
    };
    return param;
}

class MultiFieldTest : public ModelTest
{
protected:
    // The algorithm is connected before the GUI is initialised from it, and it learns of the GUI
    // last, once that is ready for display updates.
    void SetUp() override
    {
        ModelTest::SetUp();
        algorithm = std::make_unique<TQClockAlgorithm>(TestComponent(), m_Container);
        ConnectToFakeHost(*algorithm, host, {ClockParam()}, 32, 64, &TQFakeFrameworkHost::CallBack);
        gui = std::make_unique<TQTestGUI>(m_Container, nullptr);
        gui->InitDefaultGUI(algorithm.get());
        algorithm->SetGUI(gui.get());
    }
    // The GUI goes before the algorithm it was initialised with. The check covers a SetUp that
    // stopped before the GUI was made.
    void TearDown() override
    {
        if (gui)
            gui->Dispose();
        gui.reset();
        algorithm.reset();
        ModelTest::TearDown();
    }

    // The control read from its element and finished, showing the text.
    void Make(X_CMultiField& field, const std::string& text)
    {
        // The text is put straight into the window after finishing, without passing through the
        // parameter, so a test may start from a layout such as "1.2.3" that the clock would never
        // show.
        field.ReadFromXML(ParseXML(kField).get(), algorithm.get(), &TQFakeFrameworkHost::CallBack, true);
        ASSERT_EQ(0, field.FinishCreate());
        ASSERT_NE(nullptr, field.SelectionWindow());
        field.SelectionWindow()->SetText(text.c_str());
    }

    // A point over the character (1-based) of the window's centred text.
    static PVM::ZCEventData Click(ZCSelectionTextWin& window, size_t character, int clicks = 1)
    {
        const std::string text = window.GetText().c_str();
        const int width = window.TextDraw().GetTextWidth(text.c_str());
        const ZURect<short>& rect = window.GetDrawableRect();
        // Centres the text: with a window from 10 to 170 and a text 80 wide, it starts at (10 - 80
        // + 170) / 2 = 50.
        const int start = (rect.left - width + rect.right) / 2;
        // The widths of the text up to and including the character give its two edges, and the
        // click goes halfway between them. Positions must start at 1; with 0 the length would wrap
        // and take in the whole text.
        const int before = window.TextDraw().GetTextWidth(text.substr(0, character - 1).c_str());
        const int after = window.TextDraw().GetTextWidth(text.substr(0, character).c_str());
        PVM::ZCEventData event;
        event.mouseLocation = ZCPoint2D<short>(static_cast<short>(start + (before + after) / 2),
                                               static_cast<short>((rect.top + rect.bottom) / 2));
        event.SetMouseButtonPressed(E::eMouseButtonLeft, true);
        event.SetMouseClickCount(static_cast<E::ZEClickCount>(clicks));
        return event;
    }
    // Takes the event by value because MouseDown wants a pointer it may write through. The entry
    // commits by itself, so a chain returned here would be one that nobody sends.
    static bool Press(cControl_X& control, PVM::ZCEventData event)
    {
        ZURect<double> limits(1000, 1000, 0, 0);
        bool handled = true;
        cControl_X::BUFFER_HEADER* chain = control.MouseDown(&event, &limits, handled);
        EXPECT_EQ(nullptr, chain) << "the entry sends its own buffers";
        return handled;
    }
    // The flag starts false, so the result tells whether the control took the key. Typed
    // characters go without a key code, as the default is eKeyNone.
    static bool Key(cControl_X& control, char c, E::ZEKeyCode code = E::eKeyNone)
    {
        PVM::ZCEventData event;
        event.SetKeyChar(static_cast<unsigned char>(c));
        event.SetKeyCode(code);
        bool handled = false;
        EXPECT_EQ(nullptr, control.Key(&event, handled));
        return handled;
    }

    // One step of a script: "d" double click, "cN" a click on character N, "<" ">" "^" "v" the arrows,
    // "r" Return, "e" Escape, anything else typed.
    void Step(X_CMultiField& field, const std::string& step)
    {
        // The letters d, v, r and e are commands here and cannot be typed through a script. A lone
        // "c" is typed, and of any other longer step only its first character is used.
        ZCSelectionTextWin& window = *field.SelectionWindow();
        if (step == "d")
            Press(field, Click(window, 1, 2));
        else if (step[0] == 'c' && step.size() > 1)
            Press(field, Click(window, std::stoul(step.substr(1))));
        else if (step == "<")
            Key(field, 0, E::eKeyLeftArrow);
        else if (step == ">")
            Key(field, 0, E::eKeyRightArrow);
        else if (step == "^")
            Key(field, 0, E::eKeyUpArrow);
        else if (step == "v")
            Key(field, 0, E::eKeyDownArrow);
        else if (step == "r")
            Key(field, '\r', E::eKeyReturn);
        else if (step == "e")
            Key(field, 27, E::eKeyEscape);
        else
            Key(field, step[0]);
    }

    // Declared first and so destroyed last, after the algorithm that is connected to it.
    TQFakeFrameworkHost host{64};
    std::unique_ptr<TQClockAlgorithm> algorithm;
    std::unique_ptr<TQTestGUI> gui;
};

TEST_F(MultiFieldTest, TypingArrowsAndClicks)
{
    struct Case
    {
        const char* what;
        const char* start;
        std::vector<std::string> steps;
        std::vector<std::string> texts; // after each step
        // Counts from 0; a value equal to the number of fields means that the whole text is
        // selected, and -1 that editing has ended. With four fields, 4 is the whole text and 3 the
        // last field.
        int64_t field;                  // the current field at the end
        std::vector<std::string> commits;
    };
    // With the whole text selected, typed digits build a number from the right: 5, 56, then 567
    // spills into the field before as 05:67. With one field selected, its first digit zeroes it
    // and those to its right. Clicking a field after typing commits, and a digit typed there is
    // shifted in: 02 becomes 29. Arrow moves commit even an unchanged text, a repeated double
    // click does not. Up on 59 commits "01:60", leaving the carry to the parameter, while the
    // window keeps "01:59".
    const Case cases[] = {
        {"digits enter from the right",
         "01:02:03:04",
         {"d", "5", "6", "7"},
         {"01:02:03:04", "01:02:03:05", "01:02:03:56", "01:02:05:67"},
         4,
         {}},
        {"one field: the fields right of it and itself zeroed",
         "01:02:03:04",
         {"d", "<", "<", "<", "7", "8"},
         {"01:02:03:04", "01:02:03:04", "01:02:03:04", "01:02:03:04", "01:07:00:00", "01:78:00:00"},
         1,
         {"01:02:03:04", "01:02:03:04", "01:02:03:04"}},
        {"a single field: the first digit replaces the text",
         "40",
         {"d", "1", "2", "3"},
         {"40", "1", "12", "123"},
         1,
         {}},
        {"a single field with a sign", "40", {"d", "-", "3"}, {"40", "-", "-3"}, 1, {}},
        {"a click after typing shifts the field",
         "01:02:03:04",
         {"d", "5", "c5", "9"},
         {"01:02:03:04", "01:02:03:05", "01:02:03:05", "01:29:00:00"},
         1,
         {"01:02:03:05"}},
        {"no carry into the field before",
         "01:59",
         {"d", ">", "^"},
         {"01:59", "01:59", "01:59"},
         1,
         {"01:59", "01:59", "01:60"}},
        {"right from the last selects the first",
         "01:02:03:04",
         {"d", ">", ">"},
         {"01:02:03:04", "01:02:03:04", "01:02:03:04"},
         0,
         {"01:02:03:04", "01:02:03:04"}},
        {"left from the first selects the last",
         "01:02:03:04",
         {"d", ">", ">", "<"},
         {"01:02:03:04", "01:02:03:04", "01:02:03:04", "01:02:03:04"},
         3,
         {"01:02:03:04", "01:02:03:04", "01:02:03:04"}},
        {"a click on a separator selects the field after it",
         "01:02:03:04",
         {"d", "c3"},
         {"01:02:03:04", "01:02:03:04"},
         1,
         {"01:02:03:04"}},
        {"a click on a digit selects its field",
         "01:02:03:04",
         {"d", "c2"},
         {"01:02:03:04", "01:02:03:04"},
         0,
         {"01:02:03:04"}},
        {"one field of one: right selects all", "7", {"d", ">", ">"}, {"7", "7", "7"}, 1, {"7", "7"}},
        {"down subtracts one",
         "1.2.3",
         {"d", "<", "v"},
         {"1.2.3", "1.2.3", "1.2.3"},
         2,
         {"1.2.3", "1.2.3", "1.2.2"}},
        {"a second double click selects all again",
         "01:02",
         {"d", "<", "d", "7"},
         {"01:02", "01:02", "01:02", "01:07"},
         2,
         {"01:02"}},
        {"Return commits and leaves", "01:02", {"d", "9", "r"}, {"01:02", "01:09", "01:09"}, -1, {"01:09"}},
        {"the dot is not a digit", "1.5", {"d", ".", "x"}, {"1.5", "1.5", "1.5"}, 2, {}},
    };
    for (const Case& c : cases)
    {
        // A new entry for each case, so recorded commits, saved text and typing state do not leak
        // from one script into the next.
        TQRecordingMultiField field(gui.get());
        Make(field, c.start);
        // Both lists are indexed together below, so a row with a missing text has to stop here
        // instead of reading past the end.
        ASSERT_EQ(c.steps.size(), c.texts.size()) << c.what;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            Step(field, c.steps[i]);
            // Checked after each step and not just at the end, so a failure names the step,
            // counted from 0, that went wrong.
            EXPECT_EQ(field.WindowText(), c.texts[i]) << c.what << ", step " << i;
        }
        EXPECT_EQ(field.GetCurrentField(), c.field) << c.what;
        EXPECT_EQ(field.commits, c.commits) << c.what;
    }
}

TEST_F(MultiFieldTest, SelectionsOfFieldsAndTheirPixels)
{
    TQRecordingMultiField field(gui.get());
    Make(field, "01:02:03:04");
    ZCSelectionTextWin& window = *field.SelectionWindow();
    EXPECT_EQ(window.GetSelectionFirst(), 0) << "no selection before editing";
    Step(field, "d");
    EXPECT_TRUE(field.IsEditing());
    // Selection positions are 1-based and include both ends, so the whole text is 1 to 11 and 0
    // means no selection.
    EXPECT_EQ(window.GetSelectionFirst(), 1);
    EXPECT_EQ(window.GetSelectionLast(), 11);
    EXPECT_EQ(window.TextDraw().GetTextColor(), ZCRGBAColor(0, 0, 0, 255)) << "black while editing";
    // Character 8 is the second digit of field 2. Its 0-based positions 6 and 7 become 7 and 8
    // here, and the click selects the field, not the single digit.
    Step(field, "c8");
    EXPECT_EQ(window.GetSelectionFirst(), 7);
    EXPECT_EQ(window.GetSelectionLast(), 8);
    // The inverted rectangle starts one column before the field's first character.
    const ZURect<short> rect = window.GetSelectionRect();
    // The inverted area stays two rows inside the window at top and bottom: 10 + 2 and 34 - 2.
    EXPECT_EQ(rect.top, 12);
    EXPECT_EQ(rect.bottom, 32);
    // The vertical position is 0, above the window's first row at 10, so the lookup goes by the
    // horizontal position alone.
    EXPECT_EQ(window.GetCharIndexFromMousePos(rect.left + 1, 0), 7);
    EXPECT_LT(window.GetCharIndexFromMousePos(rect.left, 0), 7);
    EXPECT_GT(rect.right, rect.left);
    // Outside the text there is no character.
    EXPECT_EQ(window.GetCharIndexFromMousePos(11, 0), -1);
    // Columns 11 and 169 are still inside the window, but the centred text does not reach them.
    EXPECT_EQ(window.GetCharIndexFromMousePos(169, 0), -1);
    // A click beside the text changes nothing.
    PVM::ZCEventData outside;
    // Built by hand, since Click can only aim at a character. Column 12 is left of the text, so no
    // field is found and the selected one stays.
    outside.mouseLocation = ZCPoint2D<short>(12, 20);
    outside.SetMouseClickCount(static_cast<E::ZEClickCount>(1));
    Press(field, outside);
    EXPECT_EQ(field.GetCurrentField(), 2);
    // Escape: the colour back, no selection, the saved text committed.
    Step(field, "e");
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(window.GetSelectionFirst(), 0);
    // This is the font colour from the control's element, which editing had replaced with black.
    EXPECT_EQ(window.TextDraw().GetTextColor(), ZCRGBAColor(255, 200, 0, 255));
    EXPECT_EQ(field.commits.back(), "01:02:03:04");
}

TEST_F(MultiFieldTest, TheSelectedFieldIsDrawnInverted)
{
    // Pixels can only be read back from a real window, so the test is skipped where none can be
    // opened.
    if (!tq_gl::Ready())
        GTEST_SKIP() << "no OpenGL window";
    TQRecordingMultiField field(gui.get());
    Make(field, "01:02:03:04");
    field.SelectionWindow()->SetTextColor(ZCRGBAColor(255, 255, 255, 255));
    Step(field, "d");
    Step(field, "c5");
    ZCSelectionTextWin& window = *field.SelectionWindow();
    // Copied before the selection is cleared, since the comparison below still needs the
    // rectangle.
    const ZURect<short> selection = window.GetSelectionRect();
    // Both frames start from the same grey and draw the same text, so the selection is the one
    // difference between them.
    auto draw = [&]
    {
        tq_gl::BeginFrame(200, 50, 0.3f, 0.3f, 0.3f);
        window.DrawText();
        return tq_gl::ReadPixels();
    };
    const tq_gl::Pixels selected = draw();
    window.ClearSelection();
    const tq_gl::Pixels plain = draw();
    long inside = 0, changedInside = 0, changedOutside = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
        {
            const bool in =
                x >= selection.left && x < selection.right && y >= selection.top && y < selection.bottom;
            const uint8_t* a = selected.at(x, y);
            const uint8_t* b = plain.at(x, y);
            // An unchanged pixel cannot pass as inverted: 255 is odd, so no channel value equals
            // its own inverse.
            const bool inverted = a[0] == 255 - b[0] && a[1] == 255 - b[1] && a[2] == 255 - b[2];
            inside += in;
            changedInside += in && inverted;
            // One differing channel is enough to count, which makes the check outside the
            // selection strict to the last value.
            changedOutside += !in && (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]);
        }
    // Without this, an empty rectangle would satisfy the next check with 0 equal to 0.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(changedInside, inside) << "every pixel of the selection inverted";
    EXPECT_EQ(changedOutside, 0);
}

TEST_F(MultiFieldTest, KeysWhileNotEditingNeedTheCurrentLevel)
{
    TQRecordingMultiField field(gui.get());
    Make(field, "01:02");
    EXPECT_FALSE(Key(field, '5')) << "not the current control";
    EXPECT_FALSE(field.IsEditing());
    // The range goes up to 3, the control's MaxSelection, so selecting 3 makes this the current
    // control and lets keys reach it.
    field.SetMinMax(0, 3);
    field.SetSelection(3, true);
    EXPECT_FALSE(Key(field, 0, E::eKeyLeftArrow)) << "left and right go to the neighbours";
    EXPECT_FALSE(Key(field, '.'));
    // The last field plus one, written without padding (the parameter's text decides the look).
    EXPECT_TRUE(Key(field, 0, E::eKeyUpArrow));
    // The arrow first commits the shown text and then the changed one, and it does not start
    // editing.
    EXPECT_EQ(field.commits, (std::vector<std::string>{"01:02", "01:3"}));
    EXPECT_FALSE(field.IsEditing());
    EXPECT_TRUE(Key(field, '4'));
    EXPECT_TRUE(field.IsEditing());
    // Typing a digit starts editing with the whole text selected, as a double click does. The
    // window still showed "01:02", since the recorder never displays a commit, so the 4 replaces
    // the last field.
    EXPECT_EQ(field.WindowText(), "01:04");
    // Losing the current level commits and leaves edit mode.
    field.SetSelection(2, true);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(field.commits.back(), "01:04");
    // A refused commit there sends the saved text.
    field.SetSelection(3, true);
    EXPECT_TRUE(Key(field, '9'));
    // Switched after the digit is typed, so the refusal hits the commit made on losing the level.
    // The last two entries are the refused "01:09" and the saved "01:04" sent in its place.
    field.accept = false;
    field.SetSelection(2, true);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(field.commits, (std::vector<std::string>{"01:02", "01:3", "01:04", "01:09", "01:04"}));
}

TEST_F(MultiFieldTest, ThroughTheFactoryARealParameterTakesTheTextOrBeepsAndRestores)
{
    // Stands in for the desktop during the test and counts the beeps that refused texts cause.
    TQFakeDesktop desktop;
    auto tree =
        ParseXML(std::string("<GUITree version=\"4\"><Control_List>") + kField + "</Control_List></GUITree>");
    gui->ReadFromXML(tree.get());
    ASSERT_EQ(1u, gui->GetControls().size());
    // The cast shows that the factory picked this class from the type in the element; the other
    // tests construct it directly.
    auto* field = dynamic_cast<X_CMultiField*>(gui->GetControl(0));
    ASSERT_NE(nullptr, field);
    ASSERT_EQ(0, gui->FinishCreate());
    EXPECT_EQ(field->GetEditImage().GetResID(), 2001);
    EXPECT_EQ(field->GetDirection(), 1);
    EXPECT_FALSE(field->GetControlFlag(eDisplayCursor));
    ASSERT_NE(nullptr, field->SelectionWindow()) << "the value window replaced when the GUI finished";
    // State and real-world value are set directly, which shows nothing until UpdateDisplay brings
    // "01:05" into the window.
    algorithm->GetParams()[0].state[0] = 65;
    algorithm->GetParams()[0].realWorld[0] = 65;
    algorithm->UpdateDisplay(0);
    ASSERT_EQ(field->WindowText(), "01:05");

    // Accepted: the parameter takes the text, and shows its own text at the next display update.
    for (const char* step : {"d", "2", "r"})
        Step(*field, step);
    EXPECT_FALSE(field->IsEditing());
    // Typing 2 turned "01:05" into "01:02", which is 60 + 2 seconds.
    EXPECT_DOUBLE_EQ(algorithm->GetParamState(0), 62);
    EXPECT_EQ(desktop.beeps, 0);
    EXPECT_EQ(0u, host.LiveHeaders());
    // The committed text was already in the window; this update shows that the parameter's own
    // text agrees with it.
    algorithm->UpdateDisplay(0);
    EXPECT_EQ(field->WindowText(), "01:02");

    // Refused: Return beeps and stays; Up beeps again and the saved text comes back.
    for (const char* step : {"d", "7", "5"})
        Step(*field, step);
    // 75 seconds are a valid entry for the field, as typing checks no limits; the parameter
    // refuses them on commit.
    EXPECT_EQ(field->WindowText(), "01:75");
    // A refused Return keeps the typed text and stays in edit mode, so that the user can correct
    // it.
    Step(*field, "r");
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_TRUE(field->IsEditing());
    EXPECT_EQ(field->WindowText(), "01:75");
    // Up has to commit before it can add one. That commit is refused, so the saved text returns
    // without the increment and the parameter keeps 62.
    Step(*field, "^");
    EXPECT_EQ(desktop.beeps, 2);
    EXPECT_EQ(field->WindowText(), "01:02");
    EXPECT_DOUBLE_EQ(algorithm->GetParamState(0), 62);
    // A refused field move shows the saved text as well.
    for (const char* step : {"7", "5", "<"})
        Step(*field, step);
    // No double click was needed before these steps, because the entry was still in edit mode
    // after the refused arrow.
    EXPECT_EQ(field->WindowText(), "01:02");
    EXPECT_DOUBLE_EQ(algorithm->GetParamState(0), 62);
    EXPECT_EQ(0u, host.LiveHeaders());

    // A copy edits on its own.
    std::unique_ptr<cControl_X> copy(field->Clone());
    // The copy must be a multi-field entry again, not a plain control. The caller owns it, and it
    // is freed before TearDown disposes the GUI.
    EXPECT_NE(nullptr, dynamic_cast<X_CMultiField*>(copy.get()));
}

} // namespace
} // namespace tq_framework_test
