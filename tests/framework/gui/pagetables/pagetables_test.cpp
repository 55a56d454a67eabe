// Control-surface page tables: their XML form written and read back, the integer and text limits,
// the query by table type, and tables read from files.
#include "framework/gui/pagetables/ZCPageTableList.h"

#include "tests/framework/gui/TQPageTableExample.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/serial/ZUXMLableFiles.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace zxZefraV9_7;
using XML::CXMLElement;

using tq_gui_test::ExampleTable;

// The marker tells a missing attribute from one that is present but empty. A null element gives
// the marker too, so a missing child shows up as a failed comparison and not as a crash.
std::string Attrib(const CXMLElement* element, const char* name)
{
    std::string value;
    if (element == nullptr || !element->GetAttrib(name, value))
        return "<absent>";
    return value;
}

// The document's outermost element is read into the returned element itself, not added as its
// child, so the result can go straight to ReadFromXML. The builder's own result is not looked at
// here, and the caller owns the tree.
std::unique_ptr<CXMLElement> Parse(const std::string& text)
{
    auto root = std::make_unique<CXMLElement>();
    XML::CXMLTreeBuilder builder(*root);
    builder.BuildFromSingleBuffer(text.data(), text.size());
    return root;
}

TEST(PageTables, TheExampleIsWrittenAsItsElementsAndReadsBackEqual)
{
    ZCPageTableList list;
    list.m_Version = "1.0";
    list.m_PageTables.push_back(ExampleTable());
    // The caller names the root; WriteToXML adds the version and one child for the table.
    CXMLElement root("PageTables");
    list.WriteToXML(&root);

    EXPECT_EQ("1.0", Attrib(&root, "version"));
    ASSERT_EQ(1u, root.GetSubElementCount());
    const CXMLElement* table = root.GetSubElement(0);
    EXPECT_STREQ("PageTable", table->GetName().c_str());
    EXPECT_EQ("PgTL", Attrib(table, "type"));
    EXPECT_EQ("8", Attrib(table, "pageSize"));
    ASSERT_EQ(1u, table->GetSubElementCount());
    const CXMLElement* page = table->GetSubElement(0);
    EXPECT_STREQ("Page", page->GetName().c_str());
    EXPECT_EQ("Main", Attrib(page, "type"));
    EXPECT_EQ("1", Attrib(page, "index"));
    const CXMLElement* control = page->GetSubElement(0);
    // Fatal, because the lines below use the pointer.
    ASSERT_NE(nullptr, control);
    EXPECT_STREQ("Control", control->GetName().c_str());
    EXPECT_EQ("3", Attrib(control, "index"));
    EXPECT_EQ("Gain", Attrib(control, "name"));
    // Channel and type leave no attribute, yet the list read back below compares equal, so their
    // absence must read as the values the example holds.
    EXPECT_EQ("<absent>", Attrib(control, "channel"));
    EXPECT_EQ("<absent>", Attrib(control, "type"));
    const CXMLElement* sub = control->GetSubElement(0);
    ASSERT_NE(nullptr, sub);
    EXPECT_STREQ("SubControl", sub->GetName().c_str());
    EXPECT_EQ("2", Attrib(sub, "index"));
    EXPECT_EQ("Push", Attrib(sub, "type"));

    ZCPageTableList back;
    back.ReadFromXML(&root);
    EXPECT_TRUE(back == list);
    // Reading appends to the lists.
    back.ReadFromXML(&root);
    EXPECT_EQ(2u, back.m_PageTables.size());
}

TEST(PageTables, ZerosAreOmittedAndNumbersKeepTheirLow32Bits)
{
    ZCControlMapping mapping;
    mapping.m_Name = "Pan";
    // One bit above the 32-bit range: 4294967296 + 5. The writer keeps the low half, so the text
    // is "5" and the upper part is lost on the way back.
    mapping.m_Index = (uint64_t(1) << 32) + 5;
    ZCSubControlParams zero;
    // An index of 0 does not survive the round trip: it is left out of the XML, and a missing
    // index reads as all ones. A missing channel reads as 0 instead, so the two fields cannot
    // share one rule for absence.
    zero.m_Index = 0;
    mapping.m_SubControls.push_back(zero);
    CXMLElement element("Control");
    mapping.WriteToXML(&element);
    EXPECT_EQ("5", Attrib(&element, "index"));
    ASSERT_EQ(1u, element.GetSubElementCount());
    EXPECT_EQ("<absent>", Attrib(element.GetSubElement(0), "index"));

    ZCControlMapping back;
    back.ReadFromXML(&element);
    EXPECT_EQ(5u, back.m_Index);
    ASSERT_EQ(1u, back.m_SubControls.size());
    EXPECT_EQ(~uint64_t(0), back.m_SubControls[0].m_Index); // index 0 reads back as -1
    EXPECT_EQ(0u, back.m_Channel);                          // no "channel": 0
}

