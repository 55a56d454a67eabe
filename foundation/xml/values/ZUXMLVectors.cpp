// Vectors of numbers, flags and strings in element text.
#include "foundation/xml/values/ZUXMLVectors.h"

#include "foundation/xml/values/ZCStSetLocale.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace zxZefraV9_7
{
namespace XML
{

namespace
{

// Turns vectors into the text of one element and back. The number readers share ForEachPiece,
// which cuts the text at the separators below and hands each piece as a C string to a lambda that
// parses and appends it; flags travel as the integers they hold. Writers build the whole string
// first and pass it to SetText once. Floating-point text does not follow the current locale: the
// writer switches locale for one block, the reader parses with the object from CLocale. The string
// reader splits for itself, because it keeps empty pieces and leaves semicolons in the text.
const char kNumberSeparators[] = " ,\t\n;";

// Calls fn(piece) for each non-empty piece of the text, the piece as a NUL-terminated copy.
template <typename Fn> void ForEachPiece(const std::string& text, Fn fn)
{
    const char* p = text.c_str();
    // The end comes from size() and not from the terminator, so values behind an embedded NUL byte
    // are still read.
    const char* end = p + text.size();
    std::string longPiece;
    char buffer[64];
    while (p < end)
    {
        size_t skip = std::strspn(p, kNumberSeparators);
        p += skip;
        if (p >= end)
            break;
        size_t length = std::strcspn(p, kNumberSeparators);
        if (length == 0)
            length = 1; // an embedded NUL byte: a piece of its own, which reads as 0
        if (p + length > end)
            length = static_cast<size_t>(end - p);
        // Pieces of up to 63 characters fit the stack buffer with their terminator; longer ones go
        // through longPiece, whose storage is reused from piece to piece.
        if (length < sizeof(buffer))
        {
            std::memcpy(buffer, p, length);
            buffer[length] = '\0';
            fn(static_cast<const char*>(buffer));
        }
        else
        {
            longPiece.assign(p, length);
            fn(longPiece.c_str());
        }
        p += length;
    }
}

// The "C" locale for reading numbers whatever the locale of the process or the thread.
locale_t CLocale()
{
    // Created once at the first call and kept until the process ends. newlocale returns null on
    // failure, which the float reader has to check.
    static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

void AppendSeparator(std::string& text, size_t index)
{
    // Index 9 is the tenth value: 10 % 10 is 0, so a line feed follows it. The last value gets a
    // separator too, which ForEachPiece skips on reading.
    text += (index + 1) % 10 == 0 ? '\n' : ' ';
}

} // namespace

template <typename T> CXMLElement* WriteToXML_Int_Vector(const std::vector<T>& values, CXMLElement* element)
{
    if (!element)
        return element;
    std::string text;
    text.reserve(values.size() * 8);
    for (size_t i = 0; i < values.size(); ++i)
    {
        text += std::to_string(values[i]);
        AppendSeparator(text, i);
    }
    element->SetText(text);
    return element;
}

template <typename T> void ReadFromXML_Int_Vector(const CXMLElement* element, std::vector<T>& values)
{
    if (!element)
        return;
    // Values are appended, so what the vector already holds stays in front. strtol stops at the
    // first character that does not fit, so "12abc" gives 12, and the cast keeps only the low
    // bits: 70000 read as short becomes 4464.
    ForEachPiece(element->GetText(), [&values](const char* piece)
                 { values.push_back(static_cast<T>(std::strtol(piece, nullptr, 10))); });
}

template <typename T>
CXMLElement* WriteToXML_Flags_Vector(const std::vector<TBitVector<T>>& values, CXMLElement* element)
{
    std::vector<T> held;
    held.reserve(values.size());
    for (const TBitVector<T>& flags : values)
        held.push_back(flags.Get());
    // A null element needs no check here, since the integer writer returns it unchanged.
    return WriteToXML_Int_Vector(held, element);
}

template <typename T>
void ReadFromXML_Flags_Vector(const CXMLElement* element, std::vector<TBitVector<T>>& values)
{
    if (!element)
        return;
    ForEachPiece(element->GetText(), [&values](const char* piece)
                 { values.push_back(TBitVector<T>(static_cast<T>(std::strtol(piece, nullptr, 10)))); });
}

template <typename T> CXMLElement* WriteToXML_Float_Vector(const std::vector<T>& values, CXMLElement* element)
{
    if (!element)
        return element;
    std::string text;
    text.reserve(values.size() * 24);
    {
        // Only this thread's numeric locale changes, and only while the numbers are formatted.
        Utils::ZCStSetLocale cLocale("C");
        char number[64];
        for (size_t i = 0; i < values.size(); ++i)
        {
            // 20 significant digits exceed the 17 that a double needs to come back exactly; 0.1 is
            // written as 0.10000000000000000555. Sign, point and exponent included, the result
            // stays far below 64 characters.
            std::snprintf(number, sizeof(number), "%.20g", static_cast<double>(values[i]));
            text += number;
            AppendSeparator(text, i);
        }
    }
    element->SetText(text);
    return element;
}

template <typename T> void ReadFromXML_Float_Vector(const CXMLElement* element, std::vector<T>& values)
{
    if (!element)
        return;
    locale_t c = CLocale();
    ForEachPiece(element->GetText(),
                 [&values, c](const char* piece)
                 {
                     // Without a locale object atof is used, which follows the current locale. A
                     // decimal comma cannot be read either way: "1,5" was already split into 1 and
                     // 5.
                     double value = c ? strtod_l(piece, nullptr, c) : std::atof(piece);
                     values.push_back(static_cast<T>(value));
                 });
}

// The templates are defined in this source file, so other sources can link only against the types
// instantiated here; a new element type needs its own lines.
template CXMLElement* WriteToXML_Int_Vector<int>(const std::vector<int>&, CXMLElement*);
template CXMLElement* WriteToXML_Int_Vector<unsigned int>(const std::vector<unsigned int>&, CXMLElement*);
template CXMLElement* WriteToXML_Int_Vector<short>(const std::vector<short>&, CXMLElement*);
template void ReadFromXML_Int_Vector<int>(const CXMLElement*, std::vector<int>&);
template void ReadFromXML_Int_Vector<unsigned int>(const CXMLElement*, std::vector<unsigned int>&);
template void ReadFromXML_Int_Vector<short>(const CXMLElement*, std::vector<short>&);
template CXMLElement* WriteToXML_Flags_Vector<int>(const std::vector<TBitVector<int>>&, CXMLElement*);
template CXMLElement* WriteToXML_Flags_Vector<unsigned int>(const std::vector<TBitVector<unsigned int>>&,
                                                            CXMLElement*);
template CXMLElement* WriteToXML_Flags_Vector<short>(const std::vector<TBitVector<short>>&, CXMLElement*);
template void ReadFromXML_Flags_Vector<int>(const CXMLElement*, std::vector<TBitVector<int>>&);
template void ReadFromXML_Flags_Vector<unsigned int>(const CXMLElement*,
                                                     std::vector<TBitVector<unsigned int>>&);
template void ReadFromXML_Flags_Vector<short>(const CXMLElement*, std::vector<TBitVector<short>>&);
template CXMLElement* WriteToXML_Float_Vector<float>(const std::vector<float>&, CXMLElement*);
template CXMLElement* WriteToXML_Float_Vector<double>(const std::vector<double>&, CXMLElement*);
template void ReadFromXML_Float_Vector<float>(const CXMLElement*, std::vector<float>&);
template void ReadFromXML_Float_Vector<double>(const CXMLElement*, std::vector<double>&);

void ReadFromXML_String_Vector(const CXMLElement* element, std::vector<std::string>& values)
{
    if (!element)
        return;
    const std::string& text = element->GetText();
    const char* const separators = " ,\t\n";
    size_t pos = 0;
    while (pos < text.size())
    {
        // For "a,,b," this pushes "a", an empty string and "b"; then pos equals the size and the
        // loop ends, so the trailing comma adds nothing.
        size_t next = text.find_first_of(separators, pos);
        if (next == std::string::npos)
        {
            values.push_back(text.substr(pos));
            return;
        }
        values.push_back(text.substr(pos, next - pos));
        pos = next + 1;
    }
}

} // namespace XML
} // namespace zxZefraV9_7
