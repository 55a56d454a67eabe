// The standard GUI's system bar on the test algorithm with the fake host and the scripted view
// manager: setup titles and modified marks, copy, undo at levels 1 and 5 with the history menus,
// the preset menus on real preset files, failing menus, skins with their fathers, the icon, the
// about box and the help command.
#include "tests/framework/gui/toolbar/TQToolbarTestGUI.h"

#include "tests/foundation/dialogs/TQFakeDesktop.h"
#include "tests/framework/model/presets/TQPresetAlgorithmTest.h"
#include "tests/framework/support/TQScriptedViewManager.h"

#include "framework/gui/controls/cControl_X.h"
#include "framework/gui/text/ZCStaticText.h"
#include "framework/model/presets/CPresetAPI.h"
#include "framework/model/undo/ZUUndoAPI.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "hosting/views/records/ZCAboutBoxInfo.h"

#include <sys/stat.h>

#include <algorithm>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;
using tq_toolbar::Click;
using tq_toolbar::Mouse;
using tq_toolbar::ToolButton;
using tq_toolbar::TQRecordingGUI;

// The scripted manager, with the about boxes it was asked to show.
class AboutRecordingViews : public TQScriptedViewManager
{
public:
    // Keeps a copy of the record and reports success without showing anything, so a test can read
    // the about box's contents after the click has returned.
    ZTErr ActivateAboutBox(const PVM::ZCAboutBoxInfo& info, void*) override
    {
        m_About.push_back(info);
        return 0;
    }
    std::vector<PVM::ZCAboutBoxInfo> m_About;
};

// Fixture for the system bar tests. m_GUI is null until a test calls Build, and the helpers below
// dereference it, so Build has to come first in each test.
class SystemBarTest : public PresetAlgorithmTest
{
protected:
    // The GUI was given a bare pointer to the algorithm, so it is disposed and destroyed before
    // the base class takes its own parts down. The null check covers a test that stops before
    // Build has made the GUI.
    void TearDown() override
    {
        if (m_GUI)
            m_GUI->Dispose();
        m_GUI.reset();
        PresetAlgorithmTest::TearDown();
    }

