// PlugInCategory_type: one table of names serves both name forms.
#include "framework/model/services/PlugInCategory_type.h"

#include "foundation/xml/tree/CXMLElement.h"

#include <algorithm>
#include <cstring>

namespace zxZefraV9_7
{

namespace
{

// Translates plug-in categories between numbers, plain names and prefixed XML names, and collects
// the categories listed in an XML element. A category's number is its index in this table, so the
// order of the names is part of the data and must not change. Both name lookups scan the table and
// answer Undefined for text they do not find. ReadCategoriesFromXML passes each text it finds
// through GetCategoryFromXMLName and then reduces the list to sorted, distinct values.
const char* const kCategoryNames[] = {
    "None",       "EQ",           "Dynamics",     "PitchShift",     "Reverb",
    "Delay",      "Modulation",   "Harmonic",     "NoiseReduction", "Dither",
    "SoundField", "HWGenerators", "SWGenerators", "WrappedPlugin",  "Effect",
    "Internal",   "Undefined"};
// Must equal the number of names above, because every scan and range test relies on it.
const int32_t kNumCategories = 17;
const char kXMLPrefix[] = "ePlugInCategory_";

} // namespace

// There is no upper limit, so a loop has to stop by comparing with End().
PlugInCategory_type& PlugInCategory_type::operator++()
{
    ++m_Value;
    return *this;
}

// Returns nothing, so the value before the step cannot be used in an expression.
void PlugInCategory_type::operator++(int)
{
    ++m_Value;
}

PlugInCategory_type PlugInCategory_type::GetCategoryFromName(const char* name)
{
    if (name != nullptr)
        for (int32_t value = 0; value < kNumCategories; ++value)
            if (std::strcmp(name, kCategoryNames[value]) == 0)
                return PlugInCategory_type(value);
    return PlugInCategory_type(kUndefined);
}

ZCFixedString<31> PlugInCategory_type::GetNameFromCategory(PlugInCategory_type category)
{
    const int32_t value = category;
    // Both ends are tested, so a negative value also gives an empty name instead of reading before
    // the table.
    return value >= 0 && value < kNumCategories ? ZCFixedString<31>(kCategoryNames[value])
                                                : ZCFixedString<31>();
}

void PlugInCategory_type::ReadCategoriesFromXML(const XML::CXMLElement* element,
                                                std::vector<PlugInCategory_type>& out)
{
    out.clear();
    if (element == nullptr)
        return;
    for (const XML::CXMLElement* sub : element->GetSubElements())
    {
        if (sub == nullptr || sub->GetName() != "SubComponent")
            continue;
        // Unrecognised text is not skipped: it adds Undefined to the list.
        for (const XML::CXMLElement* category : sub->GetSubElements())
            if (category != nullptr && category->GetName() == "DAECategory")
                out.push_back(GetCategoryFromXMLName(category->GetText().c_str()));
    }
    // Sorting must come first because std::unique drops only neighbouring repeats: 6, 1, 6 becomes
    // 1, 6, 6 and then 1, 6.
    std::sort(out.begin(), out.end(),
              [](PlugInCategory_type a, PlugInCategory_type b) { return int32_t(a) < int32_t(b); });
    out.erase(std::unique(out.begin(), out.end(),
                          [](PlugInCategory_type a, PlugInCategory_type b)
                          { return int32_t(a) == int32_t(b); }),
              out.end());
}

void PlugInCategory_type::Convert(const int32_t* values, unsigned long count,
                                  std::vector<PlugInCategory_type>& out)
{
    out.clear();
    if (values == nullptr)
        return;
    // The unsigned counter runs from count down to 1 and indexes with i - 1, as a test for i >= 0
    // would never end. The values are taken over without a range check.
    for (unsigned long i = count; i > 0; --i)
        out.push_back(PlugInCategory_type(values[i - 1]));
}

PlugInCategory_type GetCategoryFromXMLName(const char* name)
{
    // sizeof counts the terminating zero, so 1 is taken off to get the 16 characters of the
    // prefix.
    const size_t prefix = sizeof(kXMLPrefix) - 1;
    if (name != nullptr && std::strncmp(name, kXMLPrefix, prefix) == 0)
        for (int32_t value = 0; value < kNumCategories; ++value)
            if (std::strcmp(name + prefix, kCategoryNames[value]) == 0)
                return PlugInCategory_type(value);
    return PlugInCategory_type(PlugInCategory_type::kUndefined);
}

} // namespace zxZefraV9_7
