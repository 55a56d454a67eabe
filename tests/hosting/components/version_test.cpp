// ZCVersion: the four-part version number's text, order, binary and flat forms.
#include "hosting/components/ZCVersion.h"

#include "foundation/xml/serial/ZCXMLSerializerReader.h"
#include "foundation/xml/serial/ZCXMLSerializerWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "pluginapi/ZPAPI_ZefraVersion.h"

#include <gtest/gtest.h>

using namespace zxZefraV9_7;

// Checks the version number's conversions by writing each form and reading it back, and its
// ordering by comparing pairs. Text parsing is driven by a table that also covers broken and
// overlong input. The binary, flat and XML forms all start from one version, and each must give
// the same version again.
TEST(VersionTest, TextIsReadUpToTheFirstCharacterThatIsNoPartAndWrittenBack)
{
    struct Case
    {
        const char* text;
        unsigned parts[4];
        unsigned n;
        const char* written;
    } cases[] = {
        {"1.2.3.4", {1, 2, 3, 4}, 4, "1.2.3.4"},
        {"1.2.3.4", {1, 2, 3, 4}, 2, "1.2"},
        {"1.2", {1, 2, 0, 0}, 4, "1.2.0.0"},
        {"10", {10, 0, 0, 0}, 4, "10.0.0.0"},
        {"", {0, 0, 0, 0}, 4, "0.0.0.0"},
        {"1.2x", {1, 2, 0, 0}, 4, "1.2.0.0"},
        {"9.7", {9, 7, 0, 0}, 0, ""},
        {"3..4", {3, 0, 0, 0}, 1, "3"},
        {"1.2.3.4.5", {1, 2, 3, 4}, 4, "1.2.3.4"},
        {"x1", {0, 0, 0, 0}, 4, "0.0.0.0"},
    };
    for (const Case& c : cases)
    {
        const ZCVersion version(c.text);
        EXPECT_EQ(version, ZCVersion(c.parts[0], c.parts[1], c.parts[2], c.parts[3])) << c.text;
        EXPECT_STREQ(version.GetString(c.n).c_str(), c.written) << c.text;
        // Empty means that all four parts are zero, so "" and "x1" both count as empty.
        EXPECT_EQ(version.Empty(), c.parts[0] + c.parts[1] + c.parts[2] + c.parts[3] == 0) << c.text;
    }
}

TEST(VersionTest, OrderComparesThePartsGiven)
{
    const ZCVersion a(1, 2, 0, 0);
    const ZCVersion b(1, 3, 0, 0);
    // The last argument limits how many parts are compared. With 0 nothing is compared, with 1 the
    // parts are equal, and with 2 the 2 is below the 3. A limit of 9 acts like the full four.
    EXPECT_FALSE(ZCVersion::less(a, b, 0));
    EXPECT_FALSE(ZCVersion::less(a, b, 1));
    EXPECT_TRUE(ZCVersion::less(a, b, 2));
    EXPECT_TRUE(ZCVersion::less(a, b, 9));
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= a);
    EXPECT_FALSE(b <= a);
    // The operator looks at all four parts; here only the last differs.
    EXPECT_TRUE(ZCVersion(1, 2, 3, 4) < ZCVersion(1, 2, 3, 5));
}

TEST(VersionTest, BinaryFlatAndXMLFormsKeepTheVersion)
{
    const ZCVersion version(9, 7, 1, 2);
    // Each part takes one byte, the major version highest: 9, 7, 1, 2 become 09 07 01 02.
    EXPECT_EQ(version.GetVersionAsBinaryNumber(), 0x09070102u);
    ZCVersion back;
    back.SetVersionFromBinaryNumber(version.GetVersionAsBinaryNumber());
    EXPECT_EQ(back, version);
    // A part above 255 is not masked: it spills into the byte above.
    EXPECT_EQ(ZCVersion(0, 0, 0, 256).GetVersionAsBinaryNumber(), 0x100u);

    ZPAPI_1::ZefraVersion flat = {};
    version.CopyToZPAPI_1(flat);
    EXPECT_EQ(flat.fRecordVersion, 1);
    EXPECT_EQ(flat.fRecordSize, 24);
    EXPECT_EQ(flat.fMajor, 9u);
    EXPECT_EQ(flat.fFourth, 2u);
    ZCVersion fromFlat;
    fromFlat.InitFromZPAPI_1(flat);
    EXPECT_EQ(fromFlat, version);

    XML::CXMLElement root("root");
    {
        // The inner scope ends the writer's life before root is examined.
        XML::ZCXMLSerializerWriter writer(&root);
        writer.element_name("version", 0);
        // version is const, so the writer is handed a modifiable copy.
        ZCVersion copy(version);
        writer.element_content(copy);
    }
    ASSERT_EQ(root.GetSubElementCount(), 1u);
    EXPECT_EQ(root.GetSubElement(0)->GetText(), "9.7.1.2");
    ZCVersion read;
    XML::ZCXMLSerializerReader reader(&root);
    // The name is given before the content, in the same order as when writing.
    reader.element_name("version", 0);
    reader.element_content(read);
    EXPECT_EQ(read, version);
}
