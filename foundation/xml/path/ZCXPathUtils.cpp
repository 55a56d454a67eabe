// ZCXPathUtils: parsing path expressions and walking the tree step by step.
#include "foundation/xml/path/ZCXPathUtils.h"

#include <cstring>
#include <string>

namespace zxZefraV9_7
{
namespace XML
{

namespace
{

// Reads a piece in the shape name[@attrib="value" (the rest is ignored). Each part is taken only
// when the parts before it matched and it holds at least one character.
void ReadStep(const std::string& piece, ZCXPathUtils::Step& step)
{
    // A worked piece: slot[@index="3"] has its bracket at 4 and its equals sign at 11, so the name
    // is "slot", the attribute takes characters 6 to 10 and the value begins at 13, ending before
    // the quote at 14.
    size_t bracket = piece.find('[');
    if (bracket == 0)
        return; // no name, and nothing after it is read
    step.first = piece.substr(0, bracket);
    if (bracket == std::string::npos || piece.compare(bracket, 2, "[@") != 0)
        return;
    size_t attribBegin = bracket + 2;
    size_t eq = piece.find('=', attribBegin);
    if (eq == attribBegin)
        return;
    std::string attrib =
        piece.substr(attribBegin, eq == std::string::npos ? std::string::npos : eq - attribBegin);
    // The condition is stored only once both parts are known, so a test without a quoted value,
    // such as [@index], leaves it empty and the step selects by name alone.
    if (eq == std::string::npos || piece.compare(eq, 2, "=\"") != 0)
        return;
    size_t valueBegin = eq + 2;
    size_t quote = piece.find('"', valueBegin);
    // An empty value gives no condition either, while a missing closing quote lets the value run
    // to the end of the piece.
    if (quote == valueBegin || valueBegin >= piece.size())
        return;
    std::string value =
        piece.substr(valueBegin, quote == std::string::npos ? std::string::npos : quote - valueBegin);
    step.second.m_name = attrib;
    step.second.m_value = value;
}

} // namespace

// Cuts at the separators first and reads each piece afterwards, so a separator inside a quoted
// value ends the piece too. Steps are appended to those already in the vector; a null expression
// adds none.
ZTErr ZCXPathUtils::ParseXpathExpression(const char* expression, StepVec& steps, const char* separators)
{
    if (!expression)
        return eNoErr;
    std::string text(expression);
    size_t twice = text.find("//");
    // The mark travels at the front of the next name until StepDepth removes it: "Preset//slot"
    // gives "Preset" and "!slot". Only the first "//" is marked.
    if (twice != std::string::npos)
        text[twice + 1] = '!';
    std::string seps = separators && *separators
                           ? std::string(separators, std::strlen(separators) > 1 ? 2 : 1)
                           : std::string("/");
    size_t pos = 0;
    while (pos <= text.size())
    {
        size_t next = text.find_first_of(seps, pos);
        if (next == std::string::npos)
            next = text.size();
        // Shorter pieces add no step, which absorbs leading and trailing separators; the
        // exclamation mark counts as a character.
        if (next - pos >= 2)
        {
            std::string piece = text.substr(pos, next - pos);
            Step step;
            if (piece.find('@') == std::string::npos)
                step.first = piece;
            else
                ReadStep(piece, step);
            steps.push_back(step);
        }
        pos = next + 1;
    }
    return eNoErr;
}

// The comparison is textual: a condition value of "3" does not select an element whose attribute
// is "03".
bool ZCXPathUtils::Selects(const CXMLElement& element, const AttribCondition& condition)
{
    if (condition.m_name.empty())
        return true;
    ZCFixedString<127> value;
    return element.GetAttrib(condition.m_name.c_str(), value) && value == condition.m_value;
}

// Depth counts the element itself: 1 tests only this element, 2 also its direct sub-elements.
// Matches are appended in document order.
void ZCXPathUtils::GetXPathElements2(CXMLElement* element, ElementVec& out, const ZCFixedStringBase& name,
                                     const AttribCondition& condition, unsigned int depth)
{
    if (!element || depth == 0)
        return;
    if (element->GetName() == name)
    {
        // A name match ends the search on this branch, whether or not the condition holds.
        if (Selects(*element, condition))
            out.push_back(element);
        return;
    }
    for (CXMLElement* sub : element->GetSubElements())
        GetXPathElements2(sub, out, name, condition, depth - 1);
}

// Resolves the pair to an element first, then searches as the element form does. A selected pair
// is valid only while the parent's list of sub-elements keeps its order.
void ZCXPathUtils::GetXPathElements2(const ElementRef& ref, ElementRefVec& out, const ZCFixedStringBase& name,
                                     const AttribCondition& condition, unsigned int depth)
{
    CXMLElement* element = ref.first ? ref.first->GetSubElement(ref.second) : nullptr;
    if (!element || depth == 0)
        return;
    if (element->GetName() == name)
    {
        if (Selects(*element, condition))
            out.push_back(ref);
        return;
    }
    for (size_t i = 0; i < element->GetSubElementCount(); ++i)
        GetXPathElements2(ElementRef(element, i), out, name, condition, depth - 1);
}

void ZCXPathUtils::GetXPathElements1(const ElementVec& current, ElementVec& out,
                                     const ZCFixedStringBase& name, const AttribCondition& condition,
                                     unsigned int depth)
{
    for (CXMLElement* element : current)
        GetXPathElements2(element, out, name, condition, depth);
}

void ZCXPathUtils::GetXPathElements1(const ElementRefVec& current, ElementRefVec& out,
                                     const ZCFixedStringBase& name, const AttribCondition& condition,
                                     unsigned int depth)
{
    for (const ElementRef& ref : current)
        GetXPathElements2(ref, out, name, condition, depth);
}

namespace
{

// Takes the exclamation mark of a step written after "//" off its name and answers the step's depth.
unsigned int StepDepth(ZCFixedString<63>& name, bool first)
{
    if (name.length() > 0 && name.c_str()[0] == '!')
    {
        name.erase(0, 1);
        return 1000;
    }
    // A first step may match at any level down to 1000; a later one reaches the current element
    // and its direct sub-elements.
    return first ? 1000 : 2;
}

// Each step's selection becomes the starting set of the next. Since a match ends its branch, the
// selected elements never lie inside one another and none is selected twice.
template <typename Vec, typename Start>
void Select(const char* expression, const char* separators, Vec& out, Start start)
{
    ZCXPathUtils::StepVec steps;
    ZCXPathUtils::ParseXpathExpression(expression, steps, separators);
    Vec current;
    current.push_back(start);
    bool first = true;
    for (ZCXPathUtils::Step& step : steps)
    {
        // Must come before the search, because it also strips the mark from the name that is
        // compared.
        unsigned int depth = StepDepth(step.first, first);
        first = false;
        // Clearing inside the loop leaves only the last step's matches; once a step finds nothing,
        // the later ones start from an empty set and the output ends empty.
        out.clear();
        ZCXPathUtils::GetXPathElements1(current, out, step.first, step.second, depth);
        current = out;
    }
}

} // namespace

ZTErr ZCXPathUtils::GetXPathElements(const CXMLElement* root, ElementVec& out, const char* expression,
                                     const char* separators)
{
    // The output receives pointers into the tree itself, hence the cast; the root is tested too,
    // so the first step can name it.
    Select(expression, separators, out, const_cast<CXMLElement*>(root));
    return eNoErr;
}

ZTErr ZCXPathUtils::GetXPathElements(const CXMLElement* root, ElementRefVec& out, const char* expression)
{
    // The pair stands for the root's sub-element 0, so neither the root nor its other sub-elements
    // are tested.
    Select(expression, nullptr, out, ElementRef(const_cast<CXMLElement*>(root), 0));
    return eNoErr;
}

} // namespace XML
} // namespace zxZefraV9_7