TEST(PageTables, BadNumbersAndLongTextsAreReadAsTheReadersGiveThem)
{
    // One document gathers the awkward input: a version of 70 characters, a page size that is a
    // word, a negative page index and an index with a letter after its digit. A well-formed second
    // table follows, to show that reading goes on.
    auto root =
        Parse("<List version=\"" + std::string(70, 'v') +
              "\"><PageTable type=\"A\" pageSize=\"many\"><Page index=\"-2\"><Control name=\"X\" "
              "channel=\"7\" index=\"3x\"/></Page></PageTable><PageTable type=\"B\" pageSize=\"4\"/></List>");
    ZCPageTableList list;
    // The root is called "List" here and "PageTables" elsewhere: the reader does not depend on its
    // name.
    list.ReadFromXML(root.get());
    // The version holds at most 63 characters; the other seven are cut off without an error.
    EXPECT_EQ(std::string(63, 'v'), list.m_Version.c_str());
    ASSERT_EQ(2u, list.m_PageTables.size());
    EXPECT_EQ(0u, list.m_PageTables[0].m_PageSize); // not a number: the integer reader gives 0
    ASSERT_EQ(1u, list.m_PageTables[0].m_Pages.size());
    // All ones stand for -1, so one less is -2.
    EXPECT_EQ(~uint64_t(0) - 1, list.m_PageTables[0].m_Pages[0].m_Index); // -2 widened with its sign
    ASSERT_EQ(1u, list.m_PageTables[0].m_Pages[0].m_Controls.size());
    EXPECT_EQ(7u, list.m_PageTables[0].m_Pages[0].m_Controls[0].m_Channel);
    EXPECT_EQ(4u, list.m_PageTables[1].m_PageSize); // the rest of the list is read
}

// The table of another type stands between the two that match, so the result shows both that it is
// passed over and that names keep the order of tables and, within a page, of controls.
TEST(PageTables, ListsControlNamesOfTheTablesOfOneType)
{
    ZCPageTableList list;
    ZCControlMappingPageTable first = ExampleTable();
    ZCControlMappingPageTable other = ExampleTable();
    other.m_Type = "Other";
    // Changing the first control of the first page relies on ExampleTable providing both.
    other.m_Pages[0].m_Controls[0].m_Name = "Hidden";
    ZCControlMappingPageTable second = ExampleTable();
    second.m_Pages[0].m_Controls[0].m_Name = "Mute";
    ZCControlMapping solo;
    solo.m_Name = "Solo";
    second.m_Pages[0].m_Controls.push_back(solo);
    list.m_PageTables = {first, other, second};

    ZCPageTableList::ZTNameList names;
    // An entry put in beforehand shows that the query appends and does not clear the caller's
    // list.
    names.push_back("kept");
    list.GetControNamesListByPageTableType("None", names);
    ASSERT_EQ(1u, names.size());
    // One entry kept, "Gain" from the first table, then "Mute" and "Solo" from the third make
    // four. "Hidden" would be a fifth.
    list.GetControNamesListByPageTableType("PgTL", names);
    ASSERT_EQ(4u, names.size());
    EXPECT_STREQ("Gain", names[1].c_str());
    EXPECT_STREQ("Mute", names[2].c_str());
    EXPECT_STREQ("Solo", names[3].c_str());
    list.GetControNamesListByPageTableType("pgtl", names); // exact comparison
    EXPECT_EQ(4u, names.size());
}

TEST(PageTables, ATableWrittenToAFileReadsBackEqual)
{
    tq_test::TQTempFolder folder;
    // An empty path would put the file in the root directory, so the test stops here.
    ASSERT_FALSE(folder.path().empty());
    const std::string file = folder.path() + "/pagetables.xml";
    ZCPageTableList list;
    list.m_Version = "2";
    list.m_PageTables.push_back(ExampleTable());
    // The name passed last becomes the root element, and 0 means success for writing and reading
    // alike.
    ASSERT_EQ(0, XML::WriteZCXMLableToFile(FM::ZCStPath(file.c_str()), list, "PageTables"));
    // Looks at the file's text as well, since a fault shared by writer and reader could still
    // compare equal after a round trip.
    EXPECT_NE(std::string::npos, tq_test::ReadFile(file).find("pageSize=\"8\""));
    ZCPageTableList back;
    ASSERT_EQ(0, XML::ReadZCXMLableFromFile(FM::ZCStPath(file.c_str()), back));
    EXPECT_TRUE(back == list);

    // A damaged file reports its error and leaves what it could not read.
    tq_test::WriteFile(file, "<PageTables version=\"3\"><PageTable type=");
    // A new list, because reading appends: tables from the earlier read would hide whether the
    // damaged file added one. The text breaks off inside the table's tag, so no table is complete
    // enough to be added.
    ZCPageTableList damaged;
    EXPECT_NE(0, XML::ReadZCXMLableFromFile(FM::ZCStPath(file.c_str()), damaged));
    EXPECT_TRUE(damaged.m_PageTables.empty());
}

} // namespace
