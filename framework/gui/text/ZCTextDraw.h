// ZCTextDraw: the portable text drawer of plug-in GUIs: a font, a colour and the current text; it
// measures texts, cuts them to a pixel width and has the platform text object render the current
// text into a texture once per change and draw it as one quad.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZURect.h"
#include "foundation/base/ZUValidatable.h"
#include "foundation/types/ZCPoint2D.h"
#include "foundation/types/ZCRGBAColor.h"
#include "framework/gui/text/ETruncationTextMode.h"
#include "framework/gui/text/ZCFontDescription.h"
#include "framework/model/textures/ZCNonSharedTexturesClient.h"

#include <cstdint>
#include <memory>

class zxZefraV9_7_ZCCocoaOGLTextDraw;

namespace zxOGL
{
namespace Draw
{

// Left gets the first n / 2 characters, right the rest.
void divide_in_middle(const zxZefraV9_7::ZCFixedString<1023>& text, zxZefraV9_7::ZCFixedString<1023>& left,
                      zxZefraV9_7::ZCFixedString<1023>& right);

class ZCTextDraw : public zxZefraV9_7::ZUValidatable, public CXMLable, public ZCNonSharedTexturesClient
{
public:
    explicit ZCTextDraw(ZCNonSharedTexturesMaster* master = nullptr);
    ZCTextDraw(const ZCTextDraw& other);
    // Font and colour of the source; this drawer keeps its own text.
    ZCTextDraw& operator=(const ZCTextDraw& other);
    ~ZCTextDraw() override;

    bool operator==(const ZCTextDraw& other) const
    {
        return m_Font == other.m_Font && m_Color == other.m_Color;
    }
    bool IsValidSelf() const override { return m_Platform != nullptr; }

    void SetTextColor(const zxZefraV9_7::ZCRGBAColor& color);
    const zxZefraV9_7::ZCRGBAColor& GetTextColor() const { return m_Color; }
    ZCFontDescription& Font() { return m_Font; }
    const ZCFontDescription& Font() const { return m_Font; }
    void UpdateFont();
    // 0; nothing changes for the current text.
    int SetText(const char* text);
    const zxZefraV9_7::ZCFixedString<255>& GetText() const { return m_Text; }
    // Height in the upper 16 bits, width in the lower: the stored box for the current text.
    uint32_t GetTextBox(const char* text);
    int16_t GetTextWidth(const char* text) { return static_cast<int16_t>(GetTextBox(text) & 0xFFFF); }
    int16_t GetTextHeight(const char* text) { return static_cast<int16_t>(GetTextBox(text) >> 16); }
    uint32_t CalculateTextBox(const char* text);
    void DrawText(const char* text, const zxZefraV9_7::ZCPoint2D<short>& point);
    void DrawTextCentered(const char* text, const zxZefraV9_7::ZURect<short>& rect);
    // The width of the result in pixels.
    int16_t TruncateStringToPixelsSize(const char* text, const char* suffix, int16_t maximum,
                                       ETruncationTextMode mode, zxZefraV9_7::ZCFixedStringBase& out);
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;

    zxZefraV9_7_ZCCocoaOGLTextDraw* Platform() const { return m_Platform.get(); }

protected:
    zxZefraV9_7::ZTErr ReleaseTexturesSelf() override;

private:
    void MakePlatform(const char* text);
    uint32_t Width(const char* text) { return GetTextBox(text) & 0xFFFF; }

    ZCFontDescription m_Font;
    zxZefraV9_7::ZCRGBAColor m_Color;
    int16_t m_BoxWidth = 0;
    int16_t m_BoxHeight = 0;
    std::unique_ptr<zxZefraV9_7_ZCCocoaOGLTextDraw> m_Platform;
    zxZefraV9_7::ZCFixedString<255> m_Text;
};

} // namespace Draw
} // namespace zxOGL
