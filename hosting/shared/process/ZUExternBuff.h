// The external-buffer description of the process API in XML (one child per field, in field order)
// and its equality.
#pragma once

#include "process/api/ZPProcessAPI.h"

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}

// Children MemSpace (four characters), Count, Flags, Offset, refCon, localOfs, lNumAccessesPerSample,
// lNumWaitStates, memAlign (decimal); reading takes them by name and leaves what is absent.
void ReadFromXML_sEXT_BUFF(const XML::CXMLElement* element, ZPAPI_1::sEXT_BUFF& buffer);
void WriteToXML_sEXT_BUFF(const ZPAPI_1::sEXT_BUFF& buffer, XML::CXMLElement* element);

// A description with every field 0 and the memory space undefined ('????').
ZPAPI_1::sEXT_BUFF EmptyExternBuff();

} // namespace zxZefraV9_7

namespace ZPAPI_1
{
// All nine fields.
bool operator==(const sEXT_BUFF& a, const sEXT_BUFF& b);
inline bool operator!=(const sEXT_BUFF& a, const sEXT_BUFF& b)
{
    return !(a == b);
}
} // namespace ZPAPI_1