    // The bundle: the algorithm's undo level, the GUI tree with the toolbar and controls, skins and
    // pictures; the algorithm on it with the mixer's parameters, and its GUI, activated.
    TQRecordingGUI& Build(int undoLevel, const std::string& buttons, const std::string& more = "",
                          const std::string& skins = "")
    {
        // The whole bundle is written to disk before Open and before the GUI is created. A
        // resource added later in this function might not be seen by either.
        m_Bundle = m_Tmp / "Bar.bundle";
        const std::string resources = m_Bundle + "/Contents/Resources/";
        tq_test::WriteFile(m_Bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        // The undo level reaches the algorithm through this element and is not set by a call.
        // UndoLevelOneTogglesBetweenTwoStates checks with GetUndoLevel that a 1 written here
        // arrives.
        tq_test::WriteFile(resources + "AlgXML/1001.xml", "<AlgDescription><cALGORITHM><UndoLevel>" +
                                                              std::to_string(undoLevel) +
                                                              "</UndoLevel></cALGORITHM></AlgDescription>");
        tq_test::CopyFile(std::string(TQ_TEST_PLUGIN_RESOURCES) + "/extensions.txt",
                          resources + "extensions.txt", 0644);
        tq_test::CopyFile(std::string(TQ_TEST_PLUGIN_RESOURCES) + "/InfoXML/1000.xml",
                          resources + "InfoXML/1000.xml", 0644);
        // The plug-in's pictures 2000 and 2001 are stored under 2100 and 2101, the ids that the
        // icon and about tests name in their Pict_List.
        tq_test::CopyFile(std::string(TQ_TEST_PLUGIN_RESOURCES) + "/PNG_/2000.png",
                          resources + "PNG_/2100.png", 0644);
        tq_test::CopyFile(std::string(TQ_TEST_PLUGIN_RESOURCES) + "/PNG_/2001.png",
                          resources + "PNG_/2101.png", 0644);
        tq_test::WriteFile(resources + "GUIXML/1000", tq_toolbar::ToolbarTree(buttons, more));
        // Without skins the file is left out altogether, so those tests run on a bundle that has
        // no skin resource rather than an empty list.
        if (!skins.empty())
            tq_test::WriteFile(resources + "Skin/2000", "<Skins>" + skins + "</Skins>");
        Open(m_Bundle);
        Connect(MixerParams(), true, TestComponent(kNativeCompType4CC, m_Bundle));
        algorithm->SetAlgType(Code("EQ  "));
        // This name is visible in several expectations: the first line and the title of the about
        // box, and the help document, which is looked up as "Test Mixer.pdf".
        algorithm->SetAlgName("Test Mixer");
        algorithm->GetPresetsManager()->InitializePresetFileTemplate(CPublicAlg(algorithm.get()));
        m_GUI = std::make_unique<TQRecordingGUI>(m_Container, nullptr);
        // The tests check what a command does as well as that it was heard, so the recording GUI
        // has to hand the commands on.
        m_GUI->m_PassOn = true;
        // The algorithm is attached first, then creation is finished, then the window is
        // activated. The address of m_View serves as the parent view, and the about box test
        // expects to get it back.
        m_GUI->InitDefaultGUI(algorithm.get());
        m_GUI->FinishCreate();
        m_GUI->ActivateWindow(&m_View);
        // Drops the host calls made while building, so that a test counts only the calls it causes
        // itself.
        host.ClearCalls();
        return *m_GUI;
    }
    zxUndo::ZTUndoManagerType Undo() { return m_GUI->GetUndoManager(); }
    EPluginSetup Active() { return static_cast<EPluginSetup>(algorithm->GetActiveSetup()); }
    // Reads the value of the setup that is active at the moment of the call. After a switch the
    // same call answers for the other setup.
    double Gain() { return algorithm->GetParams()[kGain].realWorld[algorithm->GetActiveSetup()]; }
    // A change as a gesture makes it: the event first, the value, then the undo step.
    void Change(const char* event, double gain)
    {
        // The event's name comes back in the undo history with a blank after it: Change("First",
        // -10) is listed in the menu as "Undo First ".
        zxUndo::API::AddUndoEvent(Undo(), ZCFixedString<63>(event));
        SetValue(*algorithm, kGain, Active(), gain);
        m_GUI->RecordUndo(zxUndo::eInsertPush, 2);
    }
    // The button made by kSwitch has no text window, so its title stays in the pending text, which
    // is what is read here. The tree must contain a Switch button, since the pointer is not
    // checked.
    std::string SwitchTitle() { return m_GUI->Button("Switch")->GetPendingText().c_str(); }
    // Gives the name of the newest undo step. The names come with a trailing blank, as in "Switch
    // Setup ", and the expectations include it.
    std::string LastUndoName()
    {
        ZCFixedString<255> name;
        zxUndo::API::GetLastUndoCommandName(Undo(), name);
        return name.c_str();
    }

    // The fakes and the GUI are members, and members are destroyed in reverse order, so m_GUI
    // would go before the view manager and the desktop even if TearDown had not reset it.
    AboutRecordingViews views;
    TQFakeDesktop desktop;
    std::string m_Bundle;
    int m_View = 0;
    std::unique_ptr<TQRecordingGUI> m_GUI;
};

// Shared by the tests that read SwitchTitle. The last two arguments are the left and top edges.
// Buttons are 40 wide and 20 high, so one placed at 50 covers x from 50 to 89.
const std::string kSwitch = ToolButton("Switch", "Switch", 0, 0);

TEST_F(SystemBarTest, TitlesShowTheSetupNameAndTheModifiedMark)
{
    // The Copy button gets two texts: index 0 is shown while setup A is active and index 1 while
    // setup B is. The escaped character reads back as ">".
    Build(5, kSwitch + ToolButton("Copy", "Copy", 50, 0,
                                  "<TextString>A&gt;B</TextString><TextString>B&gt;A</TextString>"));
    m_GUI->SetupTitleChanged(eSetupA);
    // An unnamed setup gets the long title "Setup A". Once it has a name, the title becomes the
    // letter and the name, "A: Live", and a modification adds the star.
    EXPECT_EQ(SwitchTitle(), "Setup A");
    algorithm->SetSetupName("Live", eSetupA);
    m_GUI->SetupTitleChanged(eSetupA);
    EXPECT_EQ(SwitchTitle(), "A: Live");
    m_GUI->PresetModified(eSetupA);
    EXPECT_EQ(SwitchTitle(), "A: Live*");
    // A second modification of the same setup does not set the title again.
    m_GUI->Button("Switch")->UpdateText("untouched");
    // eActiveSetup means setup A here, which already carries its mark. If the title were written
    // again, "A: Live*" would replace the marker text.
    m_GUI->PresetModified(eActiveSetup);
    EXPECT_EQ(SwitchTitle(), "untouched");

    // The passive setup's title changes no text but redraws the toolbar.
    for (cControl_X* button : m_GUI->GetToolbarButtons())
        button->ClearRefresh();
    // The refresh flags were cleared just above, so the Copy button's flag can only come from this
    // call.
    m_GUI->SetupTitleChangedWithString(eSetupB, ZCFixedString<127>("Other"));
    EXPECT_EQ(SwitchTitle(), "untouched");
    EXPECT_TRUE(m_GUI->Button("Copy")->NeedRefresh());

    // Setup B active: its name and mark; the Copy button follows the active setup.
    algorithm->SetSetupName("Solo", eSetupB);
    // The mark is put on setup B while A is still active. It is kept per setup and shows up in the
    // title only after the switch on the next line.
    m_GUI->PresetModified(eSetupB);
    m_GUI->System_ExecuteSwitch();
    EXPECT_EQ(algorithm->GetActiveSetup(), 1);
    EXPECT_EQ(SwitchTitle(), "B: Solo*");
    EXPECT_EQ(std::string(m_GUI->Button("Copy")->GetPendingText().c_str()), "B>A");
    // Taking away both the mark and the name brings back the plain form: "B: Solo*" becomes "Setup
    // B".
    m_GUI->PresetModifiedReset(eSetupB);
    algorithm->SetSetupName("", eSetupB);
    m_GUI->SetupTitleChanged(eSetupB);
    EXPECT_EQ(SwitchTitle(), "Setup B");
    // The switch recorded an undo step of its own. It is still the newest one, so the title and
    // mark calls after it added none.
    EXPECT_EQ(LastUndoName(), "Switch Setup ");
}

TEST_F(SystemBarTest, CopyMarksTheOtherSetupOnly)
{
    Build(5, kSwitch + ToolButton("Copy", "Copy", 50, 0));
    // Setup A is active, so the copy goes from A to B. The value -12 is set in A only, and finding
    // it in B afterwards shows the direction.
    SetValue(*algorithm, kGain, eSetupA, -12);
    Click(*m_GUI->Button("Copy"), Mouse(60, 10), Mouse(60, 10));
    EXPECT_EQ(m_GUI->Heard(), "Copy");
    EXPECT_DOUBLE_EQ(algorithm->GetParams()[kGain].realWorld[eSetupB], -12);
    // The mark belongs to the setup whose values were overwritten. The source is unchanged and
    // stays unmarked.
    EXPECT_TRUE(m_GUI->IsPresetModified(eSetupB));
    EXPECT_FALSE(m_GUI->IsPresetModified(eSetupA));
}

TEST_F(SystemBarTest, UndoLevelOneTogglesBetweenTwoStates)
{
    Build(1, kSwitch + ToolButton("Undo", "Undo", 50, 0) + ToolButton("Redo", "Redo", 100, 0));
    EXPECT_EQ(algorithm->GetUndoLevel(), 1u);
    const double initial = Gain();
    Change("Gain", -20);
    X_CToolbarButton& undo = *m_GUI->Button("Undo");
    // With a single level, each click on Undo swaps the current state with the stored one. The
    // first click gives the initial gain, the second brings -20 back, and so on, without Redo
    // being touched.
    const std::vector<double> expected = {initial, -20, initial, -20};
    for (double gain : expected)
    {
        Click(undo, Mouse(60, 10), Mouse(60, 10));
        EXPECT_DOUBLE_EQ(Gain(), gain);
        // With one level the Undo button never looks disabled.
        EXPECT_FALSE(undo.LooksDisabled());
    }
}

TEST_F(SystemBarTest, HistoryMenusListTheStepsAndUndoSeveralAtOnce)
{
    const std::string history = "<HistoryMenu/>";
    Build(5, ToolButton("Undo", "Undo", 50, 0, history) + ToolButton("Redo", "Redo", 100, 0, history));
    X_CToolbarButton& undo = *m_GUI->Button("Undo");
    X_CToolbarButton& redo = *m_GUI->Button("Redo");
    const double initial = Gain();
    // At level 5 a button with nothing to undo or redo looks disabled, unlike the Undo button at
    // level 1 in the test above.
    EXPECT_TRUE(undo.LooksDisabled());
    EXPECT_TRUE(redo.LooksDisabled());
    Change("First", -10);
    Change("Second", -20);
    Change("Third", -30);
    EXPECT_FALSE(undo.LooksDisabled());

    // Dismissed: nothing happens, and the host delivers the release at once.
    views.DismissMenu();
    // The press opens the menu and waits for its answer, so the scripted choice has to be set
    // before the click. Each click below follows the same order.
    PVM::ZCEventData down = Click(undo, Mouse(60, 10), Mouse(60, 10));
    EXPECT_TRUE(down.sendMouseUpNow);
    ASSERT_EQ(views.ShownMenus().size(), 1u);
    // The undo menu lists the newest step first, so a line's position is also the number of steps
    // it undoes.
    EXPECT_EQ(views.ShownMenus().back(), "Undo Third |0\nUndo Second |0\nUndo First |0\n");
    EXPECT_EQ(views.ShownPoints().back(), ZCPoint2D<short>(60, 10));
    // A dismissed menu sends no command at all, not even an undo of zero steps.
    EXPECT_EQ(m_GUI->Heard(), "");
    EXPECT_DOUBLE_EQ(Gain(), -30);

    // The third line undoes three steps.
    views.ChooseMenuLine("Undo First ");
    Click(undo, Mouse(60, 10), Mouse(60, 10));
    // "Undo First " is the third line, so the command carries a count of 3 and the gain goes from
    // -30 through -20 and -10 back to its initial value.
    EXPECT_EQ(m_GUI->Heard(), "Undo 3");
    EXPECT_DOUBLE_EQ(Gain(), initial);
    EXPECT_FALSE(redo.LooksDisabled());
    views.ChooseMenuLine("Redo First ");
    Click(redo, Mouse(110, 10), Mouse(110, 10));
    // The redo menu lists the step that would be redone next at the top, the reverse of the undo
    // order. Choosing its first line redoes one step, which gives -10.
    EXPECT_EQ(views.ShownMenus().back(), "Redo First |0\nRedo Second |0\nRedo Third |0\n");
    EXPECT_DOUBLE_EQ(Gain(), -10);
    // Each menu made so far has been released again, the dismissed one included.
    EXPECT_EQ(views.LiveMenus(), 0);

    // A menu that cannot be made ends the press quietly.
    m_GUI->Forget();
    // The creation itself fails here, whereas DismissMenu lets the menu be made and shown. The
    // record was emptied before, so any command heard would come from this click.
    views.FailMenuCreation(-1);
    Click(undo, Mouse(60, 10), Mouse(60, 10));
    EXPECT_EQ(m_GUI->Heard(), "");
    // The press had given the button its selected look, and that must be taken back on the failing
    // path too.
    EXPECT_EQ(undo.GetBMPMode(), X_CToolbarButton::eBmpIdle);
}

TEST_F(SystemBarTest, HistoryMenuAtUndoLevelOneDoesNothing)
{
    // The history element turns the click into a menu request, and at level 1 no menu is offered.
    // The plain toggle of UndoLevelOneTogglesBetweenTwoStates does not step in, so the gain stays
    // at -20.
    Build(1, ToolButton("Undo", "Undo", 50, 0, "<HistoryMenu/>"));
    Change("Gain", -20);
    Click(*m_GUI->Button("Undo"), Mouse(60, 10), Mouse(60, 10));
    EXPECT_TRUE(views.ShownMenus().empty());
    EXPECT_EQ(m_GUI->Heard(), "");
    EXPECT_DOUBLE_EQ(Gain(), -20);
}

TEST_F(SystemBarTest, SaveAndLoadGoThroughTheMenusToRealPresetFiles)
{
    Build(5, kSwitch + ToolButton("Load", "Load", 50, 0) + ToolButton("Save", "Save", 100, 0) +
                 ToolButton("Undo", "Undo", 150, 0));
    const std::string path = m_Tmp / "Stage.xps";
    // The file panel is answered in advance: confirmed, with this path as the chosen file. The
    // save menu, the name dialog and the panel all run inside the one press below.
    desktop.panelResult = tqdesktop::kPanelConfirmed;
    desktop.chosen = path;
    SetValue(*algorithm, kGain, Active(), -12);
    // The mark is set by hand so that its removal by the save can be seen further down.
    m_GUI->PresetModified(eActiveSetup);
    views.ChooseMenuLine("Save To New File...");
    views.AnswerNameDialog("Mine");
    PVM::ZCEventData save = Mouse(110, 10);
    bool hide = true;
    m_GUI->Button("Save")->MouseDownSelf(&save, nullptr, hide);
    EXPECT_EQ(m_GUI->GetLastSystemBarResult(), 0);
    EXPECT_EQ(views.ShownPoints().back(), ZCPoint2D<short>(110, 10));
    struct stat info;
    // Asserted rather than expected, because the next line reads the file.
    ASSERT_EQ(::stat(path.c_str(), &info), 0) << "the preset file was written";
    EXPECT_NE(tq_test::ReadFile(path).find("Name=\"Mine\""), std::string::npos);
    // Saving leaves an undo step that has the name of a load, with the name typed in the dialog.
    // The title takes over the same name and loses its star.
    EXPECT_EQ(LastUndoName(), "Load Preset: Mine ");
    EXPECT_FALSE(m_GUI->IsPresetModified(eActiveSetup));
    EXPECT_EQ(SwitchTitle(), "A: Mine");

    // Changed, then loaded back from the file through the load menu.
    Change("Gain", 3);
    m_GUI->PresetModified(eActiveSetup);
    views.ChooseMenuLine("Mine");
    PVM::ZCEventData load = Mouse(60, 10);
    m_GUI->Button("Load")->MouseDownSelf(&load, nullptr, hide);
    EXPECT_EQ(m_GUI->GetLastSystemBarResult(), 0);
    EXPECT_DOUBLE_EQ(Gain(), -12);
    EXPECT_EQ(LastUndoName(), "Load Preset: Mine ");
    EXPECT_FALSE(m_GUI->IsPresetModified(eActiveSetup));
    EXPECT_FALSE(host.CallsOf(0).empty()) << "the coefficients were sent";

    // Undo goes back to the state before the load.
    Click(*m_GUI->Button("Undo"), Mouse(160, 10), Mouse(160, 10));
    // One undo reverts the load only. The change to 3 was a separate step before it and remains.
    EXPECT_DOUBLE_EQ(Gain(), 3);
}

// The same through the GUI's own mouse handling, as the host delivers presses and releases.
TEST_F(SystemBarTest, ClicksDeliveredToTheGUIReachTheToolbar)
{
    Build(5, kSwitch + ToolButton("Load", "Load", 50, 0) + ToolButton("Save", "Save", 100, 0) +
                 ToolButton("Undo", "Undo", 150, 0));
    // Sends a press and a separate release with the main button cleared, both through the GUI,
    // which has to find the button by position. The press event is returned because the GUI may
    // set sendMouseUpNow in it.
    auto click = [this](short h, short v)
    {
        PVM::ZCEventData down = Mouse(h, v);
        m_GUI->DoMouseDown(&down);
        PVM::ZCEventData up = Mouse(h, v);
        up.mouseButtonPressed[0] = false;
        m_GUI->DoMouseUp(&up);
        return down;
    };
    const std::string path = m_Tmp / "Clicked.xps";
    desktop.panelResult = tqdesktop::kPanelConfirmed;
    desktop.chosen = path;
    SetValue(*algorithm, kGain, Active(), -24);
    views.ChooseMenuLine("Save To New File...");
    views.AnswerNameDialog("Clicked");
    // The press asks for its release at once, and the release that follows still arrives. The
    // record on the next line holds a single Save, so the release did not run the command again.
    EXPECT_TRUE(click(110, 10).sendMouseUpNow);
    EXPECT_EQ(m_GUI->Heard(), "Save 110,10");
    EXPECT_NE(tq_test::ReadFile(path).find("Name=\"Clicked\""), std::string::npos);

    Change("Gain", 6);
    views.ChooseMenuLine("Clicked");
    click(60, 10);
    EXPECT_DOUBLE_EQ(Gain(), -24);
    EXPECT_EQ(LastUndoName(), "Load Preset: Clicked ");
    click(160, 10);
    EXPECT_DOUBLE_EQ(Gain(), 6) << "undo restores the state before the load";
    // The record is never emptied in this test, so it shows the three commands in order and that
    // none was sent twice.
    EXPECT_EQ(m_GUI->Heard(), "Save 110,10; Load 60,10; Undo 1");
    // The GUI must let go of the pressed button at the release, even where a menu ran during the
    // press.
    EXPECT_EQ(m_GUI->GetActiveToolbarButton(), nullptr);
}

TEST_F(SystemBarTest, FailingOrDismissedMenusChangeNeitherUndoNorMarks)
{
    Build(5, kSwitch + ToolButton("Load", "Load", 50, 0) + ToolButton("Save", "Save", 100, 0));
    // Starts with one undo step and a mark, so that a lost or an added step and a cleared mark
    // would both be noticed.
    Change("Gain", -6);
    m_GUI->PresetModified(eActiveSetup);
    const unsigned long steps = zxUndo::API::GetUndoStackSize(Undo());
    const std::string last = LastUndoName();
    struct Case
    {
        const char* button;
        ZTErr code;
    };
    // Both codes are tried on both buttons. The state is not rebuilt between the rounds, so each
    // round also checks that the one before left nothing behind.
    for (const Case& c : {Case{"Load", -2}, Case{"Save", -2}, Case{"Load", -108}, Case{"Save", -108}})
    {
        views.DismissMenu(c.code);
        // Picks a point inside the named button from its first letter: 60 for Load, placed at 50,
        // and 110 for Save, placed at 100.
        PVM::ZCEventData event = Mouse(c.button[0] == 'L' ? 60 : 110, 10);
        bool hide = true;
        m_GUI->Button(c.button)->MouseDownSelf(&event, nullptr, hide);
        // The menu's code has to come through unchanged as the result of the command.
        EXPECT_EQ(m_GUI->GetLastSystemBarResult(), c.code) << c.button;
        EXPECT_EQ(zxUndo::API::GetUndoStackSize(Undo()), steps) << c.button;
        EXPECT_EQ(LastUndoName(), last) << c.button;
        EXPECT_TRUE(m_GUI->IsPresetModified(eActiveSetup)) << c.button;
        EXPECT_EQ(SwitchTitle(), "Setup A*") << c.button;
    }
}

TEST_F(SystemBarTest, ResetButtonResetsItsParametersInsideOnly)
{
    // "Nope" is not a parameter of the mixer. It stands between two valid names to show that the
    // reading goes on after an unknown one.
    Build(5, ToolButton("Reset", "Reset", 50, 0,
                        "<ParameterList><Param Name=\"Gain\"/><Param Name=\"Nope\"/><Param "
                        "Name=\"Pan\"/></ParameterList>"));
    X_CToolbarButton& reset = *m_GUI->Button("Reset");
    ASSERT_EQ(reset.GetRegistrations().size(), 2u) << "the unknown name is skipped";
    SetValue(*algorithm, kGain, Active(), -30);
    SetValue(*algorithm, kPan, Active(), 0.5);
    bool hide = true;
    PVM::ZCEventData down = Mouse(60, 10);
    reset.MouseDownSelf(&down, nullptr, hide);
    // The button covers x from 50 to 89 and y from 0 to 19. So 90 is the first point outside on
    // the right, and (89, 19) below is the last one inside.
    PVM::ZCEventData outside = Mouse(90, 10);
    EXPECT_EQ(reset.MouseUpSelf(&outside), nullptr);
    EXPECT_DOUBLE_EQ(Gain(), -30);
    EXPECT_EQ(m_GUI->Heard(), "");
    // The release outside ended the first press, so the button has to be pressed again before it
    // can act.
    reset.MouseDownSelf(&down, nullptr, hide);
    PVM::ZCEventData inside = Mouse(89, 19);
    TQFakeFrameworkHost::BUFFER_HEADER* chain = reset.MouseUpSelf(&inside);
    EXPECT_EQ(m_GUI->Heard(), "Reset");
    EXPECT_NE(chain, nullptr) << "the coefficient buffers of both parameters, for the GUI to send";
    // MouseUpSelf hands the buffer chain to its caller, who must send and free it. The check for
    // live headers below would fail if the chain were left.
    algorithm->SendAndFreeBuffers(chain, 0, true);
    EXPECT_NE(Gain(), -30);
    EXPECT_NE(algorithm->GetParams()[kPan].realWorld[algorithm->GetActiveSetup()], 0.5);
    EXPECT_EQ(host.LiveHeaders(), 0u);

    XML::CXMLElement list("ToolBarControl_List");
    reset.WriteToolButtonXML(&list, algorithm.get());
    std::string text;
    XML::AppendXMLToString(text, list, false, false, 0);
    // The writer's line breaks are removed so that a search can span neighbouring elements.
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    EXPECT_NE(text.find("<ParameterList><Param Name=\"Gain\""), std::string::npos) << text;
    EXPECT_NE(text.find("<Param Name=\"Pan\""), std::string::npos) << text;
}

// Child has Father as its father, and Father has Grand. "Default" is not defined in the list, so
// the chain ends at Grand. Grand and Big set a view size, 400 by 100 and 800 by 300. "Stranger"
// names a control that kControls does not have, and applying Child must get past it.
const std::string kSkins =
    R"(<Skin Name="Grand" FatherName="Default"><ViewRect_List><Rect left="0" top="0" width="400" height="100"/></ViewRect_List>
      <Control_List><cCONTROLLER Name="Knob"><ControlRect left="1" top="1" width="10" height="10"/></cCONTROLLER>
        <cCONTROLLER Name="Meter"><ControlRect left="2" top="2" width="10" height="10"/></cCONTROLLER></Control_List></Skin>
    <Skin Name="Father" FatherName="Grand"><Control_List>
        <cCONTROLLER Name="Knob"><ControlRect left="3" top="3" width="10" height="10"/></cCONTROLLER></Control_List>
      <ToolBarControl_List><ToolButton type="Copy" Name="Copy"><TextString>Copy A</TextString><TextString>Copy B</TextString></ToolButton></ToolBarControl_List></Skin>
    <Skin Name="Child" FatherName="Father"><Control_List>
        <cCONTROLLER Name="Meter"><ControlRect left="4" top="4" width="10" height="10"/></cCONTROLLER>
        <cCONTROLLER Name="Knob"><ParameterList><Param Name="Gain"><TextWin Type="Value">
          <PositionRect left="30" top="40" width="50" height="12"/></TextWin></Param></ParameterList></cCONTROLLER>
        <cCONTROLLER Name="Stranger"><ControlRect left="9" top="9" width="1" height="1"/></cCONTROLLER></Control_List></Skin>
    <Skin Name="Big" FatherName="Grand"><ViewRect_List><Rect left="0" top="0" width="800" height="300"/></ViewRect_List></Skin>)";

