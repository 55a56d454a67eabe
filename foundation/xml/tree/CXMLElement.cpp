// CXMLElement: construction, copying, tree operations and the attribute text.
#include "foundation/xml/tree/CXMLElement.h"

#include "foundation/text/ZUNumberText.h"

#include <cstring>
#include <sstream>

namespace zxZefraV9_7
{
namespace XML
{

// Implements an element that owns its sub-elements and keeps all its attributes in one string,
// m_AttribText. Each attribute is stored there as name="value" followed by a carriage return, and
// a carriage return inside a value is doubled so that the end mark stays recognisable.
// AppendAttrib writes this form, FindAttribValueEnd and FindAttribValuePosition locate values in
// it, and DecodeAttribValue undoes the doubling; the four must agree. Names pass through
// StoredName, and sub-elements are deleted recursively with their owner.
const ZCFixedString<15> IDStr("ID");

namespace
{

// The manipulator goes in before the value, so it governs how the value is formatted. Without one
// a double gets the stream's default six significant digits: 1234.5678 becomes 1234.57.
template <typename T> std::string StreamText(T value, StreamManipulator manip)
{
    std::ostringstream out;
    if (manip)
        out << manip;
    out << value;
    return out.str();
}

} // namespace

// Finds the quote that closes a value starting at pos, or npos when there is none. A value a"\rb
// is stored as a"\r\rb"\r: the quote at 1 is followed by two carriage returns and is passed over,
// the search resumes at 4, and the answer is 5.
size_t FindAttribValueEnd(const std::string& text, size_t pos)
{
    const size_t size = text.size();
    while (pos < size)
    {
        size_t q = text.find("\"\r", pos);
        if (q == std::string::npos)
            return std::string::npos;
        // A doubled carriage return after the quote belongs to the value.
        if (q + 2 < size && text[q + 2] == '\r')
        {
            pos = q + 3;
            continue;
        }
        return q;
    }
    return std::string::npos;
}

// Tolerates an empty slot and leaves null behind, so the same slot is never deleted twice.
void safe_delete_from_iterator(ElementVec::iterator it)
{
    if (*it)
    {
        delete *it;
        *it = nullptr;
    }
}

// Shortens a name to at most 31 bytes without splitting a UTF-8 character; null gives an empty
// name.
ZCFixedString<31> CXMLElement::StoredName(const char* name)
{
    if (!name)
        return ZCFixedString<31>();
    size_t length = std::strlen(name);
    if (length <= 31)
        return ZCFixedString<31>(name);
    length = 31;
    // Tests the first byte that would be cut off: while it is a continuation byte, the cut moves
    // back. With 30 ASCII letters and a two-byte character, byte 31 is a continuation byte, so the
    // cut falls back to 30 and the whole character goes.
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return ZCFixedString<31>(std::string(name, length));
}

CXMLElement::CXMLElement() : m_CDATA(false), m_Parent(nullptr)
{
    // Marks an element made without a name or text as not yet set up.
    m_LastErr = eXMLElementUninitalized;
}

CXMLElement::CXMLElement(const char* name, const char* text)
    : m_Name(StoredName(name)), m_Text(text ? text : ""), m_CDATA(false), m_Parent(nullptr)
{
}

CXMLElement::CXMLElement(const char* name, const std::string& text)
    : m_Name(StoredName(name)), m_Text(text), m_CDATA(false), m_Parent(nullptr)
{
}

CXMLElement::CXMLElement(const char* name, const unsigned char* lengthPrefixed)
    : m_Name(StoredName(name)), m_CDATA(false), m_Parent(nullptr)
{
    // The first byte is the length, 0 to 255, and the text follows it, so zero bytes in the text
    // are kept.
    if (lengthPrefixed)
        m_Text.assign(reinterpret_cast<const char*>(lengthPrefixed + 1), lengthPrefixed[0]);
}

CXMLElement::CXMLElement(const char* name, const void* bytes, unsigned long length)
    : m_Name(StoredName(name)), m_CDATA(false), m_Parent(nullptr)
{
    // A null pointer leaves the text empty whatever the length says.
    if (bytes)
        m_Text.assign(static_cast<const char*>(bytes), length);
}

CXMLElement::CXMLElement(const char* name, bool value)
    : m_Name(StoredName(name)), m_Text(value ? "true" : "false"), m_CDATA(false), m_Parent(nullptr)
{
}

CXMLElement::CXMLElement(const char* name, double value, StreamManipulator manip)
    : m_Name(StoredName(name)), m_Text(StreamText(value, manip)), m_CDATA(false), m_Parent(nullptr)
{
}

CXMLElement::CXMLElement(const char* name, unsigned short value, StreamManipulator manip)
    : m_Name(StoredName(name)), m_Text(StreamText(value, manip)), m_CDATA(false), m_Parent(nullptr)
{
}

CXMLElement::CXMLElement(const char* name, short value, StreamManipulator manip)
    : m_Name(StoredName(name)), m_Text(StreamText(value, manip)), m_CDATA(false), m_Parent(nullptr)
{
}

CXMLElement::CXMLElement(const char* name, unsigned int value, StreamManipulator manip)
    : m_Name(StoredName(name)), m_Text(StreamText(value, manip)), m_CDATA(false), m_Parent(nullptr)
{
}

CXMLElement::CXMLElement(const char* name, long value, StreamManipulator manip)
    : m_Name(StoredName(name)), m_Text(StreamText(value, manip)), m_CDATA(false), m_Parent(nullptr)
{
}

CXMLElement::CXMLElement(const char* name, int value, StreamManipulator manip)
    : m_Name(StoredName(name)), m_Text(StreamText(value, manip)), m_CDATA(false), m_Parent(nullptr)
{
}

CXMLElement::CXMLElement(const char* name, unsigned long value, StreamManipulator manip)
    : m_Name(StoredName(name)), m_Text(StreamText(value, manip)), m_CDATA(false), m_Parent(nullptr)
{
}

// Copies the whole subtree. The copy has no parent, since it does not belong to the original's
// tree, and empty slots are left out.
CXMLElement::CXMLElement(const CXMLElement& other)
    : ZUValidatable(), m_Name(other.m_Name), m_Text(other.m_Text), m_CDATA(other.m_CDATA), m_Parent(nullptr),
      m_AttribText(other.m_AttribText)
{
    // A copy starts without an error even when the original carries one; assignment, by contrast,
    // takes over the other's status.
    m_LastErr = eNoErr;
    m_SubElements.reserve(other.m_SubElements.size());
    for (const CXMLElement* sub : other.m_SubElements)
        if (sub)
            m_SubElements.push_back(new CXMLElement(*sub));
}

// Replaces the contents by a deep copy; m_Parent is left alone, because this element keeps its own
// place.
CXMLElement& CXMLElement::operator=(const CXMLElement& other)
{
    if (this == &other)
        return *this;
    m_LastErr = other.m_LastErr;
    m_Name = other.m_Name;
    m_Text = other.m_Text;
    m_AttribText = other.m_AttribText;
    m_CDATA = other.m_CDATA;
    // Copy first, so that assigning an element from one of its own sub-elements stays safe.
    ElementVec copies;
    copies.reserve(other.m_SubElements.size());
    for (const CXMLElement* sub : other.m_SubElements)
        if (sub)
            copies.push_back(new CXMLElement(*sub));
    ClearSubElements();
    m_SubElements.swap(copies);
    return *this;
}

CXMLElement::~CXMLElement()
{
    ClearSubElements();
}

void CXMLElement::SetName(const char* name)
{
    m_Name = StoredName(name);
}

// Takes ownership: the element is deleted with this one, so it must come from new and belong to no
// other element.
void CXMLElement::push_back(CXMLElement* element)
{
    m_SubElements.push_back(element);
}

void CXMLElement::ClearSubElements()
{
    for (ElementVec::iterator it = m_SubElements.begin(); it != m_SubElements.end(); ++it)
        safe_delete_from_iterator(it);
    m_SubElements.clear();
}

// Empties the contents but leaves m_LastErr and m_Parent unchanged.
void CXMLElement::Clear()
{
    m_Name.clear();
    m_Text.clear();
    m_AttribText.clear();
    m_CDATA = false;
    ClearSubElements();
}

// Replaces the direct sub-elements by their own sub-elements, in order and one level only. With a
// holding x and y, b holding nothing and c holding z, the result is x, y, z; the names, texts and
// attributes of a, b and c are lost.
void CXMLElement::PromoteSubElements()
{
    ElementVec former;
    // The loop appends to m_SubElements, so the old list is moved aside before it is walked.
    former.swap(m_SubElements);
    for (CXMLElement* sub : former)
    {
        if (!sub)
            continue;
        m_SubElements.insert(m_SubElements.end(), sub->m_SubElements.begin(), sub->m_SubElements.end());
        // Without this, deleting sub would also delete the elements just moved up.
        sub->m_SubElements.clear();
        delete sub;
    }
}

// Appends one attribute in its stored form. The value must not be null, which the callers ensure,
// and may hold zero bytes because its length is given.
void CXMLElement::AppendAttrib(std::string& text, const char* name, const char* value, size_t valueLength)
{
    text.append(name ? name : "");
    text.append("=\"", 2);
    // A value without carriage returns needs no doubling and is copied in one go.
    const char* cr = valueLength ? static_cast<const char*>(std::memchr(value, '\r', valueLength)) : nullptr;
    if (!cr)
        text.append(value, valueLength);
    else
    {
        for (size_t i = 0; i < valueLength; ++i)
        {
            text.push_back(value[i]);
            if (value[i] == '\r')
                text.push_back('\r');
        }
    }
    text.append("\"\r", 2);
}

// Appends the decoded value to out without clearing it first. Each run is copied up to and
// including a carriage return, then the second one of the pair is skipped: ab\r\rc gives ab\rc. A
// single carriage return is kept.
void CXMLElement::DecodeAttribValue(const std::string& text, size_t begin, size_t end, std::string& out)
{
    size_t i = begin;
    while (i < end)
    {
        size_t cr = text.find('\r', i);
        if (cr == std::string::npos || cr >= end)
        {
            out.append(text, i, end - i);
            return;
        }
        out.append(text, i, cr + 1 - i);
        i = cr + 1;
        if (i < end && text[i] == '\r')
            ++i;
    }
}

// Does not look for an existing attribute of the name. If there is one, both stay in the text and
// lookups find the earlier; SetAttrib is the call that replaces.
void CXMLElement::AddAttrib(const char* name, const char* value)
{
    if (!value)
        value = "";
    AppendAttrib(m_AttribText, name, value, std::strlen(value));
}

void CXMLElement::AddAttrib(const char* name, int value)
{
    std::string text;
    ZULtoa(value, text);
    AddAttrib(name, text.c_str());
}

void CXMLElement::SetAttrib(const char* name, const char* value)
{
    if (!value)
        value = "";
    // Replacing in place keeps the attribute's position among the others; a new name goes to the
    // end.
    size_t begin = 0, end = 0;
    if (!FindAttribValuePosition(name, begin, end))
    {
        AddAttrib(name, value);
        return;
    }
    // Build the stored form of the value, then put it in place of the old one.
    std::string stored;
    AppendAttrib(stored, "", value, std::strlen(value));
    // With the empty name the stored form is =" + value + "\r, so two bytes are dropped at each
    // end. For ab that is 6 bytes, of which the 2 from offset 2 are used.
    m_AttribText.replace(begin, end - begin, stored, 2, stored.size() - 4);
}

void CXMLElement::SetAttrib(const char* name, int value)
{
    std::string text;
    ZULtoa(value, text);
    SetAttrib(name, text.c_str());
}

// Gives the range of the stored, still doubled value, end excluded. In a="1"\rbc="2"\r a search
// for bc passes the first attribute, whose closing quote is at 4, restarts at 6, and returns 10
// and 11. An attribute without its end mark counts as not found.
bool CXMLElement::FindAttribValuePosition(const char* name, size_t& begin, size_t& end) const
{
    if (m_AttribText.empty())
        return false;
    ZCFixedString<31> wanted(name ? name : "");
    const size_t wantedLength = wanted.length();
    const std::string& text = m_AttribText;
    size_t start = 0;
    while (start < text.size())
    {
        size_t eq = text.find("=\"", start);
        if (eq == std::string::npos)
            return false;
        size_t valueEnd = FindAttribValueEnd(text, eq + 2);
        // The lengths are compared too, so that b does not match bc.
        if (eq - start == wantedLength && text.compare(start, wantedLength, wanted.c_str()) == 0)
        {
            if (valueEnd == std::string::npos)
                return false;
            begin = eq + 2;
            end = valueEnd;
            return true;
        }
        if (valueEnd == std::string::npos)
            return false;
        // Continues after the quote and carriage return, so a value's contents are not searched
        // for names.
        start = valueEnd + 2;
    }
    return false;
}

bool CXMLElement::AttribExists(const char* name) const
{
    size_t begin, end;
    return FindAttribValuePosition(name, begin, end);
}

bool CXMLElement::GetAttrib(const char* name, ZCFixedStringBase& value) const
{
    value.clear();
    size_t begin, end;
    if (!FindAttribValuePosition(name, begin, end))
        return false;
    // Two stored bytes give at least one value byte, so twice the capacity is enough to fill the
    // string: 30 stored bytes for a capacity of 15. A pair split at the limit still yields its
    // carriage return.
    std::string decoded;
    // Only the part that can fit is decoded (each stored byte yields at most one value byte).
    size_t limit = end - begin > value.capacity() * 2 ? begin + value.capacity() * 2 : end;
    DecodeAttribValue(m_AttribText, begin, limit, decoded);
    value = decoded;
    return true;
}

bool CXMLElement::GetAttrib(const char* name, std::string& value) const
{
    value.clear();
    size_t begin, end;
    if (!FindAttribValuePosition(name, begin, end))
        return false;
    DecodeAttribValue(m_AttribText, begin, end, value);
    return true;
}

bool CXMLElement::GetAttrib(const char* name, short& value) const
{
    ZCFixedString<15> text;
    if (!GetAttrib(name, text))
        return false;
    // The number is parsed into a local, so the caller's value survives when the attribute is
    // missing or is no number; both cases answer false.
    short number = 0;
    if (ZUAtoi(text.c_str(), number) != eNoErr)
        return false;
    value = number;
    return true;
}

bool CXMLElement::GetAttrib(const char* name, int& value) const
{
    ZCFixedString<15> text;
    if (!GetAttrib(name, text))
        return false;
    int number = 0;
    if (ZUAtoi(text.c_str(), number) != eNoErr)
        return false;
    value = number;
    return true;
}

// Appends to out without clearing it. When the text does not parse to its end, the result is
// eXMLAttribMissing and pairs already appended remain.
ZTErr CXMLElement::StringToAttribVec(const std::string& text, AttribVec& out)
{
    std::string value;
    bool whole = ForEachAttrib(text,
                               [&](size_t nameBegin, size_t nameLength, size_t valueBegin, size_t valueEnd)
                               {
                                   // DecodeAttribValue appends, so the previous attribute's value
                                   // has to go first.
                                   value.clear();
                                   DecodeAttribValue(text, valueBegin, valueEnd, value);
                                   out.emplace_back();
                                   out.back().m_name = text.substr(nameBegin, nameLength);
                                   out.back().m_value = value;
                               });
    return whole ? eNoErr : eXMLAttribMissing;
}

ZTErr CXMLElement::StringToAttribStdStringVec(const std::string& text, AttribStdStringVec& out)
{
    bool whole = ForEachAttrib(text,
                               [&](size_t nameBegin, size_t nameLength, size_t valueBegin, size_t valueEnd)
                               {
                                   out.emplace_back();
                                   out.back().first = text.substr(nameBegin, nameLength);
                                   // Decodes straight into the new pair, whose string is still
                                   // empty.
                                   DecodeAttribValue(text, valueBegin, valueEnd, out.back().second);
                               });
    return whole ? eNoErr : eXMLAttribMissing;
}

// Rebuilds the stored text from the pairs, replacing what out held; repeated names are written as
// they come.
void CXMLElement::AttribVecToString(const AttribVec& attribs, std::string& out)
{
    out.clear();
    for (const AttribPair& pair : attribs)
        AppendAttrib(out, pair.m_name.c_str(), pair.m_value.c_str(), pair.m_value.length());
}

} // namespace XML
} // namespace zxZefraV9_7
