// ZCParamExtensionDynamicMarkers: a list of movable vertices per setup, edited in a vertex graph;
// the envelope is the vertices' points in x order. Every change asks the refresh target to redraw.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/types/ZCPoint2D.h"
#include "framework/model/extensions/ZCDynamicVertexData.h"
#include "framework/model/extensions/ZCParamExtension.h"

#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{

class ZCParamRefreshTargetInterface;

class ZCParamExtensionDynamicMarkers : public ZCParamExtension
{
public:
    typedef ZCPoint2D<double> Point;

    class Data : public ZCParamExtension::Data
    {
    public:
        Data* CreateCopy() const override;
        void CopyContent(ZCParamExtension::Data* target) const override;

        int64_t masterVertex = -1;
        std::vector<ZCDynamicVertexData> vertices;
        std::vector<Point> envelope;
    };

    ZCParamExtensionDynamicMarkers(ZTResContainerType& container,
                                   zxOGL::Draw::ZCNonSharedTexturesMaster* master);

    ZCParamExtension* CreateCopy() const override;
    ZCParamExtension::Data* CreateData() const override;
    // "TemplateControl" with attribute "Name".
    void ReadFromXML(const XML::CXMLElement* element) override;
    void WriteToXML(XML::CXMLElement* element) const override;

    void SetRefcon(ZCParamRefreshTargetInterface* target) { m_RefreshTarget = target; }
    const ZCFixedString<127>& GetTemplateControlName() const { return m_TemplateControl; }

    // The operations below act on the current setup's data; without data they do nothing.
    void CreateVertex(const Point& point);
    void DisposeVertex(size_t index);
    // x kept strictly between the neighbours, y within 0..1000; locked coordinates stay.
    void UpdateVertex(size_t index, const Point& point);
    void SetDeletable(size_t index, bool deletable);
    void LockVertex(size_t index, bool lockX, bool lockY);
    void SetMasterVertex(int64_t index);
    int64_t GetMasterVertex() const;
    // The first vertex at exactly that point, or the number of vertices.
    size_t find(const Point& point) const;
    size_t size() const;
    Point GetEnvelopePoint(size_t index) const;
    const std::vector<Point>* GetEnvelopeVec() const;
    const std::vector<ZCDynamicVertexData>* GetVertices() const;
    void UpdateEnvelope();
    void clear();

private:
    Data* MarkersData() const;
    void Refresh();
    void SortAndRebuild();

    ZCFixedString<127> m_TemplateControl;
    ZCParamRefreshTargetInterface* m_RefreshTarget; // not owned
};

} // namespace zxZefraV9_7
