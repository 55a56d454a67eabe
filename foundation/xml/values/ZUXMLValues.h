// Typed values in XML elements: four-character codes, booleans and numbers as element text; points,
// rectangles and colours as attributes (or read from sub-elements); sizes as sub-elements.
// Writers return the element; readers leave what the element does not hold unchanged and report
// nothing.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/types/ZCPoint2D.h"
#include "foundation/types/ZCRGBAColor.h"
#include "foundation/types/ZCSize2D.h"
#include "foundation/base/ZURect.h"

namespace zxZefraV9_7
{
namespace XML
{

// Text 'abcd': the four characters between apostrophes, most significant first. A zero byte ends the
// code's text, and bytes 0x80 to 0xFF are written as the characters U+0080 to U+00FF (UTF-8), so that
// every code gives a well-formed document.
CXMLElement* WriteToXML_ZCFourCC(const ZCFourCC& code, CXMLElement* element);
// The code as element text: its characters up to a zero byte, bytes from 0x80 as U+0080 to U+00FF,
// between apostrophes when quoted is set and, whatever it says, when the code has four bytes and
// begins or ends with a blank or an apostrophe, so that ReadFromXML_ZCFourCC gives its bytes back.
std::string FourCCToXMLText(const ZCFourCC& code, bool quoted);
// Four plain characters not both apostrophes are the code's four bytes as they stand (what a
// document gives for six characters between apostrophes, which the tree builder takes off). Else up
// to four characters after an optional opening apostrophe (a closing one after at most four is
// dropped); missing characters count as zero bytes; U+0080 to U+00FF in UTF-8 count as one byte each.
void ReadFromXML_ZCFourCC(const CXMLElement* element, ZCFourCC& code);

// False only for the texts "false" and "no" (case-sensitive); anything else, empty included, is true.
void ReadFromXML_Bool(const CXMLElement* element, bool& value);

// The text read as a number of the type in the classic locale; unchanged when it does not begin with
// one. Instances: short, unsigned short, int, unsigned int, long / float, double.
template <typename T> void ReadFromXML_Int(const CXMLElement* element, T& value);
template <typename T> void ReadFromXML_Float(const CXMLElement* element, T& value);

// Attributes h and v (appended). Reading: without sub-elements h and v start at 0 and come from the
// attributes h (or x) and v (or y); with sub-elements, from the ones named h and v.
// Instances: int, short, unsigned short, float, double.
template <typename T> CXMLElement* WriteToXML_ZCPoint(const ZCPoint2D<T>& point, CXMLElement* element);
template <typename T> void ReadFromXML_ZCPoint(const CXMLElement* element, ZCPoint2D<T>& point);

// Sub-elements Width and Height (appended; double in fixed notation). Instances: unsigned int,
// unsigned short, double.
template <typename T> CXMLElement* WriteToXML_ZCSize(const ZCSize2D<T>& size, CXMLElement* element);
template <typename T> void ReadFromXML_ZCSize(const CXMLElement* element, ZCSize2D<T>& size);

// Attributes left, top, width, height (appended). Reading takes left, top, right, bottom, width and
// height from attributes (or sub-elements when there are any); a non-zero width or height then sets
// right or bottom. Instances: int, short, double.
template <typename T> CXMLElement* WriteToXML_ZURect(const ZURect<T>& rect, CXMLElement* element);
template <typename T> void ReadFromXML_ZURect(const CXMLElement* element, ZURect<T>& rect);

// Attributes red, green, blue, alpha (appended). Reading from attributes starts from 255, 255, 255,
// 255; from sub-elements Red, Green, Blue, Alpha only those present change. Each component takes the
// low 8 bits of the number read; a component whose text is not a number stays as it was.
CXMLElement* WriteToXML_ZCRGBAColor(const ZCRGBAColor& color, CXMLElement* element);
void ReadFromXML_ZCRGBAColor(const CXMLElement* element, ZCRGBAColor& color);

} // namespace XML
} // namespace zxZefraV9_7
