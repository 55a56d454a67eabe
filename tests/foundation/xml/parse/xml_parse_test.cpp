// XML parsing and writing: byte-exact round trips, text normalisation, truncated and malformed
// input, encodings, the depth limit, incremental builds and memory blocks.
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZCExpatXMLParser.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/files/paths/ZCStPath.h"
#include "foundation/files/io/ZUOpenFile.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::XML;

namespace
{

// Checks the XML builder and writer mostly by comparing exact bytes. A CXMLTreeBuilder feeds text
// to the parser and fills a CXMLElement that the caller owns; the same builder then writes that
// tree back, with the declaration it read. One golden document, held both as text and as a tree
// built in code, links the two directions. Further tests cover damaged input, encodings, the depth
// limit and files. Each document gets a fresh root and builder, because a builder that has read
// one document refuses a second.
const char kDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Everything the writer treats specially: entities in attributes and text, a CDATA section that
// holds "]]>", mixed content, four-character codes, empty elements.
const char kGoldenTree[] = "<Preset name=\"a&amp;b&lt;c&gt;d&quot;e&apos;f\" type=\"&apos;abcd&apos;\">\n"
                           "    <Code>&apos;abcd&apos;</Code>\n"
                           "    <Empty/>\n"
                           "    <EmptyWithAttrib flag=\"1\" other=\"\"/>\n"
                           "    <Script>\n"
                           "        <![CDATA[\n"
                           "        if (a]]]]><![CDATA[>b) x = \"<tag>\";\n"
                           "        ]]>\n"
                           "    </Script>\n"
                           "    <Mixed>\n"
                           "text &amp; more\n"
                           "        <Inner>in</Inner>\n"
                           "        <Code>&apos;wxyz&apos;</Code>\n"
                           "    </Mixed>\n"
                           "    <Text>plain text</Text>\n"
                           "</Preset>\n";

// The same tree built in code.
CXMLElement* BuildGoldenTree()
{
    // Children are handed over with push_back and the callers delete just the root, so no child
    // may be deleted separately or put under two parents.
    CXMLElement* root = new CXMLElement("Preset");
    root->AddAttrib("name", "a&b<c>d\"e'f");
    root->AddAttrib("type", "'abcd'");
    // WriteToXML_ZCFourCC returns the element it was given, so the new element can be filled and
    // attached in one expression. The apostrophes in the golden text come from this call.
    root->push_back(WriteToXML_ZCFourCC(ZCFourCC::stored_from_iter("abcd"), new CXMLElement("Code")));
    root->push_back(new CXMLElement("Empty"));
    CXMLElement* withAttrib = new CXMLElement("EmptyWithAttrib");
    withAttrib->AddAttrib("flag", 1);
    withAttrib->AddAttrib("other", "");
    root->push_back(withAttrib);
    // The text contains "]]>", which would end a CDATA section early, so the writer has to split
    // it in two.
    CXMLElement* script = new CXMLElement("Script", "if (a]]>b) x = \"<tag>\";");
    script->SetCDATA(true);
    root->push_back(script);
    // Text next to child elements gets a line of its own without indentation, unlike the text-only
    // elements, which stay on one line.
    CXMLElement* mixed = new CXMLElement("Mixed", "text & more");
    mixed->push_back(new CXMLElement("Inner", "in"));
    mixed->push_back(WriteToXML_ZCFourCC(ZCFourCC::stored_from_iter("wxyz"), new CXMLElement("Code")));
    root->push_back(mixed);
    root->push_back(new CXMLElement("Text", "plain text"));
    return root;
}

// The parser reads 'abcd' as abcd; the value layer writes the apostrophes back.
void RestoreCodes(CXMLElement& element)
{
    if (element.GetName() == "Code")
    {
        ZCFourCC code;
        ReadFromXML_ZCFourCC(&element, code);
        WriteToXML_ZCFourCC(code, &element);
    }
    for (CXMLElement* sub : element.GetSubElements())
        RestoreCodes(*sub);
}

// The builder ends with this call while the tree stays in root. Tests that need the declaration or
// the parser's error text keep a builder of their own.
ZTErr Parse(const std::string& text, CXMLElement& root)
{
    CXMLTreeBuilder builder(root);
    return builder.BuildFromSingleBuffer(text.data(), text.size());
}

} // namespace

