// For the harnesses that read a GUI tree's controls one by one: every "cCONTROLLER" element below
// the element, in document order, wherever it stands (control lists, templates, sub-views).
#pragma once

#include "foundation/xml/tree/CXMLElement.h"

#include <vector>

inline void CollectControls(const zxZefraV9_7::XML::CXMLElement& element,
                            std::vector<const zxZefraV9_7::XML::CXMLElement*>& out)
{
    for (const zxZefraV9_7::XML::CXMLElement* child : element.GetSubElements())
    {
        if (child->GetName() == "cCONTROLLER")
            out.push_back(child);
        else
            CollectControls(*child, out);
    }
}
