// Text drawing on FreeType and fontconfig: defaults, measuring, the four ways of cutting a text to a
// width against the renderer's own measured widths, the font's XML and its "OS" filter, one render
// per change into a power-of-two rectangle texture, and static texts over their erase pictures.
#include "framework/gui/text/ZCStaticText.h"
#include "framework/gui/text/ZCTextDraw.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "pluginapi/ZCDrawNode.h"
#include "tests/framework/gui/ogl/TQDrawTestSupport.h"
#include "tests/framework/gui/ogl/fixture/TQGLFixture.h"

#include <Cocoa/ZCCocoaOGLTextDraw.h>

#include <gtest/gtest.h>

namespace
{

using namespace zxZefraV9_7;
using namespace zxOGL::Draw;
using XML::CXMLElement;

// Checks text measuring, cutting, XML and drawing largely by comparing the renderer with itself,
// so the cutting limits and the expected texture size come from widths measured at run time. The
// measuring, cutting and XML tests build drawers without a texture registry and draw nothing. The
// drawing tests go through a fixture that begins a fresh frame, then read the pixels back or watch
// a render counter. That counter and the current OpenGL context outlive a single drawer, so a test
// compares the counter with a starting value and restores the context it releases.
int Pow2(int n)
{
    int p = 1;
    // Doubles until n is reached, so 70 gives 128, 64 stays 64, and anything up to 1 gives 1.
    while (p < n)
        p <<= 1;
    return p;
}

// Returns the cut text and checks on the way that the width reported by the cut equals a fresh
// measurement of the result, so each case below tests that too.
std::string Cut(ZCTextDraw& draw, const char* text, int16_t max, ETruncationTextMode mode,
                const char* suffix = "...")
{
    ZCFixedString<1023> out;
    const int16_t width = draw.TruncateStringToPixelsSize(text, suffix, max, mode, out);
    // This has to be a non-fatal check, since a fatal gtest assertion returns without a value and
    // so needs a void function.
    EXPECT_EQ(draw.GetTextWidth(out.c_str()), width) << out.c_str();
    return out.c_str();
}

TEST(Text, NewDrawerAndMeasuring)
{
    ZCTextDraw draw;
    EXPECT_TRUE(draw.IsValidSelf());
    EXPECT_STREQ("Helvetica", draw.Font().m_Name.c_str());
    EXPECT_EQ(9, draw.Font().m_Size);
    EXPECT_EQ(0u, draw.Font().m_Type.Get());
    EXPECT_EQ(ZCRGBAColor(0, 0, 0, 255), draw.GetTextColor());
    EXPECT_EQ("Helvetica", draw.Platform()->GetResolvedFamily()); // found, as Liberation Sans
    const int16_t one = draw.GetTextWidth("W");
    EXPECT_GT(one, 0);
    // The bound is three widths and not four, which leaves room for rounding and letter spacing.
    EXPECT_GT(draw.GetTextWidth("WWWW"), 3 * one);
    EXPECT_GT(draw.GetTextHeight("W"), 5);
    // The stored box serves the current text.
    draw.SetText("Gain");
    EXPECT_EQ(draw.CalculateTextBox("Gain"), draw.GetTextBox("Gain"));
    // Mac OS Roman arrives as UTF-8 text for the renderer.
    EXPECT_EQ("\xC3\xA4\xE2\x80\xA0", zxZefraV9_7_ZCCocoaOGLTextDraw::MacRomanToUTF8("\x8A\xA0"));
}

TEST(Text, CuttingToAWidth)
{
    ZCTextDraw draw;
    ZCFixedString<1023> left, right;
    // With an odd length the extra character goes to the right half, so five characters split into
    // two and three.
    divide_in_middle("abcde", left, right);
    EXPECT_STREQ("ab", left.c_str());
    EXPECT_STREQ("cde", right.c_str());
    // Both outputs still hold the halves from before, so this also shows that an empty input
    // clears them.
    divide_in_middle("", left, right);
    EXPECT_TRUE(left.empty() && right.empty());

    const char* text = "Frequency band";
    const int16_t whole = draw.GetTextWidth(text);
    EXPECT_EQ(text, Cut(draw, text, 0, eTruncTextToEnd));     // no maximum
    EXPECT_EQ(text, Cut(draw, text, whole, eTruncTextToEnd)); // fits
    // The limit of 10 has no effect in this mode, and the helper confirms that the full width is
    // reported.
    EXPECT_EQ(text, Cut(draw, text, 10, eDontTruncText));

    // Mode 2: characters go from the end until the rest and the suffix fit.
    const int16_t max = static_cast<int16_t>(whole * 6 / 10);
    const std::string end = Cut(draw, text, max, eTruncTextToEnd);
    // Fatal, because with fewer than three characters the subtraction below would wrap around and
    // substr would throw.
    ASSERT_GT(end.size(), 3u);
    EXPECT_EQ("...", end.substr(end.size() - 3));
    EXPECT_LE(draw.GetTextWidth(end.c_str()), max);
    const std::string kept = end.substr(0, end.size() - 3);
    // Position 0 means the kept part is a prefix of the text. An empty string would pass too, but
    // the size check above rules that out.
    EXPECT_EQ(0u, std::string(text).find(kept));
    // Keeping one more character would exceed the limit, so the cut removed no more than it had
    // to.
    EXPECT_GT(draw.GetTextWidth((std::string(text).substr(0, kept.size() + 1) + "...").c_str()), max);

    // Mode 1, eight characters: the fifth, fourth, sixth, third ... characters go in turn.
    const char* eight = "ABCDEFGH";
    // Each entry is the one before with one character less, taken in turn from the front of the
    // right half and the end of the left half. Eight characters therefore give nine entries, from
    // nothing removed to the suffix alone.
    const std::vector<std::string> order = {"ABCD...EFGH", "ABCD...FGH", "ABC...FGH", "ABC...GH", "AB...GH",
                                            "AB...H",      "A...H",      "A...",      "..."};
    for (size_t i = 0; i < order.size(); ++i)
    {
        const int16_t limit = draw.GetTextWidth(order[i].c_str());
        if (limit >= draw.GetTextWidth(eight))
            continue; // the whole text fits
        // The expected result is the first entry that fits, which need not be entry i, as an
        // earlier one may be no wider. The search ends at i at the latest, because the limit is
        // that entry's own width.
        size_t first = 0;
        while (draw.GetTextWidth(order[first].c_str()) > limit)
            ++first;
        EXPECT_EQ(order[first], Cut(draw, eight, limit, eTruncTextToMiddle)) << i;
    }
    // The suffix itself is not cut, so the result can be wider than the limit.
    EXPECT_EQ("...", Cut(draw, eight, 1, eTruncTextToMiddle)); // only the suffix is left

    // Mode 3: shortened by the name shortener, without a suffix.
    const std::string shortened =
        Cut(draw, "Microphone Group Level", static_cast<int16_t>(draw.GetTextWidth("Microphone")),
            eTruncShortenText);
    EXPECT_EQ(std::string::npos, shortened.find("..."));
    EXPECT_LE(draw.GetTextWidth(shortened.c_str()), draw.GetTextWidth("Microphone"));
    EXPECT_FALSE(shortened.empty());
}

TEST(Text, FontDescriptionsInXML)
{
    // An element without an OS attribute or with "MacOSX" counts, while one for "Win" is passed
    // over. The presence of the element sets the flag, so it needs no value.
    struct Case
    {
        const char* bold;
        bool set;
    } cases[] = {{"<Bold OS=\"Win\"/>", false}, {"<Bold/>", true}, {"<Bold OS=\"MacOSX\"/>", true}};
    for (const Case& c : cases)
    {
        ZCTextDraw draw;
        auto element =
            tq_draw::ParseXML(std::string("<Font><Name>Geneva</Name><Size>12</Size>") + c.bold +
                              "<Antialias/><Color red=\"10\" green=\"20\" blue=\"30\" alpha=\"40\"/></Font>");
        draw.ReadFromXML(element.get());
        EXPECT_EQ(c.set, draw.Font().m_Type.IsSet(ZCFontDescription::kBold)) << c.bold;
        // Antialias follows the bold element, so passing over a filtered element must not end the
        // reading.
        EXPECT_TRUE(draw.Font().m_Type.IsSet(ZCFontDescription::kAntialias));
        EXPECT_STREQ("Geneva", draw.Font().m_Name.c_str());
        EXPECT_EQ(12, draw.Font().m_Size);
        EXPECT_EQ(ZCRGBAColor(10, 20, 30, 40), draw.GetTextColor());
        // The renderer has the flag without a call to UpdateFont here, so reading the XML passes
        // the font on by itself.
        EXPECT_EQ(c.set, draw.Platform()->getBold());
    }
    ZCTextDraw draw;
    draw.Font().m_Type.SetBits(ZCFontDescription::kItalic);
    CXMLElement written("Font");
    draw.WriteToXML(&written);
    // Only flags that are set get an element, which leaves name, size, italic and color. The check
    // is fatal because the lines below index up to 3.
    ASSERT_EQ(4u, written.GetSubElementCount());
    EXPECT_STREQ("Name", written.GetSubElement(0)->GetName().c_str());
    EXPECT_STREQ("Italic", written.GetSubElement(2)->GetName().c_str());
    EXPECT_STREQ("Color", written.GetSubElement(3)->GetName().c_str());
    ZCTextDraw reread;
    reread.ReadFromXML(&written);
    EXPECT_TRUE(reread == draw);

    // Size 5 is the smallest valid one, and a valid size does not make up for an empty name.
    ZCFontDescription font("Helvetica", 4);
    EXPECT_FALSE(font.IsValidSelf());
    font.m_Size = 5;
    EXPECT_TRUE(font.IsValidSelf());
    font.m_Name = "";
    EXPECT_FALSE(font.IsValidSelf());

    // A family the system lacks keeps the font in use.
    ZCTextDraw missing;
    const uint32_t before = missing.CalculateTextBox("Level");
    missing.Font().m_Name = "No Such Family Anywhere";
    missing.UpdateFont();
    EXPECT_EQ(before, missing.CalculateTextBox("Level"));
    EXPECT_EQ("Helvetica", missing.Platform()->GetResolvedFamily());
}

class TextDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping returns from SetUp at once, so neither the frame nor the test body runs without
        // a window.
        if (!tq_gl::Ready())
            GTEST_SKIP() << "no OpenGL window";
        tq_gl::BeginFrame(200, 100);
    }
};

