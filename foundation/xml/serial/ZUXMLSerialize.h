// SerializeXML for value types that are not ZCXMLable (points, sizes, rectangles, paths), written into
// and read from the serialiser's current element; nothing happens without one.
#pragma once

#include "foundation/types/ZCPoint2D.h"
#include "foundation/types/ZCSize2D.h"
#include "foundation/base/ZURect.h"

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace XML
{

class ZCXMLSerializer;

void SerializeXML(ZCXMLSerializer& serializer, ZCPoint2D<double>& value);
void SerializeXML(ZCXMLSerializer& serializer, ZCPoint2D<int>& value);
void SerializeXML(ZCXMLSerializer& serializer, ZCPoint2D<short>& value);
void SerializeXML(ZCXMLSerializer& serializer, ZCSize2D<double>& value);
void SerializeXML(ZCXMLSerializer& serializer, ZCSize2D<unsigned int>& value);
void SerializeXML(ZCXMLSerializer& serializer, ZCSize2D<unsigned short>& value);
void SerializeXML(ZCXMLSerializer& serializer, ZURect<double>& value);
void SerializeXML(ZCXMLSerializer& serializer, ZURect<int>& value);
void SerializeXML(ZCXMLSerializer& serializer, ZURect<short>& value);
// The path's text as element text; reading replaces the path by one made from the text read.
void SerializeXML(ZCXMLSerializer& serializer, FM::ZCStPath& value);

} // namespace XML
} // namespace zxZefraV9_7
