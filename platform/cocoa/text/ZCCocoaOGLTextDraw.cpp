// The platform text object on FreeType and fontconfig.
#include <Cocoa/ZCCocoaOGLTextDraw.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <strings.h>

namespace
{

// Draws one styled string through OpenGL: Mac OS Roman text becomes code points, fontconfig picks
// a font file, FreeType renders the glyphs into an RGBA buffer, and the buffer is uploaded as a
// texture and drawn as a quad. Setters store a value and raise m_NeedsRender; drawAtPoint renders
// again when it is raised, and genTexture clears it. Textures live in the object's own list or in
// one the caller passes. FreeType calls are made under g_FontMutex. Rendering and deleting
// textures need a current GLX context and are skipped without one.
const unsigned kTextureRectangle = 34037;

// Mac OS Roman 0x80 to 0xFF.
const char32_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

std::atomic<unsigned long> g_Renders{0};

// One FreeType library for the process; faces are opened once per file and size.
std::mutex g_FontMutex;
FT_Library g_Library = nullptr;

// Starts FreeType at first use. The test and the set are not one atomic step, so the caller holds
// g_FontMutex. A failed start leaves null and the next call tries again.
FT_Library Library()
{
    if (g_Library == nullptr && FT_Init_FreeType(&g_Library) != 0)
        g_Library = nullptr;
    return g_Library;
}

// The families the GUI trees name that this system does not have, by their metric-compatible ones.
std::string SystemFamily(const std::string& family)
{
    if (strcasecmp(family.c_str(), "Helvetica") == 0 || strcasecmp(family.c_str(), "Geneva") == 0 ||
        strcasecmp(family.c_str(), "Lucida Grande") == 0)
        return "Liberation Sans";
    return family;
}

// Gives the smallest power of two not below n: 100 gives 128, 128 stays 128, and 0 gives 1.
int PowerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

} // namespace

// One open face at one pixel size, closed when the last shared pointer goes. The destructor locks
// g_FontMutex, which is not recursive, so the last reference must not be dropped by a thread that
// holds it.
struct zxZefraV9_7_ZCCocoaOGLTextDraw::Font
{
    FT_Face face = nullptr;
    std::string family;
    double size = 0;
    unsigned traits = 0;
    ~Font()
    {
        std::lock_guard<std::mutex> lock(g_FontMutex);
        if (face)
            FT_Done_Face(face);
    }
};

zxZefraV9_7_ZCCocoaOGLTextDraw::zxZefraV9_7_ZCCocoaOGLTextDraw()
    : m_Text(U" "), m_Family("Helvetica"), m_Size(6), m_Type(0), m_Color{0, 0, 0, 255}
{
    updateFontIfNeeded();
    m_NeedsRender = true;
}

zxZefraV9_7_ZCCocoaOGLTextDraw::~zxZefraV9_7_ZCCocoaOGLTextDraw()
{
    ReleaseTextures(nullptr, false);
}

void zxZefraV9_7_ZCCocoaOGLTextDraw::setFontName(const char* name)
{
    const std::string family = name ? name : "";
    if (family != m_Family)
    {
        m_Family = family;
        m_NeedsRender = true;
    }
}

void zxZefraV9_7_ZCCocoaOGLTextDraw::setFontSize(int size)
{
    if (static_cast<double>(size) != m_Size)
    {
        m_Size = size;
        m_NeedsRender = true;
    }
}

// Defines a setter for one bit of m_Type that asks for a new rendering only when the bit really
// changes. Bold and italic also lead to another face at the next updateFontIfNeeded, while
// underline and antialiasing act in genTexture alone.
#define TQ_FLAG_SETTER(NAME, BIT)                                                                            \
    void zxZefraV9_7_ZCCocoaOGLTextDraw::NAME(bool on)                                                       \
    {                                                                                                        \
        const unsigned type = on ? (m_Type | (BIT)) : (m_Type & ~(BIT));                                     \
        if (type != m_Type)                                                                                  \
        {                                                                                                    \
            m_Type = type;                                                                                   \
            m_NeedsRender = true;                                                                            \
        }                                                                                                    \
    }
