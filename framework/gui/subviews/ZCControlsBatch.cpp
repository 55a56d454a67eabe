// ZCControlsBatch: reading the batch element, binding its entries and its placement rectangle.
#include "framework/gui/subviews/ZCControlsBatch.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/controls/cControl_X.h"

#include <algorithm>

using namespace zxZefraV9_7;
using XML::CXMLElement;

ZCControlsBatch::~ZCControlsBatch() = default;

void ZCControlsBatch::ReadFromXML(const CXMLElement* element)
{
    if (!element)
        return;
    element->GetAttrib("Name", m_Name);
    short value = 0;
    if (element->GetAttrib("width", value))
        m_Width = value;
    value = 0;
    if (element->GetAttrib("height", value))
        m_Height = value;
    // Entries keep the order of the document, and an entry's position is the column under which
    // sub-views later store and find its copy. A child without a name still takes a position.
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (!child || child->GetName() != "Control_Template_Data")
            continue;
        ZSControlsData entry;
        child->GetAttrib("Name", entry.m_TemplateName);
        m_Entries.push_back(entry);
    }
}

int32_t ZCControlsBatch::SetByControls(const std::vector<cControl_X*>& templates)
{
    int32_t result = 0;
    // The start values are inverted so that the first drawable control replaces them all; merged
    // records whether that happened.
    short top = 32767, left = 32767, bottom = -32767, right = -32767;
    bool merged = false;
    for (ZSControlsData& entry : m_Entries)
    {
        // The old binding is cleared first, so a later call with another list cannot leave a stale
        // pointer in an entry whose name is no longer found.
        entry.m_TemplateControl = nullptr;
        for (cControl_X* control : templates)
            if (control && control->GetNamePtr() == entry.m_TemplateName)
            {
                entry.m_TemplateControl = control;
                break;
            }
        if (!entry.m_TemplateControl)
        {
            result = -1;
            continue;
        }
        if (!entry.m_TemplateControl->IsDrawable())
            continue;
        // The merged bounds decide the rectangle below. With top 10, left 20, bottom 60, right 120
        // and a declared width of 80 it becomes (-10, -20, 40, 80): still 50 high and 100 wide,
        // and a control at left 20 gets offset 0 inside the copy.
        const ZURect<short> bounds = entry.m_TemplateControl->GetBounds();
        top = std::min(top, bounds.top);
        left = std::min(left, bounds.left);
        bottom = std::max(bottom, bounds.bottom);
        right = std::max(right, bounds.right);
        merged = true;
    }
    // Template controls that fit the declared size keep their own coordinates as offsets inside a
    // copy; otherwise the rectangle carries the negated origin of their bounds.
    if (!merged || (right - left <= m_Width && bottom - top <= m_Height))
        m_Rect = ZURect<short>(0, 0, m_Height, m_Width);
    else
        m_Rect = ZURect<short>(static_cast<short>(-top), static_cast<short>(-left),
                               static_cast<short>(bottom - 2 * top), static_cast<short>(right - 2 * left));
    return result;
}

cControl_X* ZCControlsBatch::GetTemplateControlPtr(unsigned long index) const
{
    return index < m_Entries.size() ? m_Entries[index].m_TemplateControl : nullptr;
}
