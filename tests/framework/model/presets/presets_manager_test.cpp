// The presets manager on the test plug-in's factory presets (its "Presets" resource), user preset
// files and dynamic factory preset folders: loading by index and name, stepping, opening files, and
// the current presets of the setups through setup switches and copies.
#include "tests/framework/model/presets/TQPresetAlgorithmTest.h"

#include "framework/model/listeners/ZCAlgorithmListener.h"
#include "framework/model/presets/CPresetsFileInfo.h"
#include "framework/model/presets/CPresetAPI.h"

namespace tq_framework_test
{
namespace
{

using zxZefraV9_7::ZCFixedString;
namespace FM = zxZefraV9_7::FM;

// The names of the presets reported loaded.
class LoadedNames : public ZCAlgorithmListener
{
public:
    void PresetLoaded(const CPresetInfo& preset) override { names.push_back(preset.m_Name.c_str()); }
    std::vector<std::string> names;
};

const char* const kSteppingFile = R"(<PresetXMLTree version="2">
    <Preset Name="One"><PresetData Setup="CURRENT"><Parameters Type="RealWorld">-1 </Parameters></PresetData></Preset>
    <Title>Live</Title>
    <Preset Name="Two"><PresetData Setup="CURRENT"><Parameters Type="RealWorld">-2 </Parameters></PresetData></Preset>
    <Separator/>
    <Preset Name="Three"><PresetData Setup="CURRENT"><Parameters Type="RealWorld">-3 </Parameters></PresetData></Preset>
</PresetXMLTree>
)";

class PresetsManagerTest : public PresetAlgorithmTest
{
protected:
    void SetUp() override
    {
        PresetAlgorithmTest::SetUp();
        ConnectMixer();
        algorithm->Broadcaster().AddListener(&loaded);
    }
    void TearDown() override
    {
        algorithm->Broadcaster().RemoveListener(&loaded);
        PresetAlgorithmTest::TearDown();
    }
    double Gain(EPluginSetup setup = eActiveSetup)
    {
        return algorithm->GetParams()[kGain]
            .realWorld[setup == eActiveSetup ? algorithm->GetActiveSetup() : setup];
    }
    std::string Current() { return Manager(*algorithm).GetCurrentPreset().m_Name.c_str(); }
    std::string WriteFile(const char* name, const char* text)
    {
        const std::string path = m_Tmp / name;
        EXPECT_TRUE(tq_test::WriteFile(path, text));
        return path;
    }
    CPublicAlg Handle() { return CPublicAlg(algorithm.get()); }

    LoadedNames loaded;
};

TEST_F(PresetsManagerTest, FactoryPresetsByIndexAndName)
{
    CPresetsManager& manager = Manager(*algorithm);
    ASSERT_EQ(manager.GetNumFactoryPresets(), 4u); // Warm, a separator, Bright, Flat
    EXPECT_EQ(manager.GetFactoryPresetsFile().m_Format, ePresetsFormatResource);
    ZCFixedString<127> name;
    EXPECT_EQ(manager.GetFactoryPresetName(2, name), 0);
    EXPECT_EQ(name, ZCFixedString<127>("Bright"));
    EXPECT_EQ(manager.GetFactoryPresetName(4, name), -7967);
    CPresetInfo* preset = nullptr;
    EXPECT_EQ(manager.GetFactoryPreset(Handle(), preset, 9), -7964);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->m_Name, ZCFixedString<127>("Warm"));

    EXPECT_EQ(manager.LoadFactoryPresetToPluginByIndex(Handle(), 0), 0);
    EXPECT_DOUBLE_EQ(Gain(), -6);
    EXPECT_EQ(Current(), "Warm");
    EXPECT_EQ(manager.GetCurrentPreset().m_Section, ePresetSectionFactory);
    EXPECT_EQ(loaded.names.back(), "Warm");
    EXPECT_EQ(manager.LoadFactoryPresetToPluginByIndex(Handle(), 4), -7964);
    EXPECT_EQ(manager.LoadFactoryPresetToPluginByName(Handle(), ZCFixedString<127>("Flat")), 0);
    EXPECT_DOUBLE_EQ(Gain(), 0);
    EXPECT_EQ(manager.LoadFactoryPresetToPluginByName(Handle(), ZCFixedString<127>("flat")), -7967);
    EXPECT_EQ(Current(), "Flat");
}

