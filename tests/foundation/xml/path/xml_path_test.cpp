// XML path queries: parsing expressions, the element and index forms, depths and conditions.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/path/ZCXPathUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::XML;

namespace
{

// A rack preset: the data of two setups, slots at different depths.
const char kPreset[] =
    "<PresetData Setup=\"1\">"
    "  <Chain>"
    "    <slot index=\"2\"><slot_data>two</slot_data></slot>"
    "    <Group>"
    "      <slot index=\"3\"><slot_data>three</slot_data><slot index=\"3\"/></slot>"
    "    </Group>"
    "    <slot index=\"4\"><Group><slot index=\"3\"><slot_data>hidden</slot_data></slot></Group></slot>"
    "  </Chain>"
    "</PresetData>";

class XMLPath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CXMLTreeBuilder builder(m_Root);
        ASSERT_EQ(builder.BuildFromSingleBuffer(kPreset, sizeof(kPreset) - 1), eNoErr);
    }

    // The texts of the selected elements, joined by blanks.
    std::string Select(const char* expression, const char* separators = nullptr)
    {
        ElementVec out;
        EXPECT_EQ(ZCXPathUtils::GetXPathElements(&m_Root, out, expression, separators), eNoErr);
        std::string texts;
        for (const CXMLElement* e : out)
            texts += (texts.empty() ? "" : " ") +
                     (e->GetText().empty() ? std::string(e->GetName().c_str()) : e->GetText());
        return texts;
    }

    CXMLElement m_Root;
};

} // namespace

TEST(XMLPathParsing, StepsAndConditions)
{
    ZCXPathUtils::StepVec steps;
    ZCXPathUtils::ParseXpathExpression(
        "PresetData[@Setup=\"1\"]//slot[@index=\"3\"]/slot_data//x/a/[@k=\"v\"]/n@m", steps);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_STREQ(steps[0].first.c_str(), "PresetData");
    EXPECT_STREQ(steps[0].second.m_name.c_str(), "Setup");
    EXPECT_STREQ(steps[0].second.m_value.c_str(), "1");
    EXPECT_STREQ(steps[1].first.c_str(), "!slot");
    EXPECT_STREQ(steps[1].second.m_value.c_str(), "3");
    EXPECT_STREQ(steps[2].first.c_str(), "slot_data");
    // The second "//" is a plain separator, "x" and "a" are too short, and a piece that starts with a
    // bracket gives an empty name and no condition.
    EXPECT_TRUE(steps[3].first.empty());
    EXPECT_TRUE(steps[3].second.m_name.empty());
    EXPECT_STREQ(steps[4].first.c_str(), "n@m");

    struct Case
    {
        const char* piece;
        const char* name;
        const char* attrib;
        const char* value;
    };
    const Case cases[] = {
        {"slot[@index=\"3\"]", "slot", "index", "3"},
        {"slot[@index=\"\"]", "slot", "", ""},
        {"slot[@=\"3\"]", "slot", "", ""},
        {"slot[@index]", "slot", "", ""},
        {"slot[index=\"3\"]", "slot[index=\"3\"]", "", ""}, // no at sign: all of it is the name
        {"[@index=\"3\"]", "", "", ""},
        {"slot[@index=\"3", "slot", "index", "3"},
        {"slot[@index=\"3\"] trailing", "slot", "index", "3"},
    };
    for (const Case& c : cases)
    {
        ZCXPathUtils::StepVec one;
        ZCXPathUtils::ParseXpathExpression(c.piece, one);
        ASSERT_EQ(one.size(), 1u) << c.piece;
        EXPECT_STREQ(one[0].first.c_str(), c.name) << c.piece;
        EXPECT_STREQ(one[0].second.m_name.c_str(), c.attrib) << c.piece;
        EXPECT_STREQ(one[0].second.m_value.c_str(), c.value) << c.piece;
    }

    ZCXPathUtils::StepVec custom;
    ZCXPathUtils::ParseXpathExpression("ab.cd:ef/gh", custom, ".:");
    ASSERT_EQ(custom.size(), 3u);
    EXPECT_STREQ(custom[2].first.c_str(), "ef/gh");

    std::string longName(80, 'n');
    ZCXPathUtils::StepVec cut;
    ZCXPathUtils::ParseXpathExpression(longName.c_str(), cut);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].first.length(), 63u);
}

