// Toggles and radio buttons read from GUI-tree snippets and clicked through the GUI: stepping and
// cycling toggles, the Alt reset, fixed-state toggles, grid cells, arrow keys round the grid,
// neighbours found for divisions, corner contacts and ties, clicks between divisions, as one table;
// the press picture and the grid's selected cell on screen.
#include "tests/framework/gui/sliders/TQFaderTestSupport.h"

namespace tq_faders
{
namespace
{

// Builds a control from tree text, drives it with clicks, keys or direct state changes, and
// compares parameter 0 with the expected state after each step. The first test is a table: a case
// holds a tree, one parameter and steps that run in order, so what a step expects rests on the
// state left by the one before. The other two tests draw the control, read pixels back and write
// it out as XML. Picture 2009 is grey (80) and 2008 white, which is how a pixel tells which one
// was drawn.
class ToggleTest : public FaderTest
{
};

// A division of 20 x 10 at the point of the control. The tests lay out four: 0 top left, 1 top
// right, 2 bottom left, 3 bottom right; 0 and 3, 1 and 2 touch only at a corner, so every side has
// two equally near candidates and the earlier one wins.
std::string Division(int id, int left, int top, const std::string& neighbors = "")
{
    // The rectangle is measured from the control's corner, not the view's: with the control at
    // 20,20, division 1 at 20,0 covers x 40 to 59 and y 20 to 29 of the view, so a click at 45,25
    // lands in it. The neighbors text goes in as ready markup; when empty, the division has no
    // Neighbors element.
    return "<Division ID=\"" + std::to_string(id) + "\"><Image ResID=\"2008\"/><Rect left=\"" +
           std::to_string(left) + "\" top=\"" + std::to_string(top) + "\" width=\"20\" height=\"10\"/>" +
           neighbors + "</Division>";
}

TEST_F(ToggleTest, ClicksKeysAndNeighbours)
{
    // Two rows of three columns over 60 x 40 give cells of 20 x 20, numbered row by row. A click
    // at 75,55 is 55,35 inside the control, so row 1, column 2 and cell 1 * 3 + 2 = 5.
    const std::string grid = Control(
        "R", "RadioButton", "<NumVertDivisions>2</NumVertDivisions><NumHorizDivisions>3</NumHorizDivisions>",
        20, 20, 60, 40, Params(Param("Choice", {"RadioButton"})));
    // The divisions cover 40 x 20 of a control 30 high, which leaves a strip of 10 at the bottom
    // that belongs to none of them. The click at 50,45 falls there, 25 below the control's top.
    const std::string divisions = Control("R", "RadioButton",
                                          "<DivisionList>" + Division(0, 0, 0) + Division(1, 20, 0) +
                                              Division(2, 0, 10) + Division(3, 20, 10) + "</DivisionList>",
                                          20, 20, 40, 30, Params(Param("Choice", {"RadioButton"})));
    // Only division 0 has a Neighbors element, and it names just the right side. Its other sides
    // are expected to stay -1, while divisions 1 to 3 still get theirs worked out.
    const std::string given =
        Control("R", "RadioButton",
                "<DivisionList>" + Division(0, 0, 0, "<Neighbors right=\"3\"/>") + Division(1, 20, 0) +
                    Division(2, 0, 10) + Division(3, 20, 10) + "</DivisionList>",
                20, 20, 40, 30, Params(Param("Choice", {"RadioButton"})));
    // The table also uses 'r', a plain right click, and 't', a touch. A letter that matches no
    // branch of the loop below is taken as a key; codes 7, 8, 9 and 10 are up, down, left and
    // right.
    struct Step
    {
        char kind;       // 'c' click, 'a' Alt click, 'k' key, 's' state set
        short h, v;      // click point, or the key code in h, or the state in h
        double expected; // the parameter's state after
    };
    struct Case
    {
        const char* what;
        std::string tree;
        sCONTROL_PARAM param;
        std::vector<Step> steps;
        // Divisions' neighbours afterwards (left, top, right, bottom), when any.
        std::vector<std::vector<int>> neighbors;
    };
    // Division 1 has 2 and 3 equally near below it, 2 by a corner and 3 by a whole edge, and
    // expects 2 because it comes first. From 3 the keys up, right and down therefore lead to 0, 1
    // and 2, and left from 2 finds -1, so the selection stays. In the fixed-state case the state
    // set to 3 is neither 0 nor the fixed 2, and a click from it still gives 2.
    const Case cases[] = {
        {"a toggle on a two-state parameter flips on every click",
         Control("T", "Toggle", "", 20, 20, 20, 20, Params(Param("On", {"MouseDown"}))),
         ToggleParam("On", 2),
         {{'c', 25, 25, 1}, {'c', 25, 25, 0}, {'c', 25, 25, 1}},
         {}},
        {"a toggle on a four-state parameter cycles 0, 1, 2, 3, 0",
         Control("T", "Toggle", "", 20, 20, 20, 20, Params(Param("Mode", {"MouseDown"}))),
         ToggleParam("Mode", 4),
         {{'c', 25, 25, 1}, {'c', 25, 25, 2}, {'c', 25, 25, 3}, {'c', 25, 25, 0}},
         {}},
        {"an Alt click on an OptionReset toggle resets and does not step",
         Control("T", "Toggle", "", 20, 20, 20, 20, Params(Param("Mode", {"MouseDown", "OptionReset"}))),
         ToggleParam("Mode", 4),
         {{'c', 25, 25, 1}, {'c', 25, 25, 2}, {'a', 25, 25, 0}, {'c', 25, 25, 1}},
         {}},
        {"a fixed-state toggle goes to its state, to 0 from it, and back",
         Control("T", "FixedStateToggleWithOff", "", 20, 20, 20, 20,
                 "<ParameterList><Param Name=\"Mode\"><RegisterType>MouseDown</RegisterType>"
                 "<RegisterType State=\"2\">FixedState</RegisterType></Param></ParameterList>"),
         ToggleParam("Mode", 4),
         {{'c', 25, 25, 2}, {'c', 25, 25, 0}, {'c', 25, 25, 2}, {'s', 3, 0, 3}, {'c', 25, 25, 2}},
         {}},
        {"a 2 x 3 grid: the bottom-right cell is 5, the last pixel column is column 2",
         grid,
         ToggleParam("Choice", 6),
         {{'c', 75, 55, 5}, {'c', 79, 21, 2}, {'c', 20, 20, 0}, {'c', 45, 45, 4}},
         {}},
        {"keys round a 2 x 3 grid: up from 0 is 5, right from 5 is 0, down and left step",
         grid,
         ToggleParam("Choice", 6),
         {{'k', 7, 0, 5}, {'k', 10, 0, 0}, {'k', 8, 0, 1}, {'k', 9, 0, 0}, {'k', 9, 0, 5}},
         {}},
        {"modified clicks and plain right clicks change nothing",
         grid,
         ToggleParam("Choice", 6),
         {{'c', 75, 55, 5}, {'a', 20, 20, 5}, {'r', 20, 20, 5}, {'t', 20, 20, 0}},
         {}},
        {"divisions without neighbours get them; a corner contact counts and the earlier of two equal ones "
         "wins",
         divisions,
         ToggleParam("Choice", 4),
         {{'c', 45, 35, 3},
          {'k', 7, 0, 0},
          {'k', 10, 0, 1},
          {'k', 8, 0, 2},
          {'k', 9, 0, 2},
          {'k', 10, 0, 1},
          {'k', 9, 0, 0}},
         {{-1, -1, 1, 2}, {0, -1, -1, 2}, {-1, 0, 1, -1}, {0, 0, -1, -1}}},
        {"a click between divisions keeps the selection",
         divisions,
         ToggleParam("Choice", 4),
         {{'c', 25, 25, 0}, {'c', 45, 25, 1}, {'c', 50, 45, 1}},
         {}},
        {"neighbours given in the tree are kept as they are",
         given,
         ToggleParam("Choice", 4),
         {{'k', 10, 0, 3}},
         {{-1, -1, 3, -1}, {0, -1, -1, 2}, {-1, 0, 1, -1}, {0, 0, -1, -1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh Build per case puts the state back to 0, which the first step of a case counts
        // on. A failed Build ends the whole test, not just this case.
        ASSERT_TRUE(Build(c.tree, {c.param}));
        cControl_X& control = *gui->GetControl(0);
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE(std::string(1, step.kind) + " " + std::to_string(step.h) + "," +
                         std::to_string(step.v));
            // After the point, Click takes the click count, the modifiers held and whether it is
            // the right button; modifier 3 is Alt.
            if (step.kind == 'c')
                Click(step.h, step.v);
            else if (step.kind == 'a')
                Click(step.h, step.v, 1, {3});
            else if (step.kind == 'r')
                Click(step.h, step.v, 1, {}, true);
            else if (step.kind == 't')
                Click(step.h, step.v, 4, {}, true); // a touch comes as a right press counted 4
            else if (step.kind == 's')
                SetState(0, step.h);
            else
            {
                // Keys go straight to the control instead of through the GUI. SendAndFree takes
                // what KeySelf returns, so that no header is left alive when the case ends.
                PVM::ZCEventData key = Key(static_cast<ZPAPI_1_Enums::ZEKeyCode>(step.h));
                bool handled = false;
                SendAndFree(control.KeySelf(&key, handled));
                algorithm->UpdateDisplay(0);
            }
            EXPECT_EQ(step.expected, State(0));
        }
        if (!c.neighbors.empty())
        {
            // The reference form of dynamic_cast throws on another type, so only radio button
            // cases may list neighbours. The size check has to come before the loop, which indexes
            // both lists by the same number.
            auto& radio = dynamic_cast<CRadioButton_X&>(control);
            ASSERT_EQ(c.neighbors.size(), radio.GetDivisions().size());
            // The side number is cast straight to ENeighbors, so the columns of the table must
            // keep that type's order; -1 stands for no neighbour.
            for (size_t d = 0; d < c.neighbors.size(); ++d)
                for (int side = 0; side < 4; ++side)
                    EXPECT_EQ(c.neighbors[d][side],
                              radio.GetDivisions()[d].GetNeighbor(static_cast<ENeighbors>(side)))
                        << "division " << d << " side " << side;
        }
        EXPECT_EQ(0u, host.LiveHeaders());
    }
}

TEST_F(ToggleTest, PressPictureWhileTheMouseHoldsIt)
{
    ASSERT_TRUE(
        Build(Control("T", "Toggle",
                      "<Image Type=\"Released\" ResID=\"2009\"/><Image Type=\"Pushed\" ResID=\"2008\"/>", 20,
                      20, 60, 40, Flags({"TextTempTouch"}) + Params(Param("On", {"MouseDown"}))),
              {ToggleParam("On", 2)}));
    auto& toggle = Get<CToggle_X>("T");
    EXPECT_TRUE(Is(Draw(toggle), 40, 40, 80, 80, 80)) << "released";
    PVM::ZCEventData down = Event(30, 30);
    gui->DoMouseDown(&down);
    EXPECT_TRUE(toggle.IsPressed());
    // The parameter steps on the press, before any release.
    EXPECT_EQ(1, State(0));
    EXPECT_TRUE(Is(Draw(toggle), 40, 40, 255, 255, 255)) << "pushed";
    PVM::ZCEventData outside = Event(150, 150);
    // The control spans 20 to 79 by 20 to 59, so 150,150 is outside and 31,31 inside. Leaving and
    // coming back changes the pressed look while the button stays down.
    SendAndFree(toggle.MouseDragSelf(&outside, 0, 0, nullptr));
    EXPECT_FALSE(toggle.IsPressed()) << "dragged off";
    PVM::ZCEventData back = Event(31, 31);
    SendAndFree(toggle.MouseDragSelf(&back, 0, 0, nullptr));
    EXPECT_TRUE(toggle.IsPressed()) << "dragged back";
    PVM::ZCEventData up = Event(31, 31, false);
    gui->DoMouseUp(&up);
    EXPECT_FALSE(toggle.IsPressed());
    // The picture follows the mouse, not the parameter: the press moved the state to 1, yet the
    // released picture is back.
    EXPECT_TRUE(Is(Draw(toggle), 40, 40, 80, 80, 80));

    // Written back: both press pictures with their types.
    XML::CXMLElement element("Class");
    toggle.WriteToXMLSelf(&element, algorithm.get());
    ASSERT_EQ(2u, element.GetSubElements().size());
    std::string type;
    // Index 1 is the second element written, so this also fixes the order: released first, then
    // pushed.
    element.GetSubElements()[1]->GetAttrib("Type", type);
    EXPECT_EQ("Pushed", type);
}

TEST_F(ToggleTest, GridShowsOnlyTheSelectedCellFromTheForeground)
{
    ASSERT_TRUE(
        Build(Control("R", "RadioButton",
                      "<NumVertDivisions>2</NumVertDivisions><NumHorizDivisions>3</NumHorizDivisions>", 20,
                      20, 60, 40,
                      "<ImageList Type=\"BackGround\"><Image ResID=\"2009\"/></ImageList>"
                      "<ImageList Type=\"ForeGround\"><Image ResID=\"2008\"/></ImageList>" +
                          Params(Param("Choice", {"RadioButton"}))),
              {ToggleParam("Choice", 6)}));
    auto& radio = Get<CRadioButton_X>("R");
    // 60 wide over 3 columns and 40 high over 2 rows.
    EXPECT_DOUBLE_EQ(20, radio.GetCellWidth());
    EXPECT_DOUBLE_EQ(20, radio.GetCellHeight());
    SetState(0, 4);
    EXPECT_EQ(4u, radio.GetSelected());
    const tq_gl::Pixels pixels = Draw(radio);
    // Cell 4 is 4 / 3 = row 1 and 4 % 3 = column 1, which covers 40 to 59 both ways. Cell 5 starts
    // at x 60, so 70,50 checks that the foreground is cut off at the cell's right edge.
    EXPECT_TRUE(Is(pixels, 50, 50, 255, 255, 255)) << "cell 4 (row 1, column 1) lit";
    EXPECT_TRUE(Is(pixels, 30, 30, 80, 80, 80)) << "cell 0 off";
    EXPECT_TRUE(Is(pixels, 70, 50, 80, 80, 80)) << "cell 5 off";
    XML::CXMLElement element("Class");
    radio.WriteToXMLSelf(&element, algorithm.get());
    // Only the two division counts go into the class element, rows first; the image lists are not
    // among its children.
    ASSERT_EQ(2u, element.GetSubElements().size());
    EXPECT_EQ("2", std::string(element.GetSubElements()[0]->GetText().c_str()));
    EXPECT_EQ("3", std::string(element.GetSubElements()[1]->GetText().c_str()));
}

} // namespace
} // namespace tq_faders
