// Payload kinds, byte-order swapping, number lists and tree comparison of plug-in-specific blocks.
#include "framework/model/presets/ZUPluginSpecificTypes.h"

#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZCStSetLocale.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

// Converts number payloads between raw bytes and text lists, and answers what may be done with
// each payload kind. The kind value indexes the name table directly, so the table and the
// enumeration must keep the same order. ElementSize decides which kinds are number buffers, and
// both list conversions give an empty result for the others. Tree comparison and the side-file
// name test stand apart and share no state with the rest.
const char* const kTypeNames[] = {"NoData",       "BufferDouble",     "BufferFloat", "BufferLong",
                                  "BufferString", "CompressedBase64", "XMLObject",   "CharacterData"};

// The answer 0 marks a kind that has no fixed-size number elements; the list conversions test for
// it before they divide or parse.
unsigned long ElementSize(int type)
{
    switch (type)
    {
    case ePluginSpecific_BufferDouble:
        return sizeof(double);
    case ePluginSpecific_BufferFloat:
        return sizeof(float);
    case ePluginSpecific_BufferLong:
        return sizeof(int32_t);
    default:
        return 0;
    }
}

locale_t CNumericLocale()
{
    // Created on the first call and kept from then on. newlocale can give null, in which case the
    // number parser falls back to strtod and the current locale.
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

} // namespace

const char* SpecificDataTypeToString(int type)
{
    if (type < 0 || type > ePluginSpecific_CharacterData)
        return "Unknown";
    return kTypeNames[type];
}

EPluginSpecificDataTypes StringToSpecificDataType(const char* name)
{
    if (name)
        for (int type = 0; type <= ePluginSpecific_CharacterData; ++type)
            if (std::strcmp(name, kTypeNames[type]) == 0)
                return static_cast<EPluginSpecificDataTypes>(type);
    return ePluginSpecific_NoData;
}

bool IsDataTypeReadableFromTextFile(int type)
{
    return type >= ePluginSpecific_BufferDouble && type <= ePluginSpecific_CharacterData;
}

bool IsDataTypeSuitableForCaching(int type)
{
    // The payload of an XML object is an element tree, while a cache file is filled from the
    // block's raw bytes, so that kind is left out.
    return IsDataTypeReadableFromTextFile(type) && type != ePluginSpecific_XMLObject;
}

bool IsNumberDataType(int type)
{
    return ElementSize(type) != 0;
}

void Swap32BitWords(void* bytes, unsigned long size)
{
    unsigned char* p = static_cast<unsigned char*>(bytes);
    // Bytes 1 2 3 4 become 4 3 2 1. With a size of 10 the words at 0 and 4 are swapped and bytes 8
    // and 9 are left.
    for (unsigned long i = 0; i + 4 <= size; i += 4)
    {
        unsigned char a = p[i], b = p[i + 1];
        p[i] = p[i + 3];
        p[i + 1] = p[i + 2];
        p[i + 2] = b;
        p[i + 3] = a;
    }
}

void ConvertBinaryNumbersInMemObjToString(const Utils::ZCStConstMemObj& block, int type, std::string& text)
{
    text.clear();
    const unsigned long size = ElementSize(type);
    if (size == 0 || block.Empty())
        return;
    // The division drops an incomplete last element: 20 bytes of doubles give 2 numbers.
    const unsigned long count = block.GetPtrSize() / size;
    const char* data = block.GetPtr();
    char number[64];
    // snprintf takes its decimal point from the locale, so the guard has to live until the loop is
    // done.
    Utils::ZCStSetLocale cLocale("C");
    for (unsigned long i = 0; i < count; ++i)
    {
        if (type == ePluginSpecific_BufferDouble)
        {
            double value;
            // Copying with memcpy avoids reading a number through a pointer that may not be
            // aligned for its type.
            std::memcpy(&value, data + i * size, size);
            std::snprintf(number, sizeof(number), "%.17g", value);
        }
        else if (type == ePluginSpecific_BufferFloat)
        {
            float value;
            std::memcpy(&value, data + i * size, size);
            std::snprintf(number, sizeof(number), "%.9g", static_cast<double>(value));
        }
        else
        {
            int32_t value;
            std::memcpy(&value, data + i * size, size);
            std::snprintf(number, sizeof(number), "%d", static_cast<int>(value));
        }
        text += number;
        text += '\n';
    }
}

void ConvertStringWithNumbersToBinaryInMemObj(const std::string& text, int type, Utils::ZCStMemObj& block)
{
    const unsigned long size = ElementSize(type);
    std::vector<char> bytes;
    if (size != 0)
    {
        const char* p = text.c_str();
        locale_t c = CNumericLocale();
        // Each round parses one number and moves p behind it; the parsers skip leading white space
        // themselves. When end stays at p nothing was parsed, which covers the end of the text as
        // well as foreign characters. "1 2 x 3" gives 1 and 2.
        for (;;)
        {
            char* end = nullptr;
            if (type == ePluginSpecific_BufferLong)
            {
                long value = std::strtol(p, &end, 10);
                if (end == p)
                    break;
                int32_t stored = static_cast<int32_t>(value);
                bytes.insert(bytes.end(), reinterpret_cast<char*>(&stored),
                             reinterpret_cast<char*>(&stored) + size);
            }
            else
            {
                double value = c ? strtod_l(p, &end, c) : std::strtod(p, &end);
                if (end == p)
                    break;
                if (type == ePluginSpecific_BufferFloat)
                {
                    float stored = static_cast<float>(value);
                    bytes.insert(bytes.end(), reinterpret_cast<char*>(&stored),
                                 reinterpret_cast<char*>(&stored) + size);
                }
                else
                    bytes.insert(bytes.end(), reinterpret_cast<char*>(&value),
                                 reinterpret_cast<char*>(&value) + size);
            }
            p = end;
        }
    }
    // A kind without number elements, or a text that starts with no number, arrives here with no
    // bytes, so the old contents are dropped in those cases too.
    block.Assign(bytes.data(), static_cast<unsigned long>(bytes.size()));
}

bool CompareXMLTrees(const XML::CXMLElement* a, const XML::CXMLElement* b)
{
    if (!a || !b)
        return a == b;
    if (a->GetName() != b->GetName() || a->GetText() != b->GetText() || a->IsCDATA() != b->IsCDATA() ||
        a->GetAttribText() != b->GetAttribText())
        return false;
    // Null slots (taken-out children) are no children.
    std::vector<const XML::CXMLElement*> childrenA, childrenB;
    for (const XML::CXMLElement* child : a->GetSubElements())
        if (child)
            childrenA.push_back(child);
    for (const XML::CXMLElement* child : b->GetSubElements())
        if (child)
            childrenB.push_back(child);
    if (childrenA.size() != childrenB.size())
        return false;
    // The lists hold no null slots, so the position of a taken-out child does not matter: (x,
    // null, y) equals (x, y). The recursion goes as deep as the trees do.
    for (size_t i = 0; i < childrenA.size(); ++i)
        if (!CompareXMLTrees(childrenA[i], childrenB[i]))
            return false;
    return true;
}

bool IsPlainSideFileName(const std::string& name)
{
    // The two dots are refused anywhere, so "a..b" fails while "a.b" passes. A std::string can
    // hold a NUL, at which a C string reader would cut the name.
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}