TEST_F(PresetsManagerTest, StepsThroughTheFactoryListSkippingSeparators)
{
    CPresetsManager& manager = Manager(*algorithm);
    struct Step
    {
        bool forward;
        const char* expected;
        double gain;
    } steps[] = {
        {true, "Warm", -6},   // nothing loaded yet: the first
        {true, "Bright", 3},  // the separator skipped
        {true, "Flat", 0},    //
        {true, "Warm", -6},   // wraps to the first
        {false, "Flat", 0},   // and back to the last
        {false, "Bright", 3}, //
        {false, "Warm", -6},  // the separator skipped backwards
    };
    for (const Step& step : steps)
    {
        EXPECT_EQ(manager.LoadPresetFromCurrentPresetSection(Handle(), step.forward), 0);
        EXPECT_EQ(Current(), step.expected);
        EXPECT_DOUBLE_EQ(Gain(), step.gain) << step.expected;
    }
    // The plug-in is told of each preset loaded.
    const auto& questions = algorithm->PresetFilterQuestions();
    EXPECT_NE(std::find(questions.begin(), questions.end(), "0 Bright"), questions.end());
}

TEST_F(PresetsManagerTest, PreviousWithNothingLoadedTakesTheLast)
{
    EXPECT_EQ(Manager(*algorithm).LoadPresetFromCurrentPresetSection(Handle(), false), 0);
    EXPECT_EQ(Current(), "Flat");
}

TEST_F(PresetsManagerTest, UserFilesOpenAndStepByPlace)
{
    CPresetsManager& manager = Manager(*algorithm);
    const std::string stepping = WriteFile("Stepping.xps", kSteppingFile);
    EXPECT_EQ(manager.UserPresetFile_Open(Handle(), FM::ZCStPath(stepping.c_str())), 0);
    EXPECT_EQ(Current(), "One");
    EXPECT_EQ(manager.GetCurrentPreset().m_Section, ePresetSectionUser);
    const char* forward[] = {"Two", "Three", "One"};
    for (const char* expected : forward)
    {
        EXPECT_EQ(manager.LoadPresetFromCurrentPresetSection(Handle(), true), 0);
        EXPECT_EQ(Current(), expected);
    }
    EXPECT_EQ(manager.LoadPresetFromCurrentPresetSection(Handle(), false), 0);
    EXPECT_EQ(Current(), "Three");
    EXPECT_DOUBLE_EQ(Gain(), -3);

    // A list of separators only: nothing is loaded and stepping ends.
    const std::string separators =
        WriteFile("Separators.xps", "<PresetXMLTree version=\"2\"><Separator/><Separator/></PresetXMLTree>");
    CPresetsFileInfo file(FM::ZCStPath(separators.c_str()));
    file.m_Section = ePresetSectionUser;
    file.m_Format = ePresetsFormatXML;
    manager.GetCurrentPreset() = CPresetInfo(file);
    const size_t before = loaded.names.size();
    EXPECT_EQ(manager.LoadPresetFromCurrentPresetSection(Handle(), true), 0);
    EXPECT_EQ(loaded.names.size(), before);
    EXPECT_DOUBLE_EQ(Gain(), -3);
}

