// Preset files in a temporary settings folder: paths and names, new files, listing with the
// compatibility test, replacing, removing, old files without extension, damaged files, and writes
// that fail without harming the file.
#include "tests/framework/model/presets/TQPresetFixtures.h"

#include "framework/model/presets/CPresetAPI.h"
#include "framework/model/presets/CPresetsManager.h"

#include "tests/support/TQChildProcess.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace zxZefraV9_7;
using namespace tq_presets;

namespace
{

// Ten entries covering the listing rules. An entry without a type fits every plug-in, and a comma
// list fits when one of its members does. For the test type "Other", "WrongSub" and the unknown
// element drop out, which leaves seven. "Any" appears twice to provoke the duplicate mark.
const char kMixed[] = "<PresetXMLTree version=\"2\">\n"
                      "    <Preset Name=\"Any\"/>\n"
                      "    <Separator/>\n"
                      "    <Preset Name=\"Other\" GenericType=\"Othr\"/>\n"
                      "    <Title>Live</Title>\n"
                      "    <Preset Name=\"Mine\" GenericType=\"Othr,TAmx\"/>\n"
                      "    <Preset Name=\"Compatible\" GenericType=\"TAm3\"/>\n"
                      "    <Preset Name=\"WrongSub\" SubComp=\"am32\"/>\n"
                      "    <Preset Name=\"RightSub\" SubComp=\"am32,am64\"/>\n"
                      "    <Preset Name=\"Any\"/>\n"
                      "    <Unknown/>\n"
                      "</PresetXMLTree>\n";

// Gives each test the settings folder of a temporary home, the facts of the test algorithm and
// helpers that build file records and presets inside that folder.
class PresetFiles : public TQPresetHome
{
protected:
    // The base has to prepare the temporary home first. The call after it also creates the
    // settings folder, so each test starts with an existing, empty one.
    void SetUp() override
    {
        TQPresetHome::SetUp();
        ASSERT_EQ(CPresetsManager::CreatePathToPluginSettingsFolder(m_Folder), eNoErr);
    }
    // Only describes a file and does not create it, so it also serves for missing files. The
    // format is set to XML by hand, and tests of other formats overwrite it.
    CPresetsFileInfo Record(const std::string& name)
    {
        CPresetsFileInfo file(FM::ZCStPath(m_Folder, name.c_str()));
        file.m_Section = ePresetSectionUser;
        file.m_Format = ePresetsFormatXML;
        return file;
    }
    std::string PathOf(const std::string& name) const { return std::string(m_Folder.c_str()) + "/" + name; }
    // name:index:flags for each listed entry.
    static std::string Describe(const CPresetInfoPtrVec& list)
    {
        // In the expected texts, flag 0 is an ordinary preset, 1 a separator, 2 a title and 8 a
        // repeated name. Separators and titles have index -1.
        std::string text;
        for (const CPresetInfo* preset : list)
            text += std::string(preset->m_Name.c_str()) + ":" + std::to_string(preset->m_Index) + ":" +
                    std::to_string(preset->m_Flags) + " ";
        return text;
    }
    // The caller owns the result. It holds one block of three equal values for the active setup,
    // and its path is always the user settings file, so a test of another file must change m_Path.
    CPresetInfo* Preset(const char* name, double value, uint32_t type = CPresetInfo::kNoGenericType)
    {
        CPresetInfo* preset = new CPresetInfo(Record("Test Mixer Settings.xps"));
        preset->m_Name = name;
        preset->m_GenericType = type;
        preset->m_PresetData.push_back(MakeBlock(eActiveSetup, 3, value));
        return preset;
    }

    FM::ZCStPath m_Folder;
    ZSPresetAlgorithmFacts m_Facts = TestFacts();
};

} // namespace

