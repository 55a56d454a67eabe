// The session store's XML reader: exact and sub-tree dispatch, text split over lines, handler
// failures, expat errors, the writer handler and the two helpers.
#include "session/xml/tq_xml_utils.h"
#include "tests/support/TQTempFolder.h"
#include "tests/support/TQTestFiles.h"

#include <gtest/gtest.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/get_error_info.hpp>
#include <boost/lexical_cast.hpp>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

using namespace tq_session;

namespace
{

// Writes every event it gets to a shared log; adjacent pieces of text are joined into one entry
// and the number of pieces is counted.
class Recorder : public IXmlHanlder
{
public:
    // The log is held by reference and can be shared, so handlers with different tags show their
    // relative order in one list. It must outlive the parse. Passing a parser adds its current
    // path to the end entries.
    Recorder(std::vector<std::string>& log, std::string tag = "", XmlSharedInfo const* parser = nullptr)
        : m_log(log), m_tag(std::move(tag)), m_parser(parser)
    {
    }
    void startElement(char const* name, char const** atts) override
    {
        // The attributes come as name, value, name, value, closed by a null, hence the step of
        // two. The element <b x="1"> becomes "S:b x=1".
        std::string e = m_tag + "S:" + name;
        for (char const** a = atts; *a != nullptr; a += 2)
            e += std::string(" ") + a[0] + "=" + a[1];
        m_log.push_back(e);
    }
    void endElement(char const* name) override
    {
        // The path is read while the end event is still running, so an entry such as "E:b @/a/b"
        // shows that the parser drops the element from its path after the handler returns, not
        // before.
        m_log.push_back(m_tag + "E:" + name + (m_parser ? " @" + m_parser->xpath() : ""));
    }
    void characterDataHandler(char const* s, int len) override
    {
        // Counts calls rather than log entries, since the joining below would hide how the text
        // was cut.
        ++text_pieces;
        const std::string prefix = m_tag + "T:";
        // Joins only when the last entry is text under the same tag. A marker, an element or
        // another recorder's entry in between starts a new one. The text has no terminating zero,
        // so the length has to be passed along.
        if (!m_log.empty() && m_log.back().compare(0, prefix.size(), prefix) == 0)
            m_log.back().append(s, std::size_t(len));
        else
            m_log.push_back(prefix + std::string(s, std::size_t(len)));
    }
    void startCdataSectionHandler() override { m_log.push_back(m_tag + "CS"); }
    void endCdataSectionHandler() override { m_log.push_back(m_tag + "CE"); }

    int text_pieces = 0;

private:
    std::vector<std::string>& m_log;
    std::string m_tag;
    XmlSharedInfo const* m_parser;
};

typedef std::vector<std::string> Log;

// Covers the cases dispatch can confuse: b occurs twice, c lies inside the first b, and bc begins
// with the same letter as b, so a plain prefix comparison of paths would wrongly match it.
const char kDoc[] = "<a><b x=\"1\">hi<c>deep</c></b><bc>no</bc><b>two</b></a>";

class XmlParserFiles : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_folder.ok()); }
    std::string write_file(std::string const& name, std::string const& content)
    {
        const std::string path = m_folder / name;
        tq_test::WriteFile(path, content);
        return path;
    }
    tq_test::TQTempFolder m_folder{"tq_xml_parser"};
};

TEST(XmlParserDispatch, ExactPathGetsOnlyItsOwnElements)
{
    Log log;
    XmlParser parser;
    // With false, the handler is bound to this exact path; the text "deep" of c must not be mixed
    // into the text of b.
    parser.add_handler("/a/b", new Recorder(log, "", &parser), false);
    parser.parse_xml_string(kDoc);
    // Nothing of c inside b, nothing of the sibling bc; during the end event the path still
    // names the ending element.
    EXPECT_EQ((Log{"S:b x=1", "T:hi", "E:b @/a/b", "S:b", "T:two", "E:b @/a/b"}), log);
    EXPECT_EQ("", parser.xpath());
}

