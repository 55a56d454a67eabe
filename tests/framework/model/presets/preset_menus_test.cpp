// The load and save menus against the scripted view manager: their lines, flags, ids and sections,
// each command carried out on real preset files, cancels and failures, and the naming of presets.
#include "tests/framework/model/presets/TQPresetAlgorithmTest.h"
#include "tests/framework/support/TQScriptedViewManager.h"
#include "tests/foundation/dialogs/TQFakeDesktop.h"

#include "framework/model/presets/CMenuDescription.h"
#include "framework/model/presets/CPresetAPI.h"

#include <sys/stat.h>

namespace tq_framework_test
{
namespace
{

using zxZefraV9_7::ZCFixedString;
namespace FM = zxZefraV9_7::FM;

// The one preset belongs to another type, so the open file has a section in the menu but nothing
// in it to load.
const char* const kForeignFile = R"(<PresetXMLTree version="2">
    <Preset Name="Hall" GenericType="Rvb "><PresetData Setup="CURRENT"/></Preset>
</PresetXMLTree>
)";

// The two "Pads" presets are separated by "Lead" so that grouping has something to bring together,
// and "Keep" is read-only. Each preset has its own gain, which tells the tests which one was
// loaded.
const char* const kGroupedFile = R"(<PresetXMLTree version="2">
    <Preset Name="Soft"><PresetHeader><Group>Pads</Group></PresetHeader>
        <PresetData Setup="CURRENT"><Parameters Type="RealWorld">-20 </Parameters></PresetData></Preset>
    <Preset Name="Lead"><PresetData Setup="CURRENT"><Parameters Type="RealWorld">-10 </Parameters></PresetData></Preset>
    <Preset Name="Warm Pad"><PresetHeader><Group>Pads</Group></PresetHeader>
        <PresetData Setup="CURRENT"><Parameters Type="RealWorld">-30 </Parameters></PresetData></Preset>
    <Preset Name="Keep"><PresetHeader><ReadOnly>true</ReadOnly></PresetHeader>
        <PresetData Setup="CURRENT"><Parameters Type="RealWorld">-40 </Parameters></PresetData></Preset>
</PresetXMLTree>
)";

// "Table" comes before "Curve" here, the reverse of the menu's order, so the test can tell sorting
// by name from file order.
const char* const kSpecificFile = R"(<PresetXMLTree version="2">
    <Preset Name="Kit">
        <PresetData Setup="SETUP_A">
            <Parameters Type="RealWorld">-7 </Parameters>
            <PluginSpecific TagName="Table" MenuItemString="Table" TagID="1" DataType="CompressedBase64">
                <Data><![CDATA[eNpjZGBgYAJiZiBmAWJWIGYDYgAA+AAW]]></Data>
            </PluginSpecific>
            <PluginSpecific TagName="Curve" MenuItemString="Curve" TagID="2" DataType="CompressedBase64">
                <Data><![CDATA[eNpjZGBgYAJiZiBmAWJWIGYDYgAA+AAW]]></Data>
            </PluginSpecific>
        </PresetData>
    </Preset>
</PresetXMLTree>
)";

