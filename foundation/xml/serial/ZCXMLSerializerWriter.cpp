// ZCXMLSerializerWriter: values become element texts and attributes.
#include "foundation/xml/serial/ZCXMLSerializerWriter.h"

#include "foundation/codec/ZC16BytesID.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/xml/parse/ZCExpatXMLParser.h"
#include "foundation/xml/serial/ZCXMLable.h"
#include "foundation/xml/serial/ZTIntConvertorBase.h"
#include "foundation/xml/values/ZUXMLValues.h"

namespace zxZefraV9_7
{
namespace XML
{

namespace
{

std::string DoubleText(double value)
{
    ZCFixedString<127> text;
    text << value; // 10 decimals
    return text.c_str();
}

// The names of an enumeration's value: the first in map order, or null.
const char* NameOf(int value, const ZTEnumNames& names)
{
    for (const auto& entry : names)
        if (entry.second == value)
            return entry.first.c_str();
    return nullptr;
}

// A text of four characters with white space at an end reads back only between apostrophes, which
// the reader takes off a six-character text (the same rule keeps blanks in four-character codes).
std::string TextThatReadsBack(const std::string& text)
{
    std::string read(text);
    NormalizeText(read);
    if (read != text && text.size() == 4)
        return "'" + text + "'";
    return text;
}

} // namespace

ZCXMLSerializerWriter::ZCXMLSerializerWriter(CXMLElement* root) : ZCXMLSerializer(false, root)
{
    m_Stack.push_back(root);
}

ZCXMLSerializerWriter::~ZCXMLSerializerWriter() = default;

void ZCXMLSerializerWriter::SetText(const std::string& text)
{
    if (m_Current != nullptr)
        m_Current->SetText(text);
}

void ZCXMLSerializerWriter::element_name(const char* name, int)
{
    CXMLElement* parent = Top();
    if (parent == nullptr)
        return;
    CXMLElement* element = new CXMLElement(name != nullptr ? name : "", "");
    parent->push_back(element);
    m_Current = element;
}

void ZCXMLSerializerWriter::filter_by_attrib(const char* name, const char* value)
{
    if (m_Current != nullptr && name != nullptr)
        m_Current->SetAttrib(name, value != nullptr ? value : "");
}

void ZCXMLSerializerWriter::element_end()
{
    m_Current = Top();
}

void ZCXMLSerializerWriter::level_down()
{
    m_Stack.push_back(m_Current);
}

void ZCXMLSerializerWriter::level_up()
{
    // The root stays at the bottom whatever the description does.
    if (m_Stack.size() > 1)
        m_Stack.pop_back();
}

void ZCXMLSerializerWriter::element_content(double& value)
{
    SetText(DoubleText(value));
}

void ZCXMLSerializerWriter::element_content(float& value)
{
    SetText(DoubleText(static_cast<double>(value)));
}

void ZCXMLSerializerWriter::element_content(long long& value)
{
    SetText(std::to_string(value));
}

void ZCXMLSerializerWriter::element_content(int& value)
{
    SetText(std::to_string(value));
}

void ZCXMLSerializerWriter::element_content(short& value)
{
    SetText(std::to_string(value));
}

void ZCXMLSerializerWriter::element_content(unsigned long long& value)
{
    SetText(std::to_string(value));
}

void ZCXMLSerializerWriter::element_content(unsigned int& value)
{
    SetText(std::to_string(value));
}

void ZCXMLSerializerWriter::element_content(unsigned short& value)
{
    SetText(std::to_string(value));
}

void ZCXMLSerializerWriter::element_content(unsigned long& value)
{
    SetText(std::to_string(value));
}

void ZCXMLSerializerWriter::element_content(bool& value)
{
    SetText(value ? "true" : "false");
}

void ZCXMLSerializerWriter::element_name_and_bool_if_exist(const char* name, bool& flag, bool value)
{
    if (flag == value)
        element_name(name, 0);
}

void ZCXMLSerializerWriter::element_content_enum(int& value, const ZTEnumNames& names)
{
    if (const char* name = NameOf(value, names))
        SetText(name);
}

void ZCXMLSerializerWriter::attrib_content(const char* name, ZCFixedStringBase& value)
{
    if (m_Current != nullptr && name != nullptr && !value.empty())
        m_Current->SetAttrib(name, value.c_str());
}

void ZCXMLSerializerWriter::attrib_content(const char* name, ZTIntConvertorBase& value)
{
    if (m_Current != nullptr && name != nullptr)
        m_Current->SetAttrib(name, std::to_string(value.get_int()));
}

void ZCXMLSerializerWriter::attrib_content(const char* name, ZTIntConvertorBase& value, int defaultValue)
{
    if (value.get_int() != defaultValue)
        attrib_content(name, value);
}

void ZCXMLSerializerWriter::attrib_content_enum(const char* name, int& value, const ZTEnumNames& names)
{
    if (const char* text = NameOf(value, names))
    {
        ZCFixedString<63> fixed(text);
        attrib_content(name, fixed);
    }
}

void ZCXMLSerializerWriter::element_content(ZCFixedStringBase& value)
{
    SetText(TextThatReadsBack(value.c_str()));
}

void ZCXMLSerializerWriter::element_content(std::string& value)
{
    SetText(TextThatReadsBack(value));
}

void ZCXMLSerializerWriter::element_content(ZCFourCC& value)
{
    // Without apostrophes where the reader needs none; a zero byte ends the text and bytes from 0x80
    // are the characters U+0080 to U+00FF, so that any code gives well-formed text. An empty text
    // reads as no code at all, so the empty code (what a lone apostrophe reads as) is quoted.
    SetText(FourCCToXMLText(value, value.GetValue() == 0));
}

void ZCXMLSerializerWriter::element_content(ZC16BytesID& value)
{
    SetText(value.Encode());
}

void ZCXMLSerializerWriter::element_content(ZCXMLable& value)
{
    const size_t depth = m_Stack.size();
    m_Stack.push_back(m_Current);
    value.SerializeXML(*this);
    m_Stack.resize(depth);
}

bool ZCXMLSerializerWriter::can_do_element_content_from_pointer(const void* pointer)
{
    return pointer != nullptr;
}

bool ZCXMLSerializerWriter::need_to_allocate(const void*)
{
    return false;
}

int ZCXMLSerializerWriter::get_num_array_elements(const char*, int count)
{
    return count;
}

void ZCXMLSerializerWriter::element_content(const char* text)
{
    SetText(text != nullptr ? text : "");
}

} // namespace XML
} // namespace zxZefraV9_7
