// PlugInCategory_type: a plug-in's category (0 "None" to 16 "Undefined"), with its names and XML
// names and the reading of a plug-in's "DAEFlags" categories.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}

class PlugInCategory_type
{
public:
    static constexpr int32_t kNone = 0;
    static constexpr int32_t kUndefined = 16;

    PlugInCategory_type(int32_t value = kNone) : m_Value(value) {}
    operator int32_t() const { return m_Value; }

    static PlugInCategory_type Begin() { return PlugInCategory_type(kNone); }
    static PlugInCategory_type End() { return PlugInCategory_type(kUndefined); }
    // 16 steps to 17, any other value to the next.
    PlugInCategory_type& operator++();
    void operator++(int);

    // The category whose name is exactly the text; 16 for any other text.
    static PlugInCategory_type GetCategoryFromName(const char* name);
    // The category's name; empty above 16.
    static ZCFixedString<31> GetNameFromCategory(PlugInCategory_type category);
    // Empties the list, adds the category of every "SubComponent"/"DAECategory" text, then sorts
    // the list and drops repeats.
    static void ReadCategoriesFromXML(const XML::CXMLElement* element, std::vector<PlugInCategory_type>& out);
    // The list becomes the count values of the array in reverse order.
    static void Convert(const int32_t* values, unsigned long count, std::vector<PlugInCategory_type>& out);

private:
    int32_t m_Value;
};

// The category whose XML name ("ePlugInCategory_EQ" and so on) is the text; 16 for any other.
PlugInCategory_type GetCategoryFromXMLName(const char* name);

} // namespace zxZefraV9_7