class PresetMenusTest : public PresetAlgorithmTest
{
protected:
    void SetUp() override
    {
        PresetAlgorithmTest::SetUp();
        ConnectMixer();
    }
    std::string WriteFile(const char* name, const char* text)
    {
        const std::string path = m_Tmp / name;
        EXPECT_TRUE(tq_test::WriteFile(path, text));
        return path;
    }
    // Built anew for each call from the current algorithm, since a test may replace that object; a
    // stored handle would still refer to the old one.
    CPublicAlg Handle() { return CPublicAlg(algorithm.get()); }
    // Gives 0 when a line was carried out and -2 when the menu was dismissed; other codes from the
    // view manager come through unchanged.
    int Load(bool deleteMode = false)
    {
        return Manager(*algorithm).ShowLoadMenu(Handle(), {10, 20}, deleteMode);
    }
    int Save() { return Manager(*algorithm).SavePresetMenu(Handle(), {30, 40}); }
    // The flag is set on each call, so a test that leaves it out opens the file without loading a
    // preset from it.
    void OpenUserFile(const std::string& path, bool loadFirst = false)
    {
        Manager(*algorithm).SetOpenUserFileLoadsFirstPreset(loadFirst);
        ASSERT_EQ(Manager(*algorithm).UserPresetFile_Open(Handle(), FM::ZCStPath(path.c_str())), 0);
    }
    // Reads the active setup, which is the one that a preset is loaded into.
    double Gain() { return algorithm->GetParams()[kGain].realWorld[algorithm->GetActiveSetup()]; }
    std::string Current() { return Manager(*algorithm).GetCurrentPreset().m_Name.c_str(); }
    // One line of text per menu line: the title, "|" and the flags, with lines of a submenu
    // indented by two blanks. In the flags 2 marks a submenu, 4 a disabled line and 8 a check
    // mark; a separator is an empty title with 1.
    std::string LastMenu() { return views.ShownMenus().empty() ? "" : views.ShownMenus().back(); }
    // Reads the file from disk rather than asking the manager, so the tests see what was really
    // written. Presets of another type do not belong to this list.
    std::vector<std::string> PresetNames(const std::string& path)
    {
        CPresetsFileInfo file(FM::ZCStPath(path.c_str()));
        file.m_Section = ePresetSectionUser;
        file.m_Format = ePresetsFormatXML;
        CPresetInfoPtrVec list;
        CPresetAPI::GetPresetList(Handle(), file, list, algorithm->GetAlgType());
        std::vector<std::string> names;
        for (CPresetInfo* preset : list)
            names.push_back(preset->m_Name.c_str());
        ClearPresetInfoPtrVec(list);
        return names;
    }

    TQScriptedViewManager views;
    TQFakeDesktop desktop;
};

TEST_F(PresetMenusTest, WithNothingToListTheMenuHasOneLine)
{
    // The algorithm is disposed of before it is replaced. The new one names a bundle that does not
    // exist, so there are no factory presets and the menu shrinks to the line for opening a file.
    algorithm->Dispose();
    algorithm = std::make_unique<TQTestAlgorithm>(
        TestComponent(kNativeCompType4CC, "/nonexistent-tq/None.bundle"), m_Container);
    views.DismissMenu();
    EXPECT_EQ(Load(), -2);
    ASSERT_EQ(views.ShownMenus().size(), 1u);
    EXPECT_EQ(LastMenu(), "Open Preset File...|0\n");
    EXPECT_EQ(views.ShownIDs().back(), 3500);
    EXPECT_EQ(views.ShownPoints().back().h, 10);
    // Menus created for the load have to be released again, even when the user chooses nothing.
    EXPECT_EQ(views.LiveMenus(), 0);
}

TEST_F(PresetMenusTest, SectionsChoicesAndCheckMarks)
{
    OpenUserFile(WriteFile("Foreign.xps", kForeignFile));
    views.ChooseMenuLine("Bright");
    EXPECT_EQ(Load(), 0);
    // The open file's section comes before the factory presets. With no fitting preset it still
    // keeps its heading, followed by a disabled line that says so.
    EXPECT_EQ(LastMenu(), "Open Preset File...|0\n|1\nForeign:|4\nNo relevant setups in file|4\n"
                          "|1\nFactory Presets:|4\nWarm|0\n|1\nBright|0\nFlat|0\n");
    EXPECT_DOUBLE_EQ(Gain(), 3);
    EXPECT_EQ(Current(), "Bright");
    const auto& questions = algorithm->PresetFilterQuestions();
    EXPECT_NE(std::find(questions.begin(), questions.end(), "4 "), questions.end());
    // The script covers one menu, so the second one needs its own answer. It is opened just to see
    // the check mark move to the preset loaded before.
    views.DismissMenu();
    EXPECT_EQ(Load(), -2);
    EXPECT_NE(LastMenu().find("Bright|8\n"), std::string::npos);
    EXPECT_EQ(views.LiveMenus(), 0);
}