TQ_FLAG_SETTER(setBold, kBold)
TQ_FLAG_SETTER(setItalic, kItalic)
TQ_FLAG_SETTER(setUnderline, kUnderline)
TQ_FLAG_SETTER(setAntialias, kAntialias)
#undef TQ_FLAG_SETTER

void zxZefraV9_7_ZCCocoaOGLTextDraw::getFontName(char* out, size_t capacity) const
{
    if (out == nullptr || capacity == 0)
        return;
    // One byte is kept for the terminator: a capacity of 4 turns "Helvetica" into "Hel".
    const size_t n = std::min(capacity - 1, m_Family.size());
    std::memcpy(out, m_Family.data(), n);
    out[n] = '\0';
}

void zxZefraV9_7_ZCCocoaOGLTextDraw::readFromFontDescription(const char* name, int size, unsigned flags)
{
    setFontName(name);
    setFontSize(size);
    setAntialias((flags & kAntialias) != 0);
    setUnderline((flags & kUnderline) != 0);
    setItalic((flags & kItalic) != 0);
    setBold((flags & kBold) != 0);
    updateFontIfNeeded();
}

// Gives the name asked for when the current font was loaded. After a failed lookup this is still
// the earlier name and differs from m_Family. The static string gives the reference something that
// outlives the call.
const std::string& zxZefraV9_7_ZCCocoaOGLTextDraw::GetResolvedFamily() const
{
    static const std::string none;
    return m_Font ? m_Font->family : none;
}

void zxZefraV9_7_ZCCocoaOGLTextDraw::updateFontIfNeeded()
{
    const unsigned traits = m_Type & (kBold | kItalic);
    if (m_Font && m_Font->size == m_Size && m_Font->traits == traits && m_Font->family == m_Family)
        return;
    if (m_Size <= 0)
        return;
    const std::string wanted = SystemFamily(m_Family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, (traits & kBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (traits & kItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    std::shared_ptr<Font> font;
    // FcFontMatch offers the nearest font even when the family is missing, so the name is checked
    // before the match is accepted. Both strings belong to the match and are valid only until it
    // is destroyed below.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(family), wanted.c_str()) == 0)
    {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        std::lock_guard<std::mutex> lock(g_FontMutex);
        FT_Face face = nullptr;
        if (Library() && FT_New_Face(Library(), reinterpret_cast<const char*>(file), index, &face) == 0)
        {
            if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m_Size)) == 0)
            {
                font = std::make_shared<Font>();
                font->face = face;
                // The name asked for, not the file's: "Helvetica" opens Liberation Sans but is
                // stored as "Helvetica", so the test at the top finds it equal and does not load
                // again.
                font->family = m_Family;
                font->size = m_Size;
                font->traits = traits;
            }
            else
                FT_Done_Face(face);
        }
    }
    FcPatternDestroy(match);
    // A family the system lacks leaves the previous font in place.
    if (!font)
        return;
    // Assigned after the lock above has ended, because dropping the old font may run ~Font, which
    // takes the same mutex.
    m_Font = font;
    m_NeedsRender = true;
}

void zxZefraV9_7_ZCCocoaOGLTextDraw::setColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const uint8_t color[4] = {r, g, b, a};
    if (std::memcmp(color, m_Color, 4) != 0)
    {
        std::memcpy(m_Color, color, 4);
        m_NeedsRender = true;
    }
}

// Bytes below 0x80 pass unchanged and the rest go through the table: 0x8A is entry 10, U+00E4.
// Null gives an empty string.
std::u32string zxZefraV9_7_ZCCocoaOGLTextDraw::MacRomanToUnicode(const char* text)
{
    std::u32string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p; ++p)
        out.push_back(*p < 0x80 ? static_cast<char32_t>(*p) : kMacRomanHigh[*p - 0x80]);
    return out;
}

