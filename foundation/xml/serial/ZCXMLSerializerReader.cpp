// ZCXMLSerializerReader: element texts and attributes become values again.
#include "foundation/xml/serial/ZCXMLSerializerReader.h"

#include "foundation/xml/parse/ZCExpatXMLParser.h"
#include "foundation/xml/tree/CMapNames.h"
#include "foundation/codec/ZC16BytesID.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/xml/serial/ZCXMLable.h"
#include "foundation/xml/serial/ZTIntConvertorBase.h"
#include "foundation/text/ZUNumberText.h"
#include "foundation/xml/values/ZUXMLValues.h"

namespace zxZefraV9_7
{
namespace XML
{

// Turns a tree back into values by keeping two things: a stack of name scopes and one current
// element. element_name looks a name up in the top scope and sets m_Current, the content and
// attribute calls read from it, and element_end clears it. A null m_Current means "not found" and
// turns the value reads into no-ops, which is how absent items keep their old values. level_down
// and nested objects push a scope on the current element, and the reader owns every scope it
// pushes.
ZCXMLSerializerReader::ZCXMLSerializerReader(CXMLElement* root) : ZCXMLSerializer(true, root)
{
    m_Names.push_back(new CMapNames(root, 1));
}

ZCXMLSerializerReader::~ZCXMLSerializerReader()
{
    // Frees the root's scope, which level_up never removes, and others still open.
    for (CMapNames* names : m_Names)
        delete names;
}

void ZCXMLSerializerReader::element_name(const char* name, int index)
{
    // Cleared before the checks, so that a failed lookup cannot leave the previous element to be
    // read under the new name.
    m_Current = nullptr;
    if (m_Names.empty() || name == nullptr || index < 0)
        return;
    m_Current = m_Names.back()->FindNthElement(name, static_cast<size_t>(index));
}

void ZCXMLSerializerReader::filter_by_attrib(const char* name, const char* value)
{
    if (m_Current == nullptr || name == nullptr)
        return;
    ZCFixedString<255> found;
    // A null value asks only for the attribute's presence. Dropping the current element makes the
    // content calls that follow skip it.
    if (!m_Current->GetAttrib(name, found) || (value != nullptr && found != value))
        m_Current = nullptr;
}

void ZCXMLSerializerReader::element_end()
{
    m_Current = nullptr;
}

void ZCXMLSerializerReader::level_down()
{
    // A scope is pushed even when no element is current, so that the matching level_up removes
    // this one and not its parent's.
    m_Names.push_back(new CMapNames(m_Current, 1));
}

void ZCXMLSerializerReader::level_up()
{
    // The root's scope stays at the bottom whatever the description does.
    if (m_Names.size() > 1)
    {
        delete m_Names.back();
        m_Names.pop_back();
    }
}

// Parses into a local and assigns only on success, so text that is not a number leaves the
// caller's value as it was, like an absent element.
bool ZCXMLSerializerReader::SignedValue(long long& value) const
{
    if (m_Current == nullptr)
        return false;
    long long parsed = 0;
    if (ZUAtoi(m_Current->GetText().c_str(), parsed) != eNoErr)
        return false;
    value = parsed;
    return true;
}

bool ZCXMLSerializerReader::UnsignedValue(unsigned long long& value) const
{
    if (m_Current == nullptr)
        return false;
    unsigned long long parsed = 0;
    if (ZUAtou(m_Current->GetText().c_str(), parsed) != eNoErr)
        return false;
    value = parsed;
    return true;
}

// Unlike the integer forms there is no status to test: once an element is current, the value is
// replaced by whatever ZUAtof returns for its text.
void ZCXMLSerializerReader::element_content(double& value)
{
    if (m_Current != nullptr)
        value = ZUAtof(m_Current->GetText().c_str());
}

void ZCXMLSerializerReader::element_content(float& value)
{
    if (m_Current != nullptr)
        value = static_cast<float>(ZUAtof(m_Current->GetText().c_str()));
}

void ZCXMLSerializerReader::element_content(long long& value)
{
    SignedValue(value);
}

void ZCXMLSerializerReader::element_content(int& value)
{
    long long parsed = 0;
    if (SignedValue(parsed))
        value = static_cast<int>(parsed);
}

void ZCXMLSerializerReader::element_content(short& value)
{
    long long parsed = 0;
    if (SignedValue(parsed))
        value = static_cast<short>(parsed);
}

void ZCXMLSerializerReader::element_content(unsigned long long& value)
{
    UnsignedValue(value);
}

void ZCXMLSerializerReader::element_content(unsigned int& value)
{
    unsigned long long parsed = 0;
    if (UnsignedValue(parsed))
        value = static_cast<unsigned int>(parsed);
}

void ZCXMLSerializerReader::element_content(unsigned short& value)
{
    unsigned long long parsed = 0;
    if (UnsignedValue(parsed))
        value = static_cast<unsigned short>(parsed);
}

void ZCXMLSerializerReader::element_content(unsigned long& value)
{
    // unsigned long has 64 bits here, as the writer wrote it.
    unsigned long long parsed = 0;
    if (UnsignedValue(parsed))
        value = static_cast<unsigned long>(parsed);
}

void ZCXMLSerializerReader::element_content(bool& value)
{
    if (m_Current != nullptr)
        ReadFromXML_Bool(m_Current, value);
}

// An absent element leaves the flag alone, so the caller must preset it to the opposite of value
// to tell the two cases apart. A found element stays current until the next element_name or
// element_end.
void ZCXMLSerializerReader::element_name_and_bool_if_exist(const char* name, bool& flag, bool value)
{
    element_name(name, 0);
    if (m_Current != nullptr)
        flag = value;
}

void ZCXMLSerializerReader::element_content_enum(int& value, const ZTEnumNames& names)
{
    if (m_Current == nullptr || m_Current->GetText().empty())
        return;
    auto found = names.find(ZCFixedString<63>(m_Current->GetText()));
    // A text that is not among the names keeps the old value, as an empty one does.
    if (found != names.end())
        value = found->second;
}

void ZCXMLSerializerReader::attrib_content(const char* name, ZCFixedStringBase& value)
{
    if (m_Current != nullptr && name != nullptr && m_Current->AttribExists(name))
        m_Current->GetAttrib(name, value);
}

void ZCXMLSerializerReader::attrib_content(const char* name, ZTIntConvertorBase& value)
{
    if (m_Current == nullptr || name == nullptr || !m_Current->AttribExists(name))
        return;
    int number = 0;
    m_Current->GetAttrib(name, number);
    value.set_int(number);
}

// The default is not applied here. A writer leaves out an attribute equal to it, so the object
// must already hold the default before it is read.
void ZCXMLSerializerReader::attrib_content(const char* name, ZTIntConvertorBase& value, int)
{
    attrib_content(name, value);
}

void ZCXMLSerializerReader::attrib_content_enum(const char* name, int& value, const ZTEnumNames& names)
{
    if (m_Current == nullptr || name == nullptr || !m_Current->AttribExists(name))
        return;
    ZCFixedString<63> text;
    m_Current->GetAttrib(name, text);
    auto found = names.find(text);
    if (found != names.end())
        value = found->second;
}

void ZCXMLSerializerReader::element_content(ZCFixedStringBase& value)
{
    if (m_Current == nullptr)
        return;
    const std::string& text = m_Current->GetText();
    value = text;
    // A stored length equal to the text's means that nothing was cut, and the text is kept as it
    // is.
    if (text.size() <= value.size())
        return;
    // The cut can leave blanks at the end (or a quoted code) that the tree strips when the text is
    // written and read again, so the field holds the cut text as it will read back.
    std::string held(value.c_str());
    // Repeats until a pass changes nothing, since one pass may uncover something the next would
    // remove. With room for four characters, "abc def" is cut to "abc ", the first pass gives
    // "abc", the second leaves it so and "abc" is stored.
    for (std::string again = held;; held = again)
    {
        NormalizeText(again);
        if (again == held)
            break;
    }
    value = held;
}

void ZCXMLSerializerReader::element_content(std::string& value)
{
    if (m_Current != nullptr)
        value = m_Current->GetText();
}

void ZCXMLSerializerReader::element_content(ZCFourCC& value)
{
    // Empty text counts as no value and keeps the old code.
    if (m_Current != nullptr && !m_Current->GetText().empty())
        ReadFromXML_ZCFourCC(m_Current, value);
}

void ZCXMLSerializerReader::element_content(ZC16BytesID& value)
{
    if (m_Current != nullptr && !m_Current->GetText().empty())
        value.Decode(m_Current->GetText());
}

void ZCXMLSerializerReader::element_content(ZCXMLable& value)
{
    // The object's own description is not run when its element is absent, so none of its members
    // are touched.
    if (m_Current == nullptr)
    {
        m_Current = m_Names.back()->GetRoot();
        return;
    }
    // Scopes the nested description leaves open are closed with its own.
    const size_t depth = m_Names.size();
    // m_Current still points at the object's element when its description starts, so the object
    // can read its own attributes before its first element_name call.
    m_Names.push_back(new CMapNames(m_Current, 1));
    value.SerializeXML(*this);
    while (m_Names.size() > depth)
    {
        delete m_Names.back();
        m_Names.pop_back();
    }
}

bool ZCXMLSerializerReader::can_do_element_content_from_pointer(const void*)
{
    // When reading, the element's presence decides and the pointer is ignored; need_to_allocate
    // then tells whether the caller has an object to read into.
    return m_Current != nullptr;
}

bool ZCXMLSerializerReader::need_to_allocate(const void* pointer)
{
    return pointer == nullptr;
}

// Ignores the count passed in and counts in the top scope, the same one element_name searches, so
// callers can use the result as the bound for its index. The current element is not changed.
int ZCXMLSerializerReader::get_num_array_elements(const char* name, int)
{
    if (m_Names.empty() || name == nullptr)
        return 0;
    return static_cast<int>(m_Names.back()->Count(name));
}

} // namespace XML
} // namespace zxZefraV9_7