TEST_F(PresetMenusTest, GroupsBecomeSubMenus)
{
    OpenUserFile(WriteFile("Grouped.xps", kGroupedFile));
    views.ChooseMenuLine("Warm Pad");
    EXPECT_EQ(Load(), 0);
    EXPECT_DOUBLE_EQ(Gain(), -30);
    // "Warm Pad" comes third in the file but joins "Soft" under "Pads", at the place of the
    // group's first preset. Presets without a group stay on the top level in file order.
    EXPECT_NE(LastMenu().find("Grouped:|4\nPads|2\n  Soft|0\n  Warm Pad|0\nLead|0\nKeep|0\n"),
              std::string::npos)
        << LastMenu();
    // The group's line is checked when the current preset is one of it; choosing the line itself
    // does nothing.
    views.ChooseMenuLine("Pads");
    EXPECT_EQ(Load(), -2);
    // The 42 includes the 2 of a submenu and the 8 of a check mark, so the current preset can be
    // seen without opening the group.
    EXPECT_NE(LastMenu().find("Pads|42\n  Soft|0\n  Warm Pad|8\n"), std::string::npos) << LastMenu();
    EXPECT_EQ(Current(), "Warm Pad");
}

TEST_F(PresetMenusTest, DeleteModeDeletesAndCloses)
{
    const std::string path = WriteFile("Deletable.xps", kGroupedFile);
    OpenUserFile(path);
    views.DismissMenu();
    EXPECT_EQ(Load(true), -2);
    const std::string menu = LastMenu();
    // In delete mode the first line closes the open file instead of offering to open one.
    EXPECT_EQ(menu.find("Close Deletable|0\n"), 0u) << menu;
    EXPECT_NE(menu.find("delete Lead|0\n"), std::string::npos);
    EXPECT_NE(menu.find("Keep|4\n"), std::string::npos); // read-only: kept, disabled
    EXPECT_NE(menu.find("Warm|4\n"), std::string::npos); // factory presets are read-only
    EXPECT_NE(menu.find("  delete Soft|0\n"), std::string::npos);

    // A cancelled alert keeps the preset, a confirmed one deletes it.
    views.ChooseMenuLine("delete Lead");
    views.AnswerAlert(false);
    // Declining the alert still counts as a line carried out and gives 0, unlike a dismissed menu
    // with -2. So the file has to be read to see that its four presets are still there.
    EXPECT_EQ(Load(true), 0);
    EXPECT_EQ(PresetNames(path).size(), 4u);
    views.ChooseMenuLine("delete Lead");
    views.AnswerAlert(true);
    EXPECT_EQ(Load(true), 0);
    EXPECT_EQ(views.AlertTexts().back(), "Delete Preset: Are you sure you want to delete \"Lead\"?");
    EXPECT_EQ(PresetNames(path), (std::vector<std::string>{"Soft", "Warm Pad", "Keep"}));
    // Delete lines are only carried out in delete mode.
    views.ChooseMenuLine("Close Deletable");
    EXPECT_EQ(Load(true), 0);
    // Closing makes the manager forget the file; nothing here deletes it from disk.
    EXPECT_FALSE(Manager(*algorithm).GetUserPresetsFile().IsValidPresetFile());
}