// Writes one to three bytes per character, which is enough since the table holds nothing above
// U+F8FF. Byte 0xDB maps to U+20AC and comes out as E2 82 AC.
std::string zxZefraV9_7_ZCCocoaOGLTextDraw::MacRomanToUTF8(const char* text)
{
    std::string out;
    for (char32_t c : MacRomanToUnicode(text))
    {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

unsigned long zxZefraV9_7_ZCCocoaOGLTextDraw::RenderCount()
{
    return g_Renders.load();
}

void zxZefraV9_7_ZCCocoaOGLTextDraw::setText(const char* macRoman)
{
    std::u32string text = MacRomanToUnicode(macRoman);
    if (text != m_Text)
    {
        m_Text = text;
        m_NeedsRender = true;
    }
}

// Adds up the advances in 1/64 pixel and rounds up: 641 becomes 11 pixels. The height comes from
// the face, not the text, and the descender is negative, so subtracting it adds. Characters that
// fail to load take no room. Locks g_FontMutex itself, so it must be called without it.
void zxZefraV9_7_ZCCocoaOGLTextDraw::Measure(const std::u32string& text, int& width, int& height)
{
    width = height = 0;
    if (!m_Font)
        return;
    std::lock_guard<std::mutex> lock(g_FontMutex);
    FT_Face face = m_Font->face;
    long advance = 0;
    for (char32_t c : text)
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
            advance += face->glyph->advance.x;
    width = static_cast<int>((advance + 63) >> 6);
    height = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender + 63) >> 6);
}

void zxZefraV9_7_ZCCocoaOGLTextDraw::getTextBox(const char* macRoman, float& width, float& height)
{
    updateFontIfNeeded();
    int w = 0, h = 0;
    Measure(MacRomanToUnicode(macRoman), w, h);
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}