TEST_F(PresetsManagerTest, OpeningUserFiles)
{
    CPresetsManager& manager = Manager(*algorithm);
    // A title first: the file is opened, nothing loaded.
    const std::string titled = WriteFile(
        "Titled.xps", "<PresetXMLTree version=\"2\"><Title>Songs</Title>"
                      "<Preset Name=\"Song\"><PresetData Setup=\"CURRENT\"><Parameters Type=\"RealWorld\">"
                      "-9 </Parameters></PresetData></Preset></PresetXMLTree>");
    EXPECT_EQ(manager.UserPresetFile_Open(Handle(), FM::ZCStPath(titled.c_str())), 0);
    EXPECT_EQ(std::string(manager.GetUserPresetsFile().m_Path.c_str()), titled);
    EXPECT_TRUE(loaded.names.empty());
    EXPECT_NE(Gain(), -9);

    // An unknown format, and a preset file that cannot be listed: not opened, and the caller hears why.
    const std::string text = WriteFile("notes.txt", "hello");
    EXPECT_EQ(manager.UserPresetFile_Open(Handle(), FM::ZCStPath(text.c_str())), -7861);
    const std::string missing = m_Tmp / "Missing.xps";
    EXPECT_EQ(manager.UserPresetFile_Open(Handle(), FM::ZCStPath(missing.c_str())), -7860);
    const std::string damaged = WriteFile("Damaged.xps", "<PresetXMLTree version=\"2\"><Preset Name=\"x\"");
    EXPECT_NE(manager.UserPresetFile_Open(Handle(), FM::ZCStPath(damaged.c_str())), 0);
    EXPECT_EQ(std::string(manager.GetUserPresetsFile().m_Path.c_str()), titled);

    manager.SetOpenUserFileLoadsFirstPreset(false);
    const std::string stepping = WriteFile("Stepping.xps", kSteppingFile);
    EXPECT_EQ(manager.UserPresetFile_Open(Handle(), FM::ZCStPath(stepping.c_str())), 0);
    EXPECT_TRUE(loaded.names.empty());
    EXPECT_EQ(manager.UserPresetFile_Close(), 0);
    EXPECT_FALSE(manager.GetUserPresetsFile().IsValidPresetFile());
}

TEST_F(PresetsManagerTest, ReplacingTheFactoryPresets)
{
    CPresetsManager& manager = Manager(*algorithm);
    const std::string stepping = WriteFile("Factory.xps", kSteppingFile);
    EXPECT_EQ(manager.ReadFactoryPresetFromFile(Handle(), (m_Tmp / "none.xps").c_str(), false), -1002);
    EXPECT_EQ(manager.GetNumFactoryPresets(), 4u);
    EXPECT_EQ(manager.ReadFactoryPresetFromFile(Handle(), stepping.c_str(), true), 0);
    ASSERT_EQ(manager.GetNumFactoryPresets(), 5u);
    EXPECT_EQ(manager.GetFactoryPresetsFile().m_Format, ePresetsFormatXML);
    EXPECT_EQ(manager.LoadFactoryPresetToPluginByIndex(Handle(), 2), 0);
    EXPECT_DOUBLE_EQ(Gain(), -2);
}

TEST_F(PresetsManagerTest, WithoutAFactoryFileTheManagerStillWorks)
{
    algorithm->Broadcaster().RemoveListener(&loaded);
    algorithm->Dispose();
    algorithm = std::make_unique<TQTestAlgorithm>(
        TestComponent(kNativeCompType4CC, "/nonexistent-tq/None.bundle"), m_Container);
    algorithm->GetParams() = MixerParams();
    algorithm->Broadcaster().AddListener(&loaded);
    CPresetsManager& manager = Manager(*algorithm);
    EXPECT_EQ(manager.GetNumFactoryPresets(), 0u);
    EXPECT_EQ(manager.LoadFactoryPresetToPluginByIndex(Handle(), 0), -7965);
    EXPECT_EQ(manager.LoadPresetFromCurrentPresetSection(Handle(), true), 0);
    EXPECT_TRUE(loaded.names.empty());
}

TEST_F(PresetsManagerTest, SetupSwitchesAndCopiesKeepTheCurrentPresets)
{
    CPresetsManager& manager = Manager(*algorithm);
    ASSERT_EQ(manager.LoadFactoryPresetToPluginByName(Handle(), ZCFixedString<127>("Bright")), 0);
    EXPECT_EQ(manager.GetCurrentPreset(eSetupA).m_Name, ZCFixedString<127>("Bright"));
    EXPECT_TRUE(manager.GetCurrentPreset(eSetupB).m_Name.empty());

    loaded.names.clear();
    algorithm->ToggleActiveSetup(eSetupB);
    EXPECT_EQ(manager.GetActiveSetup(), eSetupB);
    ASSERT_EQ(loaded.names.size(), 1u);
    EXPECT_EQ(loaded.names.back(), ""); // B has no preset yet
    ASSERT_EQ(manager.LoadFactoryPresetToPluginByName(Handle(), ZCFixedString<127>("Flat")), 0);
    EXPECT_EQ(manager.GetCurrentPreset(eSetupB).m_Name, ZCFixedString<127>("Flat"));

    algorithm->ToggleActiveSetup(eSetupA);
    EXPECT_EQ(loaded.names.back(), "Bright");
    algorithm->CopySetup();
    EXPECT_EQ(manager.GetCurrentPreset(eSetupB).m_Name, ZCFixedString<127>("Bright"));
    algorithm->ToggleActiveSetup(eActiveSetup);
    EXPECT_EQ(loaded.names.back(), "Bright");
    EXPECT_DOUBLE_EQ(Gain(eSetupB), 3);
}

