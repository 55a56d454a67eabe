// Registration of the value readers of a session-file section: each reads the text of one child
// element into one variable of the section's handler.
#pragma once

#include "session/xml/chunks/ValueXmlHanlder.h"
#include "session/xml/XmlSharedInfo.h"

#include <string>

namespace tq_session
{

// The target takes its default (0, false or the empty text) now and whenever the element is empty;
// it keeps the last value read until the element occurs again.
template <class T> void add_import_value(XmlSharedInfo& parser, const std::string& path, T& target)
{
    parser.add_handler(path.c_str(), new ValueXmlHanlder<T>(target, T()), false);
}

} // namespace tq_session