TEST_F(PresetMenusTest, PluginSpecificBlocksOfferedOneByOne)
{
    OpenUserFile(WriteFile("Specific.xps", kSpecificFile));
    algorithm->SetPresetFilterAnswer(0, 1);
    views.ChooseMenuLine("Parameters Only");
    EXPECT_EQ(Load(), 0);
    // A preset with blocks becomes a submenu: the whole preset, its parameters alone, then one
    // line per block sorted by name.
    EXPECT_NE(LastMenu().find("Kit...|2\n  Full Preset|0\n  Parameters Only|0\n  Curve|0\n  Table|0\n"),
              std::string::npos)
        << LastMenu();
    EXPECT_DOUBLE_EQ(Gain(), -7);
    // "Parameters Only" brings the gain of -7 but leaves both blocks out of the current preset.
    EXPECT_EQ(Manager(*algorithm).GetCurrentPreset().GetNumPluginSpecificData(eSetupA), 0u);
    views.ChooseMenuLine("Curve");
    EXPECT_EQ(Load(), 0);
    CPresetInfo& current = Manager(*algorithm).GetCurrentPreset();
    // Picking one block leaves the other behind, so "Curve" is found at index 0 although it is the
    // second block in the file.
    ASSERT_EQ(current.GetNumPluginSpecificData(eSetupA), 1u);
    EXPECT_EQ(current.GetPluginSpecificName_Index(0, eSetupA), ZCFixedString<255>("Curve"));
}

TEST_F(PresetMenusTest, CancelsAndViewManagerFailures)
{
    const double before = Gain();
    views.DismissMenu(-2);
    EXPECT_EQ(Load(), -2);
    // A code other than -2 has to reach the caller as it is, for loading and saving alike.
    views.DismissMenu(-77);
    EXPECT_EQ(Load(), -77);
    views.DismissMenu(-77);
    EXPECT_EQ(Save(), -77);
    views.ChooseMenuLine("Factory Presets:"); // a disabled heading
    EXPECT_EQ(Load(), -2);
    // One call makes menu creation fail for both the load and the save that follow.
    views.FailMenuCreation(-55);
    EXPECT_EQ(Load(), -55);
    EXPECT_EQ(Save(), -55);
    EXPECT_DOUBLE_EQ(Gain(), before);
    // None of these ways out may have loaded anything, so there is still no current preset and the
    // gain is unchanged.
    EXPECT_EQ(Manager(*algorithm).GetCurrentPreset().m_Section, ePresetSectionNone);
    EXPECT_EQ(views.LiveMenus(), 0);
}

TEST_F(PresetMenusTest, SaveMenuLines)
{
    views.DismissMenu();
    EXPECT_EQ(Save(), -2);
    // The menu keeps four lines. Without a current preset or an open file, lines two and three
    // turn into disabled notes instead of going away.
    EXPECT_EQ(LastMenu(),
              "Save To New File...|0\nNo Selected Preset|4\nNo Open File|4\nPut Into Preset Menu As...|0\n");
    EXPECT_EQ(views.ShownIDs().back(), 3501);
    ASSERT_EQ(Manager(*algorithm).LoadFactoryPresetToPluginByName(Handle(), ZCFixedString<127>("Bright")), 0);
    OpenUserFile(WriteFile("Songs.xps", kGroupedFile));
    views.DismissMenu();
    Save();
    // A factory preset cannot be saved over, so line two names it but is disabled, while the open
    // file makes line three usable.
    EXPECT_EQ(LastMenu(),
              "Save To New File...|0\nSave Factory Preset - \"Bright\"|4\nSave To Songs.xps As...|0\n"
              "Put Into Preset Menu As...|0\n");
}

