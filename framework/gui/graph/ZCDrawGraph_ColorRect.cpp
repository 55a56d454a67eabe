// The colour-rectangle primitive.
#include "framework/gui/graph/ZCDrawGraph_ColorRect.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

using namespace zxZefraV9_7;

// Fills m_Rect with one colour. That colour is the only thing this class reads from or writes to
// XML, and an element without a "FillColor" child leaves it as it was.
ZCDrawGraph_ColorRect::ZCDrawGraph_ColorRect(ZTResContainerType& container,
                                             zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCGraphDataBase(container, master)
{
}

void ZCDrawGraph_ColorRect::DrawSelf()
{
    // The colour goes first because DrawSolidRect is given only the rectangle and uses the current
    // colour.
    zxOGL::Draw::SetColor(m_FillColor);
    zxOGL::Draw::DrawSolidRect(m_Rect);
}

void ZCDrawGraph_ColorRect::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    for (const XML::CXMLElement* child : element->GetSubElements())
        if (child->GetName() == "FillColor")
            XML::ReadFromXML_ZCRGBAColor(child, m_FillColor);
}

void ZCDrawGraph_ColorRect::WriteToXML(XML::CXMLElement* element) const
{
    // The new element is made only after the null check, so none is left without an owner.
    if (element != nullptr)
        element->push_back(XML::WriteToXML_ZCRGBAColor(m_FillColor, new XML::CXMLElement("FillColor")));
}
