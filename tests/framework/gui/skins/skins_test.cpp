// Skins listed from the "Skin" resources of real bundle folders: the test plug-in's, and bundles
// made by the tests for missing, damaged and circular skins.
#include "framework/gui/skins/ZCSkinsData.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "pluginapi/ZPPluginAPIConstants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace zxZefraV9_7;
using XML::CXMLElement;

// Builds ZCSkinsData on an open resource container and checks what it lists, how it goes from a
// skin to its father, and when it reads the XML behind a skin. A test first calls Open, on the
// test plug-in's bundle or on one written by MakeBundle, then makes the skins on m_Container and
// calls InitSkins before asking for names, rectangles or elements. The skins are locals of the
// test body, so they are gone before TearDown closes the container. This name is longer than the
// 31 characters a listed skin keeps.
const char* const kWideName = "Wide skin with a name of 40 characters!!";

ZefraComponentInfo NativeComponent()
{
    ZefraComponentInfo info;
    info.m_ComponentType = kNativeCompType4CC;
    info.m_ComponentSubType = ZCFourCC::stored_from_iter("TQTA");
    info.m_ComponentAffiliation = ZCFourCC::stored_from_iter("Zefr");
    return info;
}

// MakeBundle writes its GUI tree under this same type and id, and the "Default" skin that
// InitSkins adds carries this key.
const RM::ZCResKey kGUITreeKey(ZCFixedString<31>("GUITree"), 1000);
// The order is top, left, bottom, right, so this is 300 high and 400 wide. The added "Default"
// skin holds it, and skins without a rectangle of their own inherit it from there.
const ZURect<short> kGUIRect(0, 0, 300, 400);

class SkinsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(0, RM::Init(RM::eInit_RM, "gui tests")); }
    void TearDown() override
    {
        if (m_Container != nullptr)
            RM::CloseResContainer(m_Container);
    }
    void Open(const std::string& bundle)
    {
        if (m_Container != nullptr)
            RM::CloseResContainer(m_Container);
        // Cleared so that a failed open cannot leave the closed container here for TearDown to
        // close again. A failed ASSERT returns only from Open, not from the test that called it.
        m_Container = nullptr;
        ASSERT_EQ(0, RM::OpenResContainer(FM::ZCStPath(bundle.c_str()), ePermRead, m_Container));
    }
    // A bundle folder of the test's with the given "Skin" resources (id, text).
    std::string MakeBundle(const std::string& name, const std::vector<std::pair<int, std::string>>& skins)
    {
        const std::string bundle = m_Folder.path() + "/" + name + ".bundle";
        tq_test::WriteFile(bundle + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>\n");
        // The path is the resource type and then the id: GUITree/1000 answers to kGUITreeKey, and
        // a skin with id 5 goes to Skin/5.
        tq_test::WriteFile(bundle + "/Contents/Resources/GUITree/1000", "<GUITree><Control_List/></GUITree>");
        for (const auto& skin : skins)
            tq_test::WriteFile(bundle + "/Contents/Resources/Skin/" + std::to_string(skin.first),
                               skin.second);
        return bundle;
    }
    // Keeps the order of the list, so comparing the result also checks the sorting and that no
    // name is listed twice.
    static std::vector<std::string> Names(const ZCSkinsData& skins)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < skins.GetNumSkins(); ++i)
            names.push_back(skins.GetSkinDetails(i)->m_Name.c_str());
        return names;
    }

    RM::ZTResContainerType m_Container = nullptr;
    tq_test::TQTempFolder m_Folder{"tq_skins"};
};

TEST_F(SkinsTest, ListsTheTestPluginsSkinsSortedWithDefault)
{
    Open(TQ_TEST_PLUGIN_BUNDLE);
    ZCSkinsData skins(m_Container);
    EXPECT_EQ(0, skins.InitSkins(kGUITreeKey, NativeComponent(), kGUIRect));
    // "Orphan" has no "FatherName", "Plugin Only" is limited to another component type; the long
    // name keeps its first 31 characters.
    EXPECT_EQ((std::vector<std::string>{"Big", "Dark", "Default", std::string(kWideName, 31)}), Names(skins));
    EXPECT_EQ(nullptr, skins.FindSkinDetailsByName("Orphan"));
    EXPECT_EQ(nullptr, skins.FindSkinDetailsByName("Plugin Only"));
    EXPECT_EQ(nullptr, skins.FindSkinDetailsByName(""));
    EXPECT_EQ(nullptr, skins.FindSkinDetailsByName(nullptr));
    // The ASSERT guards the dereference below.
    ASSERT_NE(nullptr, skins.FindSkinDetailsByName(kWideName)); // found by its full name
    EXPECT_EQ(2001, skins.FindSkinDetailsByName(kWideName)->m_ResKey.GetID());
    EXPECT_STREQ("Dark", skins.GetSkinFatherName("Big").c_str());
    // An empty father name is the answer both at the end of a chain and for an unknown skin, so a
    // caller cannot tell the two apart by it.
    EXPECT_STREQ("", skins.GetSkinFatherName("Default").c_str());
    EXPECT_STREQ("", skins.GetSkinFatherName("Nobody").c_str());
    // The added default points at the GUI tree instead of a "Skin" resource, and has no element
    // until its XML is asked for.
    const ZCSkinsData::ZCSkinDetails* byDefault = skins.FindSkinDetailsByName("Default");
    EXPECT_TRUE(byDefault->m_ResKey == kGUITreeKey);
    EXPECT_EQ(nullptr, byDefault->m_Element);
}

