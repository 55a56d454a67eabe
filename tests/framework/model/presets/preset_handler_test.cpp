// Preset groups and the preset file handler: numbering of group trees, index edits, and a file that a
// read leaves as it is and a write keeps whole.
#include "tests/framework/model/presets/TQPresetFixtures.h"

#include "framework/model/presets/CPresetAPI.h"
#include "framework/model/presets/SPresetGroupDesc.h"
#include "framework/model/presets/ZCPresetFileHandler.h"

using namespace zxZefraV9_7;
using namespace tq_presets;

namespace
{

// The preset is a raw allocation that no test here deletes: it is handed to a group's m_Presets or
// to a handler's Insert. The default index -1 stands for a preset without a place yet.
CPresetInfo* Named(const char* name, int64_t index = -1, const char* group = "")
{
    CPresetInfo* preset = new CPresetInfo();
    preset->m_Name = name;
    preset->m_Index = index;
    preset->m_Group = group;
    return preset;
}

// name=index for each preset in list order.
std::string Indices(const CPresetInfoPtrVec& list)
{
    // A space follows each entry, the last one too, so the expected strings below end in a space.
    // The text shows list order and index separately, which matters because index edits leave the
    // list order alone.
    std::string text;
    for (const CPresetInfo* preset : list)
        text += std::string(preset->m_Name.c_str()) + "=" + std::to_string(preset->m_Index) + " ";
    return text;
}

// No entry carries an index, so whatever numbers a reader reports it has made up itself. "Theirs"
// has a different GenericType and stands between the test type's own entries, which lets the write
// test check that its place is kept.
const char kShared[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<PresetXMLTree version=\"2\">\n"
                       "    <Title>Vocals</Title>\n"
                       "    <Preset Name=\"Lead\">\n"
                       "        <PresetData Setup=\"CURRENT\">\n"
                       "            <Parameters Type=\"RealWorld\">1 2 3 </Parameters>\n"
                       "        </PresetData>\n"
                       "    </Preset>\n"
                       "    <Preset Name=\"Theirs\" GenericType=\"Othr\">\n"
                       "        <PresetData>\n"
                       "            <Parameters Type=\"RealWorld\">7 </Parameters>\n"
                       "        </PresetData>\n"
                       "    </Preset>\n"
                       "    <Separator/>\n"
                       "    <Preset Name=\"Choir\">\n"
                       "        <PresetData Setup=\"CURRENT\">\n"
                       "            <Parameters Type=\"RealWorld\">4 5 </Parameters>\n"
                       "        </PresetData>\n"
                       "    </Preset>\n"
                       "</PresetXMLTree>\n";

class PresetFileHandler : public TQPresetHome
{
protected:
    // Lies under the fixture's m_Tmp, so a test has to write the file before a handler can read
    // it.
    std::string File() const { return m_Tmp / "Shared.xps"; }
    ZSPresetAlgorithmFacts m_Facts = TestFacts();
};

} // namespace

// The walk goes depth first in the order of AddSubGroup: folderA with fileA and fileB, then
// folderB with fileC. One counter runs through the whole tree, so b1 gets 2 rather than starting
// again at 0.
TEST(PresetGroups, FolderOrderNumbersAcrossFolders)
{
    SPresetGroupDesc root, folderA, folderB, fileA, fileB, fileC;
    fileA.m_Presets = {Named("a1"), Named("a2")};
    fileB.m_Presets = {Named("b1")};
    fileC.m_Presets = {Named("c1"), Named("c2")};
    folderA.AddSubGroup(fileA);
    folderA.AddSubGroup(fileB);
    folderB.AddSubGroup(fileC);
    root.AddSubGroup(folderA);
    root.AddSubGroup(folderB);
    EXPECT_TRUE(fileA.m_Presets.empty()); // taken over

    CPresetInfoPtrVec list;
    int64_t counter = 0;
    root.FillAllDynamicPresetsVectorRecursive(list, counter);
    EXPECT_EQ(Indices(list), "a1=0 a2=1 b1=2 c1=3 c2=4 ");
    EXPECT_EQ(counter, 5);

    // A copy owns copies.
    SPresetGroupDesc copy(root);
    CPresetInfoPtrVec copied;
    // The caller's counter sets the first number, so several trees can be numbered one after
    // another. Starting from 10, the five presets get 10 to 14.
    counter = 10;
    copy.FillAllDynamicPresetsVectorRecursive(copied, counter);
    EXPECT_EQ(Indices(copied), "a1=10 a2=11 b1=12 c1=13 c2=14 ");
    EXPECT_NE(copied[0], list[0]);

    SPresetGroupDesc named;
    // The group name is the file name without its folder and extension.
    named.SetGroupName(FM::ZCStPath("/x/Drums.xps"));
    EXPECT_EQ(named.m_GroupName, "Drums");
}

// Within one call x2 is pulled forward to x1, so the source order x1, y1, x2 comes out as x1, x2,
// y1 with indices 0, 1, 2.
TEST(PresetGroups, GroupedFillingJoinsTheFirstRunOfAGroup)
{
    SPresetGroupDesc first, second;
    first.m_Presets = {Named("x1", -1, "X"), Named("y1", -1, "Y"), Named("x2", -1, "X")};
    second.m_Presets = {Named("z1", -1, "Z"), Named("y2", -1, "Y")};
    CPresetInfoPtrVec list;
    int64_t counter = 0;
    first.FillAllDynamicPresetsVectorRecursiveAndSortByGroup(list, counter);
    EXPECT_EQ(Indices(list), "x1=0 x2=1 y1=2 ");
    // A second file's presets go after the first's.
    second.FillAllDynamicPresetsVectorRecursiveAndSortByGroup(list, counter);
    // Joining stops at the border of a call: y2 shares group Y with y1 but stays behind z1,
    // because the second call appends its own presets and goes on counting from 3.
    EXPECT_EQ(Indices(list), "x1=0 x2=1 y1=2 z1=3 y2=4 ");
    EXPECT_EQ(counter, 5);
}

TEST_F(PresetFileHandler, InsertingShiftsTheOccupiedRun)
{
    ZCPresetFileHandler handler;
    for (int64_t index : {1, 2, 3, 5})
        handler.Insert(static_cast<uint64_t>(index), Named(("p" + std::to_string(index)).c_str(), index));
    // The new preset has index -1, so room is made upwards: 2 becomes 3 and 3 becomes 4. The gap
    // at 4 takes up the shift, so 5 stays. The list itself is not sorted; the new preset goes to
    // its end.
    handler.Insert(2, Named("new"));
    EXPECT_EQ(Indices(handler.GetPresets()), "p1=1 p2=3 p3=4 p5=5 new=2 ");

    ZCPresetFileHandler other;
    for (int64_t index : {1, 2, 3, 5})
        other.Insert(static_cast<uint64_t>(index), Named(("p" + std::to_string(index)).c_str(), index));
    // This preset already has index 0, below the target 2, so the run moves down towards the place
    // it leaves: 2 becomes 1 and 1 becomes 0, while 3 and 5 stay.
    other.Insert(2, Named("low", 0));
    EXPECT_EQ(Indices(other.GetPresets()), "p1=0 p2=1 p3=3 p5=5 low=2 ");
    // Named sets neither format nor section, yet after Insert the preset has to read as an XML
    // preset of the user section.
    EXPECT_EQ(other.GetPresets().back()->m_Format, ePresetsFormatXML);
    EXPECT_EQ(other.GetPresets().back()->m_Section, ePresetSectionUser);

    ZCPresetFileHandler last;
    for (int64_t index : {0, 1, 4})
        last.Insert(static_cast<uint64_t>(index), Named("p", index));
    // The result is one past the highest index, 4 + 1 = 5, not the number of presets, which is 3.
    // An empty handler gives 0, so the value can serve as the next free index.
    EXPECT_EQ(last.GetIndexOfLastPreset(), 5u);
    EXPECT_EQ(ZCPresetFileHandler().GetIndexOfLastPreset(), 0u);
    ZCFixedString<127> name("x");
    // Index 3 is a gap. The lookup reports an error and also empties the name passed in, so the
    // old "x" does not survive a failed call.
    EXPECT_EQ(last.GetPresetNameByIndex(3, name), eMemNullPointer);
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(last.GetPresetByIndex(ZCPresetFileHandler::kNoIndex), nullptr);
    // The offset is the position in the list: indices 0, 1, 4 put index 4 at position 2.
    EXPECT_EQ(last.ComputeOffsetFromIndex(4), 2);
    EXPECT_TRUE(last.IsEmptyPreset(2));
    EXPECT_FALSE(last.IsEmptyPreset(4));
}

TEST_F(PresetFileHandler, ReadingLeavesTheFileAsItWas)
{
    ASSERT_TRUE(tq_test::WriteFile(File(), kShared));
    // Both parse depths have to give the same numbering and leave the file byte for byte as
    // written. "Theirs" is missing from the handler's list, so the numbers 0 to 3 run over the
    // remaining four entries.
    for (int kind : {ZCPresetFileHandler::eParseHeaders, ZCPresetFileHandler::eParseHeadersAndData})
    {
        ZCPresetFileHandler handler;
        ASSERT_EQ(
            handler.ReadFromDisk(m_Facts, FM::ZCStPath(File().c_str()), CPresetInfo::kNoGenericType, kind),
            eNoErr);
        // Title and separator need indices: every entry gets its place, in memory only.
        EXPECT_EQ(Indices(handler.GetPresets()), "Vocals=0 Lead=1 Separator=2 Choir=3 ");
        EXPECT_EQ(tq_test::ReadFile(File()), kShared);
    }
}

TEST_F(PresetFileHandler, WritingKeepsOtherPresetsSeparatorsTitlesAndData)
{
    ASSERT_TRUE(tq_test::WriteFile(File(), kShared));
    ZCPresetFileHandler handler;
    // The handler is asked for headers only, yet the parameter values checked below have to come
    // through the write.
    ASSERT_EQ(handler.ReadFromDisk(m_Facts, FM::ZCStPath(File().c_str()), CPresetInfo::kNoGenericType,
                                   ZCPresetFileHandler::eParseHeaders),
              eNoErr);
    // Unchanged, the file keeps its entries, their order and their data.
    ASSERT_EQ(handler.WriteToDisk(m_Facts), eNoErr);
    CPresetsFileInfo file(FM::ZCStPath(File().c_str()));
    file.m_Format = ePresetsFormatXML;
    file.m_Section = ePresetSectionUser;
    CPresetInfoPtrVec list;
    ASSERT_EQ(CPresetAPI::ReadAllPresetsInfo(m_Facts, file, list, kTestType, true), eNoErr);
    // This reader numbers differently from the handler: titles and separators get -1 and the count
    // covers real presets, so Choir is 1 here and 3 in the handler.
    EXPECT_EQ(Indices(list), "Vocals=-1 Lead=0 Separator=-1 Choir=1 ");
    ASSERT_EQ(list[1]->m_PresetData.size(), 1u);
    EXPECT_EQ(list[1]->m_PresetData[0]->m_RealWorld, std::vector<double>({1, 2, 3}));
    EXPECT_EQ(list[3]->m_PresetData[0]->m_RealWorld, std::vector<double>({4, 5}));
    ClearPresetInfoPtrVec(list);
    // Matches the written form, where the value list ends without the trailing blank it has in
    // kShared ("7 " becomes "7").
    const std::string theirs = "    <Preset Name=\"Theirs\" GenericType=\"Othr\">\n"
                               "        <PresetData>\n"
                               "            <Parameters Type=\"RealWorld\">7</Parameters>\n"
                               "        </PresetData>\n"
                               "    </Preset>\n";
    std::string text = tq_test::ReadFile(File());
    EXPECT_EQ(text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"), 0u);
    // The two comparisons together also prove that the other preset is present: a failed find
    // returns npos, the largest value, and the second comparison would then fail.
    EXPECT_LT(text.find("<Preset Name=\"Lead\""), text.find(theirs));
    EXPECT_LT(text.find(theirs), text.find("<Separator/>"));

    // Choir first, Lead duplicated and renamed: written in index order in the places the handler
    // listed, the other plug-in's preset where it was, the copy last.
    handler.Move({3}, 0);
    // Choir goes from 3 to 0 and the entries at 0 to 2 move up by one. The list order stays, so
    // the new order shows in the file only after the write.
    EXPECT_EQ(Indices(handler.GetPresets()), "Vocals=1 Lead=2 Separator=3 Choir=0 ");
    // Index 2 is Lead after the move. Target 6 leaves 4 and 5 empty; the gap is not carried into
    // the file, where the copy simply comes last.
    handler.Duplicate({2}, 6);
    handler.PresetRename(6, "Lead copy");
    ASSERT_EQ(handler.WriteToDisk(m_Facts), eNoErr);
    ASSERT_EQ(CPresetAPI::ReadAllPresetsInfo(m_Facts, file, list, kTestType, true), eNoErr);
    EXPECT_EQ(Indices(list), "Choir=0 Vocals=-1 Lead=1 Separator=-1 Lead copy=2 ");
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[4]->m_PresetData[0]->m_RealWorld, std::vector<double>({1, 2, 3}));
    ClearPresetInfoPtrVec(list);
    text = tq_test::ReadFile(File());
    // The places are refilled in index order: Choir takes the title's place, Vocals takes Lead's,
    // "Theirs" keeps its own, Lead takes the separator's and the separator takes Choir's. That
    // puts "Theirs" between Vocals and Lead.
    EXPECT_LT(text.find("<Title>Vocals</Title>"), text.find(theirs));
    EXPECT_LT(text.find(theirs), text.find("<Preset Name=\"Lead\""));

    // Deleting by index; -1 and unknown indices are ignored.
    handler.Delete({ZCPresetFileHandler::kNoIndex, 42, 6});
    ASSERT_EQ(handler.WriteToDisk(m_Facts), eNoErr);
    ASSERT_EQ(CPresetAPI::GetPresetList(m_Facts, file, list, kTestType), eNoErr);
    EXPECT_EQ(Indices(list), "Choir=0 Vocals=-1 Lead=1 Separator=-1 ");
    EXPECT_NE(tq_test::ReadFile(File()).find(theirs), std::string::npos);
    ClearPresetInfoPtrVec(list);
}
