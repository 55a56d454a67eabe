// ZUGUITreeNames: expansion of repeated GUI-tree entries.
#include "framework/gui/host/ZUGUITreeNames.h"

#include "foundation/xml/tree/CXMLElement.h"

#include <cctype>
#include <string>

namespace zxZefraV9_7
{
namespace GUITree
{

// Reads flag and repeat settings from GUI-tree elements. ReadXML_IdenticalControlAttr decides how
// many entries an element stands for and has ChangeNameAccordingToIndex form each numbered name,
// while the flag test works by itself. No call leaves state behind for the next.
bool IsFlagValueOff(const XML::CXMLElement* element)
{
    std::string value;
    if (!element || !element->GetAttrib("Value", value))
        return false;
    // The cast to unsigned char matters, because tolower is undefined for negative char values.
    for (char& c : value)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value == "off";
}

ZCFixedString<63> ChangeNameAccordingToIndex(const ZCFixedStringBase& base, long long index)
{
    static const std::string kPlaceholder = "ReplaceByIndex";
    std::string name(base.c_str());
    const std::string number = std::to_string(index);
    const size_t at = name.find(kPlaceholder);
    // Just the first placeholder is replaced: with index 3, "KnobReplaceByIndexGain" becomes
    // "Knob3Gain" and "Knob" becomes "Knob3".
    if (at == std::string::npos)
        name += number;
    else
        name.replace(at, kPlaceholder.size(), number);
    return ZCFixedString<63>(name);
}

std::vector<ZSExpandedName> ReadXML_IdenticalControlAttr(const XML::CXMLElement* element)
{
    std::vector<ZSExpandedName> names;
    if (!element)
        return names;
    ZCFixedString<63> base;
    element->GetAttrib("Name", base);
    int count = 1;
    int num = 0;
    int first = 0;
    bool indexed = false;
    if (element->GetAttrib("Num", num) && num > 1 && element->GetAttrib("InitIndex", first))
    {
        count = num < kMaxRepeatedEntries ? num : kMaxRepeatedEntries;
        indexed = first != -1;
    }
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // Adding in long long keeps a large InitIndex from overflowing int. InitIndex 5 with Num 3
        // gives the numbers 5, 6 and 7.
        if (indexed)
            names.push_back({ChangeNameAccordingToIndex(base, static_cast<long long>(first) + i), true});
        else
            names.push_back({base, false});
    }
    return names;
}

} // namespace GUITree
} // namespace zxZefraV9_7