TEST_F(XMLPath, PresetSlotDataExample)
{
    EXPECT_EQ(Select("PresetData[@Setup=\"1\"]//slot[@index=\"3\"]/slot_data"), "three");
    EXPECT_EQ(Select("PresetData[@Setup=\"2\"]//slot[@index=\"3\"]/slot_data"), "");

    ZCXPathUtils::ElementRefVec refs;
    ZCXPathUtils::GetXPathElements(&m_Root, refs, "Chain//slot[@index=\"3\"]/slot_data");
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].second, 0u);
    EXPECT_EQ(refs[0].first->GetSubElement(refs[0].second)->GetText(), "three");
    EXPECT_STREQ(refs[0].first->GetName().c_str(), "slot");
}

TEST_F(XMLPath, SelectionRules)
{
    EXPECT_EQ(Select("PresetData"), "PresetData");            // the root itself
    EXPECT_EQ(Select("PresetData/PresetData"), "PresetData"); // a repeated name selects again
    EXPECT_EQ(Select("slot"), "slot slot slot");              // nearest match on each branch
    EXPECT_EQ(Select("slot/slot_data"), "two three");
    EXPECT_EQ(Select("slot[@index=\"3\"]/slot_data"), "three"); // a failed test stops its branch
    EXPECT_EQ(Select("PresetData/slot"), "");                   // a plain step goes one level down
    EXPECT_EQ(Select("PresetData//Group/slot/slot_data"), "three hidden");
    EXPECT_EQ(Select("PresetData//Chain//Group"), "Group"); // the second "//" is plain
    EXPECT_EQ(Select("PresetData.Chain", "."), "Chain");

    ElementVec out;
    out.push_back(&m_Root);
    ZCXPathUtils::GetXPathElements(&m_Root, out, "a/b"); // one-character steps are ignored
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], &m_Root);
}

TEST_F(XMLPath, IndexFormStartsBelowTheRoot)
{
    ZCXPathUtils::ElementRefVec refs;
    ZCXPathUtils::GetXPathElements(&m_Root, refs, "PresetData");
    EXPECT_TRUE(refs.empty());
    ZCXPathUtils::GetXPathElements(&m_Root, refs, "Chain");
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].first, &m_Root);
    EXPECT_EQ(refs[0].second, 0u);

    CXMLElement bare("bare");
    ZCXPathUtils::GetXPathElements(&bare, refs, "bare");
    EXPECT_TRUE(refs.empty());
}

TEST(XMLPathLimits, LongConditionAndAttributeValues)
{
    std::string v127(127, 'a');
    std::string v200(200, 'a');
    std::string v300(300, 'b');
    CXMLElement root("root");
    CXMLElement* longAttrib = new CXMLElement("e", "long attribute");
    longAttrib->AddAttrib("k", v200);
    root.push_back(longAttrib);
    CXMLElement* longCondition = new CXMLElement("f", "long condition");
    longCondition->AddAttrib("k", v300.substr(0, 255));
    root.push_back(longCondition);

    ElementVec out;
    ZCXPathUtils::GetXPathElements(&root, out, ("e[@k=\"" + v127 + "\"]").c_str());
    ASSERT_EQ(out.size(), 1u); // the attribute is compared as its first 127 characters
    ZCXPathUtils::GetXPathElements(&root, out, ("e[@k=\"" + v200 + "\"]").c_str());
    EXPECT_TRUE(out.empty());
    ZCXPathUtils::GetXPathElements(&root, out, ("f[@k=\"" + v300 + "\"]").c_str());
    EXPECT_TRUE(out.empty()); // 255 characters of condition never equal 127 of attribute
}
