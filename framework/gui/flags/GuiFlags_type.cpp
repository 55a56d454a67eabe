// GuiFlags_type: the flag names and the reading of a flag list.
#include "framework/gui/flags/GuiFlags_type.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/tree/CXMLElement.h"

namespace zxZefraV9_7
{

namespace
{

// Keeps the flags as bits of one byte and translates between flag and name through this table. The
// enum value is the index into it, so names and enum must keep the same order and count.
// ReadFromXML turns each child's name into a flag with GetFlagFromName and sets it through Set.
const char* const kFlagNames[GuiFlags_type::kNumFlags] = {"Undefined", "NoSelectRect", "SceneGraph",
                                                          "DropBaseImage"};

// Flag 3 gives 1 << 3 = 8. The value must have passed IsFlag, because a shift by a negative or too
// large count is undefined.
unsigned char Bit(GuiFlags_type::value_type flag)
{
    return static_cast<unsigned char>(1u << static_cast<unsigned>(flag));
}

} // namespace

void GuiFlags_type::ReadFromXML(const XML::CXMLElement* element)
{
    m_Flags.Clear();
    if (element == nullptr)
        return;
    for (const XML::CXMLElement* child : element->GetSubElements())
        if (child != nullptr)
            Set(GetFlagFromName(child->GetName().c_str()), true);
}

bool GuiFlags_type::operator[](value_type flag) const
{
    // The range check comes first, so Bit isn't reached for a value outside the enum.
    return IsFlag(flag) && m_Flags.IsSet(Bit(flag));
}

void GuiFlags_type::Set(value_type flag, bool on)
{
    if (IsFlag(flag))
        m_Flags.SetBits(Bit(flag), on);
}

GuiFlags_type::value_type GuiFlags_type::GetFlagFromName(const char* name)
{
    if (name == nullptr)
        return Undefined;
    const ZCFixedString<63> text(name);
    // Starts at 1 because Undefined is also the result when nothing matches; the name "Undefined"
    // therefore ends there too.
    for (int flag = NoSelectRect; flag < kNumFlags; ++flag)
        if (text == kFlagNames[flag])
            return static_cast<value_type>(flag);
    return Undefined;
}

void GuiFlags_type::GetNameFromFlag(value_type flag, ZCFixedStringBase& out)
{
    if (IsFlag(flag))
        out = kFlagNames[flag];
}

} // namespace zxZefraV9_7
