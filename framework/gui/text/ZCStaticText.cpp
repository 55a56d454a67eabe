// The static text.
#include "framework/gui/text/ZCStaticText.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "pluginapi/ZCDrawNode.h"

using namespace zxZefraV9_7;
using zxOGL::Draw::ETruncationTextMode;

ZCStaticText::ZCStaticText(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : CDrawable(container), zxOGL::Draw::ZCNonSharedTexturesClientOwner(master), m_TextDraw(master),
      m_EraseBitmap(container, master)
{
}

ZCStaticText::ZCStaticText(const ZCStaticText& other)
    : CDrawable(other), zxOGL::Draw::ZCNonSharedTexturesClientOwner(other), m_TextDraw(other.m_TextDraw),
      m_TruncMode(other.m_TruncMode), m_EraseBitmap(other.m_EraseBitmap), m_ShowOnHover(other.m_ShowOnHover)
{
    // The copied drawer still holds the source's text while m_Text starts empty here. Clearing it
    // brings the two into step, because SetText with an empty text returns early on the copy and
    // would not reach the drawer.
    m_TextDraw.SetText("");
}

ZCStaticText::~ZCStaticText() = default;

int ZCStaticText::SetText(const char* text)
{
    // m_Text holds the text after cutting, so a long text passed a second time does not match and
    // is cut again. A null skips this test and the drawer takes it as an empty text.
    if (text != nullptr && m_Text == text)
        return 0;
    ZCFixedString<1023> cut;
    // When left equals right the limit passed is 0, which the drawer takes as no limit, so the
    // text stays whole.
    m_TextDraw.TruncateStringToPixelsSize(text, "...", static_cast<int16_t>(m_Rect.right - m_Rect.left),
                                          m_TruncMode, cut);
    m_Text = cut;
    m_TextDraw.SetText(m_Text.c_str());
    SetRefresh();
    return 0;
}

void ZCStaticText::DrawEraseBitmap()
{
    if (HasEraseBitmap())
        m_EraseBitmap.DrawImage(ZCPoint2D<short>(m_Rect.left, m_Rect.top));
}

ZURect<short> ZCStaticText::GetTextWinRect() const
{
    // A window counts only when it has both width and height; the all-zero default therefore falls
    // back to the item's own rectangle.
    if (m_TextWin.left < m_TextWin.right && m_TextWin.top < m_TextWin.bottom)
        return m_TextWin;
    return m_Rect;
}

int ZCStaticText::GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node) const
{
    node.m_Width = m_Rect.right - m_Rect.left;
    node.m_Height = m_Rect.bottom - m_Rect.top;
    if (HasEraseBitmap())
        node.m_ResID = m_EraseBitmap.GetResID();
    node.m_Text = m_Text;
    return 0;
}

void ZCStaticText::DrawText()
{
    // The picture has to go first, or it would cover the text.
    DrawEraseBitmap();
    m_TextDraw.DrawTextCentered(m_Text.c_str(), m_Rect);
    ClearRefresh();
}

// Children are applied over the present state: an absent element leaves its member as it was.
// ShowOnHover counts by its presence alone, so a read can set the flag but not clear it.
void ZCStaticText::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "Font")
            m_TextDraw.ReadFromXML(child);
        else if (name == "PositionRect")
            XML::ReadFromXML_ZURect(child, m_Rect);
        else if (name == "ShowOnHover")
            m_ShowOnHover = true;
        else if (name == "Image")
        {
            ZCFixedString<127> type;
            if (child->GetAttrib("Type", type) && type == "EraseBitmap")
                m_EraseBitmap.ReadFromXML(child);
        }
        else if (name == "TextWinRect")
        {
            // Cleared first, so a side the reader does not set is 0 and not left over from an
            // earlier window.
            m_TextWin = ZURect<short>();
            XML::ReadFromXML_ZURect(child, m_TextWin);
        }
        else if (name == "TextTruncRule")
        {
            static const struct
            {
                const char* keyword;
                ETruncationTextMode mode;
            } kRules[] = {{"TruncShortenText", zxOGL::Draw::eTruncShortenText},
                          {"TruncTextToMiddle", zxOGL::Draw::eTruncTextToMiddle},
                          {"TruncTextToEnd", zxOGL::Draw::eTruncTextToEnd},
                          {"DontTruncText", zxOGL::Draw::eDontTruncText}};
            // A keyword outside the table leaves the present mode in force.
            for (const auto& rule : kRules)
                if (child->GetText() == rule.keyword)
                    m_TruncMode = rule.mode;
        }
    }
}

void ZCStaticText::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    // The font element is built on its own and attached only if the drawer put something in it;
    // otherwise nothing else holds it and it is deleted here.
    XML::CXMLElement* font = new XML::CXMLElement("Font");
    m_TextDraw.WriteToXML(font);
    if (font->GetSubElementCount() > 0)
        element->push_back(font);
    else
        delete font;
    if (!(m_Rect == ZURect<short>()))
        element->push_back(XML::WriteToXML_ZURect(m_Rect, new XML::CXMLElement("PositionRect")));
    if (m_ShowOnHover)
        element->push_back(new XML::CXMLElement("ShowOnHover"));
    if (HasEraseBitmap())
    {
        XML::CXMLElement* image = new XML::CXMLElement("Image");
        image->AddAttrib("Type", "EraseBitmap");
        m_EraseBitmap.WriteToXML(image);
        element->push_back(image);
    }
}
