// CMapNames: an index of the elements of a tree by name, for callers that look up many elements of
// one tree. It does not own the tree, which must outlive it and keep the indexed elements.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"

#include <map>

namespace zxZefraV9_7
{
namespace XML
{

class CMapNames
{
public:
    // Indexes the sub-elements of the root to the given depth (1: direct sub-elements only).
    CMapNames(const CXMLElement* root, unsigned int depth);
    CMapNames(CXMLElement* root, unsigned int depth);

    // Indexes every sub-element of the element under its name, then (depth 2 or more) their own
    // sub-elements with the depth less one. The element itself is never indexed.
    void MapElement(const CXMLElement* element, unsigned int depth);

    CXMLElement* GetRoot() const { return m_Root; }
    // Every indexed name in ascending order, once per indexed element.
    void GetNameList(std::vector<ZCFixedString<31>>& names) const;
    size_t Count(const char* name) const;
    CXMLElement* FindElement(const char* name) const;
    CXMLElement* FindNthElement(const char* name, size_t n) const;
    // Appends the elements indexed under the name, in indexing order; answers how many.
    size_t FindElements(const char* name, ElementVec& out) const;
    // eXMLElementMissing when no element has the name; else the first one's text.
    ZTErr GetElementText(const char* name, std::string& text) const;

private:
    std::multimap<ZCFixedString<31>, CXMLElement*> m_Index;
    CXMLElement* m_Root;
};

} // namespace XML
} // namespace zxZefraV9_7