TEST(XmlParserDispatch, SubtreeGetsEveryElementBelowOnce)
{
    Log log;
    XmlParser parser;
    // With true, the handler also receives what lies below its path. The sibling bc still stays
    // out, as it is next to b and not under it.
    parser.add_handler("/a/b", new Recorder(log), true);
    parser.parse_xml_string(kDoc);
    EXPECT_EQ((Log{"S:b x=1", "T:hi", "S:c", "T:deep", "E:c", "E:b", "S:b", "T:two", "E:b"}), log);
}

TEST(XmlParserDispatch, ExactHandlerFirstThenSubtreesInRegistrationOrder)
{
    // "Exact" refers to the path of the element, not to the flag. At b, the sub-tree handler B
    // comes before A although it was registered last, because its own path is /a/b. At c, C comes
    // first, and then A and B follow in the order of registration.
    Log log;
    XmlParser parser;
    parser.add_handler("/a", new Recorder(log, "A."), true);
    parser.add_handler("/a/b/c", new Recorder(log, "C."), false);
    parser.add_handler("/a/b", new Recorder(log, "B."), true);
    parser.parse_xml_string("<a><b><c>t</c></b></a>");
    EXPECT_EQ((Log{"A.S:a", "B.S:b", "A.S:b", "C.S:c", "A.S:c", "B.S:c", "C.T:t", "A.T:t", "B.T:t", "C.E:c",
                   "A.E:c", "B.E:c", "B.E:b", "A.E:b", "A.E:a"}),
              log);
}

TEST(XmlParserDispatch, CdataMarkersReachTheHandlers)
{
    Log log;
    XmlParser parser;
    parser.add_handler("/a", new Recorder(log), true);
    // The empty element after the section yields a start and an end event like any other, and the
    // "<" inside the section arrives as plain text.
    parser.parse_xml_string("<a><![CDATA[x<y]]><b/></a>");
    EXPECT_EQ((Log{"S:a", "CS", "T:x<y", "CE", "S:b", "E:b", "E:a"}), log);
}

// A handler that, like the store's section handlers, registers further handlers as it goes.
class Registrar : public XmlHanlder
{
public:
    Registrar(XmlSharedInfo& parser, Log& log) : m_parser(parser), m_log(log) {}
    void startElement(char const*, char const**) override
    {
        // Runs during the start event of a, before b has been read, so the parser has to accept a
        // new handler while it is dispatching.
        m_parser.add_handler("/a/b", new Recorder(m_log), true);
    }

private:
    XmlSharedInfo& m_parser;
    Log& m_log;
};

TEST(XmlParserDispatch, HandlersRegisteredDuringTheParseTakePart)
{
    Log log;
    XmlParser parser;
    parser.add_handler("/a", new Registrar(parser, log), false);
    parser.parse_xml_string("<a><b><c/></b></a>");
    EXPECT_EQ((Log{"S:b", "S:c", "E:c", "E:b"}), log);
}

TEST(XmlParserDispatch, ReplacedHandlerGetsNoMoreEvents)
{
    Log log;
    XmlParser parser;
    parser.add_handler("/a/b", new Recorder(log, "old."), true);
    // The second registration for the same path takes the place of the first, flag included: the
    // new handler is exact, so c, which the old one would have received, is logged by nobody.
    parser.add_handler("/a/b", new Recorder(log, "new."), false);
    parser.parse_xml_string("<a><b><c/></b></a>");
    EXPECT_EQ((Log{"new.S:b", "new.E:b"}), log);
}

