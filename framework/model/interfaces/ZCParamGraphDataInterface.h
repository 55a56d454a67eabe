// PLACEHOLDER until the algorithm library lands: a parameter's graph data.
#pragma once

#include <cstddef>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}

class ZCParamGraphDataInterface
{
public:
    virtual ~ZCParamGraphDataInterface() = default;
    virtual ZCParamGraphDataInterface* Clone() const = 0;
    virtual void ReadFromXML(const XML::CXMLElement* element) = 0;
    virtual XML::CXMLElement* WriteToXML(XML::CXMLElement* element) const = 0;
    virtual int FinishCreate() = 0;
    virtual void* GetGraphData() = 0;
    virtual size_t GetGraphSize() const = 0;
    virtual size_t GetGraphSizeInBytes() const = 0;
    virtual void ResizeGraph(size_t size) = 0;
    virtual void ReleaseTextures() = 0;
};

} // namespace zxZefraV9_7