TEST_F(PresetMenusTest, SaveToNewFileThenBackIntoIt)
{
    const std::string path = m_Tmp / "New Setups.xps";
    desktop.panelResult = tqdesktop::kPanelConfirmed;
    desktop.chosen = path;
    views.ChooseMenuLine("Save To New File...");
    views.AnswerNameDialog("Mine");
    // Set before the menu is opened, since the save takes the values the setup has at that moment.
    algorithm->GetParams()[kGain].realWorld[eSetupA] = -12;
    EXPECT_EQ(Save(), 0);
    EXPECT_EQ(views.DialogInitialTexts().back(), "Untitled Preset");
    EXPECT_EQ(views.DialogPrompts().back(), "New Preset Name:");
    EXPECT_EQ(PresetNames(path), std::vector<std::string>{"Mine"});
    // Saving to a new file also makes it the open user file and the new preset the current one,
    // which the second save below relies on.
    EXPECT_EQ(std::string(Manager(*algorithm).GetUserPresetsFile().m_Path.c_str()), path);
    EXPECT_EQ(Current(), "Mine");
    EXPECT_EQ(algorithm->GetSetupName(eActiveSetup), ZCFixedString<127>("Mine"));
    ASSERT_FALSE(desktop.panels.empty());
    EXPECT_EQ(desktop.panels.back().suggestedName, "Test Mixer setups.xps");

    // Line 2 now saves back into it.
    algorithm->GetParams()[kGain].realWorld[eSetupA] = 5;
    views.ChooseMenuLine("Save New Setups.xps - \"Mine\"");
    // No name answer is scripted: this line saves under the name the preset already has.
    EXPECT_EQ(Save(), 0);
    CPresetsFileInfo file(FM::ZCStPath(path.c_str()));
    file.m_Section = ePresetSectionUser;
    file.m_Format = ePresetsFormatXML;
    CPresetInfoPtrVec list;
    ASSERT_EQ(CPresetAPI::GetPresetList(Handle(), file, list, algorithm->GetAlgType(), 0, 1000, true), 0);
    // Still one preset, so the save replaced "Mine" instead of adding a second one, and the gain
    // went from -12 to 5.
    ASSERT_EQ(list.size(), 1u);
    ASSERT_FALSE(list.front()->m_PresetData.empty());
    EXPECT_DOUBLE_EQ(list.front()->m_PresetData.front()->m_RealWorld[kGain], 5);
    ClearPresetInfoPtrVec(list);

    // The next load menu lists the new file with its preset checked.
    views.DismissMenu();
    Load();
    EXPECT_NE(LastMenu().find("New Setups:|4\nMine|8\n"), std::string::npos) << LastMenu();

    // A cancelled panel or name dialog saves nothing.
    desktop.panelResult = tqdesktop::kPanelCancelled;
    views.ChooseMenuLine("Save To New File...");
    EXPECT_EQ(Save(), -2);
    desktop.panelResult = tqdesktop::kPanelConfirmed;
    desktop.chosen = m_Tmp / "Other.xps";
    views.ChooseMenuLine("Save To New File...");
    views.AnswerNameDialog("", false);
    EXPECT_EQ(Save(), -2);
    EXPECT_EQ(Current(), "Mine");
}

