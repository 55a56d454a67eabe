// GuiFlags_type: a set of four named GUI flags, filled from the child elements of an XML element and
// translated between flag and name.
#pragma once

#include "foundation/base/ZCFixedStringBase.h"
#include "foundation/types/TBitVector.h"

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}

class GuiFlags_type
{
public:
    enum value_type
    {
        Undefined = 0,
        NoSelectRect = 1,
        SceneGraph = 2,
        DropBaseImage = 3
    };
    static constexpr int kNumFlags = 4;

    GuiFlags_type() = default;

    // Clears the four flags, then sets the flag named by each child element's name (any other name
    // sets Undefined). Attributes and texts are ignored; a null element only clears.
    void ReadFromXML(const XML::CXMLElement* element);
    // False for a value outside 0 to 3.
    bool operator[](value_type flag) const;
    void Set(value_type flag, bool on);

    // The first 63 characters of the name compared exactly; anything unknown (or null) is Undefined.
    static value_type GetFlagFromName(const char* name);
    // The flag's name into out (cut to its capacity); out unchanged for a value outside 0 to 3.
    static void GetNameFromFlag(value_type flag, ZCFixedStringBase& out);

private:
    // Compared as int: callers may pass any int cast to the enum, beyond its named values.
    static bool IsFlag(value_type flag)
    {
        const int value = static_cast<int>(flag);
        return value >= 0 && value < kNumFlags;
    }

    TBitVector<unsigned char> m_Flags;
};

} // namespace zxZefraV9_7
