// The chainer's protocol with its rack: each edit's queries and notifications through the host
// callback, refusals, the chainer-information selectors, child and delay information, automation
// names, installations, and bad test commands.
#include "tests/peers/shell/TQShellFixture.h"

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/shared/components/ZCZefraComponentInfoList.h"
#include "pluginapi/ControllerAutomationInfoVer9.h"
#include "pluginapi/ZCDelayInfo.h"
#include "pluginapi/ZSChainerMeterEntry.h"
#include "pluginapi/ZSChildInfo.h"

#include <algorithm>
#include <filesystem>

using namespace zxZefraV9_7;
using namespace tq_shell_test;

// Drives the chainer through text commands and direct proxy calls, then compares what its host
// stub logged, what its dump shows and what its chunk holds. Most tests follow one path: build a
// chain, clear the host's log, do one thing, read the log back as a short trace. The two helpers
// at the top translate installation lists between the XML the engine passes and strings a test can
// compare. Injected failures and the installations on disk outlive a single instance, so the tests
// that change them put them back before they end. The environment registered here is set up before
// the first test runs.
static ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

namespace
{

// The installations of a code-28 list, by description.
std::vector<std::string> Installations(const std::string& list)
{
    // The tree is built first and the typed list is read from it. Text that does not parse gives
    // an empty vector, so a comparison with a real list fails instead of reading a half-built
    // tree.
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    std::vector<std::string> names;
    if (builder.BuildFromSingleBuffer(list.data(), list.size()) != 0)
        return names;
    ZCZefraComponentInfoList infos;
    infos.ReadFromXML(&root);
    for (const ZefraComponentInfo& info : infos)
        names.push_back(std::string(info.m_ShortName.c_str()) + "|" + info.m_VendorName.c_str() + "|" +
                        info.m_ExternalVersion.GetString(4).c_str() + "|" +
                        info.m_APIVersion.GetString(4).c_str());
    return names;
}

// A "ZPAPIs" list of installations as the engine writes it.
Utils::ZCStMemObj ZpapiList(const std::vector<std::string>& paths)
{
    ZCZefraComponentInfoList list;
    for (const std::string& path : paths)
    {
        // The path is the one field filled in, so what the tests look up or select through this
        // list is found by its folder, not by its name or version.
        ZefraComponentInfo info;
        info.m_PluginFilePath = FM::ZCStPath(path.c_str());
        list.Add(info);
    }
    XML::CXMLElement root("ZPAPIs");
    list.WriteToXML(&root);
    XML::CXMLTreeBuilder builder(root);
    Utils::ZCStMemObj block;
    builder.WriteToZCStMemObj(block);
    return block;
}

} // namespace

