// CXMLElement: one element of an in-memory XML tree (name, text, attributes, owned sub-elements).
// Every XML document of the system is held as a tree of these; values are kept unescaped.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFixedStringPair.h"
#include "foundation/base/ZUValidatable.h"

#include <ios>
#include <string>
#include <utility>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{

class CXMLElement;

typedef std::vector<CXMLElement*> ElementVec;
typedef ZCFixedStringPair<31, 255> AttribPair;
typedef std::vector<AttribPair> AttribVec;
typedef std::pair<ZCFixedString<31>, std::string> AttribStdStringPair;
typedef std::vector<AttribStdStringPair> AttribStdStringVec;
// A stream manipulator such as std::hex or std::fixed.
typedef std::ios_base& (*StreamManipulator)(std::ios_base&);

// The name of the attribute that GetID reads.
extern const ZCFixedString<15> IDStr;

class CXMLElement : public ZUValidatable
{
public:
    // Empty and eXMLElementUninitalized until filled by the parser or by assignment.
    CXMLElement();
    // The constructors with a name are valid (state 0); a name longer than 31 characters is cut.
    CXMLElement(const char* name, const char* text = "");
    CXMLElement(const char* name, const std::string& text);
    // A length-prefixed text: one length byte, then that many bytes.
    CXMLElement(const char* name, const unsigned char* lengthPrefixed);
    CXMLElement(const char* name, const void* bytes, unsigned long length);
    // Text "true" or "false".
    CXMLElement(const char* name, bool value);
    // Text as an output string stream writes the value after applying the manipulator, if any.
    CXMLElement(const char* name, double value, StreamManipulator manip = nullptr);
    CXMLElement(const char* name, unsigned short value, StreamManipulator manip = nullptr);
    CXMLElement(const char* name, short value, StreamManipulator manip = nullptr);
    CXMLElement(const char* name, unsigned int value, StreamManipulator manip = nullptr);
    CXMLElement(const char* name, long value, StreamManipulator manip = nullptr);
    CXMLElement(const char* name, int value, StreamManipulator manip = nullptr);
    // Sizes and counts (size_t), which would otherwise match none of the above exactly.
    CXMLElement(const char* name, unsigned long value, StreamManipulator manip = nullptr);

    // Deep copy; the copy is valid (state 0) whatever the source's state.
    CXMLElement(const CXMLElement& other);
    // Deep copy including the state; the old sub-elements are deleted.
    CXMLElement& operator=(const CXMLElement& other);
    ~CXMLElement() override;

    // Name, text and CDATA flag.
    const ZCFixedString<31>& GetName() const { return m_Name; }
    void SetName(const char* name);
    // The name as an element keeps it: 31 bytes at most, a longer one cut at the last whole UTF-8
    // character (a name ending inside one is no name a reader accepts). Null gives the empty name.
    static ZCFixedString<31> StoredName(const char* name);
    const std::string& GetText() const { return m_Text; }
    std::string& GetTextRef() { return m_Text; }
    void SetText(const char* text) { m_Text = text ? text : ""; }
    void SetText(const std::string& text) { m_Text = text; }
    bool IsCDATA() const { return m_CDATA; }
    void SetCDATA(bool cdata) { m_CDATA = cdata; }

    // Sub-elements in document order. A caller may take one out by setting its slot to null;
    // null slots are skipped by copying, writing and deleting.
    const ElementVec& GetSubElements() const { return m_SubElements; }
    ElementVec& GetSubElements() { return m_SubElements; }
    size_t GetSubElementCount() const { return m_SubElements.size(); }
    CXMLElement* GetSubElement(size_t index) const
    {
        return index < m_SubElements.size() ? m_SubElements[index] : nullptr;
    }

    // Appends the element; this element takes ownership.
    void push_back(CXMLElement* element);
    void push_sub_element(CXMLElement* element) { push_back(element); }
    // Deletes every sub-element.
    void ClearSubElements();
    // Empties name, text, attributes and sub-elements; the state stays as it is.
    void Clear();
    // Replaces the sub-elements by their own sub-elements, in order.
    void PromoteSubElements();

    // Only the parser sets the parent, and only while it builds the element.
    CXMLElement* GetParent() const { return m_Parent; }
    void SetParent(CXMLElement* parent) { m_Parent = parent; }

