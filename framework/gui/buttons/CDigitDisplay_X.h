// CDigitDisplay_X: the GUI tree's class "DigitDisplay": the value text of its lead parameter drawn
// with one picture per character (seven-segment style), optionally with a status colour taken from
// the first character, a sign and leading zeros or spaces.
#pragma once

#include "framework/gui/controls/cControl_X.h"

#include <cstdint>
#include <map>
#include <string>

class CDigitDisplay_X : public cControl_X
{
public:
    enum EAlignment : int16_t
    {
        eAlignLeft = 0,
        eAlignCenter = 1,
        eAlignRight = 2
    };
    // The pictures of one character by status index.
    typedef std::map<uint16_t, zxZefraV9_7::CZXImage*> ZTStatusPictures;
    typedef std::map<char, ZTStatusPictures> ZTDigitPictures;

    explicit CDigitDisplay_X(CStandardGUI_X* gui);
    // The copy owns copies of the pictures.
    CDigitDisplay_X(const CDigitDisplay_X& other);
    ~CDigitDisplay_X() override;

    cControl_X* Clone() const override { return new CDigitDisplay_X(*this); }
    // An empty digit draw area becomes the control's rectangle; the pictures are finished.
    int FinishCreateSelf() override;
    void ReadFromXMLSelf(const zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) override;
    // The maximum digits, the two flags when set and the alignment; not the status flag, the draw
    // area or the pictures.
    void WriteToXMLSelf(zxZefraV9_7::XML::CXMLElement* element, cALGORITHM* algorithm) const override;
    int DrawSelf() override;

    // "ReciveTextEntery" with a value window on the first registration.
    bool CanEnterText() const override;
    // The first registration's value text under the same condition.
    bool GetValueWinText(zxZefraV9_7::ZCFixedStringBase& text) const override;
    // A digit display shows no value on hover.
    void ClearMouseHover() override {}
    void SetMouseHover() override {}
    void SetKeyOnHover() override {}
    void SetMouseDownOnHover() override {}
    void SetMouseUpOnHover() override {}

    // The text the pictures stand for, after sign, zeros and padding, and the status index, for a value
    // text; what DrawSelf draws is its first min(maximum digits, length) characters.
    void ComposeText(const std::string& valueText, std::string& text, uint16_t& status) const;

    bool UsesFirstDigitAsStatus() const { return m_StatusFromFirstDigit; }
    bool AlwaysDisplaysMaximumDigits() const { return m_AlwaysMaximumDigits; }
    bool AlwaysShowsSign() const { return m_AlwaysSign; }
    uint16_t GetMaximumDisplayDigits() const { return m_MaximumDigits; }
    int16_t GetAlignment() const { return m_Alignment; }
    const zxZefraV9_7::ZURect<short>& GetDigitDrawArea() const { return m_DigitDrawArea; }
    const ZTDigitPictures& GetDigitPictures() const { return m_Digits; }

private:
    void DeletePictures();

    bool m_StatusFromFirstDigit;
    bool m_AlwaysMaximumDigits;
    bool m_AlwaysSign;
    uint16_t m_MaximumDigits;
    int16_t m_Alignment;
    zxZefraV9_7::ZURect<short> m_DigitDrawArea;
    ZTDigitPictures m_Digits;
};
