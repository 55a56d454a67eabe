// SerializeXML of value types through the XML value readers and writers.
#include "foundation/xml/serial/ZUXMLSerialize.h"

#include "foundation/files/paths/ZCStPath.h"
#include "foundation/xml/serial/ZCXMLSerializer.h"
#include "foundation/xml/values/ZUXMLValues.h"

namespace zxZefraV9_7
{
namespace XML
{

namespace
{

// Stores points, sizes, rectangles and paths in the serialiser's current element, in whichever
// direction the serialiser runs. Three templates hold the shared logic: they ask for the current
// element, then call the XML value reader or writer according to IsReading. The public overloads
// only choose a template for one coordinate type, so a type without an overload here cannot be
// serialised this way. Paths go through element_content as text instead.
template <typename T> void Point(ZCXMLSerializer& s, ZCPoint2D<T>& value)
{
    if (CXMLElement* element = s.GetCurrentElement())
    {
        if (s.IsReading())
            ReadFromXML_ZCPoint(element, value);
        else
            WriteToXML_ZCPoint(value, element);
    }
}

// The argument order differs by direction: the reader takes the element first, the writer takes
// the value first.
template <typename T> void Size(ZCXMLSerializer& s, ZCSize2D<T>& value)
{
    if (CXMLElement* element = s.GetCurrentElement())
    {
        if (s.IsReading())
            ReadFromXML_ZCSize(element, value);
        else
            WriteToXML_ZCSize(value, element);
    }
}

template <typename T> void Rect(ZCXMLSerializer& s, ZURect<T>& value)
{
    if (CXMLElement* element = s.GetCurrentElement())
    {
        if (s.IsReading())
            ReadFromXML_ZURect(element, value);
        else
            WriteToXML_ZURect(value, element);
    }
}

} // namespace

void SerializeXML(ZCXMLSerializer& s, ZCPoint2D<double>& value)
{
    Point(s, value);
}
void SerializeXML(ZCXMLSerializer& s, ZCPoint2D<int>& value)
{
    Point(s, value);
}
void SerializeXML(ZCXMLSerializer& s, ZCPoint2D<short>& value)
{
    Point(s, value);
}
void SerializeXML(ZCXMLSerializer& s, ZCSize2D<double>& value)
{
    Size(s, value);
}
void SerializeXML(ZCXMLSerializer& s, ZCSize2D<unsigned int>& value)
{
    Size(s, value);
}
void SerializeXML(ZCXMLSerializer& s, ZCSize2D<unsigned short>& value)
{
    Size(s, value);
}
void SerializeXML(ZCXMLSerializer& s, ZURect<double>& value)
{
    Rect(s, value);
}
void SerializeXML(ZCXMLSerializer& s, ZURect<int>& value)
{
    Rect(s, value);
}
void SerializeXML(ZCXMLSerializer& s, ZURect<short>& value)
{
    Rect(s, value);
}

void SerializeXML(ZCXMLSerializer& s, FM::ZCStPath& value)
{
    if (s.GetCurrentElement() == nullptr)
        return;
    // The buffer starts with the present path, which is what a writer puts out and what a reader
    // replaces.
    ZCFixedString<FM::kMaxPathLength> text = value.GetNativePathString();
    s.element_content(text);
    // Only reading builds a new path; when writing, the caller's object is not assigned.
    if (s.IsReading())
        value = FM::ZCStPath(text.c_str());
}

} // namespace XML
} // namespace zxZefraV9_7
