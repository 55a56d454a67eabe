// GUI flag sets read from an element's children, and the flag names.
#include "framework/gui/flags/GuiFlags_type.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/tree/CXMLElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using zxZefraV9_7::GuiFlags_type;
using zxZefraV9_7::XML::CXMLElement;

// Reads the values 0 to 3 through operator[] and returns them in that order, so one comparison
// covers the whole set: a flag that is set by mistake fails a test just as a missing one does.
std::vector<bool> Flags(const GuiFlags_type& flags)
{
    std::vector<bool> values;
    for (int f = 0; f < 4; ++f)
        values.push_back(flags[static_cast<GuiFlags_type::value_type>(f)]);
    return values;
}

TEST(GuiFlags, ReadsFlagsFromChildElementNames)
{
    struct Case
    {
        std::vector<std::string> children;
        std::vector<bool> flags;
    };
    // The expected vectors are indexed by flag value: slot 0 is Undefined, slot 1 NoSelectRect,
    // and slots 2 and 3 belong to SceneGraph and DropBaseImage. A name that is not known is not
    // skipped but sets slot 0, while an element without children sets nothing.
    const Case cases[] = {
        {{"SceneGraph", "DropBaseImage"}, {false, false, true, true}},
        {{"NoImages"}, {true, false, false, false}},   // unknown: "Undefined"
        {{"sceneGraph"}, {true, false, false, false}}, // case-sensitive
        {{"NoSelectRect"}, {false, true, false, false}},
        {{}, {false, false, false, false}},
    };
    GuiFlags_type flags; // one set, read again for every case: each read clears the last one
    EXPECT_EQ(std::vector<bool>(4, false), Flags(flags));
    for (const Case& c : cases)
    {
        CXMLElement element("Flag_List");
        for (const std::string& name : c.children)
        {
            // Only the child's name may decide the flag; the text and the "off" value are there to
            // show that neither can switch it off.
            CXMLElement* child = new CXMLElement(name.c_str(), "ignored text");
            child->AddAttrib("Value", "off"); // attributes are ignored
            element.push_back(child);
        }
        flags.ReadFromXML(&element);
        // The last case has no children, so the failure message must not index the empty vector.
        EXPECT_EQ(c.flags, Flags(flags)) << (c.children.empty() ? "" : c.children[0]);
    }
    flags.ReadFromXML(nullptr);
    EXPECT_EQ(std::vector<bool>(4, false), Flags(flags));
}

TEST(GuiFlags, TranslatesBetweenFlagsAndNames)
{
    struct Case
    {
        const char* name;
        GuiFlags_type::value_type flag;
    };
    // "DropBaseImageX" begins with a complete flag name, so a lookup that compared only a prefix
    // would fail here.
    const Case cases[] = {
        {"NoSelectRect", GuiFlags_type::NoSelectRect},   {"SceneGraph", GuiFlags_type::SceneGraph},
        {"DropBaseImage", GuiFlags_type::DropBaseImage}, {"Undefined", GuiFlags_type::Undefined},
        {"DropBaseImageX", GuiFlags_type::Undefined},    {"", GuiFlags_type::Undefined}};
    for (const Case& c : cases)
        EXPECT_EQ(c.flag, GuiFlags_type::GetFlagFromName(c.name)) << c.name;
    EXPECT_EQ(GuiFlags_type::Undefined, GuiFlags_type::GetFlagFromName(nullptr));

    zxZefraV9_7::ZCFixedString<63> name("kept");
    // A value that has no name leaves the output string untouched; the preset "kept" makes that
    // visible.
    GuiFlags_type::GetNameFromFlag(static_cast<GuiFlags_type::value_type>(7), name);
    EXPECT_STREQ("kept", name.c_str());
    GuiFlags_type::GetNameFromFlag(GuiFlags_type::SceneGraph, name);
    EXPECT_STREQ("SceneGraph", name.c_str());
    // A name longer than the string's capacity is cut: the first five characters of
    // "DropBaseImage" remain.
    zxZefraV9_7::ZCFixedString<5> shortName;
    GuiFlags_type::GetNameFromFlag(GuiFlags_type::DropBaseImage, shortName);
    EXPECT_STREQ("DropB", shortName.c_str());

    GuiFlags_type flags;
    // One flag is set first, so that a false for the values just outside 0 to 3 does not merely
    // come from an empty set.
    flags.Set(GuiFlags_type::SceneGraph, true);
    EXPECT_FALSE(flags[static_cast<GuiFlags_type::value_type>(4)]);
    EXPECT_FALSE(flags[static_cast<GuiFlags_type::value_type>(-1)]);
}

} // namespace
