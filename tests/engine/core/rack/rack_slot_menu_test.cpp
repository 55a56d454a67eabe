// A rack's slot menu and plug-in editor as the stand-in builds them on the engine: the menu's tree
// (plug-ins by group, a plug-in that cannot run greyed with its reason, edits disabled in Show mode),
// its items performing the chainer's edits, and the editor reached through the rack's own mouse and
// key events, where a typed value outside a control's range is clamped.
#include "TQRackFixture.h"

using namespace tq_rack_test;

namespace
{

class RackSlotMenuTest : public RackTest
{
protected:
    void SetUp() override
    {
        // A plug-in whose library is not there: listed, never run.
        const std::string folder =
            m_Folder / "data/Zefra/ZPAPI/Main/Plug-Ins/Broken.bundle/Contents/Resources";
        tq_test::MakeFolders(folder);
        tq_test::WriteFile(folder + "/ShellPlugIn.xml",
                           "<ShellPlugIn><ID>TBRK</ID><Name>Broken</Name><Vendor>Trelliq Test</Vendor>"
                           "<GenericType>DLAY</GenericType><Latency>0</Latency>"
                           "<SideChainInput>false</SideChainInput><StateWords>0</StateWords>"
                           "<ProcessLibrary>missing/NoSuchLibrary.so</ProcessLibrary>"
                           "<ProcessFunction>ShellTestGainProc</ProcessFunction><Controls/></ShellPlugIn>");
        RackTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Rack = MakeRack(2);
        ASSERT_NE(m_Rack, nullptr);
        m_Chainer = LastInstance();
    }

    // A command whose refusal is what the test looks for.
    std::string Refused(const std::string& command) const
    {
        char reply[256] = {0};
        EXPECT_NE(m_Command(m_Chainer, command.c_str(), reply, int(sizeof reply)), 0) << command;
        return reply;
    }

    // The height the last resize request asked for, -1 without one.
    int RequestedHeight() const
    {
        int height = -1;
        for (const auto& call : m_RackGUI.calls)
            if (call.reason == 1)
                height = call.values[3];
        return height;
    }

    // The slot's line of the dump, from its id on.
    std::string SlotLine(int slot) const
    {
        const std::string line = Line(Dump(m_Chainer), "slot A " + std::to_string(slot) + ":");
        return line.substr(line.find(':') + 2);
    }

    double Value(int slot, int index) const
    {
        const std::string line = SlotLine(slot);
        std::istringstream in(line.substr(line.find("values=") + 7));
        std::string item;
        for (int i = 0; i <= index; ++i)
            std::getline(in, item, ',');
        return std::atof(item.c_str());
    }

    int Mouse(int x, int y, bool doubleClick, bool right = false)
    {
        ZCTQ_MOUSEEVENT event = {};
        event.x = x;
        event.y = y;
        event.mouseDown = true;
        event.doubleClick = doubleClick;
        event.leftButton = !right;
        event.rightButton = right;
        return TQCHandleRackMouseEvent(m_Rack, event);
    }

    int Move(int x, int y, int wheel)
    {
        ZCTQ_MOUSEEVENT event = {};
        event.x = x;
        event.y = y;
        event.drag = wheel == 0;
        event.leftButton = wheel == 0;
        event.wheelDelta = wheel;
        return TQCHandleRackMouseEvent(m_Rack, event);
    }

    int Key(int code)
    {
        ZCTQ_KEYEVENT event = {};
        event.keyCode = code;
        event.keyDown = true;
        return TQCHandleRackKeyEvent(m_Rack, event);
    }

    ZCTrelliqRack* m_Rack = nullptr;
    int m_Chainer = -1;
};

// Whether the tree lists the item in that group of its first level's sub-menu.
bool Lists(const std::string& tree, const std::string& menu, const std::string& group,
           const std::string& item)
{
    std::istringstream in(tree);
    std::string at[3];
    for (std::string line; std::getline(in, line);)
    {
        const size_t depth = line.find_first_not_of(' ') / 2;
        if (depth > 2)
            continue;
        at[depth] = line.substr(depth * 2);
        if (depth == 2 && at[0] == menu && at[1] == group && at[2] == item)
            return true;
    }
    return false;
}

const char* const kGain = "Gain \xE2\x80\x94 Trelliq Test";
const char* const kDelay = "Delay \xE2\x80\x94 Trelliq Test";

} // namespace

