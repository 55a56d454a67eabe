// ZUGUITreeNames: the name expansion of repeated entries of a GUI tree ("Name", "Num", "InitIndex"),
// shared by the control order and the control lists, and the reading of its flag elements.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}

namespace GUITree
{

// The most entries one element expands to: a larger "Num" is cut to it, so a damaged tree cannot
// make a GUI of billions of controls.
constexpr int kMaxRepeatedEntries = 4096;

// One expanded entry: its name and whether the name was formed from an index.
struct ZSExpandedName
{
    ZCFixedString<63> m_Name;
    bool m_FromIndex;
};

// A flag element of a GUI tree is on unless its "Value", in any case, is "off".
bool IsFlagValueOff(const XML::CXMLElement* element);

// The name of entry number index of a repeated element: the placeholder "ReplaceByIndex" in the base
// name replaced by the number, or the number appended when there is none.
ZCFixedString<63> ChangeNameAccordingToIndex(const ZCFixedStringBase& base, long long index);

// The entries of an element: "Name" (63 characters); "Num" above 1 with "InitIndex" gives Num names
// numbered from InitIndex (all of the
// base name for InitIndex -1), anything else one entry of the base name.
std::vector<ZSExpandedName> ReadXML_IdenticalControlAttr(const XML::CXMLElement* element);

} // namespace GUITree
} // namespace zxZefraV9_7