// The names Knob and Meter tie these controls to the skins. Neither has a rectangle here, so the
// ones checked in the test come from a skin.
const std::string kControls = R"(<Control_List><cCONTROLLER Name="Knob"><Class Type="TextKnob"/>
      <ParameterList><Param Name="Gain"/></ParameterList></cCONTROLLER>
    <cCONTROLLER Name="Meter"><Class Type="DigitDisplay"/></cCONTROLLER></Control_List>)";

TEST_F(SystemBarTest, SkinsApplyTheOldestFatherFirstAndAskForTheView)
{
    Build(5, ToolButton("Copy", "Copy", 50, 0), kControls, kSkins);
    ASSERT_TRUE(m_GUI->HasSkins());
    // UpdateSkin chooses the skin and tells the host; the rectangles and texts are checked after
    // SetSkin has applied it.
    EXPECT_EQ(m_GUI->UpdateSkin("Child"), 0);
    EXPECT_EQ(host.CallsOf(31).size(), 1u) << "the same size: the host is told of the skin";
    EXPECT_TRUE(host.CallsOf(52).empty());
    EXPECT_EQ(m_GUI->SetSkin(), 0);
    // A ZURect is given as top, left, bottom, right. Grand puts the knob at 1, Father at 3, and
    // Child gives it no rectangle, so Father's stands: 3 + 10 = 13.
    EXPECT_EQ(m_GUI->GetControlPtrByName("Knob")->GetDrawableRect(), ZURect<short>(3, 3, 13, 13))
        << "the father's rectangle over the grandfather's";
    EXPECT_EQ(m_GUI->GetControlPtrByName("Meter")->GetDrawableRect(), ZURect<short>(4, 4, 14, 14));
    // The skin's parameter list gives the knob's registration of "Gain" its value window.
    const auto& registrations = m_GUI->GetControlPtrByName("Knob")->GetRegistrations();
    // The knob already had "Gain" registered. The skin's entry must complete that registration and
    // not add a second one.
    ASSERT_EQ(registrations.size(), 1u);
    ASSERT_NE(registrations.front().GetValueWin(), nullptr);
    // Left 30, top 40, width 50 and height 12 become top 40, left 30, bottom 40 + 12 = 52 and
    // right 30 + 50 = 80.
    EXPECT_EQ(registrations.front().GetValueWin()->GetDrawableRect(), ZURect<short>(40, 30, 52, 80));
    EXPECT_EQ(std::string(m_GUI->Button("Copy")->GetPendingText().c_str()), "Copy A")
        << "the father's toolbar texts, shown for the active setup";
    EXPECT_TRUE(m_GUI->IsSkinLoaded("Child"));
    EXPECT_EQ(std::string(m_GUI->Skins().m_CurrentSkinName.c_str()), "Child");

    // The skin in force again: nothing; an unknown skin: nothing; another size: selector 52.
    host.ClearCalls();
    EXPECT_EQ(m_GUI->UpdateSkin("Child"), 0);
    EXPECT_EQ(m_GUI->UpdateSkin("Nowhere"), 0);
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_EQ(m_GUI->UpdateSkin("Big"), 0);
    ASSERT_EQ(host.CallsOf(52).size(), 1u);
    // Big's 800 by 300 is given as bottom 300 and right 800. The view rectangle already has the
    // new size here, without a call to SetSkin.
    EXPECT_EQ(m_GUI->GetViewRect(), ZURect<short>(0, 0, 300, 800));
}

