// XML resources: resources whose bytes are XML text, held loaded as a parsed element tree and turned
// back into text when the container writes them.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/resources/records/ZSResConvertFuncs.h"
#include "foundation/base/ZTErr.h"
#include "foundation/resources/records/ZTResContainerType.h"

namespace zxZefraV9_7
{
namespace XML
{

class CXMLElement;

// The kind of the XML conversions, 'XMLR'.
const uint32_t kXMLResKind = 0x584D4C52;

// Load: ResToXMLConvert; store: XMLToResConvert; release: ReleaseXMLConvert; no context; 'XMLR'.
const RM::ZSResConvertFuncs& GetXMLResConvertFuncs();

// Loads the resource with the XML conversions; out the parsed root (owned by the resource, deleted
// when it is released) and the resource. Both outputs are null on failure: the load error, the parse
// error (eXMLParserFailed; eMemNullPointer for fewer than 4 bytes), or eXMLTreeNotValid when the
// resource is already loaded as something other than XML.
ZTErr GetXMLResource(ZTResContainerType container, const ZCFixedString<31>& type, short id,
                     CXMLElement*& element, ZTResourceType& resource);
// Adds the element as a new resource (the container takes it over on success); written as XML text
// when the container writes its resources.
ZTErr AddXMLResource(ZTResContainerType container, const ZCFixedString<31>& type, short id,
                     CXMLElement* element, ZTResourceType& resource);

// Bytes to a new element (size 1); on failure no element, size 0, and the parse result.
ZTErr ResToXMLConvert(void* data, unsigned long size, void*& outData, unsigned long& outSize, void* context);
// An element to its XML text (no declaration) in a NewZTPtr block the caller frees with DisposeZTPtr.
ZTErr XMLToResConvert(void* data, unsigned long size, void*& outData, unsigned long& outSize, void* context);
// Deletes the element.
ZTErr ReleaseXMLConvert(void* data, void* context);

} // namespace XML
} // namespace zxZefraV9_7
