// A handler that writes the sub-tree it receives back as XML text into the caller's string, with
// text and attribute values escaped again; elements for which ignore_path() answers true are left
// out with everything below them.
#pragma once

#include "session/xml/handlers/IXmlHanlder.h"

#include <string>

namespace tq_session
{

class XmlHanlderWriter : public IXmlHanlder
{
public:
    // target is emptied now and receives the text each time the outermost element ends.
    explicit XmlHanlderWriter(std::string& target);

    void startElement(char const* name, char const** atts) override;
    void endElement(char const* name) override;
    void characterDataHandler(char const* s, int len) override;
    void startCdataSectionHandler() override;
    void endCdataSectionHandler() override;

    // Asked at each start and end tag with own_xpath() naming that element: true leaves it out.
    virtual bool ignore_path();

protected:
    // The path from the first element this writer received: "/First/Child".
    std::string const& own_xpath() const { return m_xpath; }
    int depth() const { return m_depth; }

private:
    void write_escaped(char const* s, std::size_t len);

    std::string& m_target;
    std::string m_out; // the text of the open outermost element so far
    int m_depth = 0;
    bool m_ignoring = false; // ignore_path() at the most recent start tag
    std::string m_xpath;
    bool m_in_cdata = false;
};

} // namespace tq_session