TEST_F(XmlParserFiles, TextSplitOverLinesArrivesInPieces)
{
    // The document mixes LF and CRLF and has no final line end. XML turns CRLF into a single LF,
    // which is why the expected text has no carriage return.
    const std::string doc = "<a>line1\nline2\r\n  line3</a>";
    for (bool from_file : {false, true})
    {
        Log log;
        // The pointer is kept to read the counter afterwards, which happens while the parser it
        // was registered with is still in scope.
        auto* rec = new Recorder(log);
        XmlParser parser;
        parser.add_handler("/a", rec, false);
        if (from_file)
            parser.parse_xml_file(write_file("lines.xml", doc).c_str()); // no line end at the end
        else
            parser.parse_xml_string(doc);
        EXPECT_EQ((Log{"S:a", "T:line1\nline2\n  line3", "E:a"}), log) << from_file;
        // A lower bound, because the parser may cut text at further places. A handler has to
        // collect the pieces until the end event.
        EXPECT_GE(rec->text_pieces, 3) << from_file;
    }
}

// Gives null when the exception does not carry the tag, so the tests check the pointer where
// absence is possible before they read the value.
template <class Tag> typename Tag::value_type const* info(boost::exception const& e)
{
    return boost::get_error_info<Tag>(e);
}

class Thrower : public XmlHanlder
{
public:
    // The counter lives in the test, so it can be read after the parse has been aborted.
    explicit Thrower(int* calls) : m_calls(calls) {}
    void startElement(char const* name, char const**) override
    {
        // Counted before the throw, so the failing start event is part of the total.
        ++*m_calls;
        if (std::string(name) == "bad")
            throw std::runtime_error("cannot read bad");
    }
    void endElement(char const*) override { ++*m_calls; }

private:
    int* m_calls;
};

TEST(XmlParserErrors, HandlerErrorAbortsWithTheErrorNested)
{
    int calls = 0;
    Log log;
    XmlParser parser;
    parser.add_handler("/r", new Thrower(&calls), true);
    parser.add_handler("/r/later", new Recorder(log), true);
    try
    {
        // The element bad stands on the third line, which is the line the error must report.
        parser.parse_xml_string("<r>\n<ok/>\n<bad/>\n<later/>\n</r>\n");
        FAIL() << "no error";
    }
    catch (xml_parser_error const&)
    {
        // This clause comes first on purpose: if the abort type were derived from
        // xml_parser_error, it would be caught here and the test would fail.
        FAIL() << "a handler's failure is reported as aborted";
    }
    catch (xml_parser_aborted const& e)
    {
        ASSERT_NE(nullptr, info<errinfo_xml_err_code>(e));
        // A handler's exception is reported under expat's code for a stopped parse, with
        // ":memory:" in place of a path for a document given as a string.
        EXPECT_EQ(int(XML_ERROR_ABORTED), *info<errinfo_xml_err_code>(e));
        EXPECT_EQ(":memory:", *info<errinfo_xml_file_path>(e));
        EXPECT_EQ(3, *info<errinfo_xml_line>(e));
        boost::exception_ptr const* nested = info<errinfo_xml_nested_error>(e);
        ASSERT_NE(nullptr, nested);
        // The pointer must hold an exception before it is rethrown; rethrowing an empty one is not
        // allowed.
        ASSERT_TRUE(*nested);
        try
        {
            boost::rethrow_exception(*nested);
        }
        catch (std::runtime_error const& inner)
        {
            EXPECT_STREQ("cannot read bad", inner.what());
        }
        EXPECT_NE(std::string::npos, boost::diagnostic_information(e).find("tag_errinfo_xml_nested_error"));
    }
    // Start r, start and end ok, start bad; the end of the empty bad and everything after it
    // reach nobody.
    EXPECT_EQ(4, calls);
    // The element later matches this recorder's path but follows the failure, so nothing may be
    // logged.
    EXPECT_TRUE(log.empty());
}

// A value handler of the kind the store uses, whose text does not convert.
class FlagReader : public XmlHanlder
{
public:
    explicit FlagReader(bool& flag) : m_flag(flag) {}
    // Clearing at the start and converting at the end lets one handler serve several elements and
    // text that arrives in pieces. The conversion may throw, and then does so inside the end
    // event.
    void startElement(char const*, char const**) override { m_text.clear(); }
    void characterDataHandler(char const* s, int len) override { m_text.append(s, std::size_t(len)); }
    void endElement(char const*) override { m_flag = convert_string2bool(m_text); }

private:
    bool& m_flag;
    std::string m_text;
};

