// The toolbar buttons on a standard GUI that records the commands it hears: press and release of each
// type, the Load point, texts and their window, the "ToolButton" element read and written back, the
// factory, and the help document opened through a recording "xdg-open".
#include "tests/framework/gui/toolbar/TQToolbarTestGUI.h"

#include "tests/framework/model/TQModelTestSupport.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "framework/gui/controls/ZUControlFactories.h"
#include "framework/gui/text/ZCStaticText.h"
#include "framework/gui/toolbar/X_CPluginSpecificButton.h"
#include "framework/gui/toolbar/ZULaunchHelpFile.h"
#include "framework/model/algorithm/cALGORITHM.h"
#include "hosting/views/ZUPluginViewManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace tq_toolbar
{
namespace
{

using namespace zxZefraV9_7;
using XML::CXMLElement;

// Writes the element as text without line breaks, so that results can be searched and compared as
// one line.
std::string Text(const CXMLElement& element)
{
    std::string text;
    XML::AppendXMLToString(text, element, false, false, 0);
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

// Fixture for buttons on a GUI without an algorithm or a bundle. Unless a test sets m_PassOn, it
// looks only at the commands the GUI records.
class ToolbarButtonsTest : public ::testing::Test
{
protected:
    // Each call replaces the GUI. References and button pointers from an earlier call are dangling
    // afterwards, so a test must finish with them before it reads again.
    TQRecordingGUI& Read(const std::string& buttons)
    {
        m_GUI = std::make_unique<TQRecordingGUI>(m_Container, nullptr);
        m_GUI->ReadFromXML(tq_framework_test::ParseXML(ToolbarTree(buttons)).get());
        return *m_GUI;
    }
    ZTResContainerType m_Container = nullptr;
    std::unique_ptr<TQRecordingGUI> m_GUI;
};

TEST_F(ToolbarButtonsTest, EachTypeSendsItsCommandAtItsMoment)
{
    struct Case
    {
        const char* type;
        bool control;
        bool releaseInside;
        const char* heard;
    };
    // The columns are the type, whether Control is held, whether the release is inside, and the
    // command expected after the release. Control turns Switch into "Rename". Load and Save are
    // not in the table because they act at the press and have their own test.
    const Case cases[] = {
        {"Switch", false, true, "Switch"},
        {"Switch", true, true, "Rename"},
        {"Switch", false, false, ""},
        {"Copy", false, true, "Copy"},
        {"Copy", false, false, ""},
        {"Help", false, true, "Help"},
        {"Help", false, false, ""},
        {"About", false, true, "About"},
        {"About", false, false, ""},
        {"PluginSpecific", false, true, "PluginSpecific Bypass"},
        {"PluginSpecific", false, false, ""},
        // Undo and redo act wherever the release is.
        {"Undo", false, true, "Undo 1"},
        {"Undo", false, false, "Undo 1"},
        {"Redo", false, false, "Redo 1"},
        {"NextPreset", false, true, "Next"},
        {"NextPreset", false, false, ""},
        {"PrevPreset", false, true, "Prev"},
        {"PrevPreset", false, false, ""},
        {"Reset", false, true, "Reset"},
        {"Reset", false, false, ""},
    };
    for (const Case& c : cases)
    {
        // "Bypass" is the name of whichever button is tested. It matters only for PluginSpecific,
        // which sends its name along as the command.
        TQRecordingGUI& gui = Read(ToolButton(c.type, "Bypass", 100, 10));
        X_CToolbarButton* button = gui.Button(c.type);
        ASSERT_NE(button, nullptr) << c.type;
        // Starts as true, so that finding false afterwards proves the button wrote it.
        bool hide = true;
        PVM::ZCEventData down = Mouse(110, 15, c.control);
        button->MouseDownSelf(&down, nullptr, hide);
        EXPECT_FALSE(hide) << c.type;
        EXPECT_EQ(button->GetBMPMode(), X_CToolbarButton::eBmpSelected) << c.type;
        EXPECT_EQ(gui.Heard(), "") << c.type << " sent at the press";
        // The button at (100, 10) is 40 by 20, so (139, 29) is its last inside point: 100 + 40 - 1
        // and 10 + 20 - 1. An x of 141 is past its right edge.
        PVM::ZCEventData up = c.releaseInside ? Mouse(139, 29, c.control) : Mouse(141, 15, c.control);
        button->MouseUpSelf(&up);
        EXPECT_EQ(gui.Heard(), c.heard)
            << c.type << (c.control ? " with Control" : "") << (c.releaseInside ? " inside" : " outside");
        // The pressed look must go at the release in every case, including those where no command
        // is sent.
        EXPECT_EQ(button->GetBMPMode(), X_CToolbarButton::eBmpIdle) << c.type;
    }
}

TEST_F(ToolbarButtonsTest, DragShowsThePressedLookOnlyInside)
{
    X_CToolbarButton* copy = Read(ToolButton("Copy", "C", 0, 0)).Button("Copy");
    bool hide = false;
    PVM::ZCEventData event = Mouse(5, 5);
    copy->MouseDownSelf(&event, nullptr, hide);
    // The button covers x from 0 to 39, so 50 is outside and takes the pressed look away.
    // Returning to (6, 6) restores it while the press goes on.
    event = Mouse(50, 5);
    copy->MouseDragSelf(&event, 0, 0, nullptr);
    EXPECT_EQ(copy->GetBMPMode(), X_CToolbarButton::eBmpIdle);
    event = Mouse(6, 6);
    copy->MouseDragSelf(&event, 0, 0, nullptr);
    EXPECT_EQ(copy->GetBMPMode(), X_CToolbarButton::eBmpSelected);
    // Without the main button nothing follows the pointer.
    event = Mouse(50, 5);
    // The pointer is outside again, but with the main button up the drag is ignored and the look
    // from the last real drag stays.
    event.mouseButtonPressed[0] = false;
    copy->MouseDragSelf(&event, 0, 0, nullptr);
    EXPECT_EQ(copy->GetBMPMode(), X_CToolbarButton::eBmpSelected);
}

TEST_F(ToolbarButtonsTest, LoadAndSaveShowTheirMenuAtThePressLessTheMenuOffset)
{
    TQRecordingGUI& gui = Read(ToolButton("Load", "L", 100, 30) + ToolButton("Save", "S", 150, 30));
    for (const char* type : {"Load", "Save"})
    {
        gui.Forget();
        X_CToolbarButton* button = gui.Button(type);
        PVM::ZCEventData down = Mouse(110, 40);
        // The offset is subtracted from the press point to place the menu: 110 - 10 = 100 and 40 -
        // 20 = 20.
        down.viewOffset = ZCPoint2D<short>(10, 20);
        bool hide = true;
        // The button is called directly and does not check the point against its own rectangle
        // here. That is why (110, 40) serves for Save too, although Save starts at x 150.
        button->MouseDownSelf(&down, nullptr, hide);
        EXPECT_EQ(gui.Heard(), std::string(type) + " 100,20");
        EXPECT_TRUE(down.sendMouseUpNow) << "the menu swallowed the release";
        EXPECT_EQ(button->GetBMPMode(), X_CToolbarButton::eBmpIdle);
        // A button left busy or selected would stay so, since the menu has taken the release that
        // normally ends the press.
        EXPECT_FALSE(button->IsBusy());
        // A mouse release does nothing more; a touch release is a press.
        PVM::ZCEventData up = Mouse(110, 40);
        button->MouseUpSelf(&up);
        EXPECT_EQ(gui.Heard(), std::string(type) + " 100,20");
        // The fourth argument makes this a touch event. It has no view offset set, so the command
        // carries the point as it is, (120, 35).
        PVM::ZCEventData touch = Mouse(120, 35, false, 4);
        button->MouseUpSelf(&touch);
        EXPECT_EQ(gui.Heard(), std::string(type) + " 100,20; " + type + " 120,35");
    }
}

TEST_F(ToolbarButtonsTest, PluginSpecificCommandIsItsFirstTextOrItsName)
{
    // Three cases: no text at all, an empty first text followed by a filled one, and a filled
    // first text. The empty one falls back to the button's name, and its second text "B" is not
    // considered.
    TQRecordingGUI& gui = Read(
        ToolButton("PluginSpecific", "Freeze", 0, 0) +
        ToolButton("PluginSpecific", "Empty", 50, 0, "<TextString></TextString><TextString>B</TextString>") +
        ToolButton("PluginSpecific", "Texted", 100, 0, "<TextString>Hold</TextString>"));
    std::vector<std::string> commands;
    for (cControl_X* control : gui.GetToolbarButtons())
        commands.push_back(dynamic_cast<X_CPluginSpecificButton&>(*control).GetCommand().c_str());
    EXPECT_EQ(commands, (std::vector<std::string>{"Freeze", "Empty", "Hold"}));
}

TEST_F(ToolbarButtonsTest, TextsByIndexAndTheTextWindow)
{
    X_CToolbarButton* copy =
        Read(ToolButton("Copy", "C", 10, 0,
                        "<TextWin><PositionRect left=\"12\" top=\"0\" right=\"48\" bottom=\"20\"/></TextWin>"
                        "<TextString>A to B</TextString><TextString>B to A</TextString>"))
            .Button("Copy");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetTextWindow(), nullptr);
    // Finishing gives the window the button's rectangle less 2 points left and right, and text 0.
    EXPECT_EQ(copy->GetTextWindow()->GetDrawableRect(), ZURect<short>(0, 12, 20, 48));
    EXPECT_EQ(std::string(copy->GetPendingText().c_str()), "A to B");
    copy->UpdateTextIndex(1);
    EXPECT_EQ(std::string(copy->GetPendingText().c_str()), "B to A");
    copy->ClearRefresh();
    // There are only two texts, so index 5 changes nothing in the pending text. The refresh flag
    // was cleared just before, to show that it is still set.
    copy->UpdateTextIndex(5);
    EXPECT_EQ(std::string(copy->GetPendingText().c_str()), "B to A");
    EXPECT_TRUE(copy->NeedRefresh()) << "an index out of range still asks for a redraw";
    EXPECT_EQ(std::string(copy->GetText(7).c_str()), "");
    // Moves the pending text into the text window and empties it. Until this call the window does
    // not show the new text.
    copy->UpdateCurrentText();
    EXPECT_EQ(std::string(copy->GetTextWindow()->GetText().c_str()), "B to A");
    EXPECT_TRUE(copy->GetPendingText().empty());
    // A null text is accepted and counts as an empty one.
    copy->UpdateText(nullptr);
    EXPECT_TRUE(copy->GetPendingText().empty());
    copy->UpdateText(std::string(200, 'x').c_str());
    // The 200 characters are cut to 127, the most the pending text can hold.
    EXPECT_EQ(copy->GetPendingText().size(), 127u);

    // Without a text window the pending text stays pending.
    X_CToolbarButton* plain =
        Read(ToolButton("Switch", "S", 0, 0, "<TextString>Setup A</TextString>")).Button("Switch");
    // The Read above has replaced the GUI, so the earlier button no longer exists and only this
    // one may be used.
    plain->UpdateText("B: Live");
    plain->UpdateCurrentText();
    EXPECT_EQ(std::string(plain->GetPendingText().c_str()), "B: Live");
}

TEST_F(ToolbarButtonsTest, WrittenElementReadsBackAndLeavesOutTheUsualTextRectangle)
{
    // Each button covers a different part of the writer: Undo has an empty text window, an empty
    // second text and a history menu; Redo has a text window; Reset has no name and nothing
    // optional.
    const std::string buttons =
        ToolButton("Undo", "U", 10, 0,
                   "<TextWin/><TextString>Undo</TextString><TextString></TextString><HistoryMenu/>") +
        ToolButton("Redo", "R", 60, 0,
                   "<TextWin><PositionRect left=\"61\" top=\"1\" right=\"90\" bottom=\"19\"/></TextWin>") +
        ToolButton("Reset", "", 110, 0);
    TQRecordingGUI& gui = Read(buttons);
    // Finishing gave both windows the usual rectangle; Redo's is moved afterwards.
    gui.Button("Redo")->GetTextWindow()->SetDrawableRect(ZURect<short>(1, 61, 19, 90));
    CXMLElement list("ToolBarControl_List");
    for (cControl_X* button : gui.GetToolbarButtons())
        button->WriteToolButtonXML(&list, nullptr);
    const std::string written = Text(list);
    // Undo's text window has the usual rectangle, which is left out; Redo's keeps its own.
    EXPECT_NE(written.find("<ToolButton type=\"Undo\" Name=\"U\"><HistoryMenu/><TextWin>"), std::string::npos)
        << written;
    // The usual window of Undo, placed at 10, would start at 12. Finding that number in the output
    // would mean the usual rectangle had been written.
    EXPECT_EQ(written.find("<TextWin><PositionRect left=\"12\""), std::string::npos) << written;
    EXPECT_NE(written.find("<PositionRect left=\"61\" top=\"1\""), std::string::npos) << written;
    EXPECT_NE(written.find("/><TextString>Undo</TextString></ToolButton>"), std::string::npos)
        << "the texts come after the rectangle: " << written;
    EXPECT_EQ(written.find("<TextString></TextString>"), std::string::npos) << "empty texts are left out";
    EXPECT_NE(written.find("<ToolButton type=\"Reset\"><ControlRect"), std::string::npos)
        << "no name attribute, no image list, no parameter list: " << written;

    // Read back, the same element comes out.
    TQRecordingGUI again(m_Container, nullptr);
    // ToolbarTree adds the list element itself, so the written one is stripped first: the text is
    // taken from after the first ">" up to the last closing list tag.
    again.ReadFromXML(
        tq_framework_test::ParseXML(
            ToolbarTree(written.substr(written.find('>') + 1,
                                       written.rfind("</ToolBarControl_List>") - written.find('>') - 1)))
            .get());
    // Reading has given Redo the usual rectangle again, so the same move is repeated. Without it
    // the two texts would differ.
    again.Button("Redo")->GetTextWindow()->SetDrawableRect(ZURect<short>(1, 61, 19, 90));
    CXMLElement second("ToolBarControl_List");
    for (cControl_X* button : again.GetToolbarButtons())
        button->WriteToolButtonXML(&second, nullptr);
    EXPECT_EQ(Text(second), written);
}

TEST_F(ToolbarButtonsTest, FactoryKnowsTheTypesCaseSensitively)
{
    TQRecordingGUI gui(m_Container, nullptr);
    for (const char* type : {"Switch", "Copy", "Save", "Load", "About", "Undo", "Redo", "Help",
                             "PluginSpecific", "Reset", "PrevPreset", "NextPreset"})
    {
        // The caller owns the button the factory returns, and the smart pointer deletes it at the
        // end of each round.
        std::unique_ptr<cControl_X> button(CreateDefaultToolbarButtons(ZCFixedString<31>(type), &gui));
        ASSERT_NE(dynamic_cast<X_CToolbarButton*>(button.get()), nullptr) << type;
        EXPECT_EQ(button->GetDrawableRect(), ZURect<short>(0, 0, 10, 10));
    }
    EXPECT_EQ(CreateDefaultToolbarButtons(ZCFixedString<31>("switch"), &gui), nullptr);
    // "Rename" is the command that Switch sends with Control held, not a button type of its own,
    // so the factory returns null.
    EXPECT_EQ(CreateDefaultToolbarButtons(ZCFixedString<31>("Rename"), &gui), nullptr);
}

// An algorithm that cannot make a presets manager throws; the preset commands then do nothing.
TEST_F(ToolbarButtonsTest, PresetCommandsWithoutAPresetsManagerDoNothing)
{
    ASSERT_EQ(RM::Init(RM::eInit_RM, "toolbar tests"), 0);
    // With both functions null no presets manager can be made, which is the failure that the
    // commands below have to absorb.
    cALGORITHM::SetPresetsManagerFunctions(nullptr, nullptr);
    tq_framework_test::TQTestAlgorithm algorithm(tq_framework_test::TestComponent(), m_Container);
    TQRecordingGUI& gui = Read(ToolButton("Load", "L", 0, 0) + ToolButton("Save", "S", 50, 0) +
                               ToolButton("NextPreset", "N", 100, 0));
    gui.InitDefaultGUI(&algorithm);
    gui.m_PassOn = true;
    for (const char* type : {"Load", "Save"})
    {
        // Takes a point one unit inside each button: x 1 for Load and 51 for Save, as the record
        // at the end of the test shows.
        PVM::ZCEventData down = Mouse(gui.Button(type)->GetDrawableRect().left + 1, 1);
        bool hide = true;
        EXPECT_NO_THROW(gui.Button(type)->MouseDownSelf(&down, nullptr, hide)) << type;
        // The result is 0 although nothing was done, so a missing presets manager is not reported
        // as an error.
        EXPECT_EQ(gui.GetLastSystemBarResult(), 0) << type;
    }
    EXPECT_NO_THROW(Click(*gui.Button("NextPreset"), Mouse(101, 1), Mouse(101, 1)));
    EXPECT_EQ(gui.Heard(), "Load 1,1; Save 51,1; Next");
    // The algorithm is a local of this test while the GUI lives on in the fixture, so the GUI is
    // disposed while the algorithm still exists.
    gui.Dispose();
}

// Without a view manager the about box, the help alert and the history menu are not shown.
TEST_F(ToolbarButtonsTest, NoViewManagerShowsNothing)
{
    // A precondition of the test: a view manager left registered in the process would show the
    // boxes and make the results below meaningless.
    ASSERT_EQ(PVM::GetSpecificManager(), nullptr);
    TQRecordingGUI& gui = Read(ToolButton("About", "A", 0, 0) + ToolButton("Help", "H", 50, 0) +
                               ToolButton("Undo", "U", 100, 0, "<HistoryMenu/>"));
    // The commands must reach the real handlers, as it is their result that is checked.
    gui.m_PassOn = true;
    Click(*gui.Button("About"), Mouse(1, 1), Mouse(1, 1));
    EXPECT_EQ(gui.GetLastSystemBarResult(), -13001);
    Click(*gui.Button("Help"), Mouse(51, 1), Mouse(51, 1));
    EXPECT_EQ(gui.GetLastSystemBarResult(), -13001);
    Click(*gui.Button("Undo"), Mouse(101, 1), Mouse(101, 1));
    // Undo is absent from the record. With a history menu the command depends on the chosen line,
    // and without a menu there is no choice to send.
    EXPECT_EQ(gui.Heard(), "About; Help");
}

// The help document, through an "xdg-open" of the test's own first on PATH.
class HelpFileTest : public ::testing::Test
{
protected:
    // The test's own bin folder is put in front of the old PATH, so its script is found before an
    // installed viewer, while the shell and its tools can still be found.
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.ok());
        m_Saved = std::getenv("PATH") ? std::getenv("PATH") : "";
        m_Bin = m_Folder.path() + "/bin";
        m_Log = m_Folder.path() + "/opened";
        // The script appends one line with the number of arguments and the first argument, for
        // example "1|/some/path". The count shows whether a path with blanks arrived in one piece.
        ASSERT_TRUE(tq_test::WriteFile(m_Bin + "/xdg-open",
                                       "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + m_Log + "'\n"));
        ::chmod((m_Bin + "/xdg-open").c_str(), 0755);
        ::setenv("PATH", (m_Bin + ":" + m_Saved).c_str(), 1);
        m_Bundle = m_Folder.path() + "/Help.bundle";
    }
    // Runs after a failed assertion as well, so a test may change PATH without putting it back
    // itself.
    void TearDown() override { ::setenv("PATH", m_Saved.c_str(), 1); }
    std::string Document(const std::string& leaf)
    {
        const std::string path = m_Bundle + "/Contents/Resources/" + leaf;
        EXPECT_TRUE(tq_test::WriteFile(path, "%PDF-1.4\n"));
        return path;
    }
    // What the viewer was started with, once it wrote it.
    // The viewer's log line once it is written whole: the file stands before its line does.
    std::string Opened()
    {
        // Tries up to 500 times with 10 ms between, about 5 seconds in all, because the viewer may
        // still be running when the launch returns. If time runs out, whatever was read is
        // returned, possibly nothing, and the caller's comparison fails.
        std::string line;
        for (int i = 0; i < 500; ++i)
        {
            if (::access(m_Log.c_str(), R_OK) == 0)
            {
                line = tq_test::ReadFile(m_Log);
                if (!line.empty() && line.back() == '\n')
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return line;
    }
    ZTErr Launch(const std::string& name)
    {
        return LaunchHelpFile(FM::ZCStPath(m_Bundle.c_str()), name.c_str());
    }

    tq_test::TQTempFolder m_Folder{"tq_help"};
    std::string m_Saved, m_Bin, m_Log, m_Bundle;
};

TEST_F(HelpFileTest, OpensTheDocumentAsTheViewersOneArgument)
{
    // The name has blanks, a semicolon and a dollar sign, which a shell would split or expand. The
    // log must show one argument with the name unchanged.
    const std::string path = Document("Test Mixer; rm -rf $HOME.pdf");
    EXPECT_EQ(Launch("Test Mixer; rm -rf $HOME"), 0);
    EXPECT_EQ(Opened(), "1|" + path + "\n");
}

TEST_F(HelpFileTest, NameAndExtensionKeepWithin63Characters)
{
    // 61 characters and ".pdf" make 65, two over the limit, so the last two are cut and the file
    // looked for ends in ".p".
    const std::string name61(61, 'n');
    const std::string path = Document(name61 + ".p");
    EXPECT_EQ(Launch(name61), 0);
    EXPECT_EQ(Opened(), "1|" + path + "\n");
    ::unlink(m_Log.c_str());
    // The log was deleted first because the script appends to it. Otherwise Opened would return at
    // once with the line of the first launch.
    const std::string path63 = Document(std::string(63, 'm'));
    // A name of 70 characters uses up the whole limit by itself. It is cut to 63, and no room is
    // left for an extension.
    EXPECT_EQ(Launch(std::string(70, 'm')), 0);
    EXPECT_EQ(Opened(), "1|" + path63 + "\n");
}

TEST_F(HelpFileTest, MissingDocumentAndMissingViewer)
{
    // The document is looked for before the viewer: the viewer script is on PATH here, and the
    // error is still the missing file.
    EXPECT_EQ(Launch("Absent"), eFMFileNotFound);
    Document("Present.pdf");
    ::setenv("PATH", (m_Folder.path() + "/nowhere").c_str(), 1);
    // The document exists now, but PATH names only a folder that was never made, so the launch
    // fails for want of a viewer and gives a different code.
    EXPECT_EQ(Launch("Present"), eGenericSystemError);
}

} // namespace
} // namespace tq_toolbar
