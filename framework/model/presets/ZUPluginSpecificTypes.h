// The payload kinds of plug-in-specific data blocks, their names in preset XML, the byte-order
// correction a plug-in asks for, and the number-list conversions of the block payloads.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZTErr.h"

#include <string>

namespace zxZefraV9_7
{
namespace Utils
{
class ZCStConstMemObj;
class ZCStMemObj;
} // namespace Utils

namespace XML
{
class CXMLElement;
} // namespace XML

} // namespace zxZefraV9_7

enum EPluginSpecificDataTypes
{
    ePluginSpecific_NoData = 0,
    ePluginSpecific_BufferDouble = 1,
    ePluginSpecific_BufferFloat = 2,
    ePluginSpecific_BufferLong = 3,
    ePluginSpecific_BufferString = 4,
    ePluginSpecific_CompressedBase64 = 5,
    ePluginSpecific_XMLObject = 6,
    ePluginSpecific_CharacterData = 7
};

enum EEndianityCorrection
{
    eNoEndianityCorrection = 0,
    eSwap32BitWords = 1
};

// "NoData" ... "CharacterData"; "Unknown" for any other value.
const char* SpecificDataTypeToString(int type);
// The type of a name (exact); an unknown name gives NoData.
EPluginSpecificDataTypes StringToSpecificDataType(const char* name);
// 1 to 7.
bool IsDataTypeReadableFromTextFile(int type);
// 1 to 5 and 7.
bool IsDataTypeSuitableForCaching(int type);
// The number types 1 to 3.
bool IsNumberDataType(int type);

// Swaps the bytes of every whole 32-bit word of the first size bytes in place; trailing bytes stay.
void Swap32BitWords(void* bytes, unsigned long size);

// The block's numbers (doubles, floats or 32-bit ints by the type; whole elements only), one per
// line, with as many digits as bring each value back exactly, under the "C" numeric locale.
void ConvertBinaryNumbersInMemObjToString(const zxZefraV9_7::Utils::ZCStConstMemObj& block, int type,
                                          std::string& text);
// The numbers of a text separated by white space, up to the first piece that is no number, as the
// binary elements of the type; the block's contents are replaced.
void ConvertStringWithNumbersToBinaryInMemObj(const std::string& text, int type,
                                              zxZefraV9_7::Utils::ZCStMemObj& block);

// Names, texts, CDATA marks and attribute texts equal, the same number of children, and every pair
// of children equal in order. Two null elements are equal; one null element is not.
bool CompareXMLTrees(const zxZefraV9_7::XML::CXMLElement* a, const zxZefraV9_7::XML::CXMLElement* b);

// A side-file name a preset may carry: not empty, no "/", no "..", no NUL. Anything else would let a
// preset file from elsewhere name a file outside its own folder.
bool IsPlainSideFileName(const std::string& name);