TEST_F(SystemBarTest, CanExecuteImmediatelyWithSkins)
{
    Build(5, ToolButton("Copy", "Copy", 50, 0), kControls, kSkins);
    EXPECT_FALSE(m_GUI->CanExecuteImmediately()) << "skins, and nothing selected";
    // With skins present the answer depends on the selected button, so one is selected by hand and
    // deselected again afterwards.
    m_GUI->SetActiveToolbarButton(m_GUI->Button("Copy"));
    EXPECT_TRUE(m_GUI->CanExecuteImmediately()) << "the toolbar button's answer";
    m_GUI->SetActiveToolbarButton(nullptr);
    // This GUI has read no tree and no skins, so it needs no selected button to answer yes.
    TQRecordingGUI plain(m_Container, nullptr);
    EXPECT_TRUE(plain.CanExecuteImmediately()) << "fewer than two skins";
}

TEST_F(SystemBarTest, IconFallsBackToTheAboutImage)
{
    // Only an About picture is listed, so the icon's path has to lead to picture 2100, which Build
    // put into the bundle.
    Build(5, kSwitch, "<Pict_List><Image Type=\"About\" ResID=\"2100\"/></Pict_List>");
    ZCFixedString<1023> about;
    EXPECT_EQ(m_GUI->GetPathToIconFile(about), 0);
    EXPECT_NE(std::string(about.c_str()).find("2100"), std::string::npos) << about.c_str();
    EXPECT_TRUE(tq_test::FileExists(about.c_str()));
}

