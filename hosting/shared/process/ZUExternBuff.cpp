// External-buffer descriptions in XML: the element names are the field names.
#include "hosting/shared/process/ZUExternBuff.h"

#include "foundation/base/ZCFourCC.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "foundation/xml/values/ZUXMLValues.h"

namespace zxZefraV9_7
{

namespace
{

// Moves an external-buffer description between its struct and XML children found by name, and
// supplies the equality used for whole lists of them. Reading lays the children present over the
// buffer passed in, so the caller decides the defaults; ReadFromXML_SDSPReqRes starts from
// EmptyExternBuff. Writing puts out all the fields, so a written description does not depend on
// those defaults when read back.
template <typename T> void ReadChild(const XML::CXMLElement* element, const char* name, T& value)
{
    if (XML::CXMLElement* child = XML::SubElement(element, name))
        XML::ReadFromXML_Int(child, value);
}

} // namespace

ZPAPI_1::sEXT_BUFF EmptyExternBuff()
{
    // The braces zero the whole struct; the memory space has its own marker for "undefined" and is
    // set afterwards.
    ZPAPI_1::sEXT_BUFF buffer = {};
    buffer.MemSpace = ZPAPI_1::UNDEFINED_SPACE_4CC;
    return buffer;
}

void ReadFromXML_sEXT_BUFF(const XML::CXMLElement* element, ZPAPI_1::sEXT_BUFF& buffer)
{
    if (element == nullptr)
        return;
    if (XML::CXMLElement* space = XML::SubElement(element, "MemSpace"))
    {
        // The code starts from the buffer's present value and is copied back after reading,
        // because the reader works on a ZCFourCC and not on the struct's field.
        ZCFourCC code(buffer.MemSpace);
        XML::ReadFromXML_ZCFourCC(space, code);
        buffer.MemSpace = code;
    }
    ReadChild(element, "Count", buffer.Count);
    ReadChild(element, "Flags", buffer.Flags);
    ReadChild(element, "Offset", buffer.Offset);
    ReadChild(element, "refCon", buffer.refCon);
    ReadChild(element, "localOfs", buffer.localOfs);
    ReadChild(element, "lNumAccessesPerSample", buffer.lNumAccessesPerSample);
    ReadChild(element, "lNumWaitStates", buffer.lNumWaitStates);
    ReadChild(element, "memAlign", buffer.memAlign);
}

void WriteToXML_sEXT_BUFF(const ZPAPI_1::sEXT_BUFF& buffer, XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    // The memory space is written through the four-character writer, the counterpart of the reader
    // above, while the other fields are passed as numbers.
    XML::CXMLElement* space = new XML::CXMLElement("MemSpace");
    XML::WriteToXML_ZCFourCC(ZCFourCC(buffer.MemSpace), space);
    element->push_back(space);
    // These names must stay equal to those in ReadFromXML_sEXT_BUFF; a child under another name is
    // not found there and its field silently keeps the default.
    element->push_back(new XML::CXMLElement("Count", buffer.Count));
    element->push_back(new XML::CXMLElement("Flags", buffer.Flags));
    element->push_back(new XML::CXMLElement("Offset", buffer.Offset));
    element->push_back(new XML::CXMLElement("refCon", buffer.refCon));
    element->push_back(new XML::CXMLElement("localOfs", buffer.localOfs));
    element->push_back(new XML::CXMLElement("lNumAccessesPerSample", buffer.lNumAccessesPerSample));
    element->push_back(new XML::CXMLElement("lNumWaitStates", buffer.lNumWaitStates));
    element->push_back(new XML::CXMLElement("memAlign", buffer.memAlign));
}

} // namespace zxZefraV9_7

namespace ZPAPI_1
{

// Defined in the namespace of sEXT_BUFF so that argument-dependent lookup finds it when
// std::vector compares its elements.
bool operator==(const sEXT_BUFF& a, const sEXT_BUFF& b)
{
    return a.MemSpace == b.MemSpace && a.Count == b.Count && a.Flags == b.Flags && a.Offset == b.Offset &&
           a.refCon == b.refCon && a.localOfs == b.localOfs &&
           a.lNumAccessesPerSample == b.lNumAccessesPerSample && a.lNumWaitStates == b.lNumWaitStates &&
           a.memAlign == b.memAlign;
}

} // namespace ZPAPI_1
