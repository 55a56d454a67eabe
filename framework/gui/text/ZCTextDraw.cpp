// The text drawer.
#include "framework/gui/text/ZCTextDraw.h"

#include "foundation/text/ZUShortName.h"
#include "foundation/xml/filter/FMatchElementAttribNameAndValueOrNone.h"
#include "foundation/xml/filter/ZUXMLFilters.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/model/textures/ZUTextureTrace.h"

#include <Cocoa/ZCCocoaOGLTextDraw.h>

#include <algorithm>
#include <string>

using namespace zxZefraV9_7;

namespace zxOGL
{
namespace Draw
{

namespace
{

// The family every new drawer starts with.
const char* const kDefaultFontName = "Helvetica";

} // namespace

// With an odd length the extra character goes to the right: "abcde" has half = 2 and gives "ab"
// and "cde".
void divide_in_middle(const ZCFixedString<1023>& text, ZCFixedString<1023>& left, ZCFixedString<1023>& right)
{
    const std::string whole(text.c_str());
    const size_t half = whole.size() / 2;
    left = whole.substr(0, half).c_str();
    right = whole.substr(half).c_str();
}

ZCTextDraw::ZCTextDraw(ZCNonSharedTexturesMaster* master)
    : ZCNonSharedTexturesClient(master), m_Font(kDefaultFontName, 9)
{
    MakePlatform(nullptr);
}

// A drawer owns its platform object alone, so the copy builds a new one from the copied font,
// colour and text. The copied box stays right because it was measured for the same text and font.
ZCTextDraw::ZCTextDraw(const ZCTextDraw& other)
    : ZUValidatable(other), CXMLable(other), ZCNonSharedTexturesClient(other), m_Font(other.m_Font),
      m_Color(other.m_Color), m_BoxWidth(other.m_BoxWidth), m_BoxHeight(other.m_BoxHeight),
      m_Text(other.m_Text)
{
    MakePlatform(m_Text.c_str());
}

ZCTextDraw& ZCTextDraw::operator=(const ZCTextDraw& other)
{
    if (this == &other)
        return *this;
    m_Font = other.m_Font;
    m_Color = other.m_Color;
    MakePlatform(m_Text.c_str());
    return *this;
}

ZCTextDraw::~ZCTextDraw() = default;

// Replaces the whole platform object and gives it the font and colour again, since a new one knows
// neither. A null text means that no text is set on it at all.
void ZCTextDraw::MakePlatform(const char* text)
{
    m_Platform = std::make_unique<zxZefraV9_7_ZCCocoaOGLTextDraw>();
    m_Platform->readFromFontDescription(m_Font.m_Name.c_str(), m_Font.m_Size, m_Font.m_Type.Get());
    m_Platform->setColor(m_Color.red, m_Color.green, m_Color.blue, m_Color.alpha);
    if (text != nullptr)
        m_Platform->setText(text);
}

void ZCTextDraw::SetTextColor(const ZCRGBAColor& color)
{
    m_Color = color;
    if (m_Platform)
        m_Platform->setColor(color.red, color.green, color.blue, color.alpha);
}

// A change made through the non-const Font() reaches the platform object only here or when
// MakePlatform rebuilds it.
void ZCTextDraw::UpdateFont()
{
    if (m_Platform)
        m_Platform->readFromFontDescription(m_Font.m_Name.c_str(), m_Font.m_Size, m_Font.m_Type.Get());
}

int ZCTextDraw::SetText(const char* text)
{
    const char* given = text ? text : "";
    if (m_Text == given)
        return 0;
    m_Text = given;
    // This must be CalculateTextBox and not GetTextBox: m_Text already holds the new text, so
    // GetTextBox would return the box stored for the old one.
    const uint32_t box = CalculateTextBox(m_Text.c_str());
    m_BoxWidth = static_cast<int16_t>(box & 0xFFFF);
    m_BoxHeight = static_cast<int16_t>(box >> 16);
    if (m_Platform)
        m_Platform->setText(m_Text.c_str());
    return 0;
}

uint32_t ZCTextDraw::GetTextBox(const char* text)
{
    // The casts to uint16_t keep a negative width from spreading its sign into the height half. A
    // box 120 wide and 14 high packs to 0x000E0078.
    if (m_Text == (text ? text : ""))
        return (static_cast<uint32_t>(static_cast<uint16_t>(m_BoxHeight)) << 16) |
               static_cast<uint16_t>(m_BoxWidth);
    return CalculateTextBox(text);
}

uint32_t ZCTextDraw::CalculateTextBox(const char* text)
{
    if (!m_Platform)
        return 0;
    float w = 0, h = 0;
    m_Platform->getTextBox(text ? text : "", w, h);
    // Fractions of a pixel are dropped: a measured width of 57.9 is stored as 57.
    return (static_cast<uint32_t>(static_cast<uint16_t>(h)) << 16) | static_cast<uint16_t>(w);
}

void ZCTextDraw::DrawText(const char* text, const ZCPoint2D<short>& point)
{
    SetText(text);
    if (m_Platform)
        m_Platform->drawAtPoint(point.h, point.v, IsNonSharedTextures() ? &Textures() : nullptr);
}

void ZCTextDraw::DrawTextCentered(const char* text, const ZURect<short>& rect)
{
    // The offset uses the stored box, so the text passed must already be the current one, as
    // ZCStaticText::SetText arranges. For a rectangle from 10 to 110 and a box 40 wide, x is 10 +
    // 60 / 2 = 40; a box 120 wide gives 0 and sticks out equally on both sides.
    const int x = rect.left + (rect.Width() - m_BoxWidth) / 2;
    const int y = rect.top + (rect.Height() - m_BoxHeight) / 2;
    DrawText(text, ZCPoint2D<short>(static_cast<short>(x), static_cast<short>(y)));
}

int16_t ZCTextDraw::TruncateStringToPixelsSize(const char* text, const char* suffix, int16_t maximum,
                                               ETruncationTextMode mode, ZCFixedStringBase& out)
{
    ZCFixedString<1023> copy(text ? text : "");
    const std::string tail(suffix ? suffix : "");
    const uint32_t w = Width(copy.c_str());
    // A maximum of 0 means no limit, while a negative one is treated as a limit of 0 pixels and
    // cuts the text.
    if (maximum == 0 || w <= static_cast<uint32_t>(std::max<int16_t>(maximum, 0)))
    {
        out = copy;
        return static_cast<int16_t>(w);
    }
    const uint32_t max = static_cast<uint32_t>(std::max<int16_t>(maximum, 0));
    switch (mode)
    {
    case eTruncTextToMiddle:
    {
        ZCFixedString<1023> l, r;
        divide_in_middle(copy, l, r);
        std::string left(l.c_str()), right(r.c_str());
        std::string work = left + tail + right;
        // Characters go from the inner ends, from the longer half and from the right one on a tie:
        // "abc...def" becomes "abc...ef", then "ab...ef", then "ab...f". The half being cut is
        // never empty. When both are used up the suffix alone remains, even if it is wider than
        // the maximum.
        while (Width(work.c_str()) > max && !(left.empty() && right.empty()))
        {
            if (right.size() < left.size())
                left.pop_back();
            else
                right.erase(0, 1);
            work = left + tail + right;
        }
        out = work.c_str();
        return static_cast<int16_t>(Width(work.c_str()));
    }
    case eTruncTextToEnd:
    {
        std::string work(copy.c_str());
        // The suffix is measured once and its width added to that of the shrinking text, so room
        // for it is kept before it is appended. If no character fits, the result is the suffix
        // alone.
        const uint32_t suffixWidth = Width(tail.c_str());
        while (!work.empty() && Width(work.c_str()) + suffixWidth > max)
            work.pop_back();
        work += tail;
        out = work.c_str();
        return static_cast<int16_t>(Width(work.c_str()));
    }
    case eTruncShortenText:
    {
        // This mode adds no suffix. Each pass asks for a name one character shorter than the last
        // and the loop stops at the first that fits, or at the empty text.
        std::string work(copy.c_str());
        while (!work.empty() && Width(work.c_str()) > max)
        {
            const size_t before = work.size();
            FormatShortName(before - 1, work);
            // The shortener always gives up at least one character.
            if (work.size() >= before)
                work.resize(before - 1);
        }
        out = work.c_str();
        return static_cast<int16_t>(Width(work.c_str()));
    }
    // eDontTruncText ends here too, so the width returned can be greater than the maximum.
    default:
        out = copy;
        return static_cast<int16_t>(w);
    }
}

void ZCTextDraw::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    // Filtering alters the tree it is given, so it runs on a copy and the caller's element stays
    // whole.
    XML::CXMLElement copy(*element);
    XML::FilterTree(copy, XML::FMatchElementAttribNameAndValueOrNone("OS", "Mac"));
    m_Font.XML::ZCXMLable::ReadFromXML(&copy);
    for (const XML::CXMLElement* child : copy.GetSubElements())
        if (child->GetName() == "Color")
        {
            // Starting from the present colour keeps any component the reader does not set.
            ZCRGBAColor color = m_Color;
            XML::ReadFromXML_ZCRGBAColor(child, color);
            SetTextColor(color);
        }
    // Reading changed only m_Font; the platform object gets the new font here.
    UpdateFont();
}

void ZCTextDraw::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    m_Font.XML::ZCXMLable::WriteToXML(element);
    XML::CXMLElement* color = new XML::CXMLElement("Color");
    XML::WriteToXML_ZCRGBAColor(m_Color, color);
    element->push_back(color);
}

ZTErr ZCTextDraw::ReleaseTexturesSelf()
{
    // The platform object is handed the texture container before it is emptied; after clear()
    // there would be no entries left for it to work from.
    if (m_Platform)
        m_Platform->ReleaseTextures(&Textures(), IsTracingTextures());
    Textures().clear();
    return eNoErr;
}

} // namespace Draw
} // namespace zxOGL
