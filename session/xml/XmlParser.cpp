// The session store's event-driven XML reader on expat.
#include "session/xml/XmlParser.h"

#include "session/xml/handlers/IXmlHanlder.h"
#include "session/xml/xml_parser_errors.h"

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cstring>

namespace tq_session
{

namespace
{

char const kMemoryDocument[] = ":memory:";

} // namespace

XmlParser::XmlParser() = default;

XmlParser::~XmlParser()
{
    // Handlers may refer to each other; none is called any more, so the order does not matter
    // beyond releasing the non-owning lists before their owners.
    m_handler_error = boost::exception_ptr();
    m_handler_stack.clear();
    m_subtree_handlers.clear();
    m_handlers.clear();
    m_replaced.clear();
}

std::string const& XmlParser::xpath() const
{
    return m_xpath;
}

void XmlParser::add_handler(char const* path, IXmlHanlder* handler, bool subtree)
{
    if (handler == nullptr)
        return;
    const std::string key = path != nullptr ? path : "";

    // Exactly one owner per handler object, even when it is registered on several paths.
    std::shared_ptr<IXmlHanlder> owner;
    for (auto const& entry : m_handlers)
        if (entry.second.get() == handler)
            owner = entry.second;
    for (auto const& old : m_replaced)
        if (old.get() == handler)
            owner = old;
    if (!owner)
        owner.reset(handler);

    auto found = m_handlers.find(key);
    if (found != m_handlers.end() && found->second != owner)
    {
        // The earlier handler of this path stops receiving events, including sub-tree ones.
        IXmlHanlder* earlier = found->second.get();
        m_subtree_handlers.erase(std::remove_if(m_subtree_handlers.begin(), m_subtree_handlers.end(),
                                                [&](std::pair<IXmlHanlder*, std::string> const& e)
                                                { return e.first == earlier && e.second == key; }),
                                 m_subtree_handlers.end());
        m_replaced.push_back(found->second);
    }
    m_handlers[key] = owner;
    if (subtree)
        m_subtree_handlers.emplace_back(handler, key);
    m_subtree_match.clear();
}

void XmlParser::parse_xml_file(char const* path)
{
    m_doc_name = path != nullptr ? path : "";
    if (path != nullptr)
        m_file.open(path, std::ios::in | std::ios::binary);
    if (path == nullptr || !m_file.is_open())
        BOOST_THROW_EXCEPTION(xml_parser_failed_to_open_file() << errinfo_xml_file_path(m_doc_name));
    parse_xml(m_file);
}

void XmlParser::parse_xml_string(std::string const& text)
{
    m_doc_name = kMemoryDocument;
    begin_document();
    // Handed to expat from where it lies, a block at a time: no copy of the text is made.
    const char* next = text.data();
    std::size_t left = text.size();
    do
    {
        const int length = static_cast<int>(std::min<std::size_t>(left, k_block_size));
        left -= static_cast<std::size_t>(length);
        parse_text(next, length, left == 0 ? 1 : 0);
        next += length;
    } while (left > 0);
}

// A parser reads one document after another: each starts on a fresh expat state, with no path,
// open element or handler failure left from the one before.
void XmlParser::begin_document()
{
    m_xpath.clear();
    m_subtree_match.clear();
    m_handler_stack.clear();
    m_handler_error = boost::exception_ptr();
    if (m_parser.get() == nullptr)
        m_parser.init();
    else
        XML_ParserReset(m_parser.get(), "UTF-8");
    XML_Parser p = m_parser.get();
    XML_SetUserData(p, this);
    XML_SetElementHandler(p, s_startElement, s_endElement);
    XML_SetCharacterDataHandler(p, s_characterDataHandler);
    XML_SetCdataSectionHandler(p, s_startCdataSectionHandler, s_endCdataSectionHandler);
}

void XmlParser::parse_xml(std::istream& in)
{
    begin_document();
    XML_Parser p = m_parser.get();
    // One block is held at a time, however large the file: memory stays flat, and expat is called
    // a few times per megabyte instead of once per line. The loop ends on a read error as well as at
    // the end, so an unreadable stream cannot keep it running; expat then reports the document
    // incomplete.
    while (in)
    {
        void* block = XML_GetBuffer(p, k_block_size);
        if (block == nullptr)
            BOOST_THROW_EXCEPTION(set_exception<xml_parser_error>());
        in.read(static_cast<char*>(block), k_block_size);
        const std::streamsize got = in.gcount();
        if (got > 0)
            parse_block(static_cast<int>(got), 0);
    }
    parse_block(0, 1);
}

void XmlParser::parse_block(int length, int is_final)
{
    check_status(XML_ParseBuffer(m_parser.get(), length, is_final));
}

void XmlParser::parse_text(char const* text, int length, int is_final)
{
    check_status(XML_Parse(m_parser.get(), text, length, is_final));
}

void XmlParser::check_status(XML_Status status)
{
    XML_Parser p = m_parser.get();
    if (status == XML_STATUS_OK)
        return;
    if (status == XML_STATUS_SUSPENDED || XML_GetErrorCode(p) == XML_ERROR_ABORTED)
        BOOST_THROW_EXCEPTION(set_exception<xml_parser_aborted>());
    BOOST_THROW_EXCEPTION(set_exception<xml_parser_error>());
}

template <class Error> Error XmlParser::set_exception() const
{
    XML_Parser p = m_parser.get();
    const XML_Error code = XML_GetErrorCode(p);
    XML_LChar const* text = XML_ErrorString(code);
    Error e;
    e << errinfo_xml_file_path(m_doc_name) << errinfo_xml_line(static_cast<int>(XML_GetCurrentLineNumber(p)))
      << errinfo_xml_column(static_cast<int>(XML_GetCurrentColumnNumber(p)))
      << errinfo_xml_err_code(static_cast<int>(code)) << errinfo_xml_err_str(text != nullptr ? text : "");
    if (m_handler_error)
        e << errinfo_xml_nested_error(m_handler_error);
    return e;
}

void XmlParser::inc_xpath(char const* name)
{
    m_xpath += '/';
    m_xpath += name;
    m_subtree_match.clear();
}

void XmlParser::dec_xpath()
{
    const std::string::size_type slash = m_xpath.rfind('/');
    m_xpath.erase(slash == std::string::npos ? 0 : slash);
    m_subtree_match.clear();
}

void XmlParser::push_hanlder()
{
    auto found = m_handlers.find(m_xpath);
    m_handler_stack.push_back(found != m_handlers.end() ? found->second.get() : nullptr);
}

// The exact-path handler of the innermost element first, then in registration order every
// sub-tree handler whose path is a proper ancestor of the current path.
template <class Event> void XmlParser::dispatch(Event const& event)
{
    // After a handler failed, expat may still report an event or two before it stops; nobody
    // hears them.
    if (m_handler_error)
        return;
    if (!m_handler_stack.empty() && m_handler_stack.back() != nullptr)
        event(*m_handler_stack.back());
    // Indexed: a handler may register further handlers while it runs.
    for (std::size_t i = 0; i < m_subtree_handlers.size(); ++i)
        if (subtree_encloses(i))
            event(*m_subtree_handlers[i].first);
}

bool XmlParser::subtree_encloses(std::size_t i)
{
    // The list may have grown or been cut by a registration since the answers were kept.
    if (m_subtree_match.size() != m_subtree_handlers.size())
        m_subtree_match.assign(m_subtree_handlers.size(), -1);
    signed char& match = m_subtree_match[i];
    if (match < 0)
    {
        std::string const& path = m_subtree_handlers[i].second;
        match = path.size() < m_xpath.size() && m_xpath[path.size()] == '/' &&
                        m_xpath.compare(0, path.size(), path) == 0
                    ? 1
                    : 0;
    }
    return match == 1;
}

void XmlParser::capture_handler_error()
{
    if (!m_handler_error)
        m_handler_error = boost::current_exception();
    XML_StopParser(m_parser.get(), XML_FALSE);
}

void XmlParser::startElement(char const* name, char const** atts)
{
    try
    {
        inc_xpath(name);
        push_hanlder();
        dispatch([&](IXmlHanlder& h) { h.startElement(name, atts); });
    }
    catch (...)
    {
        capture_handler_error();
    }
}

void XmlParser::endElement(char const* name)
{
    try
    {
        dispatch([&](IXmlHanlder& h) { h.endElement(name); });
    }
    catch (...)
    {
        capture_handler_error();
    }
    if (!m_handler_stack.empty())
        m_handler_stack.pop_back();
    dec_xpath();
}

void XmlParser::characterDataHandler(char const* s, int len)
{
    try
    {
        dispatch([&](IXmlHanlder& h) { h.characterDataHandler(s, len); });
    }
    catch (...)
    {
        capture_handler_error();
    }
}

void XmlParser::startCdataSectionHandler()
{
    try
    {
        dispatch([](IXmlHanlder& h) { h.startCdataSectionHandler(); });
    }
    catch (...)
    {
        capture_handler_error();
    }
}

void XmlParser::endCdataSectionHandler()
{
    try
    {
        dispatch([](IXmlHanlder& h) { h.endCdataSectionHandler(); });
    }
    catch (...)
    {
        capture_handler_error();
    }
}

void XMLCALL XmlParser::s_startElement(void* user, XML_Char const* name, XML_Char const** atts)
{
    static_cast<XmlParser*>(user)->startElement(name, atts);
}

void XMLCALL XmlParser::s_endElement(void* user, XML_Char const* name)
{
    static_cast<XmlParser*>(user)->endElement(name);
}

void XMLCALL XmlParser::s_characterDataHandler(void* user, XML_Char const* s, int len)
{
    static_cast<XmlParser*>(user)->characterDataHandler(s, len);
}

void XMLCALL XmlParser::s_startCdataSectionHandler(void* user)
{
    static_cast<XmlParser*>(user)->startCdataSectionHandler();
}

void XMLCALL XmlParser::s_endCdataSectionHandler(void* user)
{
    static_cast<XmlParser*>(user)->endCdataSectionHandler();
}

} // namespace tq_session