// One parser reads document after document; a document that failed (malformed, cut short, or
// stopped by a handler) leaves nothing behind for the next one.
TEST(XmlParserErrors, NextDocumentStartsCleanAfterAnyEnding)
{
    int calls = 0;
    Log log;
    XmlParser parser;
    // Recording the path makes leftovers visible: if elements of a cut document stayed on the
    // path, the next b would no longer be at /a/b and its events would be missing.
    parser.add_handler("/a/b", new Recorder(log, "", &parser), false);
    parser.add_handler("/r", new Thrower(&calls), true);
    // The three failures in a row end with elements still open, by different causes: input that
    // stops, a wrong end tag and a throwing handler. Only then does a good document follow. The
    // empty document is followed by a good one too.
    const struct
    {
        const char* doc;
        bool fails;
    } steps[] = {
        {kDoc, false},
        {"<a><b>cut", true},
        {"<a><b>one</b><x></a>", true},
        {"<r><bad/></r>", true},
        {"<a><b>after</b></a>", false},
        {"", true},
        {kDoc, false},
    };
    for (const auto& step : steps)
    {
        log.clear();
        bool failed = false;
        try
        {
            parser.parse_xml_string(step.doc);
        }
        catch (boost::exception const&)
        {
            // Catches malformed input and handler failures alike; here it matters only that the
            // parse failed. Any exception not derived from boost::exception would end the test.
            failed = true;
        }
        EXPECT_EQ(step.fails, failed) << step.doc;
        if (step.fails)
            continue;
        EXPECT_EQ("", parser.xpath()) << step.doc;
        if (std::string(step.doc) == kDoc)
            EXPECT_EQ((Log{"S:b x=1", "T:hi", "E:b @/a/b", "S:b", "T:two", "E:b @/a/b"}), log);
        else
            EXPECT_EQ((Log{"S:b", "T:after", "E:b @/a/b"}), log);
    }
}

TEST(XmlParserErrors, ConversionFailureInAnEndEventIsNested)
{
    bool flag = false;
    XmlParser parser;
    parser.add_handler("/p/flag", new FlagReader(flag), false);
    try
    {
        // The text starts like a number but is not one, so the conversion throws instead of
        // yielding false. The throw comes from the end event, unlike the one in Thrower, which
        // comes from a start event.
        parser.parse_xml_string("<p><flag>1x</flag></p>");
        FAIL() << "no error";
    }
    catch (xml_parser_aborted const& e)
    {
        boost::exception_ptr const* nested = info<errinfo_xml_nested_error>(e);
        ASSERT_NE(nullptr, nested);
        EXPECT_THROW(boost::rethrow_exception(*nested), boost::bad_lexical_cast);
    }
}

// One malformed document with the expat code and the line, counted from 1, that the error must
// carry.
struct Malformed
{
    const char* doc;
    XML_Error code;
    int line;
};

