// Preset records: setup lookup, plug-in-specific block access and its codes, file-record equality and
// preset identity, copies.
#include "tests/framework/model/presets/TQPresetFixtures.h"

#include "foundation/memory/ZCStMemObj.h"

#include <cstring>
#include <memory>

using namespace zxZefraV9_7;
using namespace tq_presets;

namespace
{

std::unique_ptr<CPresetInfo> TwoSetups()
{
    std::unique_ptr<CPresetInfo> preset(new CPresetInfo());
    preset->m_PresetData.push_back(MakeBlock(eSetupA, 2, 1.0));
    preset->m_PresetData.push_back(MakeBlock(eSetupB, 2, 5.0));
    return preset;
}

} // namespace

TEST(PresetRecords, SetupLookup)
{
    CPresetInfo current;
    current.m_PresetData.push_back(MakeBlock(eActiveSetup, 1, 0));
    EXPECT_EQ(current.SetupPresetData(eSetupA), current.m_PresetData[0]);
    EXPECT_EQ(current.SetupPresetData(eSetupB), current.m_PresetData[0]);

    std::unique_ptr<CPresetInfo> both = TwoSetups();
    EXPECT_EQ(both->SetupPresetData(eSetupA), both->m_PresetData[0]);
    EXPECT_EQ(both->SetupPresetData(eSetupB), both->m_PresetData[1]);
    EXPECT_EQ(CPresetInfo().SetupPresetData(eSetupA), nullptr);
}

TEST(PresetRecords, PluginSpecificBlocksByPositionNumberAndName)
{
    std::unique_ptr<CPresetInfo> preset = TwoSetups();
    const char text[] = "abc";
    ASSERT_EQ(preset->AddPluginSpecifcData(text, 3, "first", 1, ePluginSpecific_BufferString, eSetupA),
              eNoErr);
    ASSERT_EQ(preset->AddPluginSpecifcData(text, 3, "first", 2, ePluginSpecific_CharacterData, eSetupA),
              eNoErr);
    EXPECT_EQ(preset->AddPluginSpecifcData(text, 3, "dup", 2, ePluginSpecific_BufferString, eSetupA),
              eDuplicatePluginSpecificTag);
    EXPECT_EQ(preset->GetNumPluginSpecificData(eSetupA), 2u);
    EXPECT_EQ(preset->GetNumPluginSpecificData(eSetupB), 0u);
    // Two blocks with one id can come from a file: the number finds the last, the name the first.
    sPluginSpecific* sameID = new sPluginSpecific(text, 3, "third", 1, ePluginSpecific_BufferLong);
    preset->m_PresetData[0]->m_PluginSpecific.push_back(sameID);
    EXPECT_EQ(preset->FindPluginSpecific_Tag(1, eSetupA), sameID);
    EXPECT_EQ(preset->FindPluginSpecific_Tag("first", eSetupA), preset->m_PresetData[0]->m_PluginSpecific[0]);
    EXPECT_EQ(preset->FindPluginSpecific_Index(-1, eSetupA), nullptr);
    EXPECT_EQ(preset->FindPluginSpecific_Index(3, eSetupA), nullptr);

    ZCFixedString<255> out;
    EXPECT_EQ(preset->GetPluginSpecificData_Index(0, out, eSetupA), eNoErr);
    EXPECT_EQ(out, "abc");
    EXPECT_EQ(preset->GetPluginSpecificData_Index(2, out, eSetupA), eDataFormatNotSupported);
    EXPECT_EQ(preset->GetPluginSpecificData_Index(7, out, eSetupA), ePluginSpecifcNotExisting);
    Utils::ZCStMemObj bytes;
    EXPECT_EQ(preset->GetPluginSpecificData_Index(2, bytes, eSetupA), eNoErr);
    EXPECT_EQ(bytes.GetPtrSize(), 3u);
    char small[2];
    EXPECT_EQ(preset->GetPluginSpecificData_Index(0, small, sizeof(small), eNoEndianityCorrection, eSetupA),
              eBuffSizeToSmall);
    XML::CXMLElement* element = reinterpret_cast<XML::CXMLElement*>(0x1);
    EXPECT_EQ(preset->GetPluginSpecificData_Index(0, element, eSetupA), eNoErr);
    EXPECT_EQ(element, reinterpret_cast<XML::CXMLElement*>(0x1));

    EXPECT_EQ(preset->AddPluginSpecifcDescriptor_Tag(2, "Unit", "dB", eSetupA), eNoErr);
    EXPECT_EQ(preset->GetPluginSpecificDescriptor_Tag("Unit", 2, eSetupA), "dB");
    EXPECT_EQ(preset->AddPluginSpecifcDescriptor_Index(9, "Unit", "dB", eSetupA), ePluginSpecifcNotExisting);
    EXPECT_EQ(preset->SetPluginSpecificMenuItemString_Index(1, "Menu", eSetupA), eNoErr);
    EXPECT_EQ(preset->GetPluginSpecificMenuItemString_Index(1, eSetupA), "Menu");
    EXPECT_EQ(preset->GetPluginSpecificName_Tag(2, eSetupA), "first");
    EXPECT_EQ(preset->AddPluginSpecifcFlag("first", 0, eSetupA), eNoErr);
    EXPECT_EQ(preset->FindPluginSpecific_Index(0, eSetupA)->GetFlags(), 1u);
    ZCPluginSpecificIndexMap map = preset->GetPluginSpecificIndexMap(eSetupA);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map[ZCFixedString<63>("third")], 2);

    EXPECT_EQ(preset->RemovePluginSpecificData(5, eSetupA), eDeletePluginSpecifcFailed);
    EXPECT_EQ(preset->RemovePluginSpecificData(0, eSetupA), eNoErr);
    EXPECT_EQ(preset->GetNumPluginSpecificData(eSetupA), 2u);
    EXPECT_EQ(preset->AddPluginSpecifcData(text, 3, "none", 5, ePluginSpecific_BufferString,
                                           static_cast<EPluginSetup>(7)),
              eNoErr);
}