// GetSkinViewRect takes the skin's own rectangle if it has one, else the first one found going up
// the fathers. "Big" answers by itself with 600 high and 800 wide; "Dark" has none and gets 300 by
// 400.
TEST_F(SkinsTest, ViewRectanglesAreInheritedAlongTheFathers)
{
    Open(TQ_TEST_PLUGIN_BUNDLE);
    ZCSkinsData skins(m_Container);
    ASSERT_EQ(0, skins.InitSkins(kGUITreeKey, NativeComponent(), kGUIRect));
    ZURect<short> rect;
    ASSERT_EQ(0, skins.GetSkinViewRect("Big", rect));
    EXPECT_TRUE(rect == ZURect<short>(0, 0, 600, 800));
    ASSERT_EQ(0, skins.GetSkinViewRect("Dark", rect));
    EXPECT_TRUE(rect == kGUIRect); // from "Default", the GUI's rectangle
    EXPECT_TRUE(skins.FindSkinDetailsByName("Dark")->m_ViewRect == kGUIRect); // kept for later calls
    EXPECT_EQ(eGUISkinNotFound, skins.GetSkinViewRect("Nobody", rect));
}

TEST_F(SkinsTest, OneLoadFillsTheWholeResourceAndGenerationsRunToTheGUITree)
{
    Open(TQ_TEST_PLUGIN_BUNDLE);
    ZCSkinsData skins(m_Container);
    ASSERT_EQ(0, skins.InitSkins(kGUITreeKey, NativeComponent(), kGUIRect));
    CXMLElement* dark = skins.GetSkinXML("Dark");
    ASSERT_NE(nullptr, dark);
    EXPECT_STREQ("Skin", dark->GetName().c_str());
    EXPECT_NE(nullptr, skins.FindSkinDetailsByName("Big")->m_Element);     // same resource
    EXPECT_EQ(nullptr, skins.FindSkinDetailsByName(kWideName)->m_Element); // another one
    EXPECT_EQ(dark, skins.GetSkinXML("Dark"));                             // loaded once

    // The element of "Default" comes from the GUI tree's resource, so its root is named "GUITree"
    // and not "Skin".
    CXMLElement* tree = skins.GetSkinXML("Default");
    ASSERT_NE(nullptr, tree);
    EXPECT_STREQ("GUITree", tree->GetName().c_str());
    EXPECT_EQ(3u, tree->GetSubElementCount());
    EXPECT_FALSE(tree->AttribExists("Version")); // the root's attributes are not kept

    ZCSkinsData::ZTElementVec generations;
    // The skin itself comes first and its oldest ancestor last. The vector holds the same pointers
    // that GetSkinXML returns, not copies.
    ASSERT_EQ(0, skins.GetGenerationsSkinXMLs("Big", generations));
    ASSERT_EQ(3u, generations.size());
    EXPECT_EQ(skins.GetSkinXML("Big"), generations[0]);
    EXPECT_EQ(dark, generations[1]);
    EXPECT_EQ(tree, generations[2]);
    // Emptied first, so that the check below proves that a failed call adds nothing.
    generations.clear();
    EXPECT_EQ(eGUISkinNotFound, skins.GetGenerationsSkinXMLs("Nobody", generations));
    EXPECT_TRUE(generations.empty());
    EXPECT_EQ(nullptr, skins.GetSkinXML("Nobody"));
}

// Having no skins is not an error: InitSkins returns 0 with an empty list, although the bundle
// does hold a GUI tree.
TEST_F(SkinsTest, ABundleWithoutSkinResourcesHasNoSkins)
{
    Open(MakeBundle("Plain", {}));
    ZCSkinsData skins(m_Container);
    EXPECT_EQ(0, skins.InitSkins(kGUITreeKey, NativeComponent(), kGUIRect));
    EXPECT_EQ(0u, skins.GetNumSkins()); // and no "Default"
}

// A "Default" found in the resources keeps its own key, id 5, and no second one is added for the
// GUI tree. So kGUIRect does not enter the chain: "Zed" goes on to "Default", which has neither a
// rectangle nor a father, and the search fails.
TEST_F(SkinsTest, ADefaultEntryOfTheResourcesIsTheOnlyDefault)
{
    Open(MakeBundle("OwnDefault", {{5, "<Skins><Skin Name=\"Default\" FatherName=\"\"/>"
                                       "<Skin Name=\"Zed\" FatherName=\"Default\"/></Skins>"}}));
    ZCSkinsData skins(m_Container);
    EXPECT_EQ(0, skins.InitSkins(kGUITreeKey, NativeComponent(), kGUIRect));
    EXPECT_EQ((std::vector<std::string>{"Default", "Zed"}), Names(skins));
    EXPECT_EQ(5, skins.FindSkinDetailsByName("Default")->m_ResKey.GetID());
    ZURect<short> rect;
    EXPECT_EQ(eGUISkinNotFound, skins.GetSkinViewRect("Zed", rect)); // no rectangle along the chain
}