// A wrong order fails here as surely as a missing message, because the whole trace is compared as
// one string.
TEST(ShellProtocol, EachEditAsksTheHostAndReportsItsChange)
{
    const std::string kTwo = "insert 0 TGAN\ninsert 1 TGAN";
    const std::string kFive = kTwo + "\ninsert 2 TDLY\ninsert 3 TCMP\ninsert 4 TGAN";
    const struct
    {
        // One command a line; an empty string runs none and leaves the chain empty.
        std::string setup; // commands before, not traced
        std::string command;
        // q is a query to the host and n a notification, followed by the code and, in brackets,
        // the slot or values. n13 with 1 opens an edit and n13 with 0 closes it. The number after
        // n18's slash tells the kind: 1 insert, 2 delete, 3 move, 5 enable, 6 replace, 8 side
        // chain. A move up counts its target before the plug-in is taken out, so "move 2 4"
        // reports 2,5, while "move 4 1" reports 4,1.
        std::string trace;
    } cases[] = {
        // The chain has no gaps: an insert past the last plug-in lands after it, one before a
        // plug-in pushes it up, a move reports its target as the place to insert at before it.
        {"", "insert 2 TDLY",
         "q5(0) q3(0) n13(1,Insert Plug-In) n18/1(0,-1) n17(0,Insert Plug-In) n13(0) n12(0) preset"},
        {kTwo, "insert 1 TDLY",
         "q5(1) q3(1) n13(1,Insert Plug-In) n18/1(1,-1) n17(1,Insert Plug-In) n13(0) n12(1) preset"},
        {kTwo + "\ninsert 2 TDLY", "delete 2",
         "q5(2) q3(2) n13(1,Delete Plug-In) n18/2(2,-1) n17(2,Delete Plug-In) n13(0) preset"},
        {kFive, "move 2 4", "q5(2) q3(2) n13(1,Move Plug-In) n18/3(2,5) n17(2,Move Plug-In) n13(0) preset"},
        {kFive, "move 4 1", "q5(4) q3(4) n13(1,Move Plug-In) n18/3(4,1) n17(4,Move Plug-In) n13(0) preset"},
        {kTwo + "\ninsert 2 TDLY", "replace 2 TGAN",
         "q5(2) q3(2) n13(1,Replace Plug-In) n18/6(2,-1) n17(2,Replace Plug-In) n13(0) n12(2) preset"},
        {kTwo + "\ninsert 2 TDLY", "enable 2",
         "q5(2) q3(2) n13(1,Enable/Disable Plug-In) n18/5(2,-1) n17(2,Enable/Disable Plug-In) n13(0) preset"},
        {kTwo + "\ninsert 2 TCMP", "sidechain 2", "n18/8(2,-1) preset"},
        {kTwo + "\ninsert 2 TDLY", "bypass 2", "n3(2) preset"},
        {"", "recallsafe 4", "n2(4) preset"},
        {kTwo + "\ninsert 2 TDLY", "hot 2 7", "n14(2) n1(2) preset"},
        {kTwo + "\ninsert 2 TDLY\nhot 2 7", "hot 2 -1", "n24(2) n23(2) preset"},
        {kTwo + "\ninsert 2 TDLY", "copy 2", "n22(2)"},
        {"", "paste 3 1", "q1(0) q5(0) q3(0) n21(0) preset"},
        {kTwo, "paste 1 0", "q1(1) q5(1) q3(1) n21(1) preset"},
        {kTwo, "paste 1 2", "q1(1) q5(1) q3(1) n21(1) preset"},
        {kTwo + "\ninsert 2 TGAN\nselect 2", "param 2 0 250", "release10 param n29(2) q6(2) preset"},
        {kTwo + "\ninsert 2 TDLY", "select 2", "n15(2) n4(2) n12(2) preset"},
        // A selected plug-in stays selected where the chain moves it; the host hears where.
        {kTwo + "\nselect 1", "insert 0 TDLY",
         "q5(0) q3(0) n13(1,Insert Plug-In) n4(2) n12(2) n18/1(0,-1) n17(0,Insert Plug-In) n13(0) n12(0) "
         "preset"},
        {kFive + "\nselect 4", "move 4 1",
         "q5(4) q3(4) n13(1,Move Plug-In) n4(1) n12(1) n18/3(4,1) n17(4,Move Plug-In) n13(0) preset"},
        {kTwo + "\nselect 1", "delete 0",
         "q5(0) q3(0) n13(1,Delete Plug-In) n4(0) n12(0) n18/2(0,-1) n17(0,Delete Plug-In) n13(0) preset"},
    };
    for (const auto& c : cases)
    {
        // A new instance for each row, so no chain, selection or hot number carries over from the
        // row before.
        Chainer chainer;
        ASSERT_TRUE(chainer.loaded);
        std::istringstream setup(c.setup);
        for (std::string line; std::getline(setup, line);)
            ASSERT_EQ("ok", chainer.Run(line)) << line;
        // The setup commands have notified the host too; without this their messages would stand
        // in front of the trace under test.
        chainer.host.log.clear();
        EXPECT_EQ("ok", chainer.Run(c.command)) << c.command;
        EXPECT_EQ(c.trace, chainer.host.Trace()) << c.command;
    }
}

// The host's selection (selector 12) is reported back as the chainer's own is, once per change: the
// rack keeps the chainer's selected slot from these reports alone.
TEST(ShellProtocol, TheHostsSelectionIsReportedWhenItChangesIt)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    ASSERT_TRUE(chainer.RunAll({"insert 0 TDLY", "insert 1 TGAN"}));
    // The rows run in order on one chainer, and each starts from the selection the last one left.
    // The second 0 is silent because slot 0 is already selected. 9 is past the last slot and
    // becomes -1, which is a change from 3 and is reported; -7 becomes -1 as well, but by then
    // nothing changes.
    const struct
    {
        int slot;
        const char* trace;
        int selected; // the chainer's selected slot afterwards
    } cases[] = {
        {0, "n4(0) n12(0)", 0},
        {0, "", 0},
        {1, "n4(1) n12(1)", 1},
        {-1, "n4(-1) n12(-1)", -1},
        {-1, "", -1},
        {3, "n4(3) n12(3)", 3}, // an empty slot is the chainer's matter
        {9, "n4(-1) n12(-1)", -1},
        {-7, "", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        chainer.host.log.clear();
        int slot = c.slot;
        EXPECT_EQ(0, chainer.proxy.SetChainerInfo(12, &slot));
        EXPECT_EQ(c.trace, chainer.host.Trace());
        // The space after the number closes it, so slot 3 could not be matched by a longer number
        // that starts with 3.
        EXPECT_NE(std::string::npos, chainer.Dump().find("selected slot=" + std::to_string(c.selected) + " "))
            << chainer.Dump();
    }
    chainer.host.log.clear();
    // The selector reads the slot through the pointer, so a null one is refused with an error and
    // the host hears nothing.
    EXPECT_EQ(-50, chainer.proxy.SetChainerInfo(12, nullptr));
    EXPECT_EQ("", chainer.host.Trace());
}

