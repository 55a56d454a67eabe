// ZCGraphData<T>: a graph-data container holding a list of T that the algorithm fills at run time;
// its XML form carries only the element count ("DataSize"). It draws nothing itself.
#pragma once

#include "framework/gui/graphs/ZCGraphDataBase.h"
#include "framework/gui/graphs/ZSGraphElements.h"

#include <vector>

template <class T> class ZCGraphData : public ZCGraphDataBase
{
public:
    ZCGraphData(zxZefraV9_7::ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master)
        : ZCGraphDataBase(container, master)
    {
    }
    ZCGraphData(const ZCGraphData& other) = default;
    ~ZCGraphData() override = default;

    ZCGraphData* Clone() const override { return new ZCGraphData(*this); }
    void DrawSelf() override {}
    // Empties the list, then count new default elements.
    int ResizeGraph(size_t count) override;
    void* GetGraphData() override { return m_Data.empty() ? nullptr : m_Data.data(); }
    size_t GetGraphSize() const override { return m_Data.size(); }
    size_t GetGraphSizeInBytes() const override { return m_Data.size() * sizeof(T); }
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) override;
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const override;

    std::vector<T>& Data() { return m_Data; }
    const std::vector<T>& Data() const { return m_Data; }

private:
    T NewElement() const;

    std::vector<T> m_Data;
};

// A text item gets the container's registry.
template <> sTextDescription ZCGraphData<sTextDescription>::NewElement() const;

// The members built, once, in ZCGraphData.cpp.
extern template class ZCGraphData<zxZefraV9_7::ZCPoint2D<short>>;
extern template class ZCGraphData<zxZefraV9_7::ZCPoint2D<float>>;
extern template class ZCGraphData<zxZefraV9_7::ZCPoint2D<double>>;
extern template class ZCGraphData<sLineDescription>;
extern template class ZCGraphData<sTextDescription>;
