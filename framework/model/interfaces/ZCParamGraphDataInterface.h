// ZCParamGraphDataInterface: a parameter's graph data (points, lines, texts) as the model keeps it.
// The GUI toolkit's graph-data base implements it, so the model never includes the toolkit.
#pragma once

#include <cstddef>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

class ZCParamGraphDataInterface
{
public:
    // Deleting through the interface deletes the graph data.
    virtual ~ZCParamGraphDataInterface() = default;

    // A copy the caller owns.
    virtual ZCParamGraphDataInterface* Clone() const = 0;
    virtual void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element) = 0;
    virtual void WriteToXML(zxZefraV9_7::XML::CXMLElement* element) const = 0;
    virtual int FinishCreate() = 0;
    // The graph's values and their count.
    virtual void* GetGraphData() = 0;
    virtual size_t GetGraphSize() const = 0;
    virtual size_t GetGraphSizeInBytes() const = 0;
    virtual int ResizeGraph(size_t size) = 0;
    virtual void ReleaseTextures() = 0;
};