// The trace shows codes and slots only; this test looks at the other fields of the records behind
// them.
TEST(ShellProtocol, EditRecordsCarryWhatTheRackReads)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    ASSERT_EQ("ok", chainer.Run("insert 0 TGAN"));
    // Taken while the plug-in is still in the chain, to compare with the text that code 17 carries
    // after the delete.
    const std::string before = chainer.Preset();
    chainer.host.log.clear();
    ASSERT_EQ("ok", chainer.Run("delete 0"));
    const Sent* edited = chainer.host.Last(17);
    ASSERT_NE(nullptr, edited);
    EXPECT_EQ(before, edited->text) << "code 17 carries the chain before the edit";
    EXPECT_STREQ("Delete Plug-In", edited->record.fSecondText);

    // Setting the hot number twice gives the second record both an old and a new value to carry.
    ASSERT_TRUE(chainer.RunAll(
        {"insert 0 TGAN", "insert 1 TGAN", "insert 2 TGAN", "insert 3 TDLY", "hot 3 5", "hot 3 9"}));
    const Sent* hot = chainer.host.Last(14);
    ASSERT_NE(nullptr, hot);
    // Hot numbers travel as 2000 + n: the old number 5 is 2005 here, the new number 9 is 2009 in
    // the overlaid int, and the overlaid double holds the slot, 3.
    EXPECT_EQ(2005, hot->record.fSecondValue);
    EXPECT_EQ(2009, hot->record.GetOverlaidInt());
    EXPECT_EQ(3.0, hot->record.GetOverlaidDouble());
    const Sent* selected = chainer.host.Last(1);
    EXPECT_EQ(9, selected->record.fFirstValue);
    EXPECT_NE(0, selected->record.fSecondValue);

    ASSERT_EQ("ok", chainer.Run("recallsafe 3"));
    // A first value of 1 goes with recall safe switched on. 1000 is the same value that selector 9
    // takes to toggle recall safe.
    EXPECT_EQ(1, chainer.host.Last(2)->record.fFirstValue);
    EXPECT_EQ(1000, chainer.host.Last(2)->record.fSecondValue);
    ASSERT_EQ("ok", chainer.Run("paste 4 2"));
    // The first value repeats the paste command's second argument, here 2.
    EXPECT_EQ(2, chainer.host.Last(21)->record.fFirstValue);

    // Query 6 saying propagate: code 5 follows the control change.
    chainer.host.propagate = 1;
    chainer.host.log.clear();
    ASSERT_EQ("ok", chainer.Run("param 3 0 10"));
    // No slot is selected here, and the trace has no release10 in front, unlike the row for a
    // selected slot in the first test.
    EXPECT_EQ("param n29(3) q6(3) n5(3) preset", chainer.host.Trace());
}

// The host can refuse in two ways: by answering query 5 with Show mode, or by answering query 3
// that the content may not change now. Both must leave the chain as it was.
TEST(ShellProtocol, ARefusedEditChangesNothing)
{
    for (int mode : {0, 1})
    {
        Chainer chainer;
        ASSERT_TRUE(chainer.loaded);
        // With two plug-ins the five commands below all name filled slots, so a refusal comes from
        // the host's answer and not from a bad argument.
        ASSERT_TRUE(chainer.RunAll({"insert 0 TGAN", "insert 1 TGAN"}));
        const std::string chunk = chainer.Preset();
        chainer.host.mode = mode;              // 1: Show mode
        chainer.host.mayChange = mode ? 1 : 0; // otherwise: the content may not change now
        for (const char* command : {"insert 1 TDLY", "delete 0", "move 0 1", "replace 0 TCMP", "enable 0"})
        {
            chainer.host.log.clear();
            int result = 0;
            EXPECT_EQ("error", chainer.Run(command, &result).substr(0, 5)) << command;
            EXPECT_NE(0, result);
            EXPECT_EQ(mode ? "q5(" : "q5(", chainer.host.Trace().substr(0, 3)) << command;
            // n13 opens an edit, so a refused one must stop before it; otherwise the rack would be
            // told of an edit that does not take place.
            EXPECT_EQ(std::string::npos, chainer.host.Trace().find("n13")) << command;
            EXPECT_EQ(mode ? std::string::npos : chainer.host.Trace().find("q3"),
                      chainer.host.Trace().find("q3"))
                << "Show mode does not ask query 3";
        }
        EXPECT_EQ(chunk, chainer.Preset());
    }
}