TEST_F(PresetFiles, SettingsFolderAndFileNames)
{
    EXPECT_STREQ(m_Folder.c_str(), Settings().c_str());
    EXPECT_TRUE(m_Folder.IsFolder());
    FM::ZCStPath factory, user;
    ASSERT_EQ(CPresetsManager::CreatePathToFactoryPresetFile(m_Facts, factory), eNoErr);
    ASSERT_EQ(CPresetsManager::CreatePathToDefaultPresetFile(m_Facts, user), eNoErr);
    // Both names are built from the algorithm's name. They differ only in the word "Factory", and
    // a wrong suffix would make the two files one.
    EXPECT_EQ(std::string(factory.c_str()), Settings() + "/Test Mixer Factory Settings.xps");
    EXPECT_EQ(std::string(user.c_str()), Settings() + "/Test Mixer Settings.xps");

    ZSPresetAlgorithmFacts longName = m_Facts;
    longName.m_Name = std::string(250, 'n');
    ASSERT_EQ(CPresetsManager::CreatePathToFactoryPresetFile(longName, factory), eNoErr);
    // A file name is cut at 255 characters: 250 for the name and 5 for " Fact". The cut takes the
    // end, so the extension is lost as well.
    EXPECT_EQ(std::string(factory.GetLeaf().c_str()), std::string(250, 'n') + " Fact");

    ZSPresetAlgorithmFacts inResources = m_Facts;
    inResources.m_PresetFileInResource = true;
    inResources.m_ComponentPath = FM::ZCStPath((m_Tmp / "Test.bundle").c_str());
    ASSERT_EQ(CPresetsManager::CreatePathToFactoryPresetFile(inResources, factory), eNoErr);
    // With the presets in the resources, the component's own path is returned and no file name is
    // added.
    EXPECT_EQ(std::string(factory.c_str()), m_Tmp / "Test.bundle");

    CPresetsManager manager;
    ASSERT_EQ(manager.InitializePresetFileTemplate(m_Facts), eNoErr);
    // The template for new files points to the desktop and ends in "setups", unlike the two files
    // in the settings folder.
    EXPECT_EQ(std::string(manager.GetPresetFileTemplate().m_Path.c_str()),
              m_Tmp / "desktop/Test Mixer setups.xps");
    EXPECT_EQ(manager.GetPresetFileTemplate().m_Format, ePresetsFormatXML);
    EXPECT_EQ(manager.GetPresetFileTemplate().m_Section, ePresetSectionUser);
}

TEST_F(PresetFiles, AFileWhereTheSettingsFolderShouldBe)
{
    // rmdir succeeds only on an empty folder, so this also shows that SetUp made the folder and
    // put nothing in it.
    ASSERT_EQ(::rmdir(Settings().c_str()), 0);
    ASSERT_TRUE(tq_test::WriteFile(Settings(), "not a folder"));
    FM::ZCStPath folder;
    EXPECT_EQ(CPresetsManager::CreatePathToPluginSettingsFolder(folder), eFMIsNotAFolder);
    FM::ZCStPath user;
    // The functions that build file paths go through the folder step and pass its error on.
    EXPECT_EQ(CPresetsManager::CreatePathToDefaultPresetFile(m_Facts, user), eFMIsNotAFolder);
    // The file in the way is reported, neither deleted nor overwritten.
    EXPECT_EQ(tq_test::ReadFile(Settings()), "not a folder");
    // A link to a folder is a folder.
    ASSERT_EQ(::unlink(Settings().c_str()), 0);
    tq_test::MakeFolders(m_Tmp / "elsewhere");
    // The plain file had to be unlinked first, since symlink fails when the name is already taken.
    ASSERT_EQ(::symlink((m_Tmp / "elsewhere").c_str(), Settings().c_str()), 0);
    EXPECT_EQ(CPresetsManager::CreatePathToPluginSettingsFolder(folder), eNoErr);
}

