// ZCXMLSerializerReader: takes an object's values from an element tree through its SerializeXML
// description. Only direct sub-elements of the current scope are found; what is absent stays as it was.
#pragma once

#include "foundation/xml/serial/ZCXMLSerializer.h"

#include <vector>

namespace zxZefraV9_7
{
namespace XML
{

class CMapNames;

class ZCXMLSerializerReader : public ZCXMLSerializer
{
public:
    // The root's direct sub-elements are the first scope; the root is the current element.
    explicit ZCXMLSerializerReader(CXMLElement* root);
    ~ZCXMLSerializerReader() override;

    void element_name(const char* name, int index) override;
    void filter_by_attrib(const char* name, const char* value) override;
    void element_end() override;
    void level_down() override;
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
    void attrib_content(const char* name, ZTIntConvertorBase& value, int defaultValue) override;
    void attrib_content_enum(const char* name, int& value, const ZTEnumNames& names) override;
    void element_content(ZCFixedStringBase& value) override;
    void element_content(std::string& value) override;
    void element_content(ZCFourCC& value) override;
    void element_content(ZC16BytesID& value) override;
    void element_content(ZCXMLable& value) override;
    bool can_do_element_content_from_pointer(const void* pointer) override;
    bool need_to_allocate(const void* pointer) override;
    int get_num_array_elements(const char* name, int count) override;

private:
    // The current element's text as a signed or unsigned 64-bit number; false when it is none.
    bool SignedValue(long long& value) const;
    bool UnsignedValue(unsigned long long& value) const;

    std::vector<CMapNames*> m_Names;
};

} // namespace XML
} // namespace zxZefraV9_7
