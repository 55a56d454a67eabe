// The graph-data containers' members, built once for each element type.
#include "framework/gui/graphs/ZCGraphData.h"

#include "foundation/xml/tree/CXMLElement.h"

#include <cstdlib>
#include <new>

using namespace zxZefraV9_7;

// Keeps a list of graph elements whose XML form holds its length and none of its values.
// ReadFromXML restores the base settings, then hands a DataSize count to ResizeGraph, which fills
// the list with new elements from NewElement. A written graph therefore reads back at the same
// length with default contents, to be filled again at run time.
template <class T> T ZCGraphData<T>::NewElement() const
{
    return T();
}

template <> sTextDescription ZCGraphData<sTextDescription>::NewElement() const
{
    return sTextDescription(TexturesMaster());
}

// Earlier contents are dropped even when the count stays the same, so pointers taken from
// GetGraphData must be fetched again.
template <class T> int ZCGraphData<T>::ResizeGraph(size_t count)
{
    m_Data.clear();
    if (count == 0)
        return 0;
    try
    {
        m_Data.reserve(count);
        for (size_t i = 0; i < count; ++i)
            m_Data.push_back(NewElement());
    }
    catch (const std::bad_alloc&)
    {
        // A size no memory holds leaves the graph empty.
        std::vector<T>().swap(m_Data);
        return eMemNewFailed;
    }
    return 0;
}

template <class T> void ZCGraphData<T>::ReadFromXML(const XML::CXMLElement* element)
{
    ZCGraphDataBase::ReadFromXML(element);
    if (element == nullptr)
        return;
    for (const XML::CXMLElement* child : element->GetSubElements())
        if (child->GetName() == "DataSize")
        {
            // 0 when the text gives no number; sizes past 32 bits are not numbers of elements.
            const unsigned long long n = std::strtoull(child->GetText().c_str(), nullptr, 10);
            // The text 4294967295 is still passed on as a count, while 4294967296 empties the
            // list.
            ResizeGraph(n > 0xFFFFFFFFull ? 0 : static_cast<size_t>(static_cast<uint32_t>(n)));
        }
}

template <class T> void ZCGraphData<T>::WriteToXML(XML::CXMLElement* element) const
{
    ZCGraphDataBase::WriteToXML(element);
    if (element != nullptr)
        element->push_back(new XML::CXMLElement("DataSize", static_cast<unsigned long>(m_Data.size())));
}

template class ZCGraphData<ZCPoint2D<short>>;
template class ZCGraphData<ZCPoint2D<float>>;
template class ZCGraphData<ZCPoint2D<double>>;
template class ZCGraphData<sLineDescription>;
template class ZCGraphData<sTextDescription>;
