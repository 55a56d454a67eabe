// A receiver of the XML reader's events for the part of a document it was registered on.
#pragma once

namespace tq_session
{

class IXmlHanlder
{
public:
    virtual ~IXmlHanlder() = default;

    // The element name and its attributes as alternating name and value pointers, ended by null.
    virtual void startElement(char const* name, char const** atts) = 0;
    virtual void endElement(char const* name) = 0;
    // Text as reported by the parser, not NUL-terminated; one run of text may come in pieces.
    virtual void characterDataHandler(char const* s, int len) = 0;
    virtual void startCdataSectionHandler() {}
    virtual void endCdataSectionHandler() {}
};

} // namespace tq_session
