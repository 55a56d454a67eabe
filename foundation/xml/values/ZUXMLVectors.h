// Vectors of numbers, flags and strings as separated element text. Writers put each value followed
// by a blank, or by a line feed after every tenth value; readers split at blank, comma, tab, line
// feed and semicolon and append to the vector they are given.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/types/TBitVector.h"

#include <string>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{

// Instances: int, unsigned int, short. A piece that is not a number reads as 0.
template <typename T> CXMLElement* WriteToXML_Int_Vector(const std::vector<T>& values, CXMLElement* element);
template <typename T> void ReadFromXML_Int_Vector(const CXMLElement* element, std::vector<T>& values);
template <typename T>
CXMLElement* WriteToXML_Flags_Vector(const std::vector<TBitVector<T>>& values, CXMLElement* element);
template <typename T>
void ReadFromXML_Flags_Vector(const CXMLElement* element, std::vector<TBitVector<T>>& values);

// Instances: float, double. Written as "%.20g", always with a decimal point whatever the locale of the
// process or the thread; read with a decimal point likewise.
template <typename T>
CXMLElement* WriteToXML_Float_Vector(const std::vector<T>& values, CXMLElement* element);
template <typename T> void ReadFromXML_Float_Vector(const CXMLElement* element, std::vector<T>& values);

// Splits at blank, comma, tab and line feed (not semicolon), keeping the empty pieces between two
// separators and before a leading one; a trailing separator adds no piece.
void ReadFromXML_String_Vector(const CXMLElement* element, std::vector<std::string>& values);

} // namespace XML
} // namespace zxZefraV9_7
