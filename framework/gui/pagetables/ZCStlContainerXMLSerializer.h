// ZCStlContainerXMLSerializer<T>: an XML view of a list of XMLable values as repeated child elements
// of one name. A reader appends one value per child of the name (made by T's default constructor);
// a writer writes one child per value, in order.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/serial/ZCXMLSerializer.h"
#include "foundation/xml/serial/ZCXMLable.h"

#include <vector>

namespace zxZefraV9_7
{
namespace XML
{

template <typename T> class ZCStlContainerXMLSerializer : public ZCXMLable
{
public:
    ZCStlContainerXMLSerializer(const char* elementName, std::vector<T>& list)
        : m_ElementName(elementName), m_List(list)
    {
    }

    void SerializeXML(ZCXMLSerializer& serializer) override
    {
        const char* name = m_ElementName.c_str();
        if (serializer.IsReading())
        {
            const int count = serializer.get_num_array_elements(name, 0);
            for (int i = 0; i < count; ++i)
            {
                T value;
                serializer.element_name(name, i);
                serializer.element_content(value);
                serializer.element_end();
                m_List.push_back(value);
            }
            return;
        }
        const int count = static_cast<int>(m_List.size());
        for (int i = 0; i < count; ++i)
        {
            serializer.element_name(name, i);
            serializer.element_content(m_List[static_cast<size_t>(i)]);
            serializer.element_end();
        }
    }

private:
    ZCFixedString<31> m_ElementName;
    std::vector<T>& m_List;
};

} // namespace XML
} // namespace zxZefraV9_7
