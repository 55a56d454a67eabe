// cControl_X: a skin's control element applied to an existing control.
#include "framework/gui/controls/cControl_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/images/CZXImageDisplayer.h"

using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

// Applies the children in the order they stand in the element, and kinds not named here are passed
// over. A null callback keeps the one already set.
void cControl_X::UpdateFromXML(const CXMLElement* element, cALGORITHM* algorithm, ZTExecCallBack callback)
{
    if (!element)
        return;
    if (callback)
        m_ExecCallBack = callback;
    for (const CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "ControlRect")
        {
            ZURect<short> rect;
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, rect);
            SetDrawableRect(rect);
        }
        else if (name == "ImageList")
        {
            ZCFixedString<31> type;
            child->GetAttrib("Type", type);
            if (type == "BackGround")
                m_BackgroundImages.UpdateFromXML(child);
            else
                UpdateFromXMLBitmapList(child);
            // The windows that cover the control follow it.
            const ZURect<short>& r = GetDrawableRect();
            // Uses the rectangle as it is at this point, so a ControlRect has to stand before the
            // ImageList for its size to count here.
            Resize(r.right - r.left, r.bottom - r.top);
        }
        else if (name == "ParameterList")
            UpdateFromXMLParameterList(child, algorithm);
        else if (name == "Flags")
            UpdateFromXMLFlags(child);
        else if (name == "Class")
        {
            // The class name is stored first, so UpdateFromXMLSelf() already finds the new one in
            // m_ControlClass.
            child->GetAttrib("Type", m_ControlClass);
            UpdateFromXMLSelf(child, algorithm);
        }
    }
    // Runs once after all the children, even if none of them was recognised.
    FinishCreateSelf();
}

// Updates images the control already has and creates none, so entries without a counterpart are
// ignored.
void cControl_X::UpdateFromXMLBitmapList(const CXMLElement* element)
{
    if (!element)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        if (child->GetName() == "Selection")
        {
            for (const CXMLElement* image : child->GetSubElements())
            {
                const int slot = GetSelectionIndexByXMLType(image);
                // The slot comes from the XML type and may be negative or beyond the list, and a
                // valid slot may hold no image. The negative test goes first because the cast
                // would hide it.
                if (slot >= 0 && static_cast<size_t>(slot) < m_SelectionImages.size() &&
                    m_SelectionImages[slot])
                    m_SelectionImages[slot]->UpdateFromXML(image);
            }
        }
        else if (child->GetName() == "Image")
        {
            ZCFixedString<31> type;
            if (!child->GetAttrib("Type", type))
                continue;
            if (type == "ForeGround")
            {
                // Just the current foreground image takes the skin; others in the set stay as they
                // are.
                if (zxZefraV9_7::CZXImageDisplayer* current = m_ForegroundImages.GetCurrentImage())
                    current->UpdateFromXML(child);
            }
            else if (type == "AlphaSelection")
            {
                m_AlphaSelection.UpdateFromXML(child);
                // Must follow the update, so that the image is finished with the new data.
                m_AlphaSelection.FinishCreate();
            }
            else if (type == "ScaleMarksMask")
            {
                m_ScaleMarksMask.UpdateFromXML(child);
                m_ScaleMarksMask.FinishCreate();
            }
        }
    }
}