TEST_F(RackSlotMenuTest, TheTreeListsThePlugInsByGroupAndGreysWhatCannotRun)
{
    const std::string empty = Run(m_Chainer, "menu-tree 0");
    EXPECT_TRUE(Lists(empty, "Insert", "Dynamics", "Compressor \xE2\x80\x94 Trelliq Test")) << empty;
    EXPECT_TRUE(Lists(empty, "Insert", "Utility", kGain)) << empty;
    EXPECT_TRUE(Lists(empty, "Insert", "Delay", kDelay)) << empty;
    // Greyed, with the reason.
    const size_t broken = empty.find("    Broken \xE2\x80\x94 Trelliq Test (its process library ");
    ASSERT_NE(broken, std::string::npos) << empty;
    const std::string line = empty.substr(broken, empty.find('\n', broken) - broken);
    EXPECT_NE(line.find("does not load"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 7), ") [off]") << line;
    EXPECT_NE(empty.find("\nPaste\nRescan plug-ins\n"), std::string::npos) << empty;
    EXPECT_EQ(empty.find("Delete"), std::string::npos) << empty;

    // A full slot: its marks as the slot has them, the side chain only where the plug-in has one.
    // Move offers the positions of the chain's three plug-ins.
    Run(m_Chainer, "insert 0 TGAN");
    Run(m_Chainer, "insert 1 TCMP");
    Run(m_Chainer, "insert 2 TGAN");
    Run(m_Chainer, "bypass 1");
    const std::string full = Run(m_Chainer, "menu-tree 1");
    EXPECT_TRUE(Lists(full, "Replace", "Utility", kGain)) << full;
    for (const char* line :
         {"\nEdit\xE2\x80\xA6\n", "\nReplace\n", "\nBypass [x]\n", "\nEnable [x]\n", "\nSide chain\n",
          "\n  Slot 1\n  Slot 2 [off]\n  Slot 3\n  Slot 4 [off]\n", "\n  Slot 8 [off]\n", "\nCopy\n",
          "\n  Insert\n", "\n  Settings\n", "\nRecall safe\n", "\n  None [x]\n", "\nDelete\n"})
        EXPECT_NE(full.find(line), std::string::npos) << line << "\n" << full;
    EXPECT_EQ(Run(m_Chainer, "menu-tree 2").find("Side chain"), std::string::npos);
    EXPECT_EQ(Refused("menu-choose 3 Insert > Delay > " + line.substr(4, line.size() - 4 - 6)),
              "error disabled");
}

TEST_F(RackSlotMenuTest, ItemsPerformTheChainersEditsAndShowModeDisablesThem)
{
    const struct
    {
        int slot;
        std::string item;
        std::vector<std::pair<int, std::string>> slots; // each slot's dump line starts so after it
    } kSteps[] = {
        {0, std::string("Insert > Utility > ") + kGain, {{0, "TGAN \"Gain\" enabled bypass=0"}}},
        {0, std::string("Replace > Delay > ") + kDelay, {{0, "TDLY \"Delay\" enabled bypass=0"}}},
        {1, std::string("Insert > Utility > ") + kGain, {{1, "TGAN \"Gain\" enabled bypass=0"}}},
        // An empty slot past the chain's end: the plug-in goes after the last one.
        {5,
         std::string("Insert > Utility > ") + kGain,
         {{2, "TGAN \"Gain\" enabled bypass=0"}, {5, "empty"}}},
        {0, "Move to > Slot 3", {{0, "TGAN"}, {1, "TGAN"}, {2, "TDLY \"Delay\" enabled bypass=0"}}},
        {2, "Bypass", {{2, "TDLY \"Delay\" enabled bypass=1"}}},
        {2, "Enable", {{2, "TDLY \"Delay\" not-enabled bypass=1 disabled=1"}}},
        {2, "Hot plug-in > 4", {{2, "TDLY"}}},
        {2, "Delete", {{2, "empty"}}},
    };
    for (const auto& step : kSteps)
    {
        EXPECT_EQ(Run(m_Chainer, "menu-choose " + std::to_string(step.slot) + " " + step.item), "ok")
            << step.item;
        for (const auto& expected : step.slots)
            EXPECT_EQ(SlotLine(expected.first).substr(0, expected.second.size()), expected.second)
                << step.item;
    }
    EXPECT_NE(Dump(m_Chainer).find("slot A 2: empty recallsafe=0 hot=-1"), std::string::npos)
        << "the deleted slot lost its hot plug-in";

    // Show mode: the edits are disabled, the menu refuses them and the chain stays.
    ASSERT_EQ(TQCSetOperationMode(m_Engine, 1), 0);
    const std::string tree = Run(m_Chainer, "menu-tree 1");
    for (const char* line : {"\nReplace [off]\n", "\nEnable [off] [x]\n", "\nMove to [off]\n",
                             "\nPaste [off]\n", "\nDelete [off]\n", "\nBypass\n", "\nCopy\n"})
        EXPECT_NE(tree.find(line), std::string::npos) << line << "\n" << tree;
    EXPECT_EQ(Refused("menu-choose 1 Delete"), "error disabled");
    EXPECT_EQ(Refused(std::string("menu-choose 5 Insert > Utility > ") + kGain), "error disabled");
    EXPECT_NE(Run(m_Chainer, "menu-tree 5").find("\nInsert [off]\n"), std::string::npos);
    EXPECT_EQ(SlotLine(1).substr(0, 4), "TGAN");
    EXPECT_EQ(SlotLine(5).substr(0, 5), "empty");
    ASSERT_EQ(TQCSetOperationMode(m_Engine, 0), 0);
    EXPECT_EQ(Run(m_Chainer, "menu-choose 1 Delete"), "ok");
}

