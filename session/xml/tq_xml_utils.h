// The session store's XML reader kit: the parser, its handler bases and errors, and two helpers
// for attribute values and flag texts.
#pragma once

#include "session/xml/handlers/IXmlHanlder.h"
#include "session/xml/handlers/XmlHanlder.h"
#include "session/xml/handlers/XmlHanlderWriter.h"
#include "session/xml/XmlParser.h"
#include "session/xml/xml_parser_errors.h"

#include <string>

namespace tq_session
{

// The value of the first attribute named exactly name in expat's name/value array, or null.
char const* get_attrib_value(char const* name, char const** atts);

// Trimmed text starting with a digit: the whole text as an int, true when not 0 (throws
// boost::bad_lexical_cast when it is no complete int). Otherwise true exactly for "true", "yes"
// and "ok" in any mix of cases.
bool convert_string2bool(std::string const& text);

} // namespace tq_session
