// Atributes: the attribute list of one start tag of an XML export, built up in order.
#pragma once

#include <sstream>
#include <string>
#include <utility>

namespace tq_session
{

class Atributes : public std::ostringstream
{
public:
    Atributes(const std::string& name, const std::string& text);
    Atributes(const std::string& name, unsigned long value);
    Atributes(Atributes&& other) : std::ostringstream(std::move(other)) {}

    // A blank, the name, "=" and the escaped text between double quotes.
    Atributes& add_str(const std::string& name, const std::string& text);
    Atributes& add_value(const std::string& name, int value);
    Atributes& add_value(const std::string& name, unsigned long value);
    // The attribute is named by the pair's text followed by its number ("Hot" and 3 give "Hot3").
    Atributes& add_value(const std::pair<std::string, int>& name, int value);
};

} // namespace tq_session
