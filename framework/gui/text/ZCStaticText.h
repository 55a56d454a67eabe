// ZCStaticText: a text item with its own rectangle (value, units and label windows, toolbar
// captions): the text cut to its width, an optional picture under it (the erase bitmap), an optional
// text window for hit-testing and the flag that shows it only while the mouse hovers.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "framework/gui/drawables/CDrawable.h"
#include "framework/gui/images/CZXImage.h"
#include "framework/gui/text/ZCTextDraw.h"
#include "framework/model/textures/ZCNonSharedTexturesClientOwner.h"

namespace zxOGL
{
namespace Utils
{
class ZCDrawNode;
}
} // namespace zxOGL

class ZCStaticText : public CDrawable, public zxOGL::Draw::ZCNonSharedTexturesClientOwner
{
public:
    ZCStaticText(zxZefraV9_7::ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    // The text starts empty and the text window at all 0.
    ZCStaticText(const ZCStaticText& other);
    ~ZCStaticText() override;

    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;
    void SetDrawableRect(const zxZefraV9_7::ZURect<short>& rect) override
    {
        CDrawable::SetDrawableRect(rect);
    }
    // The erase bitmap, the text centred, then the refresh state cleared.
    virtual void DrawText();

    void SetTruncMode(zxOGL::Draw::ETruncationTextMode mode) { m_TruncMode = mode; }
    zxOGL::Draw::ETruncationTextMode GetTruncMode() const { return m_TruncMode; }
    void GetText(zxZefraV9_7::ZCFixedStringBase& out) const { out = m_Text; }
    const zxZefraV9_7::ZCFixedString<255>& GetText() const { return m_Text; }
    // Cuts the text to the rectangle's width and shows it; 0 and nothing for the text shown.
    int SetText(const char* text);
    void SetTextColor(const zxZefraV9_7::ZCRGBAColor& color) { m_TextDraw.SetTextColor(color); }
    bool HasEraseBitmap() const { return m_EraseBitmap.GetResID() != -1; }
    void DrawEraseBitmap();
    void SetTextWinRect(const zxZefraV9_7::ZURect<short>& rect) { m_TextWin = rect; }
    zxZefraV9_7::ZURect<short> GetTextWinRect() const;
    bool IsShownOnHover() const { return m_ShowOnHover; }
    // Size, erase bitmap and text; the caller sets the position. 0.
    int GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node) const;

    zxOGL::Draw::ZCTextDraw& TextDraw() { return m_TextDraw; }
    zxZefraV9_7::CZXImage& EraseBitmap() { return m_EraseBitmap; }

private:
    zxOGL::Draw::ZCTextDraw m_TextDraw;
    zxOGL::Draw::ETruncationTextMode m_TruncMode = zxOGL::Draw::eTruncTextToMiddle;
    zxZefraV9_7::ZCFixedString<255> m_Text;
    zxZefraV9_7::CZXImage m_EraseBitmap;
    zxZefraV9_7::ZURect<short> m_TextWin;
    bool m_ShowOnHover = false;
};
