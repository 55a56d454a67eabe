// Reading and writing a ZCXMLable from and to an XML file.
#pragma once

#include "foundation/base/ZTErr.h"

namespace zxZefraV9_7
{
namespace FM
{
class ZCStPath;
}

namespace XML
{

class ZCXMLable;

// Parses the file into an element named "Untitled" and runs the object's ReadFromXML on it whatever
// the parse gave (a missing file leaves the object as it was); returns the parse result.
ZTErr ReadZCXMLableFromFile(const FM::ZCStPath& path, ZCXMLable& object);
// Writes the object under a new element of the root name to the file (no XML declaration).
ZTErr WriteZCXMLableToFile(const FM::ZCStPath& path, const ZCXMLable& object, const char* rootName);

} // namespace XML
} // namespace zxZefraV9_7
