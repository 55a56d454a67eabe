// XML resources: parsed on load, shared, refused when damaged, written back as text, and freed.
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/resources/records/ZCResInfo.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/xml/serial/ZUXMLResource.h"

#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <thread>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::XML;

namespace
{

// The bundle's files are written before the container is opened on them. Resource gives the
// on-disk path, so tests can also check written files without going through the manager.
class XMLResourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(RM::Init(0, "XMLResourceTest"), eNoErr);
        m_Bundle = m_Folder / "Plug.bundle";
        // The table ties a type to its file extension, which is how InfoXML 1000 is found as
        // InfoXML/1000.xml.
        tq_test::WriteFile(Resource("extensions.txt"), "InfoXML .xml\nBytes .bin\n");
        tq_test::WriteFile(Resource("InfoXML/1000.xml"), "<PluginInfo><Name>Mixer</Name></PluginInfo>");
        tq_test::WriteFile(Resource("InfoXML/1001.xml"), "<Broken>");
        // Unclosed like 1001, but only three bytes long, and expected to fail with a different
        // error; 1003 is three bytes as well.
        tq_test::WriteFile(Resource("InfoXML/1002.xml"), "<a>");
        tq_test::WriteFile(Resource("InfoXML/1003.xml"), "<x/");
        ASSERT_EQ(RM::OpenResContainer(FM::ZCStPath(m_Bundle.c_str()), ePermReadWrite, m_Container), eNoErr);
    }
    void TearDown() override
    {
        // The container is closed while the manager that opened it is still running.
        RM::CloseResContainer(m_Container);
        RM::Dispose();
    }
    std::string Resource(const std::string& relative) const
    {
        return m_Bundle + "/Contents/Resources/" + relative;
    }

    tq_test::TQTempFolder m_Folder;
    std::string m_Bundle;
    ZTResContainerType m_Container = nullptr;
};

} // namespace

// Two loads of one resource must give the same tree and the same record with a retain count of 2.
// The second release brings the count to zero and unloads the record, so the element pointers must
// not be used after that.
TEST_F(XMLResourceTest, LoadedAsASharedElementTree)
{
    CXMLElement* element = nullptr;
    ZTResourceType resource = nullptr;
    ASSERT_EQ(GetXMLResource(m_Container, "InfoXML", 1000, element, resource), eNoErr);
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->GetName().c_str(), "PluginInfo");
    EXPECT_EQ(element->GetSubElement(0)->GetText(), "Mixer");
    CXMLElement* again = nullptr;
    ZTResourceType second = nullptr;
    ASSERT_EQ(GetXMLResource(m_Container, "InfoXML", 1000, again, second), eNoErr);
    EXPECT_EQ(again, element);
    EXPECT_EQ(resource->m_RetainCount, 2);
    RM::ReleaseResource(second);
    RM::ReleaseResource(resource);
    ZTResourceType loaded = nullptr;
    EXPECT_FALSE(RM::IsResourceLoaded(m_Container, "InfoXML", 1000, loaded));
}

TEST_F(XMLResourceTest, DamagedAndShortResourcesAreNotLoaded)
{
    struct Case
    {
        short id;
        ZTErr expected;
    };
    for (Case c : {Case{1001, eXMLParserFailed}, Case{1002, eMemNullPointer}, Case{1003, eMemNullPointer},
                   Case{4000, eFMFileNotFound}})
    {
        // Both outputs start as non-null values, so the null checks prove that a failed load
        // clears them instead of leaving them untouched.
        CXMLElement* element = reinterpret_cast<CXMLElement*>(1);
        ZTResourceType resource = reinterpret_cast<ZTResourceType>(1);
        EXPECT_EQ(GetXMLResource(m_Container, "InfoXML", c.id, element, resource), c.expected) << c.id;
        EXPECT_EQ(element, nullptr);
        EXPECT_EQ(resource, nullptr);
        ZTResourceType loaded = nullptr;
        EXPECT_FALSE(RM::IsResourceLoaded(m_Container, "InfoXML", c.id, loaded)) << c.id;
    }
    // Bad input leaves the manager usable from another thread.
    std::thread other(
        [this]
        {
            CXMLElement* element = nullptr;
            ZTResourceType resource = nullptr;
            EXPECT_EQ(GetXMLResource(m_Container, "InfoXML", 1000, element, resource), eNoErr);
            RM::ReleaseResource(resource);
        });
    // If a failed load had kept a lock, this join would hang. Loading on the same thread might not
    // show it, as a recursive lock lets its owner in again.
    other.join();
}