// The text of resource 2 breaks off inside an attribute, so "Bad" is not listed and resource 3
// adds nothing. "Good" stays, and "Default" is still added and sorted in. A non-zero result
// therefore does not mean an empty list.
TEST_F(SkinsTest, ASkinResourceThatFailsToParseEndsTheListingAndKeepsEarlierSkins)
{
    Open(MakeBundle("Damaged", {{1, "<Skins><Skin Name=\"Good\" FatherName=\"Default\"/></Skins>"},
                                {2, "<Skins><Skin Name=\"Bad\" FatherName="},
                                {3, "<Skins><Skin Name=\"Late\" FatherName=\"Default\"/></Skins>"}}));
    ZCSkinsData skins(m_Container);
    EXPECT_NE(0, skins.InitSkins(kGUITreeKey, NativeComponent(), kGUIRect));
    EXPECT_EQ((std::vector<std::string>{"Default", "Good"}), Names(skins));
}

// A walk along the fathers must stop at a skin it has already passed, or it would not end. "A" and
// "B" name each other, "Self" names itself, and "C" enters the loop from outside.
TEST_F(SkinsTest, AFatherCycleEndsTheChain)
{
    Open(MakeBundle("Cycle",
                    {{1, "<Skins><Skin Name=\"A\" FatherName=\"B\"/><Skin Name=\"B\" FatherName=\"A\"/>"
                         "<Skin Name=\"Self\" FatherName=\"Self\"/>"
                         "<Skin Name=\"C\" FatherName=\"A\"><ViewRect_List><Rect top=\"1\" left=\"2\" "
                         "bottom=\"30\" right=\"40\"/></ViewRect_List></Skin></Skins>"}}));
    ZCSkinsData skins(m_Container);
    ASSERT_EQ(0, skins.InitSkins(kGUITreeKey, NativeComponent(), kGUIRect));
    // Marker values: a failed lookup must leave the caller's rectangle as it was.
    ZURect<short> rect(9, 9, 9, 9);
    EXPECT_EQ(eGUISkinNotFound, skins.GetSkinViewRect("A", rect));
    EXPECT_EQ(eGUISkinNotFound, skins.GetSkinViewRect("Self", rect));
    EXPECT_TRUE(rect == ZURect<short>(9, 9, 9, 9));
    // "C" has a rectangle of its own, so its answer does not depend on the loop above it.
    EXPECT_EQ(0, skins.GetSkinViewRect("C", rect));
    EXPECT_TRUE(rect == ZURect<short>(1, 2, 30, 40));

    ZCSkinsData::ZTElementVec generations;
    // Unlike the search for a rectangle, this does not fail on a loop: it returns 0 and gives each
    // skin of the chain once.
    ASSERT_EQ(0, skins.GetGenerationsSkinXMLs("A", generations));
    EXPECT_EQ(2u, generations.size()); // A, B, and then the repeat of A ends it
    generations.clear();
    ASSERT_EQ(0, skins.GetGenerationsSkinXMLs("C", generations));
    EXPECT_EQ(3u, generations.size()); // C, A, B
    generations.clear();
    ASSERT_EQ(0, skins.GetGenerationsSkinXMLs("Self", generations));
    EXPECT_EQ(1u, generations.size());
}

// GetSkinXML hands out a plain pointer that a caller may still hold when InitSkins runs again, so
// a replaced element must not be deleted at that moment.
TEST_F(SkinsTest, AnElementHandedOutStaysValidWhenAReadReplacesIt)
{
    const std::string bundle =
        MakeBundle("Replace", {{1, "<Skins><Skin Name=\"One\" FatherName=\"\"><Pict_List/></Skin>"
                                   "<Skin Name=\"Two\" FatherName=\"\"/></Skins>"}});
    Open(bundle);
    ZCSkinsData skins(m_Container);
    ASSERT_EQ(0, skins.InitSkins(kGUITreeKey, NativeComponent(), kGUIRect));
    CXMLElement* one = skins.GetSkinXML("One");
    ASSERT_NE(nullptr, one);
    // Listing again replaces every skin; the element handed out is kept until the skins go.
    ASSERT_EQ(0, skins.InitSkins(kGUITreeKey, NativeComponent(), kGUIRect));
    EXPECT_STREQ("Skin", one->GetName().c_str());
    EXPECT_EQ(1u, one->GetSubElementCount());
    CXMLElement* again = skins.GetSkinXML("One");
    ASSERT_NE(nullptr, again);
    // Both elements are alive here, so their addresses must differ; equal ones would mean that the
    // second listing had replaced nothing.
    EXPECT_NE(one, again);
}

} // namespace