    // Attributes, in the order they were added; names compared exactly. A name may occur more than
    // once; lookups see the first.
    void AddAttrib(const char* name, const char* value);
    void AddAttrib(const char* name, const std::string& value) { AddAttrib(name, value.c_str()); }
    void AddAttrib(const char* name, int value);
    // Replaces the first value of that name, or appends the attribute.
    void SetAttrib(const char* name, const char* value);
    void SetAttrib(const char* name, const std::string& value) { SetAttrib(name, value.c_str()); }
    void SetAttrib(const char* name, int value);
    // Begin and end (exclusive) of the stored value in the attribute text. The stored form doubles
    // any carriage return of the value (see AttribVecToString); GetAttrib undoes that.
    bool FindAttribValuePosition(const char* name, size_t& begin, size_t& end) const;
    bool AttribExists(const char* name) const;
    // The output is emptied first, then filled (cut at its capacity); false when absent.
    bool GetAttrib(const char* name, ZCFixedStringBase& value) const;
    bool GetAttrib(const char* name, std::string& value) const;
    // True only when the attribute exists and its first 15 characters are a number of the type;
    // the output is untouched otherwise.
    bool GetAttrib(const char* name, short& value) const;
    bool GetAttrib(const char* name, int& value) const;
    bool GetID(ZCFixedStringBase& id) const { return GetAttrib(IDStr.c_str(), id); }
    bool GetID(int& id) const { return GetAttrib(IDStr.c_str(), id); }
    const std::string& GetAttribText() const { return m_AttribText; }
    // For builders that append attributes in the stored form themselves (AppendAttrib).
    std::string& GetAttribTextRef() { return m_AttribText; }

    // The attribute text: each attribute is name="value" followed by a carriage return. A carriage
    // return inside a value is stored doubled, so that no value can end its attribute early (a value
    // holding a double quote and a carriage return would otherwise forge another attribute).
    // Pairs are appended; names cut at 31, values at 255. eXMLAttribMissing when a value has no
    // closing quote and carriage return (the pairs before it stay).
    static ZTErr StringToAttribVec(const std::string& text, AttribVec& out);
    static ZTErr StringToAttribStdStringVec(const std::string& text, AttribStdStringVec& out);
    static void AttribVecToString(const AttribVec& attribs, std::string& out);
    // Appends name="value"CR with the value in its stored form.
    static void AppendAttrib(std::string& text, const char* name, const char* value, size_t valueLength);
    // Appends the stored value [begin, end) of an attribute text without its doubled carriage returns.
    static void DecodeAttribValue(const std::string& text, size_t begin, size_t end, std::string& out);

    // Calls fn(nameBegin, nameLength, valueBegin, valueEnd) for each attribute of the attribute text
    // (positions into the text, the value in its stored form); false when a value is unterminated.
    template <typename Fn> static bool ForEachAttrib(const std::string& text, Fn fn);

private:
    void CopyContentsFrom(const CXMLElement& other);

    ZCFixedString<31> m_Name;
    std::string m_Text;
    bool m_CDATA;
    ElementVec m_SubElements;
    CXMLElement* m_Parent;
    std::string m_AttribText;
};

// Searches the attribute text from pos for the closing '"' CR of a value that opens at pos; answers
// the position of that quote, or npos. Doubled carriage returns belong to the value.
size_t FindAttribValueEnd(const std::string& text, size_t pos);

template <typename Fn> bool CXMLElement::ForEachAttrib(const std::string& text, Fn fn)
{
    size_t start = 0;
    const size_t size = text.size();
    while (start < size)
    {
        size_t eq = text.find("=\"", start);
        if (eq == std::string::npos)
            return true;
        size_t valueBegin = eq + 2;
        size_t valueEnd = FindAttribValueEnd(text, valueBegin);
        if (valueEnd == std::string::npos)
            return false;
        fn(start, eq - start, valueBegin, valueEnd);
        start = valueEnd + 2;
    }
    return true;
}

// Deletes a non-null element through its virtual destructor.
void safe_delete_from_iterator(ElementVec::iterator it);

} // namespace XML
} // namespace zxZefraV9_7
