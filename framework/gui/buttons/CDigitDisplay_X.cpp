// CDigitDisplay_X: reading, writing and drawing the digit pictures.
#include "framework/gui/buttons/CDigitDisplay_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "framework/gui/text/ZCStaticText.h"
#include "framework/model/algorithm/cALGORITHM.h"

#include <cstdlib>

using zxZefraV9_7::CZXImage;
using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZCPoint2D;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

namespace
{

// Shows a parameter's value as a row of pictures, one per character. ReadFromXMLSelf fills a map
// from character and status number to picture, FinishCreateSelf prepares the pictures and settles
// the drawing area, and DrawSelf fetches the value text, lets ComposeText shape it and pick the
// status, then places the matching pictures. The display owns its pictures: copies duplicate them
// and the destructor deletes them. The alignment names here are indexed by the stored alignment
// value, both when reading and when writing.
const char* const kAlignments[] = {"Left", "Center", "Right"};

} // namespace

CDigitDisplay_X::CDigitDisplay_X(CStandardGUI_X* gui)
    : cControl_X(gui), m_StatusFromFirstDigit(false), m_AlwaysMaximumDigits(false), m_AlwaysSign(false),
      m_MaximumDigits(1), m_Alignment(eAlignCenter), m_DigitDrawArea(0, 0, 0, 0)
{
    SetDirection(1);
}

CDigitDisplay_X::CDigitDisplay_X(const CDigitDisplay_X& other)
    : cControl_X(other), m_StatusFromFirstDigit(other.m_StatusFromFirstDigit),
      m_AlwaysMaximumDigits(other.m_AlwaysMaximumDigits), m_AlwaysSign(other.m_AlwaysSign),
      m_MaximumDigits(other.m_MaximumDigits), m_Alignment(other.m_Alignment),
      m_DigitDrawArea(other.m_DigitDrawArea)
{
    // Each display owns its pictures, so each is destroyed exactly once.
    for (const auto& character : other.m_Digits)
        for (const auto& status : character.second)
            if (status.second)
                m_Digits[character.first][status.first] = new CZXImage(*status.second);
}

CDigitDisplay_X::~CDigitDisplay_X()
{
    DeletePictures();
}

void CDigitDisplay_X::DeletePictures()
{
    for (auto& character : m_Digits)
        for (auto& status : character.second)
            delete status.second;
    m_Digits.clear();
}

bool CDigitDisplay_X::CanEnterText() const
{
    const auto& registrations = GetRegistrations();
    // The emptiness test has to come before front(), which must not be called on an empty list.
    return GetControlFlag(eReciveTextEntery) && !registrations.empty() &&
           registrations.front().GetValueWin() != nullptr;
}

bool CDigitDisplay_X::GetValueWinText(zxZefraV9_7::ZCFixedStringBase& text) const
{
    if (!CanEnterText())
        return false;
    // CanEnterText has already ruled out an empty list, so front() is valid here.
    const ZCParamRegistrationData& first = GetRegistrations().front();
    if (!first.IsBound() || !first.GetAlgorithm())
        return false;
    first.GetAlgorithm()->GetParamValueString(first.GetRegisteredParam(), text);
    return true;
}

int CDigitDisplay_X::FinishCreateSelf()
{
    // An area without width or height, such as the initial 0, 0, 0, 0, is replaced by the whole
    // drawable rectangle.
    const ZURect<short>& area = m_DigitDrawArea;
    if (!(area.left < area.right) || !(area.top < area.bottom))
        m_DigitDrawArea = GetDrawableRect();
    for (auto& character : m_Digits)
        for (auto& status : character.second)
            if (status.second)
                status.second->FinishCreate();
    return 0;
}

void CDigitDisplay_X::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM*)
{
    if (!element)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "UseFirstDigitAsStatusIndication")
            m_StatusFromFirstDigit = true;
        else if (name == "AlwaysDisplayMaximumDigits")
            m_AlwaysMaximumDigits = true;
        else if (name == "AlwaysShowSign")
            m_AlwaysSign = true;
        else if (name == "MaximumDisplayDigits")
            m_MaximumDigits = static_cast<uint16_t>(std::strtoul(child->GetText().c_str(), nullptr, 10));
        else if (name == "DigitsAlignment")
        {
            // The matching index becomes the alignment, so the order of the names must agree with
            // the enum values that DrawSelf compares; an unknown name keeps the current setting.
            for (int i = 0; i < 3; ++i)
                if (child->GetText() == kAlignments[i])
                    m_Alignment = static_cast<int16_t>(i);
        }
        else if (name == "DigitDrawArea")
            zxZefraV9_7::XML::ReadFromXML_ZURect(child, m_DigitDrawArea);
        else if (name == "DigitList")
        {
            for (const CXMLElement* image : child->GetSubElements())
            {
                if (image->GetName() != "Image")
                    continue;
                std::string type;
                // The first character of the type serves as the map key, so an empty type cannot
                // be filed.
                if (!image->GetAttrib("Type", type) || type.empty())
                    continue;
                int colour = 0;
                image->GetAttrib("Color", colour);
                CZXImage* picture =
                    new CZXImage(ResourceContainer(), GetGUI() ? GetGUI()->GetTexturesMaster() : nullptr);
                picture->ReadFromXML(image);
                // Indexing creates a null slot for a new pair, which delete accepts; a repeated
                // character and status frees the earlier picture and keeps the later one.
                CZXImage*& slot = m_Digits[type[0]][static_cast<uint16_t>(colour)];
                delete slot;
                slot = picture;
            }
        }
    }
}