// Eight plug-ins fill the chain: an insert or a paste that would add one is refused before the host is
// asked, and the menus grey them; a replace or a move within the chain still works.
TEST(ShellProtocol, AFullChainTakesNoInsert)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    // Slot 2 gets the one delay among gains, so that the move at the end can be recognised by its
    // code.
    for (int s = 0; s < 8; ++s)
        ASSERT_EQ("ok", chainer.Run("insert " + std::to_string(s) + (s == 2 ? " TDLY" : " TGAN")));
    const std::string chunk = chainer.Preset();
    for (const char* command : {"insert 3 TCMP", "insert 7 TCMP", "paste 3 0"})
    {
        chainer.host.log.clear();
        EXPECT_EQ("error", chainer.Run(command).substr(0, 5)) << command;
        // An empty trace shows that the full chain is noticed before query 5 goes out.
        EXPECT_EQ("", chainer.host.Trace()) << command;
    }
    EXPECT_EQ(chunk, chainer.Preset());
    // The control is called directly with a buffer of 65536 bytes to take the whole menu tree as
    // text.
    std::vector<char> reply(1 << 16);
    ASSERT_EQ(0, chainer.control.command(chainer.index, "menu-tree 4", reply.data(), reply.size()));
    const std::string tree = reply.data();
    // "[off]" marks a greyed item. "Slot 8" is matched up to its line end without that mark, so it
    // can still be chosen as a move target.
    EXPECT_NE(std::string::npos, tree.find("\n  Insert [off]\n")) << tree;
    EXPECT_NE(std::string::npos, tree.find("\n  Slot 8\n")) << tree;
    chainer.host.log.clear();
    ASSERT_EQ("ok", chainer.Run("menu-choose 2 Move to > Slot 8"));
    // The menu counts slots from 1, so "Slot 8" is slot 7. As a move up it is reported as 7 + 1 =
    // 8, while the dump shows the delay in slot 7.
    EXPECT_NE(std::string::npos, chainer.host.Trace().find("n18/3(2,8)")) << chainer.host.Trace();
    EXPECT_NE(std::string::npos, chainer.Dump().find("slot A 7: TDLY")) << chainer.Dump();
    EXPECT_EQ("ok", chainer.Run("replace 3 TCMP"));
}

TEST(ShellProtocol, BadCommandsAnswerAnErrorAndChangeNothing)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    ASSERT_EQ("ok", chainer.Run("insert 0 TGAN"));
    const std::string chunk = chainer.Preset();
    // Slots run from 0 to 7, so 8 and 9 are out of range. Only slot 0 is filled, which leaves
    // "delete 5" and "move 0 1" pointing at empty slots. The others are unknown commands or
    // plug-ins, missing arguments, or text where a number belongs.
    for (const char* command : {"", "frobnicate", "insert", "insert 9 TGAN", "insert x TGAN", "insert 1 NONE",
                                "insert 1 TBAD", "delete 5", "move 0 0", "move 0 1", "move 0", "param 0 7 1",
                                "param 0 0 abc", "hot 8 1", "paste 1 3", "select 8", "notify x", "menu"})
    {
        int result = 0;
        EXPECT_EQ("error", chainer.Run(command, &result).substr(0, 5)) << "'" << command << "'";
        EXPECT_NE(0, result) << command;
    }
    EXPECT_EQ(chunk, chainer.Preset());
    // 99 is an index no instance here has. -1 addresses the shell itself rather than an instance,
    // and an unknown command is refused there too.
    EXPECT_EQ("error", chainer.control.Run(99, "insert 1 TGAN").substr(0, 5));
    EXPECT_EQ("error", chainer.control.Run(-1, "bogus").substr(0, 5));

    // An injected failure: the entry point answers it and does nothing.
    ASSERT_EQ("ok", chainer.Run("fail SetBypass -1"));
    EXPECT_EQ(-1, chainer.proxy.SetBypass(true));
    // The word after bypass=0 matters: slot lines contain "bypass=0 disabled", so this text
    // matches the chainer's own bypass and not a slot's.
    EXPECT_NE(std::string::npos, chainer.Dump().find("bypass=0 inputconnected"));
    ASSERT_EQ("ok", chainer.Run("fail SetBypass 0"));
    EXPECT_EQ(0, chainer.proxy.SetBypass(true));
    // The failure is set through index -1 because the instance it is meant for does not exist yet.
    ASSERT_EQ("ok", chainer.control.Run(-1, "fail CreateInstance -1"));
    ZCChainerInstanceProxy refused(ChainerComponent("TQCS"));
    // Loading the library still succeeds; the injected failure shows when the instance is created.
    ASSERT_EQ(0, refused.LoadPluginDLL());
    EXPECT_NE(0, refused.CreateAlg());
    // The setting belongs to the shell and not to an instance. Left in place it would make the
    // chainers of later tests fail to load.
    ASSERT_EQ("ok", chainer.control.Run(-1, "fail CreateInstance 0"));
}

// The insert itself answers ok: the slot counts as populated and keeps the plug-in's name, and
// only its enabled flag tells that it cannot run.
TEST(ShellProtocol, APlugInWithoutItsProcessCodeLoadsNotEnabled)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    ASSERT_EQ("ok", chainer.Run("insert 0 TNOC"));
    ZSChildInfo info;
    info.Reset();
    ASSERT_EQ(0, chainer.proxy.GetChildInfo(0, &info, ZSChildInfo::kSelectorFullInfo));
    EXPECT_TRUE(info.fPopulated);
    EXPECT_FALSE(info.fEnabled);
    EXPECT_NE(std::string::npos, chainer.Dump().find("slot A 0: TNOC \"No Code\" not-enabled"));
}

