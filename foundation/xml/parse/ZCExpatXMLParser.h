// ZCExpatXMLParser: the expat front end of the tree builder; its handlers fill an element tree in
// place while expat reads the document piece by piece.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"

#include <expat.h>

namespace zxZefraV9_7
{
namespace XML
{

class ZCExpatXMLParser
{
public:
    // Creates the expat parser and marks the root eXMLElementIncomplete.
    explicit ZCExpatXMLParser(CXMLElement& root);
    ~ZCExpatXMLParser();
    ZCExpatXMLParser(const ZCExpatXMLParser&) = delete;
    ZCExpatXMLParser& operator=(const ZCExpatXMLParser&) = delete;

    // Hands the bytes to expat as the next piece of the document; isFinal says that no piece follows,
    // so that a document that stops early is an error. eXMLParserFailed on any expat error,
    // eMemNewFailed when memory ran out while building; complete tells whether the document element
    // has ended.
    ZTErr ParseBuffer(const char* bytes, unsigned long length, bool& complete, bool isFinal = false);

    // An element deeper than this (the document element is depth 0) is dropped with its content.
    void SetParseLevel(unsigned int limit) { m_DepthLimit = limit; }

    const ZCFixedString<31>& GetVersion() const { return m_Version; }
    const ZCFixedString<31>& GetEncoding() const { return m_Encoding; }
    bool IsComplete() const { return m_Complete; }
    // expat's text for the last error, or null.
    const char* GetErrorText() const;
    unsigned long GetErrorLine() const;

private:
    static void XMLCALL XmlDecl(void* self, const XML_Char* version, const XML_Char* encoding,
                                int standalone);
    static void XMLCALL StartElement(void* self, const XML_Char* name, const XML_Char** attribs);
    static void XMLCALL EndElement(void* self, const XML_Char* name);
    static void XMLCALL CharData(void* self, const XML_Char* text, int length);
    static void XMLCALL StartCdata(void* self);
    static void XMLCALL EndCdata(void* self);
    static void XMLCALL Default(void* self, const XML_Char* text, int length);
    static int XMLCALL UnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info);

    void startDocument(const XML_Char* name, const XML_Char** attribs);
    void startElement(const XML_Char* name, const XML_Char** attribs);
    void endElement();
    void charData(const XML_Char* text, int length);
    bool TooDeep() const { return m_Depth > static_cast<long>(m_DepthLimit); }
    // Handlers run inside expat's C code: a failure stops the parser instead of throwing through it.
    void Fail(ZTErr err);

    ZCFixedString<31> m_Version;
    ZCFixedString<31> m_Encoding;
    CXMLElement* m_Root;
    CXMLElement* m_Current;
    XML_Parser m_Parser;
    bool m_Complete;
    bool m_Started;
    unsigned int m_DepthLimit;
    long m_Depth;
    ZTErr m_HandlerErr;
};

// Removes leading and trailing white space, then the apostrophes around a six-character text (a
// four-character code written as 'abcd' reads as abcd).
void NormalizeText(std::string& text);

} // namespace XML
} // namespace zxZefraV9_7