TEST_F(RackSlotMenuTest, TheEditorTakesDragsWheelStepsAndTypedValuesClampedToTheRange)
{
    // Slot 3's box spans 244 to 316 across, 8 to 88 down; the editor's first row starts at 120 and
    // its value at 488 across, its slider from 200 to 480.
    for (int s = 0; s < 4; ++s)
        Run(m_Chainer, "insert " + std::to_string(s) + " TGAN");
    m_RackGUI.calls.clear();
    EXPECT_EQ(Mouse(280, 48, true), 0);
    EXPECT_NE(Dump(m_Chainer).find("shown=3"), std::string::npos);
    ASSERT_EQ(m_RackGUI.Count(1), 1u) << "the editor asks for a taller view";
    EXPECT_EQ(RequestedHeight(), 96 + 24 + 20 + 8);

    // A press on the slider sets the value under it.
    EXPECT_EQ(Mouse(200 + 70, 130, false), 0);
    EXPECT_NEAR(Value(3, 0), 250.0, 1e-3);

    const struct
    {
        const char* typed;
        double expected;
    } kTyped[] = {{"2000", 1000.0}, {"-5", 0.0}, {"612.5", 612.5}, {"1e9", 1000.0}, {"-", 1000.0}};
    for (const auto& row : kTyped)
    {
        EXPECT_EQ(Mouse(500, 130, false), 0);
        for (const char* c = row.typed; *c; ++c)
            EXPECT_EQ(Key(int(*c)), 0) << "the typed value takes the key";
        EXPECT_EQ(Key(4), 0) << "Return ends the typing";
        EXPECT_NEAR(Value(3, 0), row.expected, 1e-3) << row.typed;
        EXPECT_NE(Dump(m_Chainer).find("shown=3"), std::string::npos) << "Return stayed with the value";
    }

    // A wheel step is a hundredth of the range; a drag follows the pointer.
    EXPECT_EQ(Move(300, 130, -1), 0);
    EXPECT_NEAR(Value(3, 0), 990.0, 1e-3);
    EXPECT_EQ(Mouse(470, 130, false), 0);
    EXPECT_EQ(Move(200 + 28, 400, 0), 0);
    EXPECT_NEAR(Value(3, 0), 100.0, 1e-3) << "a drag keeps to its control off its row";

    // Key code 1 outside a typed value closes the editor and gives the height back.
    m_RackGUI.calls.clear();
    EXPECT_NE(Key(1), 0) << "the view leaves it to the rack";
    EXPECT_NE(Dump(m_Chainer).find("shown=-1"), std::string::npos);
    ASSERT_EQ(m_RackGUI.Count(1), 1u);
    EXPECT_EQ(RequestedHeight(), 96);
}