TEST(XMLRoundTrip, TreeIsWrittenAsTheGoldenText)
{
    CXMLElement* root = BuildGoldenTree();
    std::ostringstream out;
    out << *root;
    EXPECT_EQ(out.str(), kGoldenTree);

    // A builder can wrap a finished tree just to write it. It refers to the tree without owning
    // it, so the tree is deleted separately, after the last write.
    CXMLTreeBuilder fresh(*root);
    // The old content shows that WriteToString replaces the string and doesn't append to it.
    std::string text = "replaced";
    fresh.WriteToString(text);
    EXPECT_EQ(text, kGoldenTree); // a builder that parsed nothing writes no declaration
    delete root;
}

TEST(XMLRoundTrip, DocumentWithAndWithoutDeclarationByteForByte)
{
    for (bool withDecl : {true, false})
    {
        const std::string golden = (withDecl ? std::string(kDecl) : std::string()) + kGoldenTree;
        CXMLElement root;
        CXMLTreeBuilder builder(root);
        ASSERT_EQ(builder.BuildFromSingleBuffer(golden.data(), golden.size()), eNoErr);
        EXPECT_EQ(root.GetLastErr(), eNoErr);

        std::string attrib;
        ASSERT_TRUE(root.GetAttrib("name", attrib));
        EXPECT_EQ(attrib, "a&b<c>d\"e'f");
        ASSERT_TRUE(root.GetAttrib("type", attrib));
        // Attribute values keep the apostrophes around a four-character code, while element text
        // loses them, as the next check shows.
        EXPECT_EQ(attrib, "'abcd'");
        EXPECT_EQ(root.GetSubElement(0)->GetText(), "abcd");
        ZCFourCC code;
        ReadFromXML_ZCFourCC(root.GetSubElement(0), code);
        EXPECT_EQ(code, ZCFourCC::stored_from_iter("abcd"));
        // Index 3 is Script, after Code, Empty and EmptyWithAttrib.
        const CXMLElement* script = root.GetSubElement(3);
        EXPECT_TRUE(script->IsCDATA());
        // The two CDATA sections are joined again and the line breaks and indentation around them
        // are dropped, so the text equals the one set in BuildGoldenTree.
        EXPECT_EQ(script->GetText(), "if (a]]>b) x = \"<tag>\";");
        EXPECT_EQ(root.GetSubElement(4)->GetText(), "text & more");

        std::string decl;
        // Without a declaration in the input the result is false and the string stays empty.
        EXPECT_EQ(builder.FormatXMLDecl(decl), withDecl);
        EXPECT_EQ(decl, withDecl ? kDecl : "");

        RestoreCodes(root);
        std::string written;
        builder.WriteToString(written);
        EXPECT_EQ(written, golden);

        Utils::ZCStMemObj block;
        ASSERT_EQ(builder.WriteToZCStMemObj(block), eNoErr);
        // The block's size covers the document alone; a counted terminator would make the strings
        // differ.
        EXPECT_EQ(std::string(block.GetPtr(), block.GetPtrSize()), golden);
    }
}