TEST_F(XmlParserFiles, MalformedXmlReportsExpatCodeTextAndLine)
{
    const Malformed cases[] = {
        {"", XML_ERROR_NO_ELEMENTS, 1},
        {"<a><b></a>", XML_ERROR_TAG_MISMATCH, 1},
        {"<a>\n<b>\n</a>\n", XML_ERROR_TAG_MISMATCH, 3},
        {"<a>\n  <b x='1' x='2'/>\n</a>", XML_ERROR_DUPLICATE_ATTRIBUTE, 2},
        {"<a>&bogus;</a>", XML_ERROR_UNDEFINED_ENTITY, 1},
        {"<a/>\n<b/>", XML_ERROR_JUNK_AFTER_DOC_ELEMENT, 2},
        {"<a>\n<b>\n", XML_ERROR_NO_ELEMENTS, 3},
        {"<a>\xff\xfe</a>", XML_ERROR_INVALID_TOKEN, 1},
    };
    for (Malformed const& m : cases)
    {
        // Both ways of reading must report the same code and line; only the path differs.
        for (bool from_file : {false, true})
        {
            XmlParser parser;
            std::string name = ":memory:";
            try
            {
                if (from_file)
                {
                    // Set before the parse, so the catch clause can compare it with the path in
                    // the error.
                    name = write_file("bad.xml", m.doc);
                    parser.parse_xml_file(name.c_str());
                }
                else
                {
                    parser.parse_xml_string(m.doc);
                }
                // Not fatal, unlike FAIL, so the remaining documents are still tried.
                ADD_FAILURE() << "no error for " << m.doc;
            }
            catch (xml_parser_error const& e)
            {
                ASSERT_NE(nullptr, info<errinfo_xml_err_code>(e));
                EXPECT_EQ(int(m.code), *info<errinfo_xml_err_code>(e)) << m.doc;
                EXPECT_EQ(XML_ErrorString(m.code), *info<errinfo_xml_err_str>(e)) << m.doc;
                EXPECT_EQ(m.line, *info<errinfo_xml_line>(e)) << m.doc;
                EXPECT_NE(nullptr, info<errinfo_xml_column>(e));
                EXPECT_EQ(name, *info<errinfo_xml_file_path>(e));
                // Without a nested error, a caller can tell bad XML from a failing handler.
                EXPECT_EQ(nullptr, info<errinfo_xml_nested_error>(e));
                // Thrown with its location, and the tags appear in the diagnostic text.
                EXPECT_NE(nullptr, boost::get_error_info<boost::throw_file>(e));
                EXPECT_NE(std::string::npos,
                          boost::diagnostic_information(e).find("tag_errinfo_xml_err_str"));
            }
        }
    }
}

TEST_F(XmlParserFiles, UnopenableFileIsReportedWithItsPath)
{
    const std::string path = m_folder / "missing.xml";
    XmlParser parser;
    try
    {
        parser.parse_xml_file(path.c_str());
        FAIL() << "no error";
    }
    catch (xml_parser_failed_to_open_file const& e)
    {
        ASSERT_NE(nullptr, info<errinfo_xml_file_path>(e));
        EXPECT_EQ(path, *info<errinfo_xml_file_path>(e));
    }
    // A folder opens but cannot be read: an error, not an endless loop.
    XmlParser second;
    // Expects the common base type, so the test does not fix whether opening or reading is what
    // fails.
    EXPECT_THROW(second.parse_xml_file(m_folder.path().c_str()), xml_parser_error_base);
}

// Rebuilds the sub-tree of path into out.
std::string rewrite(std::string const& doc, const char* path)
{
    // The old content must be gone as soon as the writer is constructed, before any parsing; the
    // check after the registration shows this. It uses EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::string out = "stale";
    XmlParser parser;
    parser.add_handler(path, new XmlHanlderWriter(out), true);
    EXPECT_EQ("", out);
    parser.parse_xml_string(doc);
    return out;
}

TEST(XmlHanlderWriter, RebuildsElementsAttributesTextAndCdata)
{
    const std::string doc = "<root>\n"
                            "<a k=\"v&lt;1\" q='say \"hi\"'><b/>text &amp; more<![CDATA[raw & <x>]]></a>\n"
                            "<after/>\n"
                            "</root>\n";
    // The result is equivalent but not identical to the input: single quotes become double ones,
    // so the quotes inside need escaping, and <b/> becomes a start and an end tag. The CDATA
    // section keeps its raw characters, and the siblings of a are absent.
    const std::string expected =
        "<a k=\"v&lt;1\" q=\"say &quot;hi&quot;\"><b></b>text &amp; more<![CDATA[raw & <x>]]></a>";
    EXPECT_EQ(expected, rewrite(doc, "/root/a"));
    // The rebuilt text is well-formed and reads back to itself.
    EXPECT_EQ(expected, rewrite(expected, "/a"));
}

