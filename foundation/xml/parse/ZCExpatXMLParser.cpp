// ZCExpatXMLParser: expat's handlers turned into element-tree building.
#include "foundation/xml/parse/ZCExpatXMLParser.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>

namespace zxZefraV9_7
{
namespace XML
{

namespace
{

// Turns expat's callbacks into an element tree built inside the caller's root. ParseBuffer feeds
// the bytes; the static handlers recover the object from the user data pointer and pass the work
// to the member functions. m_Current is the innermost open element and climbs through parent links
// as end tags arrive, while m_Depth counts nesting, including elements dropped for being too deep.
// Errors inside handlers are stored in m_HandlerErr and reported once expat has returned to
// ParseBuffer.
inline bool IsXMLWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

void NormalizeText(std::string& text)
{
    size_t first = 0;
    const size_t size = text.size();
    while (first < size && IsXMLWhiteSpace(text[first]))
        ++first;
    size_t last = size;
    while (last > first && IsXMLWhiteSpace(text[last - 1]))
        --last;
    // For two blanks, 'abcd' and one blank, first is 2 and last is 8; the difference of 6 moves
    // them to 3 and 7, which leaves abcd. A quoted text of another length, such as 'abc', keeps
    // its apostrophes.
    if (last - first == 6 && text[first] == '\'' && text[last - 1] == '\'')
    {
        ++first;
        --last;
    }
    // The tail goes first, because erasing the front would shift the position that last refers to.
    text.erase(last);
    text.erase(0, first);
}

ZCExpatXMLParser::ZCExpatXMLParser(CXMLElement& root)
    : m_Root(&root), m_Current(nullptr), m_Parser(XML_ParserCreate(nullptr)), m_Complete(false),
      m_Started(false), m_DepthLimit(512), m_Depth(0), m_HandlerErr(eNoErr)
{
    if (m_Parser)
    {
        XML_SetUserData(m_Parser, this);
        XML_SetXmlDeclHandler(m_Parser, XmlDecl);
        XML_SetElementHandler(m_Parser, StartElement, EndElement);
        XML_SetCharacterDataHandler(m_Parser, CharData);
        XML_SetCdataSectionHandler(m_Parser, StartCdata, EndCdata);
        // A default handler keeps references to entities of the document's own DTD unexpanded (they
        // vanish), which also keeps entity-expansion bombs harmless.
        XML_SetDefaultHandler(m_Parser, Default);
        XML_SetUnknownEncodingHandler(m_Parser, UnknownEncoding, nullptr);
    }
    // endElement clears this state when it reads the document element's end tag, so a parse that
    // stops early leaves the root marked.
    root.SetLastErr(eXMLElementIncomplete);
}

ZCExpatXMLParser::~ZCExpatXMLParser()
{
    if (m_Parser)
        XML_ParserFree(m_Parser);
}

ZTErr ZCExpatXMLParser::ParseBuffer(const char* bytes, unsigned long length, bool& complete, bool isFinal)
{
    complete = m_Complete;
    if (!m_Parser)
        return eMemNewFailed;
    // expat takes an int length: larger buffers go in pieces.
    const unsigned long kMaxPiece = 1ul << 30;
    // The body runs at least once, so an empty final piece still reaches expat and can end the
    // document. The piece limit of 2^30 fits an int. A final buffer of 2.5 * 2^30 bytes goes in
    // three calls, and just the third carries the final flag.
    do
    {
        unsigned long piece = length > kMaxPiece ? kMaxPiece : length;
        bool last = piece == length;
        XML_Status status = XML_Parse(m_Parser, bytes, static_cast<int>(piece), isFinal && last ? 1 : 0);
        complete = m_Complete;
        // A stopped parser and malformed input both give an error status here, so the handler's
        // own error is asked first to tell a memory failure from bad XML.
        if (status != XML_STATUS_OK)
            return m_HandlerErr != eNoErr ? m_HandlerErr : eXMLParserFailed;
        bytes += piece;
        length -= piece;
    } while (length > 0);
    return eNoErr;
}

const char* ZCExpatXMLParser::GetErrorText() const
{
    if (!m_Parser)
        return "out of memory";
    XML_Error code = XML_GetErrorCode(m_Parser);
    return code == XML_ERROR_NONE ? nullptr : XML_ErrorString(code);
}

unsigned long ZCExpatXMLParser::GetErrorLine() const
{
    return m_Parser ? XML_GetCurrentLineNumber(m_Parser) : 0;
}

void ZCExpatXMLParser::Fail(ZTErr err)
{
    // The first error is kept, since expat may still call a handler or two after being told to
    // stop. XML_FALSE makes the stop permanent instead of a pause.
    if (m_HandlerErr == eNoErr)
        m_HandlerErr = err;
    XML_StopParser(m_Parser, XML_FALSE);
}

void XMLCALL ZCExpatXMLParser::XmlDecl(void* self, const XML_Char* version, const XML_Char* encoding, int)
{
    ZCExpatXMLParser* parser = static_cast<ZCExpatXMLParser*>(self);
    parser->m_Version = version ? version : "";
    parser->m_Encoding = encoding ? encoding : "";
}

void XMLCALL ZCExpatXMLParser::StartElement(void* self, const XML_Char* name, const XML_Char** attribs)
{
    ZCExpatXMLParser* parser = static_cast<ZCExpatXMLParser*>(self);
    try
    {
        if (parser->m_Started)
            parser->startElement(name, attribs);
        else
            parser->startDocument(name, attribs);
    }
    catch (...)
    {
        parser->Fail(eMemNewFailed);
    }
}

void XMLCALL ZCExpatXMLParser::EndElement(void* self, const XML_Char*)
{
    ZCExpatXMLParser* parser = static_cast<ZCExpatXMLParser*>(self);
    try
    {
        parser->endElement();
    }
    catch (...)
    {
        parser->Fail(eMemNewFailed);
    }
}

void XMLCALL ZCExpatXMLParser::CharData(void* self, const XML_Char* text, int length)
{
    ZCExpatXMLParser* parser = static_cast<ZCExpatXMLParser*>(self);
    try
    {
        parser->charData(text, length);
    }
    catch (...)
    {
        parser->Fail(eMemNewFailed);
    }
}

void XMLCALL ZCExpatXMLParser::StartCdata(void* self)
{
    ZCExpatXMLParser* parser = static_cast<ZCExpatXMLParser*>(self);
    // The flag belongs to the whole element and is not cleared when the section ends: text inside
    // and outside the section lands in one string, and the writer then writes all of it as CDATA.
    if (!parser->TooDeep() && parser->m_Current)
        parser->m_Current->SetCDATA(true);
}

void XMLCALL ZCExpatXMLParser::EndCdata(void*) {}

void XMLCALL ZCExpatXMLParser::Default(void*, const XML_Char*, int) {}

int XMLCALL ZCExpatXMLParser::UnknownEncoding(void*, const XML_Char*, XML_Encoding* info)
{
    // Any encoding expat does not know is read as a one-byte encoding of the first 256 characters.
    for (int i = 0; i < 256; ++i)
        info->map[i] = i;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

namespace
{

void AddAttribs(CXMLElement& element, const XML_Char** attribs)
{
    if (!attribs || !attribs[0])
        return;
    size_t total = 0;
    // attribs alternates names and values and ends with a null name, hence the steps of two. The
    // sum is used to reserve room, so the text need not match it.
    for (const XML_Char** a = attribs; a[0]; a += 2)
        total += std::strlen(a[0]) + std::strlen(a[1]) + 4;
    std::string& text = element.GetAttribTextRef();
    text.reserve(text.size() + total);
    for (const XML_Char** a = attribs; a[0]; a += 2)
        CXMLElement::AppendAttrib(text, a[0], a[1], std::strlen(a[1]));
}

} // namespace

void ZCExpatXMLParser::startDocument(const XML_Char* name, const XML_Char** attribs)
{
    m_Root->SetName(name);
    AddAttribs(*m_Root, attribs);
    m_Root->SetParent(nullptr);
    // m_Depth stays 0 for the document element. m_Started is never reset, so later start tags go
    // to startElement.
    m_Current = m_Root;
    m_Started = true;
}

void ZCExpatXMLParser::startElement(const XML_Char* name, const XML_Char** attribs)
{
    // Counted before the depth test and for dropped elements too, so that endElement can undo it.
    // With a limit of 1, a child of the document element has depth 1 and is kept; its own child
    // has depth 2 and is dropped.
    ++m_Depth;
    if (TooDeep() || !m_Current)
        return;
    // The unique_ptr owns the element until it is in the parent's list, so an exception from
    // AddAttribs or push_back frees it. After push_back the tree owns it and release just gives up
    // the pointer.
    std::unique_ptr<CXMLElement> element(new CXMLElement(name));
    AddAttribs(*element, attribs);
    element->SetParent(m_Current);
    ElementVec& subs = m_Current->GetSubElements();
    if (subs.capacity() < 4)
        subs.reserve(4);
    subs.push_back(element.get());
    m_Current = element.release();
}

void ZCExpatXMLParser::endElement()
{
    // The test comes before the decrement, so it sees the same depth as the matching start tag
    // did. A dropped element's end therefore leaves m_Current alone.
    if (!TooDeep() && m_Current)
    {
        CXMLElement* element = m_Current;
        element->SetLastErr(eNoErr);
        NormalizeText(element->GetTextRef());
        // The parent link is needed just while the element is open: it is read here and then
        // cleared. After a failed parse, elements below the root that are still open keep theirs.
        m_Current = element->GetParent();
        element->SetParent(nullptr);
        if (!m_Current)
            m_Complete = true;
    }
    --m_Depth;
}

void ZCExpatXMLParser::charData(const XML_Char* text, int length)
{
    if (TooDeep() || !m_Current || length <= 0)
        return;
    std::string& current = m_Current->GetTextRef();
    int first = 0;
    // Text may arrive in several calls. White space is skipped while nothing is stored, so the
    // layout between sub-elements adds no text to an element without any. Later white space is
    // kept, as more text may follow; NormalizeText trims the end. The pieces "  a" and " b" give
    // "a b".
    if (current.empty())
        while (first < length && IsXMLWhiteSpace(text[first]))
            ++first;
    if (first < length)
        current.append(text + first, static_cast<size_t>(length - first));
}

} // namespace XML
} // namespace zxZefraV9_7