TEST(XMLRoundTrip, WriterLayoutCases)
{
    // Each row owns its element, which the loop deletes after printing it.
    struct Case
    {
        const char* name;
        CXMLElement* element;
        const char* text;
    };
    CXMLElement* cdataOnly = new CXMLElement("c", "x");
    cdataOnly->SetCDATA(true);
    // The CDATA flag alone doesn't produce a section: with no text the element is written as
    // "<c/>".
    CXMLElement* emptyCdata = new CXMLElement("c");
    emptyCdata->SetCDATA(true);
    CXMLElement* nested = new CXMLElement("a");
    CXMLElement* b = new CXMLElement("b");
    b->push_back(new CXMLElement("c", "t"));
    nested->push_back(b);
    const Case cases[] = {
        {"text only", new CXMLElement("t", "1 < 2"), "<t>1 &lt; 2</t>\n"},
        {"empty", new CXMLElement("e"), "<e/>\n"},
        {"cdata", cdataOnly, "<c>\n    <![CDATA[\n    x\n    ]]>\n</c>\n"},
        {"empty cdata", emptyCdata, "<c/>\n"},
        {"nested", nested, "<a>\n    <b>\n        <c>t</c>\n    </b>\n</a>\n"},
    };
    for (const Case& c : cases)
    {
        std::ostringstream out;
        out << *c.element;
        EXPECT_EQ(out.str(), c.text) << c.name;
        delete c.element;
    }

    std::ostringstream flat;
    CXMLElement flatTree("a");
    flatTree.push_back(new CXMLElement("b", "t"));
    // With both flags false the line breaks stay but the indentation is gone, even though the last
    // argument is 3.
    WriteXMLToStream(flat, flatTree, false, false, 3);
    EXPECT_EQ(flat.str(), "<a>\n<b>t</b>\n</a>\n");

    std::ostringstream invalid;
    // An element without a name can't be written as a tag, so a message takes its place.
    CXMLElement never;
    WriteXMLToStream(invalid, never, true, true, 0);
    EXPECT_EQ(invalid.str(), "XML not valid\n");
    CXMLElement parent("p");
    // A nameless child doesn't spoil its parent: the message lands between the parent's tags.
    parent.push_back(new CXMLElement());
    std::ostringstream partly;
    WriteXMLToStream(partly, parent, true, true, 0);
    EXPECT_EQ(partly.str(), "<p>\nXML not valid\n</p>\n");
}

// Every document the builder accepts is written back readable: written, read back and written again,
// it gives the same bytes. The fixtures are the documents that once did not: a declaration longer
// than a line buffer, a name cut inside a UTF-8 character, line breaks in an attribute value.
TEST(XMLRoundTrip, WrittenDocumentsReadBackToTheSameBytes)
{
    const std::string here = tq_test::SourcePath(__FILE__);
    // Three levels up from this test's folder is the tests folder, so the fixtures are found
    // whatever the working directory is, provided SourcePath gives the full path.
    const std::string fixtures = here.substr(0, here.rfind('/')) + "/../../../fixtures/xml/";
    struct Case
    {
        std::string document;
        const char* written; // a part the first writing holds
    } cases[] = {
        {tq_test::ReadFile(fixtures + "long_declaration.xml"),
         "<?xml version=\"1.00000000000000000000000000000\" "
         "encoding=\"x-encoding-named-at-length-31ch\"?>\n<doc>"},
        {tq_test::ReadFile(fixtures + "name_cut_in_character.xml"),
         "\n<aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa id=\"1\">text</"},
        {tq_test::ReadFile(fixtures + "attribute_line_breaks.xml"),
         "Note=\"first line&#10;second&#9;tabbed&#13;&#10;third\">\n    <Text>kept\nas written</Text>"},
        {"<a v=\"&#13;&#9;x&#10;\" w=\"tab\there\"/>", "<a v=\"&#13;&#9;x&#10;\" w=\"tab here\"/>\n"},
        {"<\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5"
         "\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5/>",
         "<\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5"
         "\xE6\x97\xA5\xE6\x97\xA5/>\n"}, // 33 bytes cut to 30
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        // A fixture that comes back empty stops the test here, before it can be mistaken for a
        // parsing result.
        ASSERT_FALSE(c.document.empty());
        CXMLElement first;
        CXMLTreeBuilder reader(first);
        ASSERT_EQ(reader.BuildFromSingleBuffer(c.document.data(), c.document.size()), eNoErr);
        std::string written;
        reader.WriteToString(written);
        // The first writing may differ from the input, so just a part of it is checked. In the
        // attribute w, for example, a literal tab becomes a space, while "&#9;" in v stays a tab.
        // The name of eleven three-byte characters keeps ten, so that no character is split.
        EXPECT_NE(written.find(c.written), std::string::npos) << written;

        CXMLElement second;
        CXMLTreeBuilder again(second);
        ASSERT_EQ(again.BuildFromSingleBuffer(written.data(), written.size()), eNoErr) << written;
        std::string rewritten;
        again.WriteToString(rewritten);
        // The comparison is with the first writing and not with the input: whatever was normalised
        // or cut must not change again on the second pass.
        EXPECT_EQ(rewritten, written);
        EXPECT_EQ(second.GetAttribText(), first.GetAttribText()); // the values read back unchanged
    }
}

