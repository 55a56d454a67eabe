// ZCXMLSerializer: one interface through which an object describes its XML contents once
// (ZCXMLable::SerializeXML), run with a writer to build an element tree and with a reader to take the
// values back. The reader leaves a member unchanged when its element or attribute is absent.
#pragma once

#include "foundation/xml/tree/CXMLElement.h"

#include <map>
#include <string>
#include <vector>

namespace zxZefraV9_7
{
class ZCFourCC;
class ZC16BytesID;

namespace XML
{

class ZTIntConvertorBase;
class ZCXMLable;

// Names of an enumeration's values, for element_content_enum and attrib_content_enum.
typedef std::map<ZCFixedString<63>, int> ZTEnumNames;

class ZCXMLSerializer
{
public:
    virtual ~ZCXMLSerializer();

    // Writer: a new sub-element of that name under the top of the stack becomes current (the index is
    // ignored). Reader: the index-th sub-element of that name in the current scope, or null.
    virtual void element_name(const char* name, int index) = 0;
    // Writer: sets the attribute of the current element. Reader: the current element stays only when it
    // has the attribute and, when a value is given, the attribute equals it.
    virtual void filter_by_attrib(const char* name, const char* value) = 0;
    virtual void element_end() = 0;
    // The current element becomes the scope of the following element_name calls, until level_up.
    virtual void level_down() = 0;
    virtual void level_up() = 0;

    virtual void element_content(double& value) = 0;
    virtual void element_content(float& value) = 0;
    virtual void element_content(long long& value) = 0;
    virtual void element_content(int& value) = 0;
    virtual void element_content(short& value) = 0;
    virtual void element_content(unsigned long long& value) = 0;
    virtual void element_content(unsigned int& value) = 0;
    virtual void element_content(unsigned short& value) = 0;
    virtual void element_content(unsigned long& value) = 0;
    virtual void element_content(bool& value) = 0;
    // Writer: an empty element of that name when flag equals value. Reader: flag = value when the
    // element is there.
    virtual void element_name_and_bool_if_exist(const char* name, bool& flag, bool value) = 0;
    virtual void element_content_enum(int& value, const ZTEnumNames& names) = 0;
    virtual void attrib_content(const char* name, ZCFixedStringBase& value) = 0;
    virtual void attrib_content(const char* name, ZTIntConvertorBase& value) = 0;
    // Writes the attribute only when the value differs from the default; reads it like the above.
    virtual void attrib_content(const char* name, ZTIntConvertorBase& value, int defaultValue) = 0;
    virtual void attrib_content_enum(const char* name, int& value, const ZTEnumNames& names) = 0;
    virtual void element_content(ZCFixedStringBase& value) = 0;
    virtual void element_content(std::string& value) = 0;
    virtual void element_content(ZCFourCC& value) = 0;
    virtual void element_content(ZC16BytesID& value) = 0;
    // The object's own contents, nested in the current element.
    virtual void element_content(ZCXMLable& value) = 0;
    virtual bool can_do_element_content_from_pointer(const void* pointer) = 0;
    virtual bool need_to_allocate(const void* pointer) = 0;
    // Writer: the count given. Reader: the number of sub-elements of that name in the current scope.
    virtual int get_num_array_elements(const char* name, int count) = 0;

    // Reader: every element of that name in the current scope, in document order, is read into the
    // text in turn, so the last one stays. Writer: exactly one element.
    void element_name_and_content_override(const char* name, ZCFixedStringBase& value);

    bool IsReading() const { return m_Reading; }
    CXMLElement* GetRoot() const { return m_Root; }
    CXMLElement* GetCurrentElement() const { return m_Current; }

protected:
    ZCXMLSerializer(bool reading, CXMLElement* root);
    ZCXMLSerializer(const ZCXMLSerializer&) = delete;
    ZCXMLSerializer& operator=(const ZCXMLSerializer&) = delete;

    bool m_Reading;
    CXMLElement* m_Root;
    CXMLElement* m_Current;
    std::vector<CXMLElement*> m_Stack;
};

} // namespace XML
} // namespace zxZefraV9_7