TEST(ShellProtocol, EverySelectorShowsInTheDump)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    ASSERT_TRUE(chainer.RunAll({"insert 0 TCMP", "insert 1 TCMP", "insert 2 TGAN", "insert 3 TDLY"}));
    // An all-zero record is what selectors 2, 6 and 7 show as "off".
    ZSChainerInfo zero;
    std::memset(&zero, 0, sizeof zero);
    bool listen = true;
    int slot = 0;
    int deleted = 3;
    // Selector 9 takes a slot and a coded value: 1000 toggles recall safe on slot 2, and 2000 + n
    // sets its hot number.
    ZSChainerInfo value = zero;
    value.fKind = 1;
    value.fSlot = 2;
    value.fFirstValue = 1000;
    ControllerAutomationInfoVer9 control;
    // Control 0 is the input gain, so the state of 700 must turn up in the dump's gains line.
    control.PresetForQuery(0);
    control.fCurrentState = 700;
    // The rows run on one chainer and their effects add up, which the checks after the loop rely
    // on. Most selectors take a pointer to their value, but 19 carries it in the pointer itself: 1
    // is shown as true and leaves inputconnected at 0.
    const struct
    {
        unsigned selector;
        void* data;
        std::string shown;
    } cases[] = {
        {1, &control, "selector set 1 = 0 700"},
        {2, &zero, "selector set 2 = off"},
        {3, nullptr, "selector set 3 = "},
        {4, &listen, "selector set 4 = true"},
        {5, nullptr, "selector set 5 = "},
        {6, &zero, "selector set 6 = off"},
        {7, &zero, "selector set 7 = off"},
        {8, nullptr, "selector set 8 = "},
        {9, &value, "selector set 9 = 2 1000"},
        {10, &deleted, "selector set 10 = 3"},
        {11, nullptr, "selector set 11 = "},
        {12, &slot, "selector set 12 = 0"},
        {13, &slot, "selector set 13 = 0"},
        {14, nullptr, "selector set 14 = "},
        {15, nullptr, "selector set 15 = "},
        {16, nullptr, "selector set 16 = "},
        {17, nullptr, "selector set 17 = "},
        {18, nullptr, "selector set 18 = "},
        {19, reinterpret_cast<void*>(1), "selector set 19 = true"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(0, chainer.proxy.SetChainerInfo(c.selector, c.data)) << c.selector;
        // The line end is part of the match, so a selector without data must show nothing after
        // the equals sign.
        EXPECT_NE(std::string::npos, chainer.Dump().find(c.shown + "\n")) << c.selector << "\n"
                                                                          << chainer.Dump();
    }
    const std::string dump = chainer.Dump();
    EXPECT_NE(std::string::npos, dump.find("gains input=700")) << "selector 1 set the input gain";
    EXPECT_NE(std::string::npos,
              dump.find("slot A 2: TGAN \"Gain\" enabled bypass=0 disabled=0 sidechain=0 page=0 "
                        "values=500 recallsafe=1"))
        << "selector 9 with 1000 toggled recall safe";
    EXPECT_NE(std::string::npos, dump.find("slot A 3: empty")) << "selector 10 deleted the plug-in";
    EXPECT_NE(std::string::npos, dump.find("inputconnected=0")) << "selector 19";

    // Selector 9 with 2000 + n sets the hot plug-in number.
    value.fFirstValue = 2003;
    EXPECT_EQ(0, chainer.proxy.SetChainerInfo(9, &value));
    // 2003 - 2000 = 3, and the host hears it through code 1 just as it does after the hot command.
    EXPECT_EQ(3, chainer.host.Last(1)->record.fFirstValue);

    // Get-selector 2: twelve meter entries; 3: a menu is open (the dummy answers for every rack).
    ZSChainerMeterEntry meters[kChainerMeterEntryCount];
    // Filled with ones so that a level of 0.0 can only come from the call; an entry left untouched
    // would not compare equal to zero.
    std::memset(meters, 0xff, sizeof meters);
    EXPECT_EQ(0, chainer.proxy.GetChainerInfo(2, meters));
    for (const ZSChainerMeterEntry& m : meters)
        EXPECT_EQ(0.0, m.fLevel);
    // Set to the opposite of the expected answer, as again before the dummy is asked, so that a
    // call that writes nothing is caught.
    bool open = true;
    EXPECT_EQ(0, chainer.proxy.GetChainerInfo(3, &open));
    EXPECT_FALSE(open);
    Chainer dummy("TQDM");
    ASSERT_TRUE(dummy.loaded);
    ASSERT_EQ("ok", chainer.Run("menu 1"));
    EXPECT_EQ(0, chainer.proxy.GetChainerInfo(3, &open));
    EXPECT_TRUE(open);
    open = false;
    EXPECT_EQ(0, dummy.proxy.GetChainerInfo(3, &open));
    EXPECT_TRUE(open);
    EXPECT_NE(std::string::npos, chainer.Dump().find("selector get 2 = meters"));
    EXPECT_NE(std::string::npos, chainer.Dump().find("selector get 3 = true"));
}

