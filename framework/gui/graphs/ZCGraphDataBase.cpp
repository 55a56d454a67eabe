// The graph-data base.
#include "framework/gui/graphs/ZCGraphDataBase.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"

using namespace zxZefraV9_7;

// Stores the settings shared by graph data and moves them to and from XML. The reader walks the
// children once and leaves a setting alone when its element is absent, so defaults or earlier
// values survive. The writer creates the matching elements, so the names in both must stay in
// step.
ZCGraphDataBase::ZCGraphDataBase(ZTResContainerType& container,
                                 zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : CDrawable(container), zxOGL::Draw::ZCNonSharedTexturesClientOwner(master), m_TextDraw(master)
{
}

// Bases and members are copied by name, so a member added to the class must be listed here too or
// clones start with its default.
ZCGraphDataBase::ZCGraphDataBase(const ZCGraphDataBase& other)
    : CDrawable(other), zxOGL::Draw::ZCNonSharedTexturesClientOwner(other), ZCParamGraphDataInterface(other),
      m_TextDraw(other.m_TextDraw), m_TypeName(other.m_TypeName), m_Color(other.m_Color),
      m_Arrays(other.m_Arrays)
{
}

ZCGraphDataBase::~ZCGraphDataBase() = default;

void ZCGraphDataBase::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    if (element->GetSubElementCount() > 0)
        element->GetAttrib("Type", m_TypeName);
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "Font")
            m_TextDraw.ReadFromXML(child);
        else if (name == "GraphColor")
            XML::ReadFromXML_ZCRGBAColor(child, m_Color);
        else if (name == "PositionRect")
            XML::ReadFromXML_ZURect(child, m_Rect);
    }
}

void ZCGraphDataBase::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    element->SetAttrib("Type", m_TypeName.c_str());
    XML::CXMLElement* font = new XML::CXMLElement("Font");
    m_TextDraw.WriteToXML(font);
    element->push_back(font);
    element->push_back(XML::WriteToXML_ZCRGBAColor(m_Color, new XML::CXMLElement("GraphColor")));
    // A rectangle equal to the default is left out, and a reader then keeps the one it has.
    if (!(m_Rect == ZURect<short>()))
        element->push_back(XML::WriteToXML_ZURect(m_Rect, new XML::CXMLElement("PositionRect")));
}