TEST(PresetRecords, XMLBlocksGiveTheirElement)
{
    CPresetInfo preset;
    preset.m_PresetData.push_back(MakeBlock(eActiveSetup, 0, 0));
    XML::CXMLElement* tree = new XML::CXMLElement("Tree");
    ASSERT_EQ(preset.AddPluginSpecifcData(tree, 0, "xml", 3, ePluginSpecific_XMLObject, eSetupA), eNoErr);
    XML::CXMLElement* element = nullptr;
    EXPECT_EQ(preset.GetPluginSpecificData_Tag(3, element, eSetupA), eNoErr);
    EXPECT_EQ(element, tree);
    ASSERT_EQ(preset.AddPluginSpecifcData(nullptr, 0, "empty", 4, ePluginSpecific_XMLObject, eSetupA),
              eNoErr);
    EXPECT_EQ(preset.GetPluginSpecificData_Tag(4, element, eSetupA), ePluginSpecifcNotExisting);
    // A duplicate drops the element it was given (the leak checker would see it otherwise).
    EXPECT_EQ(preset.AddPluginSpecifcData(new XML::CXMLElement("Dup"), 0, "dup", 3, ePluginSpecific_XMLObject,
                                          eSetupA),
              eDuplicatePluginSpecificTag);
}

class PresetIdentity : public TQPresetHome
{
};

TEST_F(PresetIdentity, SameNameInOtherFilesIsNotTheSamePreset)
{
    tq_test::WriteFile(m_Tmp / "a.xps", "x");
    tq_test::WriteFile(m_Tmp / "b.xps", "x");
    CPresetsFileInfo fileA(FM::ZCStPath((m_Tmp / "a.xps").c_str()));
    fileA.m_Format = ePresetsFormatXML;
    fileA.m_Section = ePresetSectionUser;
    CPresetsFileInfo fileB(fileA);
    fileB.m_Path = FM::ZCStPath((m_Tmp / "b.xps").c_str());
    CPresetInfo a(fileA), b(fileB), c(fileA);
    a.m_Name = b.m_Name = c.m_Name = "Same";
    EXPECT_FALSE(CPresetInfo::IsSamePreset(a, b, false));
    EXPECT_TRUE(CPresetInfo::IsSamePreset(a, c, false));
    c.m_ResID = 5;
    EXPECT_FALSE(CPresetInfo::IsSamePreset(a, c, false));
    // Factory presets are the same wherever they were found.
    a.m_Section = b.m_Section = ePresetSectionFactory;
    EXPECT_TRUE(CPresetInfo::IsSamePreset(a, b, false));
    // A record of no valid file equals anything.
    EXPECT_TRUE(CPresetsFileInfo() == fileA);
    EXPECT_FALSE(fileA == CPresetsFileInfo());

    // With data: a's blocks against b's at the same places.
    c = a;
    c.m_PresetData.push_back(MakeBlock(eSetupA, 3, 1));
    CPresetInfo d(c);
    EXPECT_TRUE(CPresetInfo::IsSamePreset(c, d, true));
    d.m_PresetData[0]->m_RealWorld[2] = 9;
    EXPECT_FALSE(CPresetInfo::IsSamePreset(c, d, true));
    d.m_PresetData[0]->m_RealWorld[2] = c.m_PresetData[0]->m_RealWorld[2];
    d.m_PresetData[0]->m_States = {1, 2, 3}; // states are not data that tell presets apart
    EXPECT_TRUE(CPresetInfo::IsSamePreset(c, d, true));
    d.ClearPresetData();
    EXPECT_FALSE(CPresetInfo::IsSamePreset(c, d, true));
    EXPECT_TRUE(CPresetInfo::IsSamePreset(d, c, true));
}

TEST(PresetRecords, CopiesAreDeepAndTakeOverExchanges)
{
    std::unique_ptr<CPresetInfo> preset = TwoSetups();
    preset->m_Name = "P";
    const char text[] = "abc";
    preset->AddPluginSpecifcData(text, 3, "t", 1, ePluginSpecific_BufferString, eSetupA);
    CPresetInfo copy(*preset);
    ASSERT_EQ(copy.m_PresetData.size(), 2u);
    EXPECT_NE(copy.m_PresetData[0], preset->m_PresetData[0]);
    EXPECT_NE(copy.m_PresetData[0]->m_PluginSpecific[0], preset->m_PresetData[0]->m_PluginSpecific[0]);
    EXPECT_TRUE(sPresetData::IsSameData(*copy.m_PresetData[0], *preset->m_PresetData[0]));
    sPresetData* block = preset->m_PresetData[0];
    CPresetInfo taker;
    taker.TakeOver(*preset);
    EXPECT_EQ(taker.m_PresetData[0], block);
    EXPECT_TRUE(preset->m_PresetData.empty());
    EXPECT_EQ(taker.m_Name, "P");
    taker.MembersDefaults();
    EXPECT_TRUE(taker.m_PresetData.empty());
    EXPECT_EQ(taker.m_GenericType, CPresetInfo::kNoGenericType);
    EXPECT_EQ(taker.m_ResType, "Presets");
    EXPECT_EQ(taker.m_Index, -1);
    EXPECT_EQ(CPresetsFileInfo::SwitchFormat(1), 2);
    EXPECT_EQ(CPresetsFileInfo::SwitchFormat(2), 1);
    EXPECT_EQ(CPresetsFileInfo::SwitchFormat(4), 0);
}
