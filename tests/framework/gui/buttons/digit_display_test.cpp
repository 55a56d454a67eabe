// The digit display's texts (sign, zeros, padding and the status character), its element read and
// written back, and its copies, without drawing.
#include "framework/gui/buttons/CButton_X.h"
#include "framework/gui/buttons/CDigitDisplay_X.h"

#include "tests/framework/model/TQModelTestSupport.h"

#include "foundation/xml/parse/ZUXMLWriter.h"
#include "framework/gui/controls/ZUControlFactories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tq_framework_test
{
namespace
{

using namespace zxZefraV9_7;
using XML::CXMLElement;

// Feeds small XML snippets to a digit display and checks what it makes of them: the composed text
// and status, the settings and pictures it holds, and the XML it writes back. This helper gives
// each test a display configured by the children it passes, with a null container and a null
// algorithm, so nothing here needs a GUI or a window. The parsed element lives only until the read
// is done; the tests look at the display afterwards.
std::unique_ptr<CDigitDisplay_X> Display(const std::string& classChildren)
{
    auto display = std::make_unique<CDigitDisplay_X>(nullptr);
    display->ReadFromXMLSelf(ParseXML("<Class Type=\"DigitDisplay\">" + classChildren + "</Class>").get(),
                             nullptr);
    return display;
}

TEST(DigitDisplay, TextsWithSignZerosPaddingAndStatus)
{
    // The settings point into the strings declared below, which outlive the table.
    struct Case
    {
        const char* settings;
        const char* value;
        const char* text;
        uint16_t status;
    };
    // The five characters include the sign and the decimal point: "-3.5" gets one zero after the
    // sign and becomes "-03.5", "7" gets three and becomes "+0007". A value of 0.5 has a space in
    // the sign's place, and an empty value gives five spaces.
    const std::string sign5 =
        "<AlwaysShowSign/><AlwaysDisplayMaximumDigits/><MaximumDisplayDigits>5</MaximumDisplayDigits>";
    // Without the sign setting the padding is spaces, not zeros.
    const std::string pad4 = "<AlwaysDisplayMaximumDigits/><MaximumDisplayDigits>4</MaximumDisplayDigits>";
    // The first digit leaves the text and becomes the status: "25" gives text "5" and status 2.
    // Nothing is padded, as the maximum-digits flag is absent.
    const std::string status =
        "<UseFirstDigitAsStatusIndication/><MaximumDisplayDigits>3</MaximumDisplayDigits>";
    const Case cases[] = {
        {sign5.c_str(), "-3.5", "-03.5", 0},
        {sign5.c_str(), "7", "+0007", 0},
        {sign5.c_str(), "0.5", " 00.5", 0},
        {sign5.c_str(), "", "     ", 0},
        {pad4.c_str(), "12", "  12", 0},
        // Longer texts stay whole; drawing takes the first four characters.
        {pad4.c_str(), "12345", "12345", 0},
        {status.c_str(), "25", "5", 2},
        {"<AlwaysShowSign/>", "12", "+12", 0},
        {"", "-4", "-4", 0},
    };
    for (const Case& c : cases)
    {
        std::string text;
        // Starts at a value no case expects, so a status of 0 proves that ComposeText wrote it.
        uint16_t index = 99;
        Display(c.settings)->ComposeText(c.value, text, index);
        EXPECT_EQ(text, c.text) << c.settings << " / " << c.value;
        EXPECT_EQ(index, c.status) << c.settings << " / " << c.value;
    }
}

// Reads a full element, reads a partial one over it, writes the result and reads that into a new
// display. The later steps build on the state left by the earlier ones.
TEST(DigitDisplay, ElementReadsAndWritesWithoutFalseFlags)
{
    auto display =
        Display("<MaximumDisplayDigits>6</MaximumDisplayDigits><DigitsAlignment>Left</DigitsAlignment>"
                "<AlwaysShowSign/><DigitDrawArea left=\"3\" top=\"4\"/>"
                "<DigitList><Image Type=\"1\" ResID=\"10\"/><Image Type=\"1\" Color=\"2\" ResID=\"11\"/>"
                "<Image Type=\"1\" ResID=\"12\"/><Image ResID=\"13\"/><Other/></DigitList>");
    EXPECT_EQ(display->GetMaximumDisplayDigits(), 6);
    EXPECT_EQ(display->GetAlignment(), CDigitDisplay_X::eAlignLeft);
    EXPECT_TRUE(display->AlwaysShowsSign());
    EXPECT_FALSE(display->AlwaysDisplaysMaximumDigits());
    // ZURect takes top before left, so left 3 and top 4 appear as (4, 3).
    EXPECT_EQ(display->GetDigitDrawArea(), ZURect<short>(4, 3, 0, 0))
        << "coordinates not given keep their values";
    // A repeated picture replaces the one before; one without a character is dropped.
    ASSERT_EQ(display->GetDigitPictures().size(), 1u);
    // Pictures are keyed by character, then by colour. An image without a Color goes to colour 0,
    // so ResID 12 replaced 10 there while 11 sits at colour 2.
    const auto& ones = display->GetDigitPictures().at('1');
    ASSERT_EQ(ones.size(), 2u);
    EXPECT_EQ(ones.at(0)->GetResID(), 12);
    EXPECT_EQ(ones.at(2)->GetResID(), 11);
    // An unknown alignment keeps the one before.
    display->ReadFromXMLSelf(ParseXML("<Class><DigitsAlignment>Middle</DigitsAlignment></Class>").get(),
                             nullptr);
    EXPECT_EQ(display->GetAlignment(), CDigitDisplay_X::eAlignLeft);

    CXMLElement written("Class");
    display->WriteToXMLSelf(&written, nullptr);
    std::string text;
    XML::AppendXMLToString(text, written, false, false, 0);
    // Line breaks are dropped so that the comparison covers elements and their order, not the
    // layout.
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    // The draw area and the digit list are not part of what is written, nor is the flag that is
    // false.
    EXPECT_EQ(text,
              "<Class><MaximumDisplayDigits>6</MaximumDisplayDigits><AlwaysShowSign>true</AlwaysShowSign>"
              "<DigitsAlignment>Left</DigitsAlignment></Class>");
    // Starts from a display without settings, so what it shows afterwards comes from the written
    // element or from the defaults.
    auto again = Display("");
    again->ReadFromXMLSelf(&written, nullptr);
    EXPECT_FALSE(again->AlwaysDisplaysMaximumDigits())
        << "a false flag is not written, so it reads back false";
    EXPECT_TRUE(again->AlwaysShowsSign());

    // A clone owns pictures of its own.
    std::unique_ptr<cControl_X> clone(display->Clone());
    const auto& cloned = dynamic_cast<CDigitDisplay_X&>(*clone).GetDigitPictures().at('1');
    // Different pointers with the same ResID: the picture was copied, not shared.
    EXPECT_NE(cloned.at(0), ones.at(0));
    EXPECT_EQ(cloned.at(0)->GetResID(), 12);
}

// With neither the flag nor a value window, entry is refused and the caller's buffer keeps its
// content.
TEST(DigitDisplay, TextEntryNeedsTheFlagAndAValueWindow)
{
    auto display = Display("");
    ZCFixedString<63> text("kept");
    EXPECT_FALSE(display->CanEnterText());
    EXPECT_FALSE(display->GetValueWinText(text));
    EXPECT_EQ(std::string(text.c_str()), "kept");
}

TEST(ButtonControls, FactoryClassesAndDirection)
{
    // The factory returns null for a name it does not know, and the match is case-sensitive:
    // "textknob" below makes nothing.
    std::unique_ptr<cControl_X> knob(CreateDefaultControls(ZCFixedString<31>("TextKnob"), nullptr));
    ASSERT_NE(dynamic_cast<CButton_X*>(knob.get()), nullptr);
    EXPECT_EQ(knob->GetDirection(), 1) << "vertical";
    std::unique_ptr<cControl_X> digits(CreateDefaultControls(ZCFixedString<31>("DigitDisplay"), nullptr));
    ASSERT_NE(dynamic_cast<CDigitDisplay_X*>(digits.get()), nullptr);
    EXPECT_EQ(digits->GetDirection(), 1);
    EXPECT_EQ(CreateDefaultControls(ZCFixedString<31>("textknob"), nullptr), nullptr);
    // Cloning through the base pointer must keep the derived type.
    std::unique_ptr<cControl_X> copy(knob->Clone());
    EXPECT_NE(dynamic_cast<CButton_X*>(copy.get()), nullptr);
}

} // namespace
} // namespace tq_framework_test