void CDigitDisplay_X::WriteToXMLSelf(CXMLElement* element, cALGORITHM*) const
{
    if (!element)
        return;
    element->push_back(new CXMLElement("MaximumDisplayDigits", static_cast<unsigned short>(m_MaximumDigits)));
    // The reader takes a flag element's presence as true, so a false flag is left out.
    if (m_AlwaysMaximumDigits)
        element->push_back(new CXMLElement("AlwaysDisplayMaximumDigits", true));
    if (m_AlwaysSign)
        element->push_back(new CXMLElement("AlwaysShowSign", true));
    // The range test keeps the value a valid index into the three names.
    if (m_Alignment >= 0 && m_Alignment <= 2)
        element->push_back(new CXMLElement("DigitsAlignment", kAlignments[m_Alignment]));
}

// Builds the drawn text in a fixed order: sign, zero fill, status digit, blank fill. For example,
// without the sign option but with a status digit and four fixed digits, "2150" gives status 2 and
// leaves "150", which is filled to " 150".
void CDigitDisplay_X::ComposeText(const std::string& valueText, std::string& text, uint16_t& status) const
{
    text = valueText.substr(0, 31);
    if (m_AlwaysSign && !text.empty())
    {
        std::string sign;
        // The minus is taken off first so that the zeros go between sign and digits: with five
        // fixed digits "-12" becomes "-0012" and "7.5" becomes "+07.5". A text starting with 0
        // gets a blank as its sign.
        if (text[0] == '-')
        {
            sign = "-";
            text.erase(0, 1);
        }
        else if (text[0] == '0')
            sign = " ";
        else
            sign = "+";
        std::string zeros;
        // The comparison also guards the unsigned subtraction below, which would wrap for a text
        // that is already longer than the maximum.
        if (m_AlwaysMaximumDigits && sign.size() + text.size() < m_MaximumDigits)
            zeros.assign(m_MaximumDigits - sign.size() - text.size(), '0');
        text = sign + zeros + text;
    }
    // Without the status option the pictures of colour 0 are used.
    status = 0;
    if (m_StatusFromFirstDigit && !text.empty())
    {
        status = static_cast<uint16_t>(static_cast<unsigned char>(text[0]) - static_cast<unsigned char>('0'));
        text.erase(0, 1);
    }
    if (m_AlwaysMaximumDigits && text.size() < m_MaximumDigits)
        text.insert(0, m_MaximumDigits - text.size(), ' ');
}

int CDigitDisplay_X::DrawSelf()
{
    const int result = cControl_X::DrawSelf();
    const ZCParamRegistrationData* lead = const_cast<CDigitDisplay_X*>(this)->GetLeadRegistration();
    if (lead && lead->IsBound() && lead->GetAlgorithm())
    {
        ZCFixedString<31> value;
        lead->GetAlgorithm()->GetParamValueString(lead->GetRegisteredParam(), value);
        std::string text;
        uint16_t status = 0;
        ComposeText(value.c_str(), text, status);
        // The first character decides whether digits are drawn at all: it needs an entry in the
        // map, even if it is a filling blank, and the status must be below the number of its
        // entries.
        const auto first = text.empty() ? m_Digits.end() : m_Digits.find(text[0]);
        if (first != m_Digits.end() && status < first->second.size())
        {
            // Characters beyond the maximum are cut from the right end.
            const size_t count = std::min<size_t>(m_MaximumDigits, text.size());
            // A character without a picture at this status draws nothing and takes no room.
            std::vector<CZXImage*> pictures;
            // Widths are added up before drawing, because centred and right-aligned rows need the
            // total to find their start.
            int total = 0;
            for (size_t i = 0; i < count; ++i)
            {
                CZXImage* picture = nullptr;
                const auto character = m_Digits.find(text[i]);
                if (character != m_Digits.end())
                {
                    const auto found = character->second.find(status);
                    if (found != character->second.end())
                        picture = found->second;
                }
                pictures.push_back(picture);
                if (picture)
                    total += picture->GetWidth();
            }
            const ZURect<short>& area = m_DigitDrawArea;
            int x = area.left;
            // In an area from 10 to 110 with pictures 60 wide in total, centring starts at 30 and
            // right alignment at 50.
            if (m_Alignment == eAlignCenter)
                x = area.left + ((area.right - area.left) - total) / 2;
            else if (m_Alignment == eAlignRight)
                x = area.right - total;
            for (CZXImage* picture : pictures)
                if (picture)
                {
                    picture->DrawImage(ZCPoint2D<short>(static_cast<short>(x), area.top));
                    x += picture->GetWidth();
                }
        }
    }
    if (IsDisabled())
    {
        // Drawn last, so the tint lies over the background and the digits; it is inset by two
        // pixels, and the rectangle's arguments run top, left, bottom, right.
        const ZURect<short>& r = GetDrawableRect();
        zxOGL::Draw::SetColorUB(255, 255, 255, 70);
        zxOGL::Draw::DrawSolidRect(
            ZURect<short>(static_cast<short>(r.top + 2), static_cast<short>(r.left + 2),
                          static_cast<short>(r.bottom - 2), static_cast<short>(r.right - 2)));
    }
    return result;
}