TEST(ShellProtocol, ChildInformationAndDelayInformation)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    ASSERT_TRUE(chainer.RunAll(
        {"insert 0 TGAN", "insert 1 TCMP", "insert 2 TDLY", "sidechain 1", "hot 2 6", "bypass 2"}));
    const struct
    {
        int slot;
        short selector;
        int hot; // asked for with 64
        int slotOut;
        bool populated, enabled;
        const char* name;
        uint32_t code;
        bool sideChain;
    } cases[] = {
        {1, 0, -1, 1, true, true, "Compressor", uint32_t(Code("TCMP")), true},
        {3, 0, -1, 3, false, false, "", uint32_t(Code("????")), false},
        {2, 33, -1, 2, true, true, "Delay", uint32_t(Code("TDLY")), false},
        {-1, 64, 6, 2, true, true, "Delay", uint32_t(Code("TDLY")), false},
    };
    for (const auto& c : cases)
    {
        ZSChildInfo info;
        info.Reset();
        info.fHotPluginNumber = c.hot;
        ASSERT_EQ(0, chainer.proxy.GetChildInfo(c.slot, &info, c.selector)) << c.selector;
        EXPECT_EQ(c.slotOut, info.fSlot);
        EXPECT_EQ(c.populated, info.fPopulated);
        EXPECT_EQ(c.enabled, info.fEnabled);
        EXPECT_STREQ(c.name, info.fName);
        EXPECT_EQ(c.code, info.fPluginCode);
        EXPECT_EQ(c.sideChain, info.fSideChainEnabled);
    }
    ZSChildInfo none;
    none.Reset();
    none.fHotPluginNumber = 99;
    EXPECT_EQ(0, chainer.proxy.GetChildInfo(-1, &none, 64));
    // A hot number nobody has is not an error: the call succeeds and the slot comes back as -1.
    // Slot 8, past the end of the chain, does fail.
    EXPECT_EQ(-1, none.fSlot);
    EXPECT_NE(0, chainer.proxy.GetChildInfo(8, &none, 0));

    // Latency of the active slots (the bypassed delay does not count), then the kept delay.
    ASSERT_EQ(0, chainer.proxy.SetPluginInfo(kSetPluginInfoType_Delay, 100, 0));
    ZCDelayInfo delay;
    ASSERT_EQ(0, chainer.proxy.GetPluginInfo(kGetPluginInfoType_DelayInfo, static_cast<void*>(&delay), 0));
    // The gain and the compressor come to 32 together. The delay adds 64 once the second bypass
    // command switches its bypass off, giving 96. The second value is the delay set just before,
    // untouched by the chain.
    EXPECT_EQ(32, delay.fValues[0]);
    EXPECT_EQ(100, delay.fValues[1]);
    ASSERT_EQ("ok", chainer.Run("bypass 2"));
    ASSERT_EQ(0, chainer.proxy.GetPluginInfo(kGetPluginInfoType_DelayInfo, static_cast<void*>(&delay), 0));
    EXPECT_EQ(32 + 64, delay.fValues[0]);
}