TEST(XMLWriterEntities, EscapingHelpers)
{
    // Existing entities are not recognised: the "&" of "&amp;" is escaped again and gives
    // "&amp;amp;". Calling the helper twice on one text therefore escapes it twice.
    std::string text = "&<>\"'&amp;";
    InsertDefaultEntities(text);
    EXPECT_EQ(text, "&amp;&lt;&gt;&quot;&apos;&amp;amp;");
    std::string cdata = "a]]>b]]>";
    EscapeNestedCDATAs(cdata);
    // The split falls between "]]" and ">": the first section ends after "]]" and the next one
    // starts with ">". Neither section then holds the closing mark.
    EXPECT_EQ(cdata, "a]]]]><![CDATA[>b]]]]><![CDATA[>");
    // These two helpers return the result, while the two above change their argument.
    EXPECT_EQ(InsertCDATAEntities("[x]"), "&lsqb;x&rsqb;");
    // Just the two bracket entities are turned back; "&amp;" is left as it is.
    EXPECT_EQ(RemoveCDATAEntities("&lsqb;x&rsqb;&amp;"), "[x]&amp;");
}

TEST(XMLParsing, TextNormalisation)
{
    struct Case
    {
        const char* document;
        const char* text;
    };
    // White space at both ends goes first, then a pair of apostrophes if exactly four characters
    // stand between them; three or five keep theirs. Text around child elements is joined before
    // trimming, so "a", " b " and "c " give "a b c". Character references become UTF-8. A
    // reference to an entity declared in the document adds nothing and is no error, hence "ab".
    const Case cases[] = {
        {"<w>  \n\t word \r\n </w>", "word"},
        {"<w>'abcd'</w>", "abcd"},
        {"<w>  'abcd'  </w>", "abcd"},
        {"<w>'abcde'</w>", "'abcde'"},
        {"<w>'abc'</w>", "'abc'"},
        {"<w>a<x/> b <y/>c </w>", "a b c"},
        {"<w>&#233;t&#xE9;</w>", "\xC3\xA9t\xC3\xA9"},
        {"<w><!-- note -->v<?pi data?></w>", "v"},
        {"<!DOCTYPE w [<!ENTITY e \"expanded\">]><w>a&e;b</w>", "ab"},
    };
    for (const Case& c : cases)
    {
        CXMLElement root;
        EXPECT_EQ(Parse(c.document, root), eNoErr) << c.document;
        EXPECT_EQ(root.GetText(), c.text) << c.document;
    }
}

TEST(XMLParsing, WholeBufferRefusesTruncatedDocuments)
{
    const std::string golden = std::string(kDecl) + kGoldenTree;
    // Cutting two bytes removes the final ">" and the line break; cutting one would still leave a
    // complete document. The declaration takes 39 bytes, so a cut at 50 falls inside the start tag
    // of Preset.
    for (size_t cut : {golden.size() / 2, golden.size() - 2, size_t(50)})
    {
        CXMLElement root;
        CXMLTreeBuilder builder(root);
        EXPECT_EQ(builder.BuildFromSingleBuffer(golden.data(), cut), eXMLParserFailed) << cut;
        // The root carries its own state besides the returned error, so code that sees just the
        // tree can still tell that it is unfinished.
        EXPECT_EQ(root.GetLastErr(), eXMLElementIncomplete);

        CXMLElement idleRoot;
        CXMLTreeBuilder idle(idleRoot);
        EXPECT_EQ(idle.BuildFromSingleBufferWithIdle(golden.data(), cut), eXMLParserFailed) << cut;

        Utils::ZCStMemObj block(golden.data(), static_cast<unsigned long>(cut));
        CXMLElement blockRoot;
        CXMLTreeBuilder fromBlock(blockRoot);
        EXPECT_EQ(fromBlock.BuildFromZCStMemObj(block), eXMLParserFailed) << cut;
    }
}

