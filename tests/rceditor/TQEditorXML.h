// XML helpers of the mapping editor's tests: an element tree as one line of text, and a text parsed
// into a tree as a file would be.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/parse/ZUXMLWriter.h"

namespace tq_test
{

inline std::string OneLine(const zxZefraV9_7::XML::CXMLElement& element)
{
    std::string text;
    zxZefraV9_7::XML::AppendXMLToString(text, element, false, false, 0);
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

// Takes ownership of a new element and writes it.
inline std::string OneLine(zxZefraV9_7::XML::CXMLElement* element)
{
    std::unique_ptr<zxZefraV9_7::XML::CXMLElement> owned(element);
    return owned ? OneLine(*owned) : std::string("(null)");
}

inline std::unique_ptr<zxZefraV9_7::XML::CXMLElement> Parse(const std::string& text)
{
    std::unique_ptr<zxZefraV9_7::XML::CXMLElement> root(new zxZefraV9_7::XML::CXMLElement);
    zxZefraV9_7::XML::CXMLTreeBuilder(*root).BuildFromSingleBuffer(text.data(), text.size());
    return root;
}

} // namespace tq_test