TEST(ShellProtocol, AutomationNamesTheGainsAndTheSelectedPlugInsPage)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    ASSERT_EQ("ok", chainer.Run("insert 0 TCMP"));
    ASSERT_EQ("ok", chainer.Run("insert 1 TSHN"));
    std::vector<ControllerAutomationInfoVer9> controls;
    ASSERT_EQ(0, chainer.proxy.GetAutomatableControlsList(controls));
    ASSERT_EQ(2u, controls.size()) << "nothing selected: the two gains";
    EXPECT_STREQ("Input Gain", controls[0].fName);
    EXPECT_STREQ("Output Gain", controls[1].fName);
    ASSERT_EQ("ok", chainer.Run("select 0"));
    // Emptied before the next call so that the size counts that call's entries alone.
    controls.clear();
    ASSERT_EQ(0, chainer.proxy.GetAutomatableControlsList(controls));
    // The two gains come first and the page follows from index 10 on. Selector 14 then turns the
    // page: 16 controls on the first and 4 on the second make the compressor's 20.
    ASSERT_EQ(2u + 16u, controls.size()) << "the compressor's first page";
    EXPECT_EQ(10, controls[2].fControlIndex);
    EXPECT_STREQ("Threshold", controls[2].fName);
    EXPECT_EQ(3, controls[6].fNumberOfStates) << "Knee";
    // The second page: the compressor's four last controls.
    ASSERT_EQ(0, chainer.proxy.SetChainerInfo(14, nullptr));
    controls.clear();
    ASSERT_EQ(0, chainer.proxy.GetAutomatableControlsList(controls));
    EXPECT_EQ(2u + 4u, controls.size());

    char* name = nullptr;
    ASSERT_EQ(0, chainer.proxy.GetControlNameOfLength(0, 4, &name));
    EXPECT_STREQ("InGn", name);
    // Selector 15 turns back to the first page. Index 10 means the first control of the page
    // shown, so without this the name would come from the second page.
    ASSERT_EQ(0, chainer.proxy.SetChainerInfo(15, nullptr));
    ASSERT_EQ(0, chainer.proxy.GetControlNameOfLength(10, 4, &name));
    EXPECT_STREQ("Thrs", name);
    ASSERT_EQ(0, chainer.proxy.GetControlNameOfLength(10, 1, &name));
    EXPECT_STREQ("T", name);
    // A control without a 4-character name: the rack falls back to its 3-character one.
    ASSERT_EQ("ok", chainer.Run("select 1"));
    EXPECT_NE(0, chainer.proxy.GetControlNameOfLength(10, 4, &name));
    ASSERT_EQ(0, chainer.proxy.GetControlNameOfLength(10, 3, &name));
    EXPECT_STREQ("Lvl", name);

    ZCFixedString<63> text;
    ASSERT_EQ(0, chainer.proxy.TranslateController(0, 250.0, text));
    EXPECT_STREQ("-6.0 dB", text.c_str());
    // Index 10 follows the selection: slot 1 is selected now, so the value lands in TSHN and not
    // in the compressor.
    ASSERT_EQ(0, chainer.proxy.SetControllerValue(10, 250.0));
    EXPECT_NE(std::string::npos,
              chainer.Dump().find("slot A 1: TSHN \"Short Names\" enabled bypass=0 disabled=0 "
                                  "sidechain=0 page=0 values=250"));
    int selected = 0;
    ASSERT_EQ(0, chainer.proxy.GetPluginInfo(kGetPluginInfoType_TheSelectedControl, selected, 0));
}

TEST(ShellProtocol, InstallationsAreReportedSelectedAndRescanned)
{
    Chainer chainer;
    ASSERT_TRUE(chainer.loaded);
    // At load: code 28 with the user's readable installations, the bundle's stock set and the local
    // domain's (without its copy of the stock set).
    const Sent* list = chainer.host.Last(28);
    ASSERT_NE(nullptr, list);
    // The order counts as well, since whole vectors are compared: the user's installations, then
    // the bundle's stock set, then the local domain's.
    const std::vector<std::string> expected = {
        "Extra plug-ins|Extra Vendor|9.6.1.0|9.6.1.0", "Main plug-ins|Zefra|9.7.0.0|9.7.0.0",
        "Stock plug-ins|Zefra|9.7.0.0|9.7.0.0", "Local plug-ins|Zefra|9.5.0.0|9.5.0.0"};
    EXPECT_EQ(expected, Installations(list->text));
    const std::string stock = std::string(TQ_SHELL_BUNDLE) + "/Contents/Resources/ZPAPI/Stock";
    ZCFixedString<1023> stockPath;
    ASSERT_EQ(0, chainer.proxy.GetPluginsPathForZpapi(ZpapiList({stock}), stockPath));
    // The answer is the plug-in folder inside the installation, not the installation path that was
    // asked for.
    EXPECT_EQ(stock + "/Plug-Ins", stockPath.c_str());

    const std::string main = ShellEnvironment::Root() + "/Main";
    const std::string extra = ShellEnvironment::Root() + "/Extra";
    ZCFixedString<1023> path;
    ASSERT_EQ(0, chainer.proxy.GetPluginsPathForZpapi(ZpapiList({extra}), path));
    EXPECT_EQ(extra + "/Plug-Ins", path.c_str());
    EXPECT_NE(0, chainer.proxy.GetPluginsPathForZpapi(ZpapiList({"/no/such/installation"}), path));

    // Selecting Main alone: the Extra plug-ins are no longer offered.
    ASSERT_EQ(0, chainer.proxy.SetSelectedZpapis(ZpapiList({main}), false));
    EXPECT_EQ("error", chainer.Run("insert 0 TDLY").substr(0, 5));
    EXPECT_EQ("ok", chainer.Run("insert 0 TGAN"));
    chainer.host.log.clear();
    ASSERT_EQ(0, chainer.proxy.SetSelectedZpapis(ZpapiList({main, extra}), true));
    EXPECT_EQ("n25 n28", chainer.host.Trace()) << "a rescan reports progress and the list";
    EXPECT_EQ("ok", chainer.Run("insert 1 TDLY"));
    EXPECT_EQ("error", chainer.Run("insert 2 ZSEQ").substr(0, 5)) << "the stock set is not selected";
    ASSERT_EQ(0, chainer.proxy.SetSelectedZpapis(ZpapiList({main, extra, stock}), false));
    EXPECT_EQ("ok", chainer.Run("insert 2 ZSEQ"));
    EXPECT_NE(std::string::npos, chainer.Dump().find("slot A 2: ZSEQ \"EQ\"")) << chainer.Dump();
    // Ten bytes without the closing zero, which do not parse as a list and must be refused.
    Utils::ZCStMemObj junk(reinterpret_cast<const void*>("not a list"), 10);
    EXPECT_NE(0, chainer.proxy.SetSelectedZpapis(junk, false));
    chainer.host.log.clear();
    ASSERT_EQ(0, chainer.proxy.RescanPlugins());
    EXPECT_EQ("n25 n28", chainer.host.Trace());
}