TEST(XMLParsing, IncrementalBuildsAcceptPiecesUntilComplete)
{
    const std::string golden = std::string(kDecl) + kGoldenTree;
    CXMLElement root;
    CXMLTreeBuilder builder(root);
    // Starts as true, so the false expected below must have been set by the call.
    bool complete = true;
    size_t half = golden.size() / 2;
    // Half a document is no error here, unlike in BuildFromSingleBuffer; the caller has to look at
    // the flag to learn whether more is needed.
    EXPECT_EQ(builder.BuildFromBuffer(golden.data(), half, complete), eNoErr);
    EXPECT_FALSE(complete);
    EXPECT_EQ(root.GetLastErr(), eXMLElementIncomplete);
    // Pieces of seven bytes split tags, entities and the CDATA marks at arbitrary places, so the
    // parser has to carry its state from call to call.
    for (size_t pos = half; pos < golden.size(); pos += 7)
    {
        // The last piece may be shorter than seven bytes.
        size_t n = std::min<size_t>(7, golden.size() - pos);
        ASSERT_EQ(builder.BuildFromBuffer(golden.data() + pos, n, complete), eNoErr);
    }
    EXPECT_TRUE(complete);
    EXPECT_EQ(root.GetLastErr(), eNoErr);
    RestoreCodes(root);
    std::string written;
    builder.WriteToString(written);
    EXPECT_EQ(written, golden);

    // One builder serves one document: a second document element is an error.
    EXPECT_EQ(builder.BuildFromBuffer("<again/>", 8, complete), eXMLParserFailed);
}

TEST(XMLParsing, MalformedKeepsThePartialTree)
{
    // "</d>" doesn't match the open "<c>", so parsing stops there and neither c nor a is closed.
    const std::string text = "<a x=\"1\"><b>text</b><c>partial</d></a>";
    CXMLElement root;
    CXMLTreeBuilder builder(root);
    // The plain number is checked, so a change to the value callers receive fails here.
    EXPECT_EQ(builder.BuildFromSingleBuffer(text.data(), text.size()), -6001);
    EXPECT_EQ(root.GetLastErr(), eXMLElementIncomplete);
    EXPECT_STREQ(root.GetName().c_str(), "a");
    EXPECT_TRUE(root.AttribExists("x"));
    // c was attached when its start tag was read, so it is in the tree although its end tag never
    // came. Its text is left unchecked.
    ASSERT_EQ(root.GetSubElementCount(), 2u);
    EXPECT_EQ(root.GetSubElement(0)->GetText(), "text");
    EXPECT_STREQ(root.GetSubElement(1)->GetName().c_str(), "c");
    EXPECT_NE(builder.GetParser().GetErrorText(), nullptr);
}

TEST(XMLParsing, RefusedBuffers)
{
    CXMLElement root;
    CXMLTreeBuilder builder(root);
    // A buffer of three bytes gets the same error as a null pointer and not a parser error.
    EXPECT_EQ(builder.BuildFromSingleBuffer("<a/", 3), eMemNullPointer);
    EXPECT_EQ(builder.BuildFromSingleBuffer(nullptr, 100), eMemNullPointer);
    EXPECT_EQ(builder.BuildFromSingleBufferWithIdle("<a/", 3), eMemNullPointer);
    Utils::ZCStMemObj empty;
    // An empty block is accepted without parsing, so success alone doesn't mean that the root was
    // filled; here its name is still empty.
    EXPECT_EQ(builder.BuildFromZCStMemObj(empty), eNoErr);
    EXPECT_TRUE(root.GetName().empty());
    // The refused calls didn't use up the builder, so it can still read its one document.
    EXPECT_EQ(builder.BuildFromSingleBuffer("<ok/>", 5), eNoErr);
    EXPECT_STREQ(root.GetName().c_str(), "ok");
}

