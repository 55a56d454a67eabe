// Text forms of the XML session file: escaping and the driver buffer sizes the file may carry.
#pragma once

#include <string>

namespace tq_session
{

// The driver buffer sizes a session file may name, ascending.
extern const int gTqxsCompatibleDriverBufferSizes[5];

// Replaces the five characters special to XML by their entities; every other byte is kept.
std::string xml_encode(const std::string& text);
// The same for an attribute value, whose tab, carriage return and line feed a reader would turn into
// blanks: these three are written as character references.
std::string xml_encode_attribute(const std::string& text);
// The largest compatible size not above size; 80 for anything smaller.
int ConvertDriverBufferSizeToTqxsCompatible(int size);
// A text for a CDATA section: every "]]>" inside it is split across two sections, which a reader
// joins again, so the text cannot end the section early.
std::string cdata_safe(const std::string& text);

} // namespace tq_session
