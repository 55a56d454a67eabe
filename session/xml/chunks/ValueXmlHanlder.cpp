// The conversions behind ValueXmlHanlder.
#include "session/xml/chunks/ValueXmlHanlder.h"

#include "session/xml/tq_xml_utils.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/lexical_cast.hpp>

namespace tq_session
{

// Turns the collected text of an element into a value, with the type of the target variable
// choosing the overload. ValueXmlHanlder calls these only for text that is not empty.
void convert_xml_value(std::string const& text, bool& out)
{
    out = convert_string2bool(text);
}

void convert_xml_value(std::string const& text, int& out)
{
    // Trimmed first because lexical_cast accepts no surrounding blanks: " 12 " gives 12, while "12
    // 3" or blanks alone throw bad_lexical_cast.
    out = boost::lexical_cast<int>(boost::algorithm::trim_copy(text));
}

void convert_xml_value(std::string const& text, double& out)
{
    out = boost::lexical_cast<double>(boost::algorithm::trim_copy(text));
}

void convert_xml_value(std::string const& text, std::string& out)
{
    out = text;
}

void convert_xml_value(std::string& text, std::string& out)
{
    // Chosen over the const overload because ValueXmlHanlder passes its own non-const buffer; the
    // target's old text ends up in that buffer.
    out.swap(text);
}

} // namespace tq_session