TEST(XMLParsing, UnknownEncodingIsReadAsLatin1)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"x-mac-roman\"?>\n<a n=\"\xE9\">caf\xE9</a>";
    CXMLElement root;
    CXMLTreeBuilder builder(root);
    ASSERT_EQ(builder.BuildFromSingleBuffer(text.data(), text.size()), eNoErr);
    // Byte E9 is taken as U+00E9, which is C3 A9 in UTF-8. Attribute values are converted the same
    // way.
    EXPECT_EQ(root.GetText(), "caf\xC3\xA9");
    std::string n;
    EXPECT_TRUE(root.GetAttrib("n", n));
    EXPECT_EQ(n, "\xC3\xA9");
    std::string decl;
    EXPECT_TRUE(builder.FormatXMLDecl(decl));
    // The declaration is still reported as it was read; the change to UTF-8 happens in
    // WriteToString.
    EXPECT_EQ(decl, "<?xml version=\"1.0\" encoding=\"x-mac-roman\"?>\n");

    // The tree is UTF-8: written back, the declaration says so, and the text reads back the same.
    std::string written;
    builder.WriteToString(written);
    EXPECT_EQ(written, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a n=\"\xC3\xA9\">caf\xC3\xA9</a>\n");
    CXMLElement again;
    ASSERT_EQ(Parse(written, again), eNoErr);
    EXPECT_EQ(again.GetText(), root.GetText());

    // A document that stays within ASCII keeps its declaration as it was read.
    const std::string ascii = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>plain</a>\n";
    // ASCII bytes mean the same in ISO-8859-1 and UTF-8, so the old declaration remains true for
    // the written text.
    CXMLElement asciiRoot;
    CXMLTreeBuilder asciiBuilder(asciiRoot);
    ASSERT_EQ(asciiBuilder.BuildFromSingleBuffer(ascii.data(), ascii.size()), eNoErr);
    asciiBuilder.WriteToString(written);
    EXPECT_EQ(written, ascii);
}

TEST(XMLParsing, DepthLimitDropsDeeperElements)
{
    const std::string text = "<r><c>t<g>deep<gg a=\"1\"/></g> more</c><c2/></r>";
    CXMLElement root;
    CXMLTreeBuilder builder(root);
    // Levels count from the document element: r is 0, c and c2 are 1, and g at 2 is dropped
    // together with gg.
    builder.SetParseLevel(1);
    ASSERT_EQ(builder.BuildFromSingleBuffer(text.data(), text.size()), eNoErr);
    EXPECT_EQ(root.GetLastErr(), eNoErr);
    ASSERT_EQ(root.GetSubElementCount(), 2u);
    EXPECT_EQ(root.GetSubElement(0)->GetSubElementCount(), 0u);
    // The text inside the dropped g doesn't leak into c: "t" and " more" are joined without
    // "deep".
    EXPECT_EQ(root.GetSubElement(0)->GetText(), "t more");

    // The default limit is 512 below the document element.
    std::string deep;
    for (int i = 0; i < 600; ++i)
        deep += "<n>";
    for (int i = 0; i < 600; ++i)
        deep += "</n>";
    CXMLElement deepRoot;
    ASSERT_EQ(Parse(deep, deepRoot), eNoErr);
    int levels = 0;
    // Follows the first child down and counts steps, so 512 steps mean 513 elements kept out of
    // 600. Deeper ones vanish without an error, which is why Parse still reports success.
    for (const CXMLElement* e = &deepRoot; e->GetSubElementCount() > 0; e = e->GetSubElement(0))
        ++levels;
    EXPECT_EQ(levels, 512);
}

TEST(XMLParsing, IdleBuildCallsBackPerPiece)
{
    std::string text = "<list>";
    for (int i = 0; i < 300; ++i)
        text += "<item>" + std::to_string(i) + "</item>";
    text += "</list>";
    CXMLElement root;
    CXMLTreeBuilder builder(root);
    int calls = 0;
    // The lambda captures nothing, so it converts to a plain function pointer; the counter reaches
    // it through the second argument and must outlive the build.
    builder.SetIdleCallBack([](void* value) { ++*static_cast<int*>(value); }, &calls);
    ASSERT_EQ(builder.BuildFromSingleBufferWithIdle(text.data(), text.size()), eNoErr);
    // Input goes in pieces of 1024 bytes with one call for each, counting a last partial piece.
    // The text has 4703 bytes, so five calls are expected.
    EXPECT_EQ(calls, static_cast<int>((text.size() + 1023) / 1024));
    ASSERT_EQ(root.GetSubElementCount(), 300u);
    EXPECT_EQ(root.GetSubElement(299)->GetText(), "299");
}

namespace
{

using tq_test::ReadFile;
using tq_test::WriteFile;

class XMLFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.ok()); }

    // Gives a name inside the temporary folder; the file itself may be missing, which the error
    // cases rely on.
    std::string Path(const char* leaf) const { return m_Folder / leaf; }

    tq_test::TQTempFolder m_Folder{"tq_xml_files"};
};

} // namespace

