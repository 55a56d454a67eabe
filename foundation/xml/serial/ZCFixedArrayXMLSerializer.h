// ZCFixedArrayXMLSerializer: an XML view of a fixed-capacity array with its element count, nested in
// the element selected just before it: entry i is the i-th child of the given name.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/serial/ZCXMLSerializer.h"
#include "foundation/xml/serial/ZCXMLable.h"

namespace zxZefraV9_7
{
namespace XML
{

template <typename T> class ZCFixedArrayXMLSerializer : public ZCXMLable
{
public:
    ZCFixedArrayXMLSerializer(const char* elementName, unsigned capacity, unsigned& count, T* array)
        : m_ElementName(elementName), m_Capacity(capacity), m_Count(count), m_Array(array)
    {
    }

    // A reader sets the count to the number of children of the name (at most the capacity); a writer
    // writes the first count entries. Nothing happens without an array.
    void SerializeXML(ZCXMLSerializer& serializer) override
    {
        if (m_Array == nullptr)
            return;
        int found = serializer.get_num_array_elements(m_ElementName.c_str(), static_cast<int>(m_Count));
        unsigned count = found < 0 ? 0u : static_cast<unsigned>(found);
        if (count > m_Capacity)
            count = m_Capacity;
        m_Count = count;
        for (unsigned i = 0; i < count; ++i)
        {
            serializer.element_name(m_ElementName.c_str(), static_cast<int>(i));
            serializer.element_content(m_Array[i]);
            serializer.element_end();
        }
    }

private:
    ZCFixedString<31> m_ElementName;
    unsigned m_Capacity;
    unsigned& m_Count;
    T* m_Array;
};

} // namespace XML
} // namespace zxZefraV9_7