TEST_F(TextDrawing, OneRenderPerChangeIntoAPowerOfTwoTexture)
{
    ZCNonSharedTexturesMaster master;
    ZCTextDraw draw(&master);
    draw.SetTextColor(ZCRGBAColor(255, 255, 255, 255));
    // The counter belongs to the class and not to this drawer, so only differences from this value
    // are checked.
    const unsigned long renders = zxZefraV9_7_ZCCocoaOGLTextDraw::RenderCount();
    draw.DrawText("Gain 12 dB", ZCPoint2D<short>(20, 30));
    draw.DrawText("Gain 12 dB", ZCPoint2D<short>(20, 30));
    EXPECT_EQ(renders + 1, zxZefraV9_7_ZCCocoaOGLTextDraw::RenderCount());
    ASSERT_EQ(1u, draw.Textures().size());
    const int w = draw.GetTextWidth("Gain 12 dB"), h = draw.GetTextHeight("Gain 12 dB");
    // The width is rounded up from the longer side but the height from the text height alone. A
    // text of 52 by 11 would get 64 by 16, and one of 5 by 11 would get 16 by 16.
    EXPECT_EQ(static_cast<double>(Pow2(std::max(w, h))), draw.Platform()->GetTextureWidth());
    EXPECT_EQ(static_cast<double>(Pow2(h)), draw.Platform()->GetTextureHeight());

    // Lit pixels only inside the text's box.
    const tq_gl::Pixels p = tq_gl::ReadPixels();
    long inside = 0, outside = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!p.IsBlack(x, y))
                (x >= 20 && x < 20 + w && y >= 30 && y < 30 + h ? inside : outside) += 1;
    EXPECT_GT(inside, 20);
    EXPECT_EQ(0, outside);

    // A release through the registry has the next draw render again.
    EXPECT_EQ(0, master.ReleaseTextures());
    EXPECT_TRUE(draw.Textures().empty());
    draw.DrawText("Gain 12 dB", ZCPoint2D<short>(20, 30));
    EXPECT_EQ(renders + 2, zxZefraV9_7_ZCCocoaOGLTextDraw::RenderCount());
    draw.DrawText("Gain 13 dB", ZCPoint2D<short>(20, 30));
    EXPECT_EQ(renders + 3, zxZefraV9_7_ZCCocoaOGLTextDraw::RenderCount());

    // Without a current context nothing is drawn and the text stays marked.
    tq_gl::ReleaseCurrent();
    draw.DrawText("Other", ZCPoint2D<short>(20, 30));
    EXPECT_TRUE(draw.Platform()->NeedsRender());
    EXPECT_EQ(renders + 3, zxZefraV9_7_ZCCocoaOGLTextDraw::RenderCount());
    // The context is made current again before the drawer and the registry are destroyed and
    // another test begins its frame.
    tq_gl::MakeCurrent();
}