TEST_F(PresetMenusTest, SaveIntoTheUserFileAndThePresetMenuWithUniqueNames)
{
    const std::string path = WriteFile("Songs.xps", kGroupedFile);
    OpenUserFile(path, true); // loads "Soft"
    ASSERT_EQ(Current(), "Soft");
    // The proposal is made unique; an entered name that exists is asked again.
    views.ChooseMenuLine("Save To Songs.xps As...");
    // Two answers are queued because the first name is taken and the dialog comes up a second
    // time.
    views.AnswerNameDialog("Lead");
    views.AnswerNameDialog("Lead 2");
    EXPECT_EQ(Save(), 0);
    ASSERT_GE(views.DialogPrompts().size(), 2u);
    // "Soft" exists, so "Soft 1" is proposed. After "Lead" is refused, the next proposal builds on
    // the entered name and becomes "Lead 1".
    EXPECT_EQ(views.DialogInitialTexts()[0], "Soft 1");
    EXPECT_EQ(views.DialogPrompts()[1], "Preset name 'Lead' already exists.");
    EXPECT_EQ(views.DialogInitialTexts()[1], "Lead 1");
    EXPECT_EQ(PresetNames(path).back(), "Lead 2");
    EXPECT_EQ(Current(), "Lead 2");

    views.ChooseMenuLine("Put Into Preset Menu As...");
    views.AnswerNameDialog("Stage");
    EXPECT_EQ(Save(), 0);
    views.ChooseMenuLine("Put Into Preset Menu As...");
    views.AnswerNameDialog("Stage 1");
    EXPECT_EQ(Save(), 0);
    // The proposal starts from the current preset, "Stage", which is taken by now, so "Stage 1" is
    // offered.
    EXPECT_EQ(views.DialogInitialTexts().back(), "Stage 1");
    views.DismissMenu();
    Load();
    EXPECT_NE(LastMenu().find("User Presets:|4\nStage|0\nStage 1|8\n"), std::string::npos) << LastMenu();

    // A user file that went away: a file problem, and nothing is written.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    views.ChooseMenuLine("Menu Item");
    EXPECT_EQ(Manager(*algorithm).SaveMenu_SaveToFileAs(Handle()), -7860);
    EXPECT_FALSE(tq_test::FileExists(path));
    // The current preset is one from the preset menu, so it is pointed at the removed file to take
    // the direct save down the same path. It has to fail with the same code and must not create
    // the file again.
    Manager(*algorithm).GetCurrentPreset().m_Path = FM::ZCStPath(path.c_str());
    Manager(*algorithm).GetCurrentPreset().m_Section = ePresetSectionUser;
    EXPECT_EQ(Manager(*algorithm).SaveMenu_SaveActiveSetup(Handle()), -7860);
    EXPECT_FALSE(tq_test::FileExists(path));
}

TEST(PresetNames, NextUniqueName)
{
    CPresetInfoPtrVec list;
    for (const char* name : {"Untitled Preset", "Untitled Preset 1", "Mix9", "Take 07", "2024", "Full"})
    {
        list.push_back(new CPresetInfo());
        list.back()->m_Name = name;
    }
    // An empty name starts from "Untitled Preset", and with 1 taken it becomes 2. A number at the
    // end is counted up without its leading zeros, "Take 07" to "Take 8". A name of digits alone
    // gets a number added, "2024 1", and a free name stays as it is.
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {{"", "Untitled Preset 2"}, {"Untitled Preset", "Untitled Preset 2"},
                 {"Mix9", "Mix10"},         {"Take 07", "Take 8"},
                 {"2024", "2024 1"},        {"Fresh", "Fresh"},
                 {"Full", "Full 1"}};
    for (const Case& row : cases)
    {
        ZCFixedString<127> out;
        CPresetsManager::CreateNextUniqueName(ZCFixedString<127>(row.in), list, out);
        EXPECT_EQ(std::string(out.c_str()), row.out) << row.in;
    }
    // A name that fills its 127 characters gives way at its end, and the search ends.
    const std::string longName(127, 'x');
    // Both the full name and its form ending in "1" are taken. The number replaces the last
    // character instead of being added, so the result is 126 times x and "2".
    list.push_back(new CPresetInfo());
    list.back()->m_Name = longName.c_str();
    list.push_back(new CPresetInfo());
    list.back()->m_Name = (longName.substr(0, 126) + "1").c_str();
    ZCFixedString<127> out(longName.c_str());
    // The same string is input and output here, so the function has to cope with writing over the
    // name it starts from.
    CPresetsManager::CreateNextUniqueName(out, list, out);
    EXPECT_EQ(std::string(out.c_str()), longName.substr(0, 126) + "2");
    EXPECT_TRUE(CPresetsManager::IsPresetNameUnique(out, list));
    EXPECT_FALSE(CPresetsManager::IsPresetNameUnique(ZCFixedString<127>("Mix9"), list));
    // Names are compared with regard to case: "mix9" is free although "Mix9" exists.
    EXPECT_TRUE(CPresetsManager::IsPresetNameUnique(ZCFixedString<127>("mix9"), list));
    ClearPresetInfoPtrVec(list);
}

} // namespace
} // namespace tq_framework_test
