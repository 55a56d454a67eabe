// zxZefraV9_7_ZCCocoaOGLTextDraw: the platform text object behind the GUI toolkit's text drawer. It
// measures texts and renders them into an OpenGL rectangle texture, once per change, on FreeType
// with fonts found through fontconfig. Texts arrive in the Mac OS Roman character set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class zxZefraV9_7_ZCCocoaOGLTextDraw
{
public:
    typedef std::vector<uint32_t> TextureList;

    // Style flags: bit 0 antialias, bit 1 underline, bit 2 italic, bit 3 bold.
    enum : unsigned
    {
        kAntialias = 0x1,
        kUnderline = 0x2,
        kItalic = 0x4,
        kBold = 0x8
    };

    // Text one blank, family "Helvetica", size 6, no flags, marked for rendering.
    zxZefraV9_7_ZCCocoaOGLTextDraw();
    zxZefraV9_7_ZCCocoaOGLTextDraw(const zxZefraV9_7_ZCCocoaOGLTextDraw&) = delete;
    zxZefraV9_7_ZCCocoaOGLTextDraw& operator=(const zxZefraV9_7_ZCCocoaOGLTextDraw&) = delete;
    // Deletes the textures of its own list.
    ~zxZefraV9_7_ZCCocoaOGLTextDraw();

    // Each setter marks the object for rendering only when the value changes.
    void setFontName(const char* name);
    void setFontSize(int size);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setAntialias(bool on);
    // The name as UTF-8, cut to capacity - 1 characters.
    void getFontName(char* out, size_t capacity) const;
    int getFontSize() const { return static_cast<int>(m_Size); }
    unsigned getFontType() const { return m_Type; }
    bool getBold() const { return (m_Type & kBold) != 0; }
    bool getItalic() const { return (m_Type & kItalic) != 0; }
    bool getUnderline() const { return (m_Type & kUnderline) != 0; }
    bool getAntialias() const { return (m_Type & kAntialias) != 0; }
    void readFromFontDescription(const char* name, int size, unsigned flags);
    // Looks the font up again when the family or size changed; a family the system lacks keeps the
    // previous font.
    void updateFontIfNeeded();
    void setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void setText(const char* macRoman);
    const std::u32string& getText() const { return m_Text; }
    // Width and height of the text in the current font; no display needed.
    void getTextBox(const char* macRoman, float& width, float& height);
    // Renders into the first texture of the list (the own list when null), creating it when the list
    // is empty; nothing without a current OpenGL context or with an empty text.
    void genTexture(TextureList* list);
    // The texture's quad with its top-left corner at the point, rendering first when marked.
    void drawAtPoint(float x, float y, TextureList* list);
    // Deletes the list's textures (the own list when null), empties it and marks the object.
    void ReleaseTextures(TextureList* list, bool trace);
    double getScale() const { return 1.0; }
    bool NeedsRender() const { return m_NeedsRender; }
    double GetTextureWidth() const { return m_TexWidth; }
    double GetTextureHeight() const { return m_TexHeight; }
    // The family of the font in use ("" when none was found).
    const std::string& GetResolvedFamily() const;

    // Mac OS Roman to Unicode code points, and to UTF-8.
    static std::u32string MacRomanToUnicode(const char* text);
    static std::string MacRomanToUTF8(const char* text);
    // Renders done by every object since the process started (for tests and benchmarks).
    static unsigned long RenderCount();

private:
    struct Font;
    void Measure(const std::u32string& text, int& width, int& height);

    std::u32string m_Text;
    std::string m_Family;
    double m_Size;
    unsigned m_Type;
    uint8_t m_Color[4];
    TextureList m_Textures;
    double m_TexWidth = 0;
    double m_TexHeight = 0;
    bool m_NeedsRender = true;
    std::shared_ptr<Font> m_Font;
};