void zxZefraV9_7_ZCCocoaOGLTextDraw::genTexture(TextureList* list)
{
    if (glXGetCurrentContext() == nullptr || m_Text.empty())
        return;
    updateFontIfNeeded();
    int w = 0, h = 0;
    Measure(m_Text, w, h);
    const int H = PowerOfTwo(std::max(h, 1));
    // The width is also kept at least as large as the height: text of 5 by 20 pixels gets a 32 by
    // 32 texture.
    const int W = PowerOfTwo(std::max(std::max(w, h), 1));
    std::vector<uint8_t> pixels(static_cast<size_t>(W) * static_cast<size_t>(H) * 4, 0);
    if (m_Font)
    {
        std::lock_guard<std::mutex> lock(g_FontMutex);
        FT_Face face = m_Font->face;
        const bool mono = (m_Type & kAntialias) == 0;
        const int baseline = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        long penX = 0;
        for (char32_t c : m_Text)
        {
            if (FT_Load_Char(face, c,
                             FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL)) != 0)
                continue;
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& b = g->bitmap;
            // The pen is in 1/64 pixel. bitmap_top counts upwards from the baseline while rows
            // count downwards, hence the subtraction.
            const int x0 = static_cast<int>(penX >> 6) + g->bitmap_left;
            const int y0 = baseline - g->bitmap_top;
            for (unsigned row = 0; row < b.rows; ++row)
                for (unsigned col = 0; col < b.width; ++col)
                {
                    const int x = x0 + static_cast<int>(col), y = y0 + static_cast<int>(row);
                    if (x < 0 || y < 0 || x >= W || y >= H)
                        continue;
                    const unsigned char* line = b.buffer + static_cast<long>(row) * b.pitch;
                    // Monochrome rows pack eight pixels to a byte, highest bit first: column 10 is
                    // byte 1 shifted right by 5. The bit becomes 0 or 255, the range of the grey
                    // bitmaps.
                    unsigned coverage = b.pixel_mode == FT_PIXEL_MODE_MONO
                                            ? ((line[col >> 3] >> (7 - (col & 7))) & 1) * 255u
                                            : line[col];
                    uint8_t* p =
                        &pixels[(static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)) *
                                4];
                    // Keeps the larger alpha, so the empty part of a later glyph's box does not
                    // wipe out an earlier glyph it overlaps. Coverage 128 with colour alpha 255
                    // gives 128, and a red of 200 is then stored as 100.
                    const unsigned a = std::max<unsigned>(p[3], coverage * m_Color[3] / 255u);
                    // Premultiplied, as a bitmap context draws.
                    p[0] = static_cast<uint8_t>(m_Color[0] * a / 255u);
                    p[1] = static_cast<uint8_t>(m_Color[1] * a / 255u);
                    p[2] = static_cast<uint8_t>(m_Color[2] * a / 255u);
                    p[3] = static_cast<uint8_t>(a);
                }
            penX += g->advance.x;
        }
        if (m_Type & kUnderline)
        {
            const int y = std::min(H - 1, baseline + 1);
            for (int x = 0; x < std::min(w, W); ++x)
            {
                uint8_t* p =
                    &pixels[(static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)) * 4];
                p[0] = m_Color[0] * m_Color[3] / 255;
                p[1] = m_Color[1] * m_Color[3] / 255;
                p[2] = m_Color[2] * m_Color[3] / 255;
                p[3] = m_Color[3];
            }
        }
    }
    m_TexWidth = W;
    m_TexHeight = H;
    TextureList& textures = list ? *list : m_Textures;
    // Saves the caller's texture binding and unpack settings; pixel store is client state and
    // needs its own stack.
    glPushAttrib(GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (textures.empty())
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        textures.push_back(name);
    }
    glBindTexture(kTextureRectangle, textures.front());
    glTexParameteri(kTextureRectangle, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(kTextureRectangle, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(kTextureRectangle, 0, GL_RGBA, W, H, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
    glPopAttrib();
    m_NeedsRender = false;
    ++g_Renders;
}

void zxZefraV9_7_ZCCocoaOGLTextDraw::drawAtPoint(float x, float y, TextureList* list)
{
    TextureList& textures = list ? *list : m_Textures;
    if (m_NeedsRender)
        genTexture(&textures);
    // Still set means genTexture gave up, so nothing is drawn rather than an out-of-date image.
    if (textures.empty() || m_Text.empty() || m_NeedsRender)
        return;
    // A rectangle texture is addressed in texels, so the coordinates below run to W and H instead
    // of 1.
    const float W = static_cast<float>(m_TexWidth), H = static_cast<float>(m_TexHeight);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(kTextureRectangle);
    glBindTexture(kTextureRectangle, textures.front());
    // The colour is already in the pixels, so the current GL colour must not tint them. Blending
    // is left as the caller set it, and should suit premultiplied alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    // Buffer row 0, the top of the text, goes to y, so the text is upright where y grows
    // downwards.
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(0, H);
    glVertex2f(x, y + H);
    glTexCoord2f(W, H);
    glVertex2f(x + W, y + H);
    glTexCoord2f(W, 0);
    glVertex2f(x + W, y);
    glEnd();
    glPopAttrib();
}

// Names belong to the context that made them, so that context must be current here. The flag set
// at the end makes the next drawAtPoint render into a new texture.
void zxZefraV9_7_ZCCocoaOGLTextDraw::ReleaseTextures(TextureList* list, bool trace)
{
    TextureList& textures = list ? *list : m_Textures;
    if (glXGetCurrentContext() != nullptr)
        for (uint32_t name : textures)
            if (name != 0)
            {
                if (trace)
                    std::cout << "TexturedImage glDeleteTextures [" << name << "]" << std::endl;
                GLuint n = name;
                glDeleteTextures(1, &n);
            }
    textures.clear();
    m_NeedsRender = true;
}