TEST_F(XMLFiles, BuildFromFile)
{
    const std::string golden = std::string(kDecl) + kGoldenTree;
    WriteFile(Path("whole.xml"), golden);
    // Twenty bytes less ends the file inside "plain text", with both Text and Preset still open.
    WriteFile(Path("cut.xml"), golden.substr(0, golden.size() - 20));
    WriteFile(Path("empty.xml"), "");

    CXMLElement root;
    CXMLTreeBuilder builder(root);
    ASSERT_EQ(builder.BuildFromFile(FM::ZCStPath(Path("whole.xml").c_str())), eNoErr);
    EXPECT_EQ(root.GetLastErr(), eNoErr);
    EXPECT_EQ(root.GetSubElementCount(), 6u);

    CXMLElement cutRoot;
    CXMLTreeBuilder cutBuilder(cutRoot);
    EXPECT_EQ(cutBuilder.BuildFromFile(FM::ZCStPath(Path("cut.xml").c_str())), eXMLParserFailed);
    EXPECT_EQ(cutRoot.GetLastErr(), eXMLElementIncomplete);

    CXMLElement missingRoot;
    CXMLTreeBuilder missingBuilder(missingRoot);
    // A missing file and an empty path give the same error, so the caller can't tell them apart by
    // the code.
    EXPECT_EQ(missingBuilder.BuildFromFile(FM::ZCStPath(Path("missing.xml").c_str())), eGenericErr);
    EXPECT_EQ(missingBuilder.BuildFromFile(FM::ZCStPath()), eGenericErr);

    // An empty file is an empty block: nothing is parsed and the root stays incomplete.
    CXMLElement emptyRoot;
    CXMLTreeBuilder emptyBuilder(emptyRoot);
    EXPECT_EQ(emptyBuilder.BuildFromFile(FM::ZCStPath(Path("empty.xml").c_str())), eNoErr);
    EXPECT_EQ(emptyRoot.GetLastErr(), eXMLElementIncomplete);
}

TEST_F(XMLFiles, WriteToDataForkAndAppend)
{
    CXMLElement* tree = BuildGoldenTree();
    CXMLTreeBuilder writer(*tree);
    // Neither "new" nor "folders" exists yet, so the write has to create them first.
    const std::string target = Path("new/folders/out.xml");
    // Longer than the golden text, so that leftover bytes would show if the file were overwritten
    // without being emptied.
    WriteFile(Path("long.xml"), std::string(10000, 'x'));
    ASSERT_EQ(writer.WriteToDataFork(FM::ZCStPath(target.c_str())), eNoErr);
    EXPECT_EQ(ReadFile(target), kGoldenTree);
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The mask removes the file type bits, leaving just the permissions to compare.
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    ASSERT_EQ(writer.WriteToDataFork(FM::ZCStPath(Path("long.xml").c_str())), eNoErr);
    EXPECT_EQ(ReadFile(Path("long.xml")), kGoldenTree); // an existing file is emptied first

    ZTOpenFileType file = FM::GetInvalidOpenFileRef();
    ASSERT_EQ(FM::CreateAFile(FM::ZCStPath(Path("append.xml").c_str()).GetPathRef(), eCreateOrTruncate,
                              ePermReadWrite, file),
              eNoErr);
    uint64_t written = 0;
    ASSERT_EQ(FM::WriteToFile(file, "head\n", 5, written), eNoErr);
    // The tree goes after the bytes already written, and the file stays open for the caller to
    // close.
    EXPECT_EQ(writer.AppendToOpenFile(file), eNoErr);
    FM::CloseFile(file);
    EXPECT_EQ(ReadFile(Path("append.xml")), std::string("head\n") + kGoldenTree);
    EXPECT_NE(writer.AppendToOpenFile(FM::GetInvalidOpenFileRef()), eNoErr);

    // A file that cannot be created reports the creation error.
    WriteFile(Path("plain"), "not a folder");
    EXPECT_NE(writer.WriteToDataFork(FM::ZCStPath(Path("plain/out.xml").c_str())), eNoErr);
    delete tree;
}
