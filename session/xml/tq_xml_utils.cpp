// Helpers of the XML reader kit: attribute look-up and flag texts.
#include "session/xml/tq_xml_utils.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/regex.hpp>

#include <cstring>

namespace tq_session
{

char const* get_attrib_value(char const* name, char const** atts)
{
    if (name == nullptr || atts == nullptr)
        return nullptr;
    for (char const** a = atts; a[0] != nullptr; a += 2)
        if (std::strcmp(a[0], name) == 0)
            return a[1];
    return nullptr;
}

bool convert_string2bool(std::string const& text)
{
    const std::string s = boost::algorithm::trim_copy(text);
    if (!s.empty() && s[0] >= '0' && s[0] <= '9')
        return boost::lexical_cast<int>(s) != 0;
    // The two words the files carry nearly always, answered without the regular expression.
    if (s == "true")
        return true;
    if (s == "false")
        return false;
    // Compiled once, on first use; the initialisation of a local static is thread-safe.
    static const boost::regex words("^(true|yes|ok)", boost::regex::perl | boost::regex::icase);
    return boost::regex_match(s, words);
}

} // namespace tq_session