TEST_F(SystemBarTest, IconOfItsOwnAndNone)
{
    Build(
        5, kSwitch,
        "<Pict_List><Image Type=\"About\" ResID=\"2100\"/><Image Type=\"Icon\" ResID=\"2101\"/></Pict_List>");
    ZCFixedString<1023> icon;
    EXPECT_EQ(m_GUI->GetPathToIconFile(icon), 0);
    // With both pictures listed, the Icon entry wins over the About entry.
    EXPECT_NE(std::string(icon.c_str()).find("2101"), std::string::npos) << icon.c_str();
    // A GUI that has read no picture list has neither an icon nor an about image to fall back on,
    // and reports that as an error code.
    TQRecordingGUI bare(m_Container, nullptr);
    EXPECT_EQ(bare.GetPathToIconFile(icon), eRMResNotFound);
}

TEST_F(SystemBarTest, AboutBoxHasSevenLines)
{
    Build(5, ToolButton("About", "About", 0, 0),
          "<Pict_List><Image Type=\"About\" ResID=\"2100\"/></Pict_List>");
    Click(*m_GUI->Button("About"), Mouse(5, 5), Mouse(5, 5));
    ASSERT_EQ(views.m_About.size(), 1u);
    const PVM::ZCAboutBoxInfo& info = views.m_About.front();
    // Asserted because the lines are indexed up to 6 below.
    ASSERT_EQ(info.lines.size(), 7u);
    EXPECT_EQ(std::string(info.lines[0].c_str()), "Test Mixer");
    const std::string version = info.lines[1].c_str();
    EXPECT_EQ(version.rfind("Version: ", 0), 0u) << version;
    // The version itself may change, so only the ends are compared. " [Cocoa]" is 8 characters
    // long, as is " [64bit]" further down.
    EXPECT_EQ(version.substr(version.size() - 8), " [Cocoa]") << version;
    const std::string process = info.lines[2].c_str();
    EXPECT_EQ(process.rfind("Process Type: ", 0), 0u) << process;
    EXPECT_EQ(process.substr(process.size() - 8), " [64bit]") << process;
    EXPECT_EQ(std::string(info.lines[3].c_str()), "Zefra");
    EXPECT_EQ(std::string(info.lines[4].c_str()), "Trelliq test plug-in");
    EXPECT_EQ(std::string(info.lines[5].c_str()), "for the framework tests");
    EXPECT_TRUE(info.lines[6].empty());
    EXPECT_EQ(std::string(info.title.c_str()), "About Test Mixer...");
    EXPECT_EQ(info.parentView, &m_View);
    EXPECT_TRUE(tq_test::FileExists(info.imagePath.c_str()));
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(info.height, 440);
}

