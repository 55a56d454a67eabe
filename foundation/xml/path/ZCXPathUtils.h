// ZCXPathUtils: selects elements of a tree by a small XPath-like language: steps separated by
// slashes, each an element name with an optional [@attribute="value"] test, and "//" once for a
// search at any depth ("PresetData[@Setup="1"]//slot[@index="3"]/slot_data").
#pragma once

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/base/ZCFixedStringPair.h"

#include <utility>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{

class ZCXPathUtils
{
public:
    // A step: its name and its attribute condition (both parts empty when it has none).
    typedef ZCFixedStringPair<31, 255> AttribCondition;
    typedef std::pair<ZCFixedString<63>, AttribCondition> Step;
    typedef std::vector<Step> StepVec;
    // Index form: the parent and the index of the selected element among its sub-elements.
    typedef std::pair<CXMLElement*, size_t> ElementRef;
    typedef std::vector<ElementRef> ElementRefVec;

    // Separators: the one or two characters given, or a slash when null. Always 0.
    static ZTErr ParseXpathExpression(const char* expression, StepVec& steps,
                                      const char* separators = nullptr);

    // Element form; the output holds the last step's selection (untouched without steps). Always 0.
    static ZTErr GetXPathElements(const CXMLElement* root, ElementVec& out, const char* expression,
                                  const char* separators = nullptr);
    // Index form, slash-separated. The search starts at the root's first sub-element. Always 0.
    static ZTErr GetXPathElements(const CXMLElement* root, ElementRefVec& out, const char* expression);

    // One step applied to every element of the current set, appending to the result.
    static void GetXPathElements1(const ElementVec& current, ElementVec& out, const ZCFixedStringBase& name,
                                  const AttribCondition& condition, unsigned int depth);
    static void GetXPathElements1(const ElementRefVec& current, ElementRefVec& out,
                                  const ZCFixedStringBase& name, const AttribCondition& condition,
                                  unsigned int depth);
    // The search of one step below one element: the element itself when its name matches (and the
    // condition holds), else its sub-elements with one level less.
    static void GetXPathElements2(CXMLElement* element, ElementVec& out, const ZCFixedStringBase& name,
                                  const AttribCondition& condition, unsigned int depth);
    static void GetXPathElements2(const ElementRef& ref, ElementRefVec& out, const ZCFixedStringBase& name,
                                  const AttribCondition& condition, unsigned int depth);

private:
    static bool Selects(const CXMLElement& element, const AttribCondition& condition);
};

} // namespace XML
} // namespace zxZefraV9_7
