// ZCXMLStreamWriter: writes elements one after another into a text, laid out byte for byte as the
// tree writer lays out the same elements, for documents too regular to be worth a tree.
#pragma once

#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{

class CXMLElement;

class ZCXMLStreamWriter
{
public:
    // Appends to out; level is the indent of the first element written.
    explicit ZCXMLStreamWriter(std::string& out, unsigned int level = 0);

    // The start of an element whose sub-elements follow, up to its Close. Attributes are given in an
    // element's stored form (CXMLElement::AppendAttrib).
    void Open(const char* name, const std::string& attribText = std::string());
    // The start of a tree's element with its own attributes and text; its sub-elements are not
    // written, the ones that follow up to Close take their place.
    void Open(const CXMLElement& element);
    void Close();
    // An element with a text and no sub-elements; a CDATA one keeps its text as a section.
    void Text(const char* name, const std::string& text, bool cdata = false);
    // A whole tree's element with its sub-elements.
    void Tree(const CXMLElement& element);

    unsigned int Level() const { return m_Level; }

private:
    std::string& m_Out;
    unsigned int m_Level;
    std::vector<std::string> m_Open;
};

} // namespace XML
} // namespace zxZefraV9_7