TEST_F(SystemBarTest, HelpReportsAMissingDocumentOrViewer)
{
    Build(5, ToolButton("Help", "Help", 0, 0));
    // PATH belongs to the whole process, so its value is kept for putting back after the second
    // click.
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    Click(*m_GUI->Button("Help"), Mouse(5, 5), Mouse(5, 5));
    ASSERT_EQ(views.AlertTexts().size(), 1u);
    EXPECT_EQ(views.AlertTexts().back(), ": The plug-in documentation file 'Test Mixer.pdf' is missing.");
    // The document is looked for in the bundle's resources under the algorithm's name. With it in
    // place, the second click gets past the first alert and fails on the viewer instead.
    tq_test::WriteFile(m_Bundle + "/Contents/Resources/Test Mixer.pdf", "%PDF-1.4\n");
    ::setenv("PATH", (m_Tmp / "nowhere").c_str(), 1);
    Click(*m_GUI->Button("Help"), Mouse(5, 5), Mouse(5, 5));
    ::setenv("PATH", saved.c_str(), 1);
    // PATH has been put back before this assertion, which would leave the test on failure and skip
    // anything after it.
    ASSERT_EQ(views.AlertTexts().size(), 2u);
    EXPECT_EQ(views.AlertTexts().back(), ": Documentation viewer (PDF) is not installed");
}

} // namespace
} // namespace tq_framework_test