TEST_F(PresetFiles, NewFileIsAnEmptyTreeWithTheUsualMode)
{
    // The mask belongs to the whole process. It is put back before the first assertion, because a
    // failing ASSERT leaves the test at once and would pass the mask on to later tests.
    const mode_t old = ::umask(027);
    const ZTErr err = CPresetAPI::CreatePresetFile(FM::ZCStPath(PathOf("New.xps").c_str()));
    ::umask(old);
    ASSERT_EQ(err, eNoErr);
    EXPECT_EQ(tq_test::ReadFile(PathOf("New.xps")), "<PresetXMLTree version=\"2\"/>\n");
    // 0666 without the bits of mask 027 is 0640. A file made through a private temporary file
    // would show 0600 if its mode were not adjusted.
    EXPECT_EQ(tq_test::FileMode(PathOf("New.xps")), 0640u);

    CPresetInfoPtrVec list;
    // A tree without presets is a valid file with an empty list, while a file of zero bytes is an
    // error, as the damaged-file test shows.
    EXPECT_EQ(CPresetAPI::GetPresetList(m_Facts, Record("New.xps"), list, kTestType), eNoErr);
    EXPECT_TRUE(list.empty());
}

TEST_F(PresetFiles, ListingTestsCompatibilityNumbersAndMarksDuplicates)
{
    ASSERT_TRUE(tq_test::WriteFile(PathOf("Mixed.xps"), kMixed));
    CPresetInfoPtrVec list;
    ASSERT_EQ(CPresetAPI::GetPresetList(m_Facts, Record("Mixed.xps"), list, kTestType), eNoErr);
    // Numbers go only to presets that pass the test: "Any" 0, "Mine" 1, "Compatible" 2, "RightSub"
    // 3, second "Any" 4. Separators and titles use up no number, and rejected presets leave no
    // gap.
    EXPECT_EQ(Describe(list),
              "Any:0:0 Separator:-1:1 Live:-1:2 Mine:1:0 Compatible:2:0 RightSub:3:0 Any:4:8 ");
    EXPECT_EQ(list[0]->m_Version, "2");
    // This entry has no type in the file, so it is reported under the type that was asked for. A
    // compatible preset keeps its own type.
    EXPECT_EQ(list[0]->m_GenericType, kTestType);
    EXPECT_EQ(list[4]->m_GenericType, kCompatibleType);
    // The list holds plain pointers, so it is cleared through this helper before the vector is
    // filled again.
    ClearPresetInfoPtrVec(list);

    // Without compatible types the 'TAm3' preset is not this plug-in's.
    ASSERT_EQ(CPresetAPI::ReadAllPresetsInfo(m_Facts, Record("Mixed.xps"), list, kTestType, false), eNoErr);
    // With "Compatible" gone, the later presets move up by one: "RightSub" becomes 2 and the
    // second "Any" 3.
    EXPECT_EQ(Describe(list), "Any:0:0 Separator:-1:1 Live:-1:2 Mine:1:0 RightSub:2:0 Any:3:8 ");
    ClearPresetInfoPtrVec(list);

    ASSERT_TRUE(tq_test::WriteFile(PathOf("Old.xps"), "<PresetXMLTree><Preset Name=\"P\"/></PresetXMLTree>"));
    ASSERT_EQ(CPresetAPI::GetPresetList(m_Facts, Record("Old.xps"), list, kTestType), eNoErr);
    ASSERT_EQ(list.size(), 1u);
    // The version is read from the root element. A root without that attribute gives the text
    // "None", not an empty string.
    EXPECT_EQ(list[0]->m_Version, "None");
    ClearPresetInfoPtrVec(list);
}

