// CMapNames: building and searching the name index.
#include "foundation/xml/tree/CMapNames.h"

namespace zxZefraV9_7
{
namespace XML
{

// Indexes a tree's elements by name in a multimap and answers lookups from it. Both constructors
// start MapElement, which recurses until the depth runs out; every search first passes its name
// through CXMLElement::StoredName, so an overlong name is shortened just as the elements' own
// names were. The map holds plain pointers and is not updated when the tree changes.
CMapNames::CMapNames(const CXMLElement* root, unsigned int depth) : m_Root(const_cast<CXMLElement*>(root))
{
    MapElement(root, depth);
}

CMapNames::CMapNames(CXMLElement* root, unsigned int depth) : m_Root(root)
{
    MapElement(root, depth);
}

void CMapNames::MapElement(const CXMLElement* element, unsigned int depth)
{
    if (!element || depth == 0)
        return;
    // Gives a map built with a null root the first element mapped later as its root.
    if (!m_Root)
        m_Root = const_cast<CXMLElement*>(element);
    for (CXMLElement* sub : element->GetSubElements())
        if (sub)
            m_Index.emplace(sub->GetName(), sub); // equal names stay in indexing order
    // Descends only after all siblings are indexed. For a root holding a (with b1 inside) and b2,
    // both named b, depth 2 indexes b2 before b1, so FindNthElement("b", 0) gives b2.
    if (depth >= 2)
        for (const CXMLElement* sub : element->GetSubElements())
            MapElement(sub, depth - 1);
}

void CMapNames::GetNameList(std::vector<ZCFixedString<31>>& names) const
{
    for (const auto& entry : m_Index)
        names.push_back(entry.first);
}

size_t CMapNames::Count(const char* name) const
{
    return m_Index.count(CXMLElement::StoredName(name));
}

CXMLElement* CMapNames::FindElement(const char* name) const
{
    auto it = m_Index.find(CXMLElement::StoredName(name));
    return it == m_Index.end() ? nullptr : it->second;
}

CXMLElement* CMapNames::FindNthElement(const char* name, size_t n) const
{
    auto range = m_Index.equal_range(CXMLElement::StoredName(name));
    // n counts down from zero-based; at or beyond the number of matches the result is null.
    for (auto it = range.first; it != range.second; ++it, --n)
        if (n == 0)
            return it->second;
    return nullptr;
}

size_t CMapNames::FindElements(const char* name, ElementVec& out) const
{
    auto range = m_Index.equal_range(CXMLElement::StoredName(name));
    size_t count = 0;
    for (auto it = range.first; it != range.second; ++it, ++count)
        out.push_back(it->second);
    return count;
}

ZTErr CMapNames::GetElementText(const char* name, std::string& text) const
{
    CXMLElement* element = FindElement(name);
    if (!element)
        return eXMLElementMissing;
    text = element->GetText();
    return eNoErr;
}

} // namespace XML
} // namespace zxZefraV9_7