// Every instance reports the same list, written again only when a rescan changed the installations:
// one that appears is in the next instance's and the rescan's list, and gone once it is taken away.
TEST(ShellProtocol, TheInstallationListFollowsWhatARescanFinds)
{
    const std::string late = ShellEnvironment::Root() + "/Late";
    const std::string entry = "Late plug-ins|Zefra|9.4.0.0|9.4.0.0";
    // The description file written below has one version, and the list shows it as both the
    // external and the API version.
    const auto lists = [&](const Chainer& c)
    {
        const Sent* list = c.host.Last(28);
        return list != nullptr ? Installations(list->text) : std::vector<std::string>();
    };
    Chainer first;
    ASSERT_TRUE(first.loaded);
    const std::vector<std::string> before = lists(first);
    // The helper answers an empty list when code 28 did not arrive; without this check the later
    // comparisons could pass on two empty lists.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(0, std::count(before.begin(), before.end(), entry));

    tq_test::WriteFile(late + "/Installation.xml",
                       "<?xml version=\"1.0\"?>\n<Installation><Description>Late plug-ins</Description>"
                       "<Version>9.4.0.0</Version><Vendor>Zefra</Vendor></Installation>\n");
    tq_test::MakeFolders(late + "/Plug-Ins");
    ASSERT_EQ(0, first.proxy.RescanPlugins());
    const std::vector<std::string> with = lists(first);
    EXPECT_EQ(before.size() + 1, with.size());
    EXPECT_EQ(1, std::count(with.begin(), with.end(), entry));
    {
        Chainer second;
        ASSERT_TRUE(second.loaded);
        // The new instance has not asked for a rescan itself, yet its first report already
        // contains the late installation.
        EXPECT_EQ(with, lists(second));
    }

    std::filesystem::remove_all(late);
    ASSERT_EQ(0, first.proxy.RescanPlugins());
    // Equal to the list from the start, order included, so the late entry leaves no trace behind.
    EXPECT_EQ(before, lists(first));
    Chainer third;
    ASSERT_TRUE(third.loaded);
    EXPECT_EQ(before, lists(third));
}

// Two instances of different components live side by side, to show that the control tells them
// apart by index and that each has its own host.
TEST(ShellProtocol, TheTestControlListsInstancesAndRaisesRecords)
{
    Chainer stereo("TQCS");
    Chainer mono("TQCM");
    ASSERT_TRUE(stereo.loaded);
    ASSERT_TRUE(mono.loaded);
    // The offset is the last field of an instance's line: 12 for the mono one, -1 for the stereo
    // one, where none was set.
    ASSERT_EQ(0, mono.proxy.SetChainerInternalChannelsOffset(12));
    char list[256];
    const int count = stereo.control.list(list, sizeof list);
    // At least two, because the count covers every instance alive and not just this test's.
    ASSERT_GE(count, 2);
    const std::string text = list;
    EXPECT_NE(std::string::npos, text.find(std::to_string(stereo.index) + " TQCS -1\n")) << text;
    EXPECT_NE(std::string::npos, text.find(std::to_string(mono.index) + " TQCM 12\n")) << text;

    // A raw notification and a query with a record; the reply shows the record after the host.
    mono.host.mode = 1;
    // The record went out with 0 as its first value and comes back with 1, the host's mode. The
    // reply ends in a space because the text field after it is empty.
    EXPECT_EQ("ok 1 3 -1 -1 0 0 0 ", mono.Run("query 5 0 3 -1 -1 0 0 0"));
    EXPECT_EQ("ok 0 4 -1 -1 8 1 0 Name", mono.Run("notify 18 0 4 -1 -1 8 1 0 Name"));
    const Sent* raised = mono.host.Last(18);
    ASSERT_NE(nullptr, raised);
    // 8 is the fifth field of the record in the command, counted after the code 18.
    EXPECT_EQ(8, raised->record.fSubCode);
    EXPECT_STREQ("Name", raised->record.fText);
    EXPECT_EQ(nullptr, stereo.host.Last(18)) << "only the instance asked";
}