// The record is already held as raw bytes, so handing it out as an element tree would misread its
// memory. The refused call must leave the retain count at 1, which is why one release is enough.
TEST_F(XMLResourceTest, ARecordLoadedAsBytesIsNotTakenForATree)
{
    ZTResourceType bytes = nullptr;
    ASSERT_EQ(RM::GetAResource(m_Container, "InfoXML", 1000, bytes), eNoErr);
    CXMLElement* element = nullptr;
    ZTResourceType resource = nullptr;
    EXPECT_EQ(GetXMLResource(m_Container, "InfoXML", 1000, element, resource), eXMLTreeNotValid);
    EXPECT_EQ(element, nullptr);
    EXPECT_EQ(bytes->m_RetainCount, 1);
    RM::ReleaseResource(bytes);
}

TEST_F(XMLResourceTest, AddedTreesAreWrittenAsText)
{
    // The test never deletes the tree: after a successful AddXMLResource it is left to the
    // resource record, and so is the child pushed into it.
    CXMLElement* tree = new CXMLElement("ProcessInfo", "");
    tree->push_back(new CXMLElement("Function", "ChainerProcess"));
    ZTResourceType resource = nullptr;
    ASSERT_EQ(AddXMLResource(m_Container, "InfoXML", 2000, tree, resource), eNoErr);
    EXPECT_EQ(RM::WriteResource(resource), eNoErr);
    // Searching backwards from position 0 can only match at the start, so this checks the file's
    // beginning.
    EXPECT_EQ(tq_test::ReadFile(Resource("InfoXML/2000.xml")).rfind("<ProcessInfo>", 0), 0u);
    RM::ReleaseResource(resource);
    EXPECT_EQ(AddXMLResource(m_Container, "InfoXML", 2001, nullptr, resource), eMemNullPointer);

    CXMLElement* element = nullptr;
    ASSERT_EQ(GetXMLResource(m_Container, "InfoXML", 2000, element, resource), eNoErr);
    ASSERT_EQ(element->GetSubElementCount(), 1u);
    EXPECT_EQ(element->GetSubElement(0)->GetText(), "ChainerProcess");
    RM::ReleaseResource(resource);
}

TEST_F(XMLResourceTest, WritingXMLResourcesFreesTheirText)
{
    CXMLElement* tree = new CXMLElement("Big", std::string(1u << 20, 'x'));
    ZTResourceType resource = nullptr;
    ASSERT_EQ(AddXMLResource(m_Container, "InfoXML", 3000, tree, resource), eNoErr);
    ASSERT_EQ(RM::WriteResource(resource), eNoErr);
    auto inUse = []
    {
        // Large blocks may be mapped separately from the heap, and uordblks leaves those out, so
        // hblkhd is added to count the megabyte-sized texts.
        struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    // Measured after a first write, so the tree and one-time allocations are already included and
    // growth comes from the repeated writes.
    const size_t before = inUse();
    for (int i = 0; i < 12; ++i)
    {
        // Passing the same tree again gives the next write something to do. The size is 1 because
        // a tree counts as one unit, not as a number of bytes.
        ASSERT_EQ(RM::UpdateResource(resource, tree, 1), eNoErr);
        ASSERT_EQ(RM::WriteResource(resource), eNoErr);
    }
    EXPECT_LT(inUse(), before + (4u << 20)); // 12 kept texts would be 12 MB
    EXPECT_EQ(tq_test::ReadFile(Resource("InfoXML/3000.xml")).size(),
              (1u << 20) + 12); // <Big>, </Big> and a line feed
    RM::ReleaseResource(resource);
}

TEST(XMLResourceConvert, ConversionsDirectly)
{
    void* out = reinterpret_cast<void*>(1);
    unsigned long size = 9;
    char text[] = "<A b=\"1\"/>";
    // The length leaves out the terminating zero: 10 bytes of the 11 in the array. The reported
    // size of 1 again stands for one tree.
    ASSERT_EQ(ResToXMLConvert(text, sizeof text - 1, out, size, nullptr), eNoErr);
    EXPECT_EQ(size, 1u);
    CXMLElement* element = static_cast<CXMLElement*>(out);
    EXPECT_STREQ(element->GetName().c_str(), "A");
    void* bytes = nullptr;
    unsigned long length = 0;
    ASSERT_EQ(XMLToResConvert(element, 1, bytes, length, nullptr), eNoErr);
    EXPECT_EQ(std::string(static_cast<char*>(bytes), length).rfind("<A", 0), 0u);
    // The text from XMLToResConvert belongs to the caller and is released with free; the element
    // has its own release function.
    free(bytes);
    EXPECT_EQ(ReleaseXMLConvert(element, nullptr), eNoErr);
    EXPECT_EQ(ReleaseXMLConvert(nullptr, nullptr), eNoErr);
    EXPECT_EQ(XMLToResConvert(nullptr, 1, bytes, length, nullptr), eMemNullPointer);
    // At this point out still holds the address of the released element, so the failing call has
    // to reset both outputs.
    EXPECT_EQ(ResToXMLConvert(nullptr, 0, out, size, nullptr), eMemNullPointer);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(GetXMLResConvertFuncs().m_Kind, ZCFourCC(kXMLResKind));
}
