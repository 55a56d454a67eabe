// The session store's event-driven XML reader on expat: it keeps the path of the element being
// parsed and hands each event to the handler registered on that exact path and to every handler
// registered on an enclosing sub-tree. A parser object reads one document.
#pragma once

#include "session/xml/AutoXMLParser.h"
#include "session/xml/XmlSharedInfo.h"

#include <boost/exception_ptr.hpp>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tq_session
{

class XmlParser : public XmlSharedInfo
{
public:
    XmlParser();
    ~XmlParser() override;
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    std::string const& xpath() const override;
    // The parser owns handler from now on. A later registration on the same path replaces the
    // earlier handler, which then gets no further events but lives as long as the parser.
    void add_handler(char const* path, IXmlHanlder* handler, bool subtree) override;

    // Throws xml_parser_failed_to_open_file, xml_parser_error or xml_parser_aborted.
    void parse_xml_file(char const* path);
    // The same for a text in memory, named ":memory:" in errors. One parser may read any number of
    // documents, one after another.
    void parse_xml_string(std::string const& text);
    // Feeds the stream to expat in blocks of k_block_size bytes, read straight into expat's buffer.
    void parse_xml(std::istream& in);

    static const int k_block_size = 64 * 1024;

private:
    static void XMLCALL s_startElement(void* user, XML_Char const* name, XML_Char const** atts);
    static void XMLCALL s_endElement(void* user, XML_Char const* name);
    static void XMLCALL s_characterDataHandler(void* user, XML_Char const* s, int len);
    static void XMLCALL s_startCdataSectionHandler(void* user);
    static void XMLCALL s_endCdataSectionHandler(void* user);

    void startElement(char const* name, char const** atts);
    void endElement(char const* name);
    void characterDataHandler(char const* s, int len);
    void startCdataSectionHandler();
    void endCdataSectionHandler();

    void inc_xpath(char const* name);
    void dec_xpath();
    void push_hanlder();
    bool subtree_encloses(std::size_t i);
    template <class Event> void dispatch(Event const& event);
    void capture_handler_error();
    void begin_document();
    void parse_block(int length, int is_final);
    void parse_text(char const* text, int length, int is_final);
    void check_status(XML_Status status);
    template <class Error> Error set_exception() const;

    AutoXMLParser m_parser;
    std::string m_doc_name;
    std::ifstream m_file;
    std::string m_xpath;
    std::map<std::string, std::shared_ptr<IXmlHanlder>> m_handlers;
    std::vector<std::pair<IXmlHanlder*, std::string>> m_subtree_handlers;
    // Whether each sub-tree handler encloses the current path (1), not (0) or is not yet asked (-1):
    // asked once per element instead of once per event, since text comes in many pieces. Forgotten
    // whenever the path or the list changes.
    std::vector<signed char> m_subtree_match;
    std::deque<IXmlHanlder*> m_handler_stack;
    boost::exception_ptr m_handler_error;
    // Handlers replaced by a later registration on their path, kept until the parser goes.
    std::vector<std::shared_ptr<IXmlHanlder>> m_replaced;
};

} // namespace tq_session