TEST_F(PresetFiles, ReplacingMovesThePresetLastAndKeepsAnotherTypesPreset)
{
    ASSERT_TRUE(tq_test::WriteFile(PathOf("Test Mixer Settings.xps"),
                                   "<PresetXMLTree version=\"2\">\n"
                                   "    <Preset Name=\"Same\" GenericType=\"Othr\"/>\n"
                                   "    <Preset Name=\"Same\"/>\n"
                                   "    <Preset Name=\"Next\"/>\n"
                                   "</PresetXMLTree>\n"));
    std::unique_ptr<CPresetInfo> preset(Preset("Same", 4.0));
    // The new preset has no type, so it replaces the untyped "Same" and is appended at the end.
    // The "Same" of type Othr has an equal name but belongs to another plug-in and must survive.
    ASSERT_EQ(CPresetAPI::WritePresetInfo(m_Facts, *preset), eNoErr);
    CPresetInfoPtrVec list;
    ASSERT_EQ(
        CPresetAPI::ReadAllPresetsInfo(m_Facts, Record("Test Mixer Settings.xps"), list, kOtherType, false),
        eNoErr);
    // Listed for the other type: its own preset first, then the two this plug-in and every plug-in may load.
    EXPECT_EQ(Describe(list), "Same:0:0 Next:1:0 Same:2:8 ");
    ClearPresetInfoPtrVec(list);

    // Headers only: the read fills the data of the listed preset (listed with resource id -1, as
    // the preset was made).
    ASSERT_EQ(CPresetAPI::GetPresetList(m_Facts, Record("Test Mixer Settings.xps"), list, kTestType, 0, -1),
              eNoErr);
    EXPECT_EQ(Describe(list), "Next:0:0 Same:1:0 ");
    CPresetInfo& listed = *list[1];
    // Listing creates the blocks but leaves their values empty, so a listed preset has to be read
    // before its data can be used.
    EXPECT_TRUE(listed.m_PresetData[0]->m_RealWorld.empty());
    listed.SetAllLoadFlags(true);
    ASSERT_EQ(CPresetAPI::ReadPresetInfo(m_Facts, listed, CPresetInfo::kNoGenericType), eNoErr);
    // The values written at the start must come back equal after the way through the file and the
    // separate read.
    EXPECT_TRUE(CPresetInfo::IsSamePreset(*preset, listed, true));
    // `listed` refers to an element of this list and must not be used after this call.
    ClearPresetInfoPtrVec(list);
}