TEST_F(PresetsManagerTest, DynamicFactoryPresetFoldersAreScannedOnce)
{
    const std::string folder = m_Tmp / "dynamic";
    tq_test::MakeFolders(folder + "/Drums");
    tq_test::MakeFolders(folder + "/Empty");
    ASSERT_TRUE(tq_test::WriteFile(folder + "/Drums/Kit.xps", kSteppingFile));
    ASSERT_TRUE(
        tq_test::WriteFile(folder + "/Empty/Other.xps",
                           "<PresetXMLTree version=\"2\"><Preset Name=\"Reverb\" GenericType=\"Rvb \">"
                           "</Preset></PresetXMLTree>"));
    ZCDynamicFactoryPreset drums;
    drums.m_Path = FM::ZCStPath(folder.c_str());
    drums.m_Recurse = true;
    drums.m_FolderMenus = true;
    ZCDynamicFactoryPreset empty;
    empty.m_Path = FM::ZCStPath((folder + "/Empty").c_str());
    algorithm->SetDynamicFolders({drums, empty});
    CPresetsManager& manager = Manager(*algorithm);
    manager.ScanForDynamicFactoryPresets(Handle());
    // The folder without compatible presets adds no group.
    EXPECT_EQ(manager.GetDynamicFactoryState().GetDynamicFactoryPresetVec().size(), 1u);
    ASSERT_EQ(manager.GetDynamicFactoryPresets().size(), 5u);
    ASSERT_TRUE(tq_test::WriteFile(folder + "/Drums/Later.xps", kSteppingFile));
    manager.ScanForDynamicFactoryPresets(Handle());
    EXPECT_EQ(manager.GetDynamicFactoryPresets().size(), 5u);

    // Step inside the dynamic section: the separator is skipped.
    CPresetInfo first(*manager.GetDynamicFactoryPresets()[2]);
    first.SetAllLoadFlags(true);
    ASSERT_EQ(manager.LoadPresetToPlugin(Handle(), &first, true), 0);
    EXPECT_EQ(Current(), "Two");
    EXPECT_EQ(manager.LoadPresetFromCurrentPresetSection(Handle(), true), 0);
    EXPECT_EQ(Current(), "Three");
    EXPECT_EQ(manager.GetCurrentPreset().m_Section, ePresetSectionDynamicFactory);
}

TEST_F(PresetsManagerTest, ConvertingAFileWithoutCompatiblePresets)
{
    const std::string old = WriteFile("Old Presets", "old bytes");
    CPresetsFileInfo file(FM::ZCStPath(old.c_str()));
    file.m_Section = ePresetSectionUser;
    file.m_Format = ePresetsFormatOld2;
    EXPECT_EQ(CPresetAPI::ConvertFileToCurrFormat(Handle(), file), 0);
    EXPECT_EQ(file.m_Format, ePresetsFormatXML);
    EXPECT_EQ(tq_test::ReadFile(old), "old bytes");
}

TEST_F(PresetsManagerTest, RefusedLoadsChangeNothing)
{
    struct Refusing : TQTestAlgorithm
    {
        using TQTestAlgorithm::TQTestAlgorithm;
        bool AllowLoadPresetToPlugin() override { return false; }
    };
    Refusing refusing(TestComponent(), m_Container);
    refusing.GetParams() = MixerParams();
    const CPublicAlg handle(&refusing);
    CPresetsManager manager(handle);
    EXPECT_EQ(manager.LoadFactoryPresetToPluginByIndex(CPublicAlg(&refusing), 0), 0);
    EXPECT_TRUE(manager.GetCurrentPreset().m_Name.empty());
}

} // namespace
} // namespace tq_framework_test