TEST_F(TextDrawing, StaticTexts)
{
    // Declared first so that it is destroyed last, after the static texts that were built on its
    // container.
    tq_draw::PictureBundle bundle;
    bundle.Add(50, tq_draw::SolidRGBA(60, 16, 0, 0, 200));
    ZTResContainerType& container = bundle.Open();
    ZCStaticText text(container, nullptr);
    // The order is top, left, bottom, right, which gives 70 - 10 = 60 wide and 26 - 10 = 16 high,
    // the size of picture 50.
    text.SetDrawableRect(ZURect<short>(10, 10, 26, 70)); // 60 wide
    text.SetTextColor(ZCRGBAColor(255, 255, 255, 255));

    EXPECT_EQ(0, text.SetText("Mix"));
    EXPECT_STREQ("Mix", text.GetText().c_str());
    EXPECT_TRUE(text.NeedRefresh());
    // Only the state after four clears is checked, so the test does not settle whether fewer would
    // do.
    for (int i = 0; i < 4; ++i)
        text.ClearRefresh();
    EXPECT_FALSE(text.NeedRefresh());
    text.SetText("Mix");
    EXPECT_FALSE(text.NeedRefresh()); // the same text: nothing

    const std::string wide = "Automatic gain sharing input";
    text.SetText(wide.c_str());
    const std::string shown = text.GetText().c_str();
    // The first and last characters survive around the suffix, so a static text cuts in the middle
    // until told otherwise.
    EXPECT_EQ(wide[0], shown[0]);
    EXPECT_EQ(wide.back(), shown.back());
    EXPECT_NE(std::string::npos, shown.find("..."));
    EXPECT_LE(text.TextDraw().GetTextWidth(shown.c_str()), 60);

    // Reading: the last known truncation rule wins, a text window, the erase picture.
    auto element = tq_draw::ParseXML(
        "<Value><TextTruncRule>TruncTextToEnd</TextTruncRule><TextTruncRule>TruncShortenText</TextTruncRule>"
        "<TextTruncRule>Unknown</TextTruncRule><ShowOnHover/><Image Type=\"Other\" ResID=\"9\"/>"
        "<Image Type=\"EraseBitmap\" ResID=\"50\"/><TextWinRect left=\"0\" top=\"0\" width=\"0\" "
        "height=\"5\"/>"
        "</Value>");
    text.ReadFromXML(element.get());
    EXPECT_EQ(eTruncShortenText, text.GetTruncMode());
    EXPECT_TRUE(text.IsShownOnHover());
    EXPECT_TRUE(text.HasEraseBitmap());
    // The image of type "Other" comes first in the XML and must not be taken, or the ID would be
    // 9.
    EXPECT_EQ(50, text.EraseBitmap().GetResID());
    EXPECT_TRUE(text.GetTextWinRect() == text.GetDrawableRect()); // zero width: the drawable's
    text.SetTextWinRect(ZURect<short>(0, 0, 5, 5));
    EXPECT_TRUE(text.GetTextWinRect() == ZURect<short>(0, 0, 5, 5));
    text.SetText("Microphone Group Level Meter");
    EXPECT_EQ(std::string::npos, std::string(text.GetText().c_str()).find("..."));

    // Drawn: the erase picture at the rectangle's corner and the text over it.
    text.SetText("Mix");
    text.DrawText();
    const tq_gl::Pixels p = tq_gl::ReadPixels();
    // Index 2 is the blue channel, and 200 is the picture's own value, so the white text leaves
    // this corner pixel uncovered.
    EXPECT_EQ(200, p.at(11, 11)[2]);
    // The row lies within the rectangle but x = 75 is past its right edge at 70, so the picture
    // does not spill over.
    EXPECT_TRUE(p.IsBlack(75, 15));

    // Draw instructions: size, erase picture, text.
    zxOGL::Utils::ZCDrawNode node;
    EXPECT_EQ(0, text.GetDrawInstructions(node));
    EXPECT_EQ(60, node.m_Width);
    EXPECT_EQ(16, node.m_Height);
    EXPECT_EQ(50, node.m_ResID);
    EXPECT_STREQ("Mix", node.m_Text.c_str());

    // A copy shows nothing until its next text.
    ZCStaticText copy(text);
    EXPECT_TRUE(copy.GetText().empty());
    EXPECT_TRUE(copy.HasEraseBitmap());
    copy.SetText("Out");
    EXPECT_STREQ("Out", copy.GetText().c_str());

    CXMLElement written("Value");
    text.WriteToXML(&written);
    std::vector<std::string> names;
    for (const CXMLElement* child : written.GetSubElements())
        names.push_back(child->GetName().c_str());
    EXPECT_EQ((std::vector<std::string>{"Font", "PositionRect", "ShowOnHover", "Image"}), names);
    // A static text with nothing set writes its font alone, so the other elements depend on what
    // was read or assigned.
    ZCStaticText plain(container, nullptr);
    CXMLElement only("Value");
    plain.WriteToXML(&only);
    ASSERT_EQ(1u, only.GetSubElementCount());
    EXPECT_STREQ("Font", only.GetSubElement(0)->GetName().c_str());
}

} // namespace