TEST_F(PresetFiles, RemovingAndItsCodes)
{
    ASSERT_TRUE(tq_test::WriteFile(PathOf("R.xps"), kMixed));
    CPresetInfo preset(Record("R.xps"));
    preset.m_Name = "Other";
    // The name is in the file, but that preset is of type Othr, so for this plug-in it does not
    // exist. The next check shows that a failed removal does not rewrite the file.
    EXPECT_EQ(CPresetAPI::RemovePresetInfo(m_Facts, preset), ePresetInfoNotFound);
    EXPECT_EQ(tq_test::ReadFile(PathOf("R.xps")), kMixed);
    preset.m_Name = "Any";
    // Of two presets with the same name only the first is removed. The one left at the end then
    // loses its duplicate mark, going from flag 8 to 0.
    EXPECT_EQ(CPresetAPI::RemovePresetInfo(m_Facts, preset), eNoErr);
    CPresetInfoPtrVec list;
    ASSERT_EQ(CPresetAPI::GetPresetList(m_Facts, Record("R.xps"), list, kTestType), eNoErr);
    EXPECT_EQ(Describe(list), "Separator:-1:1 Live:-1:2 Mine:0:0 Compatible:1:0 RightSub:2:0 Any:3:0 ");
    ClearPresetInfoPtrVec(list);

    CPresetInfo missing(Record("Missing.xps"));
    missing.m_Name = "Any";
    // Removing from a missing file has a code of its own, while listing, reading and writing all
    // give the file problem. Writing does not create the file.
    EXPECT_EQ(CPresetAPI::RemovePresetInfo(m_Facts, missing), eInvalidFileFormatProblem);
    EXPECT_EQ(CPresetAPI::GetPresetList(m_Facts, missing, list, kTestType), ePresetFileProblem);
    EXPECT_EQ(CPresetAPI::ReadPresetInfo(m_Facts, missing, kTestType), ePresetFileProblem);
    EXPECT_EQ(CPresetAPI::WritePresetInfo(m_Facts, missing), ePresetFileProblem);

    // Root may write anything, so the locked file is tried by a child that has given up root.
    ASSERT_EQ(::chmod(m_Tmp.path().c_str(), 0755), 0);
    // Once the child has given up root it needs search permission on the folders leading to the
    // file, or it would fail there and not at the lock.
    ASSERT_EQ(::chmod((m_Tmp / "data").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(PathOf("R.xps").c_str(), 0444), 0);
    // The file no longer equals kMixed after the removal above, so its present contents are kept
    // for the comparison.
    const std::string before = tq_test::ReadFile(PathOf("R.xps"));
    // Assertions made in a child process do not reach the parent, so the result travels as a
    // status: 0 could not drop root, 1 both calls refused as expected, 2 another result, 3 the
    // file was not seen as locked.
    const int status = tq_test::InChild(
        [&]
        {
            if (!tq_test::DropRoot())
                return 0;
            if (!preset.IsLocked())
                return 3;
            // The same read-only file gives different codes: removing names the lock, writing
            // gives the general file problem.
            return CPresetAPI::RemovePresetInfo(m_Facts, preset) == ePresetLockedProblem &&
                           CPresetAPI::WritePresetInfo(m_Facts, preset) == ePresetFileProblem
                       ? 1
                       : 2;
        });
    if (status == 0)
        GTEST_SKIP() << "running as root and unable to drop privileges";
    EXPECT_EQ(status, 1);
    EXPECT_EQ(tq_test::ReadFile(PathOf("R.xps")), before);
}

TEST_F(PresetFiles, OlderFormatsAreLeftAlone)
{
    ASSERT_TRUE(tq_test::WriteFile(PathOf("Old1"), kMixed));
    for (EPresetsFormat format : {ePresetsFormatUnknown, ePresetsFormatOld1, ePresetsFormatOld2})
    {
        CPresetInfo preset(Record("Old1"));
        // The contents are valid XML and include the preset "Any". Only the format keeps the calls
        // away from the file, so a call that ignored the format would list or change something.
        preset.m_Format = format;
        preset.m_Name = "Any";
        CPresetInfoPtrVec list;
        EXPECT_EQ(CPresetAPI::GetPresetList(m_Facts, preset, list, kTestType), eNoErr);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(CPresetAPI::ReadPresetInfo(m_Facts, preset, kTestType), eNoErr);
        EXPECT_EQ(CPresetAPI::WritePresetInfo(m_Facts, preset), eNoErr);
        EXPECT_EQ(CPresetAPI::RemovePresetInfo(m_Facts, preset), eNoErr);
    }
    EXPECT_EQ(tq_test::ReadFile(PathOf("Old1")), kMixed);
    // The format follows from the file name alone: no extension gives unknown, and .xps gives XML
    // although no x.xps was ever made.
    EXPECT_EQ(CPresetAPI::GetPresetFileFormat(Record("Old1")), ePresetsFormatUnknown);
    EXPECT_EQ(CPresetAPI::GetPresetFileFormat(Record("x.xps")), ePresetsFormatXML);
}

TEST_F(PresetFiles, DamagedFilesGiveTheFileProblemAndStayAsTheyAre)
{
    // Four kinds of damage: no bytes at all, elements left open, a closing tag that does not
    // match, and contents that are not XML.
    const std::string damaged[] = {"", "<PresetXMLTree version=\"2\"><Preset Name=\"A\">",
                                   "<PresetXMLTree><Preset Name=\"A\"/></Oops>", "\x01\x02 not xml"};
    for (const std::string& text : damaged)
    {
        ASSERT_TRUE(tq_test::WriteFile(PathOf("D.xps"), text));
        CPresetInfoPtrVec list;
        EXPECT_EQ(CPresetAPI::GetPresetList(m_Facts, Record("D.xps"), list, kTestType), ePresetFileProblem);
        EXPECT_TRUE(list.empty());
        std::unique_ptr<CPresetInfo> preset(Preset("A", 1));
        // The helper points to the user settings file, so the path is turned to the damaged one.
        preset->m_Path = FM::ZCStPath(PathOf("D.xps").c_str());
        // Writing may fail with whatever code it likes, while removing and reading must give the
        // file problem. What matters is that the write gives up instead of replacing a file it
        // could not read.
        EXPECT_NE(CPresetAPI::WritePresetInfo(m_Facts, *preset), eNoErr);
        EXPECT_EQ(CPresetAPI::RemovePresetInfo(m_Facts, *preset), ePresetFileProblem);
        EXPECT_EQ(CPresetAPI::ReadPresetInfo(m_Facts, *preset, kTestType), ePresetFileProblem);
        EXPECT_EQ(tq_test::ReadFile(PathOf("D.xps")), text);
    }
}

TEST_F(PresetFiles, AnOlderFileWithoutExtensionIsCopied)
{
    FM::ZCStPath factory;
    ASSERT_EQ(CPresetsManager::CreatePathToFactoryPresetFile(m_Facts, factory), eNoErr);
    ASSERT_TRUE(tq_test::WriteFile(PathOf("Test Mixer Factory Settings"), kMixed));
    // The .xps file does not exist yet, so the older file of the same name without extension is
    // taken and its bytes are copied unchanged.
    EXPECT_EQ(CPresetsManager::OpenOrCreateDefaultSettingsFile(factory), eNoErr);
    EXPECT_EQ(tq_test::ReadFile(factory.c_str()), kMixed);
    // The second call finds the file already there and succeeds as well.
    EXPECT_EQ(CPresetsManager::OpenOrCreateDefaultSettingsFile(factory), eNoErr);

    FM::ZCStPath user;
    ASSERT_EQ(CPresetsManager::CreatePathToDefaultPresetFile(m_Facts, user), eNoErr);
    // No older user file exists, and the factory one does not stand in for it, so a new empty tree
    // is written.
    EXPECT_EQ(CPresetsManager::OpenOrCreateDefaultSettingsFile(user), eNoErr);
    EXPECT_EQ(tq_test::ReadFile(user.c_str()), "<PresetXMLTree version=\"2\"/>\n");
}

TEST_F(PresetFiles, FailedWritesLeaveTheOldFileAndNoTemporaryFile)
{
    ASSERT_TRUE(tq_test::WriteFile(PathOf("Test Mixer Settings.xps"), kMixed));
    std::unique_ptr<CPresetInfo> big(Preset("Big", 1));
    big->m_PresetData[0] = MakeBlock(eActiveSetup, 2000, 0.125);
    // A file-size limit below what the new contents need.
    int status = tq_test::InChild(
        [&]
        {
            ::signal(SIGXFSZ, SIG_IGN);
            // Crossing this limit raises SIGXFSZ, which ends a process by default. With the signal
            // ignored the write returns an error instead, and that is the path under test. The
            // limit is set in a child so that the test program keeps its own. The 2000 values need
            // far more than 4096 bytes as text.
            struct rlimit limit = {4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 98;
            ZTErr one = CPresetAPI::WritePresetInfo(m_Facts, *big);
            // Borrows the pointer from `big`, which stays the owner, so this list must not be
            // cleared with the helper that the other tests use.
            CPresetInfoPtrVec all = {big.get()};
            ZTErr every = CPresetAPI::WritePresetsDataToFile(m_Facts, all, big->m_Path);
            // Writing one preset may fail with any error, but writing the whole list has to give
            // this particular one.
            return one != eNoErr && every == eCantCreateUserPrefFile ? 1 : 2;
        });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(tq_test::ReadFile(PathOf("Test Mixer Settings.xps")), kMixed);

    // A folder the writer may not write into.
    ASSERT_EQ(::chmod(m_Tmp.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((m_Tmp / "data").c_str(), 0755), 0);
    ASSERT_EQ(::chmod((m_Tmp / "data/Zefra").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(Settings().c_str(), 0555), 0);
    // The file itself is writable for everyone and only its folder is closed. The write can
    // therefore fail only because it needs to create a new file beside the old one, which is what
    // protects the old contents.
    ASSERT_EQ(::chmod(PathOf("Test Mixer Settings.xps").c_str(), 0666), 0);
    status = tq_test::InChild(
        [&]
        {
            if (!tq_test::DropRoot())
                return 0;
            return CPresetAPI::WritePresetInfo_XML(m_Facts, *big, big->m_Path) != eNoErr ? 1 : 2;
        });
    // Status 0 means root could not be given up, so nothing was tried. The test goes on all the
    // same, since the checks below hold either way.
    if (status != 0)
    {
        EXPECT_EQ(status, 1);
    }
    EXPECT_EQ(tq_test::ReadFile(PathOf("Test Mixer Settings.xps")), kMixed);
    ::chmod(Settings().c_str(), 0755);
    // Counts every entry of the folder. Only the settings file may be there after the failed
    // writes, so one forgotten temporary file would make it two.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Settings()))
    {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
}
