// ZCXMLSerializerWriter: builds an element tree from an object's SerializeXML description.
#pragma once

#include "foundation/xml/serial/ZCXMLSerializer.h"

namespace zxZefraV9_7
{
namespace XML
{

// Turns the calls of an object's description into an element tree. element_name appends a new
// element under the top of m_Stack and makes it current; content and attribute calls then fill the
// current element. level_down pushes the current element so that later names nest inside it,
// level_up pops it, and element_end makes the top of the stack current again. Values come in as
// non-const references because the description serves reading too, but the writer does not change
// them.
class ZCXMLSerializerWriter : public ZCXMLSerializer
{
public:
    // Elements are appended under the root, which is the bottom of the stack and the current element.
    explicit ZCXMLSerializerWriter(CXMLElement* root);
    ~ZCXMLSerializerWriter() override;

    void element_name(const char* name, int index) override;
    void filter_by_attrib(const char* name, const char* value) override;
    void element_end() override;
    void level_down() override;
    // The current element stays as it was until element_end or the next element_name moves it.
    void level_up() override;
    void element_content(double& value) override;
    void element_content(float& value) override;
    void element_content(long long& value) override;
    void element_content(int& value) override;
    void element_content(short& value) override;
    void element_content(unsigned long long& value) override;
    void element_content(unsigned int& value) override;
    void element_content(unsigned short& value) override;
    void element_content(unsigned long& value) override;
    void element_content(bool& value) override;
    void element_name_and_bool_if_exist(const char* name, bool& flag, bool value) override;
    void element_content_enum(int& value, const ZTEnumNames& names) override;
    void attrib_content(const char* name, ZCFixedStringBase& value) override;
    void attrib_content(const char* name, ZTIntConvertorBase& value) override;
    // A value equal to the default writes no attribute at all.
    void attrib_content(const char* name, ZTIntConvertorBase& value, int defaultValue) override;
    void attrib_content_enum(const char* name, int& value, const ZTEnumNames& names) override;
    void element_content(ZCFixedStringBase& value) override;
    void element_content(std::string& value) override;
    void element_content(ZCFourCC& value) override;
    void element_content(ZC16BytesID& value) override;
    // The nested object's elements go inside the current one; levels it leaves open are dropped
    // when it returns.
    void element_content(ZCXMLable& value) override;
    bool can_do_element_content_from_pointer(const void* pointer) override;
    bool need_to_allocate(const void* pointer) override;
    int get_num_array_elements(const char* name, int count) override;

    // Sets the current element's text.
    void element_content(const char* text);

private:
    void SetText(const std::string& text);
    CXMLElement* Top() const { return m_Stack.empty() ? m_Root : m_Stack.back(); }
};

} // namespace XML
} // namespace zxZefraV9_7
