// The XML reader as its handlers see it: the path of the element being parsed, and registration
// of further handlers.
#pragma once

#include <string>

namespace tq_session
{

class IXmlHanlder;

class XmlSharedInfo
{
public:
    virtual ~XmlSharedInfo() = default;

    // "/Root/Child" for the element being parsed; during its end event still that element.
    virtual std::string const& xpath() const = 0;
    // Takes ownership of handler. With subtree true the handler also gets the events of every
    // element below path.
    virtual void add_handler(char const* path, IXmlHanlder* handler, bool subtree) = 0;
};

} // namespace tq_session