TEST(XmlHanlderWriter, EscapesTheFiveCharacters)
{
    // The two numeric references stand for "<" and "&" and come out in the named form, so the
    // first rewrite may change the spelling. The second must not.
    const std::string doc = "<t a=\"&quot;&amp;&apos;&lt;&gt;\">&quot;&amp;&apos;&lt;&gt; &#60;&#x26;</t>";
    const std::string out = rewrite(doc, "/t");
    EXPECT_EQ("<t a=\"&quot;&amp;&apos;&lt;&gt;\">&quot;&amp;&apos;&lt;&gt; &lt;&amp;</t>", out);
    EXPECT_EQ(out, rewrite(out, "/t"));
}

TEST(XmlHanlderWriter, SecondSubtreeReplacesTheFirst)
{
    std::string out;
    XmlParser parser;
    parser.add_handler("/r/i", new XmlHanlderWriter(out), true);
    // The output starts afresh at each i, so after the parse it holds the last one alone, without
    // the j of the first.
    parser.parse_xml_string("<r><i n=\"1\"><j/></i><i n=\"2\">x</i></r>");
    EXPECT_EQ("<i n=\"2\">x</i>", out);
}

// Leaves out s and everything below it.
class SkippingWriter : public XmlHanlderWriter
{
public:
    using XmlHanlderWriter::XmlHanlderWriter;
    // The path is relative to the handler's own element: it begins with /p although p lies in doc.
    // The slash at the end of the five compared characters keeps a sibling such as /p/sx from
    // matching, and s itself therefore needs the second comparison.
    bool ignore_path() override { return own_xpath().compare(0, 5, "/p/s/") == 0 || own_xpath() == "/p/s"; }
};

TEST(XmlHanlderWriter, IgnoredElementsAreLeftOutWithTheirContent)
{
    std::string out;
    XmlParser parser;
    parser.add_handler("/doc/p", new SkippingWriter(out), true);
    // The skipped element has an attribute, text, a child and a CDATA section, so a leftover from
    // any of these events, markers included, would show between the tags of p.
    parser.parse_xml_string("<doc><p><s a=\"1\">x<t>y</t><![CDATA[z]]></s></p></doc>");
    EXPECT_EQ("<p></p>", out);
}

TEST(XmlHelpers, GetAttribValue)
{
    // Names and values alternate up to the null. Names are compared whole and with case, and an
    // empty value is returned as "", which keeps a present but empty attribute apart from a
    // missing one, for which the result is null.
    char const* atts[] = {"Name", "rack", "name", "lower", "Empty", "", nullptr};
    char const* none[] = {nullptr};
    EXPECT_STREQ("rack", get_attrib_value("Name", atts));
    EXPECT_STREQ("lower", get_attrib_value("name", atts));
    EXPECT_STREQ("", get_attrib_value("Empty", atts));
    EXPECT_EQ(nullptr, get_attrib_value("NAME", atts));
    EXPECT_EQ(nullptr, get_attrib_value("Nam", atts));
    EXPECT_EQ(nullptr, get_attrib_value("Name", none));
}

TEST(XmlHelpers, ConvertString2Bool)
{
    // Surrounding blanks and case do not matter for the words true, yes and ok. Numbers count as
    // true above zero, so "007" is true and "-1" false. Unknown words and empty text give false
    // without an error.
    const struct
    {
        const char* text;
        bool value;
    } cases[] = {
        {"  TRUE \t", true}, {"true", true}, {"Yes", true}, {"oK", true},     {"okay", false},
        {"1", true},         {"007", true},  {"0", false},  {" 42 ", true},   {"-1", false},
        {"", false},         {"   ", false}, {"no", false}, {"false", false}, {"truey", false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.value, convert_string2bool(c.text)) << '"' << c.text << '"';
    // Text that begins with a digit must convert completely and fit the integer type; otherwise it
    // throws rather than passing as false.
    EXPECT_THROW(convert_string2bool("1x"), boost::bad_lexical_cast);
    EXPECT_THROW(convert_string2bool("99999999999"), boost::bad_lexical_cast);
}

} // namespace
