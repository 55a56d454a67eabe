// Writing an element tree as XML text: four blanks of indent per level, a line feed after every tag
// line, text and attribute values escaped with the five predefined entities, CDATA kept as CDATA.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"

#include <iosfwd>
#include <string>

namespace zxZefraV9_7
{
namespace XML
{

// Writes the element and its sub-elements; level is the indent of its start tag. With checkValid an
// element that is not valid (or whose state is not 0) is written as the line "XML not valid".
void WriteXMLToStream(std::ostream& out, const CXMLElement& element, bool checkValid, bool indent,
                      unsigned int level);
// The same, appended to a string (what the builder's writers use).
void AppendXMLToString(std::string& out, const CXMLElement& element, bool checkValid, bool indent,
                       unsigned int level);
// The two halves of one element as the writers lay it out, for a writer that streams the elements
// instead of holding them in a tree: the start tag with the attributes (in the element's stored form)
// and the text (hasSubs: sub-elements follow, at level + 1); false when that was the whole element
// (an empty tag) and no end follows. The end tag stands on its own line after sub-elements or a
// CDATA text.
bool AppendElementStart(std::string& out, const char* name, size_t nameLength, const std::string& attribText,
                        const std::string& text, bool cdata, bool hasSubs, bool indent, unsigned int level);
void AppendElementEnd(std::string& out, const char* name, size_t nameLength, bool onItsOwnLine, bool indent,
                      unsigned int level);
// No validity check, indented, level 0.
std::ostream& operator<<(std::ostream& out, const CXMLElement& element);

// & < > " ' become &amp; &lt; &gt; &quot; &apos;, in place.
void InsertDefaultEntities(std::string& text);
// Appends the text with the five entities inserted.
void AppendWithDefaultEntities(std::string& out, const char* text, size_t length);
// Every "]]>" becomes "]]]]><![CDATA[>", so that the text can stand inside one CDATA section.
void EscapeNestedCDATAs(std::string& text);
// "[" and "]" as "&lsqb;" and "&rsqb;", and back.
std::string InsertCDATAEntities(const std::string& text);
std::string RemoveCDATAEntities(const std::string& text);

} // namespace XML
} // namespace zxZefraV9_7
