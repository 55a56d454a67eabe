// The text primitive.
#include "framework/gui/graph/ZCDrawGraph_Text.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/ogl/ZUOGLDraw.h"

#include <cstdlib>

using namespace zxZefraV9_7;

// Holds a list of text items in the base container and an optional background image with its own
// rectangle. The setters grow the list on demand, and drawing goes from the image to the items in
// index order, so later items lie over earlier ones. The XML code stores the items, the image, its
// rectangle and the flag itself and then hands over to the base classes.
ZCDrawGraph_Text::ZCDrawGraph_Text(ZTResContainerType& container,
                                   zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCGraphData<sTextDescription>(container, master), m_Image(container, master), m_RelativeToGraph(false)
{
}

ZCDrawGraph_Text::ZCDrawGraph_Text(const ZCDrawGraph_Text& other)
    : ZCGraphData<sTextDescription>(other), m_Image(other.m_Image), m_ImageRect(other.m_ImageRect),
      m_RelativeToGraph(other.m_RelativeToGraph)
{
}

void ZCDrawGraph_Text::ReleaseTextures()
{
    m_Image.ReleaseRef();
}

void ZCDrawGraph_Text::Grow(unsigned long index)
{
    // New items are built with the container's textures master. Index 3 on a list of one adds
    // three items. Growing can move the storage, so pointers obtained from GetText before may no
    // longer be valid.
    while (Data().size() <= index)
        Data().push_back(sTextDescription(TexturesMaster()));
}

void ZCDrawGraph_Text::SetText(unsigned long index, const ZCFixedStringBase& text)
{
    Grow(index);
    Data()[index].text = text.c_str();
}

void ZCDrawGraph_Text::SetText(unsigned long index, const sTextDescription& item)
{
    Grow(index);
    // Taken only after Grow, which may move the items.
    sTextDescription& target = Data()[index];
    target.textDraw = item.textDraw;
    target.text = item.text;
    target.position = item.position;
}

sTextDescription* ZCDrawGraph_Text::GetText(unsigned long index)
{
    // The pointer leads into the list itself and holds only until the list grows or the item is
    // removed.
    return index < Data().size() ? &Data()[index] : nullptr;
}

void ZCDrawGraph_Text::PopBack()
{
    // Calling pop_back on an empty vector is undefined, hence the test.
    if (!Data().empty())
        Data().pop_back();
}

void ZCDrawGraph_Text::Clear()
{
    Data().clear();
}

void ZCDrawGraph_Text::DrawTextItem(unsigned long index)
{
    if (sTextDescription* item = GetText(index))
        item->textDraw.DrawText(item->text.c_str(), item->position);
}

void ZCDrawGraph_Text::DrawSelf()
{
    zxOGL::Draw::SaveTransformationState();
    zxOGL::Draw::Translated(m_Rect.left, m_Rect.top, 0);
    // A resource ID of -1 means that no image is set.
    if (m_Image.GetResID() != -1)
        m_Image.DrawImage(ZCPoint2D<short>(m_ImageRect.left, m_ImageRect.top));
    // Follows the image, which already received this offset as its position. The two shifts add
    // up: a rectangle at (10, 20) and an image rectangle at (5, 5) put the items' origin at (15,
    // 25).
    if (m_RelativeToGraph)
        zxOGL::Draw::Translated(m_ImageRect.left, m_ImageRect.top, 0);
    for (unsigned long i = 0; i < Data().size(); ++i)
        DrawTextItem(i);
    zxOGL::Draw::RestoreLastTransformation();
}

void ZCDrawGraph_Text::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    // Remembers whether a "TextItem" was found, which decides below whether "DataSize" is used.
    bool items = false;
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "TextItem")
        {
            items = true;
            sTextDescription item(TexturesMaster());
            for (const XML::CXMLElement* part : child->GetSubElements())
            {
                if (part->GetName() == "Font")
                    item.textDraw.ReadFromXML(part);
                else if (part->GetName() == "String")
                    item.text = part->GetText().c_str();
                else if (part->GetName() == "Position")
                    XML::ReadFromXML_ZCPoint(part, item.position);
            }
            // Appends to the list; this method does not empty it first.
            Data().push_back(item);
        }
        else if (name == "Image")
        {
            ZCFixedString<127> type;
            // An image of another type, or without the attribute, is ignored.
            if (child->GetAttrib("Type", type) && type == "BackGround")
                m_Image.ReadFromXML(child);
        }
        else if (name == "ImageRect")
            XML::ReadFromXML_ZURect(child, m_ImageRect);
        else if (name == "Flags")
        {
            for (const XML::CXMLElement* flag : child->GetSubElements())
                if (flag->GetName() == "RelativeToGraphWin")
                    m_RelativeToGraph = true;
        }
    }
    // Calls ZCGraphDataBase directly, passing over ZCGraphData, so that the size can be decided
    // here.
    ZCGraphDataBase::ReadFromXML(element);
    if (!items)
        for (const XML::CXMLElement* child : element->GetSubElements())
            if (child->GetName() == "DataSize")
            {
                // Text without a number yields 0. 4294967295 is still accepted, while 4294967296
                // becomes 0.
                const unsigned long long n = std::strtoull(child->GetText().c_str(), nullptr, 10);
                ResizeGraph(n > 0xFFFFFFFFull ? 0 : static_cast<size_t>(n));
            }
}

void ZCDrawGraph_Text::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    for (const sTextDescription& item : Data())
    {
        XML::CXMLElement* text = new XML::CXMLElement("TextItem");
        XML::CXMLElement* font = new XML::CXMLElement("Font");
        item.textDraw.WriteToXML(font);
        text->push_back(font);
        text->push_back(new XML::CXMLElement("String", item.text.c_str()));
        text->push_back(XML::WriteToXML_ZCPoint(item.position, new XML::CXMLElement("Position")));
        element->push_back(text);
    }
    if (m_Image.GetResID() != -1)
    {
        XML::CXMLElement* image = new XML::CXMLElement("Image");
        // ReadFromXML takes the image only with this type.
        image->SetAttrib("Type", "BackGround");
        m_Image.WriteToXML(image);
        element->push_back(image);
    }
    if (m_ImageRect.top > 0 || m_ImageRect.left > 0 || m_ImageRect.bottom > 0 || m_ImageRect.right > 0)
        element->push_back(XML::WriteToXML_ZURect(m_ImageRect, new XML::CXMLElement("ImageRect")));
    // Written even when it stays empty; the flag counts as on when its child is present.
    XML::CXMLElement* flags = new XML::CXMLElement("Flags");
    if (m_RelativeToGraph)
        flags->push_back(new XML::CXMLElement("RelativeToGraphWin"));
    element->push_back(flags);
    ZCGraphData<sTextDescription>::WriteToXML(element);
}
