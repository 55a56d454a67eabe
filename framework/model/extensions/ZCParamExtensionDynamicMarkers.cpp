// Dynamic markers.
#include "framework/model/extensions/ZCParamExtensionDynamicMarkers.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "framework/model/extensions/ZCParamRefreshTargetInterface.h"

#include <algorithm>

namespace zxZefraV9_7
{

namespace
{
// Edits a setup's vertices and keeps a parallel envelope of their bare coordinates for readers.
// Methods fetch the current Data through MarkersData, change the vertices, then rebuild the
// envelope or patch the entry that moved. An index therefore means the same point in both lists,
// as long as direct changes to the vertices are followed by UpdateEnvelope. Creating or disposing
// of a vertex can shift later indexes, so a caller must look its vertex up again.
const double kNeighbourGap = 1e-10;
}

ZCParamExtensionDynamicMarkers::Data* ZCParamExtensionDynamicMarkers::Data::CreateCopy() const
{
    return new Data(*this);
}

void ZCParamExtensionDynamicMarkers::Data::CopyContent(ZCParamExtension::Data* target) const
{
    if (Data* same = dynamic_cast<Data*>(target))
        *same = *this;
}

ZCParamExtensionDynamicMarkers::ZCParamExtensionDynamicMarkers(ZTResContainerType& container,
                                                               zxOGL::Draw::ZCNonSharedTexturesMaster* master)
    : ZCParamExtension(container, master), m_RefreshTarget(nullptr)
{
}

ZCParamExtension* ZCParamExtensionDynamicMarkers::CreateCopy() const
{
    // The copy shares the data pointer and the refresh target with this object; separate vertices
    // need Data::CreateCopy and SetDataPtr.
    return new ZCParamExtensionDynamicMarkers(*this);
}

ZCParamExtension::Data* ZCParamExtensionDynamicMarkers::CreateData() const
{
    return new Data;
}

void ZCParamExtensionDynamicMarkers::ReadFromXML(const XML::CXMLElement* element)
{
    if (const XML::CXMLElement* templ = XML::SubElement(element, "TemplateControl"))
    {
        std::string name;
        // Without the attribute the earlier name is kept.
        if (templ->GetAttrib("Name", name))
            m_TemplateControl = name;
    }
}

void ZCParamExtensionDynamicMarkers::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    element->SetAttrib("Type", "DynamicMarkers");
    XML::CXMLElement* templ = new XML::CXMLElement("TemplateControl");
    templ->AddAttrib("Name", m_TemplateControl.c_str());
    element->push_back(templ);
}

ZCParamExtensionDynamicMarkers::Data* ZCParamExtensionDynamicMarkers::MarkersData() const
{
    // The cast gives null both when no data is set and when the data belongs to another kind, so
    // one null check in the callers covers both.
    return dynamic_cast<Data*>(GetDataPtr());
}

void ZCParamExtensionDynamicMarkers::Refresh()
{
    if (m_RefreshTarget != nullptr)
        m_RefreshTarget->SetRefresh();
}

void ZCParamExtensionDynamicMarkers::SortAndRebuild()
{
    Data* data = MarkersData();
    if (data == nullptr)
        return;
    // A stable sort keeps vertices of equal x in their earlier order, so a new vertex appended at
    // an occupied x ends up after the ones already there.
    std::stable_sort(data->vertices.begin(), data->vertices.end(), CompareDynamicVertexData);
    UpdateEnvelope();
}

void ZCParamExtensionDynamicMarkers::CreateVertex(const Point& point)
{
    Data* data = MarkersData();
    if (data == nullptr)
        return;
    ZCDynamicVertexData vertex;
    vertex.x = point.h;
    vertex.y = point.v;
    data->vertices.push_back(vertex);
    SortAndRebuild();
    Refresh();
}

void ZCParamExtensionDynamicMarkers::DisposeVertex(size_t index)
{
    Data* data = MarkersData();
    if (data == nullptr)
        return;
    // A vertex marked as not deletable, or an index past the end, leaves the list unchanged and
    // asks for no redraw; the envelope is rebuilt either way.
    if (index < data->vertices.size() && data->vertices[index].deletable)
    {
        data->vertices.erase(data->vertices.begin() + static_cast<long>(index));
        Refresh();
    }
    SortAndRebuild();
}

void ZCParamExtensionDynamicMarkers::UpdateVertex(size_t index, const Point& point)
{
    Data* data = MarkersData();
    if (data == nullptr || index >= data->vertices.size())
        return;
    std::vector<ZCDynamicVertexData>& vertices = data->vertices;
    // The moved vertex cannot pass its neighbours, so its index stays valid during a drag and no
    // sort is needed. Between neighbours at 200 and 300, a drag to 350 stops at 300 - 1e-10. The
    // ends of the list are bounded by 0 and 1000, and in that range the gap is far above the
    // rounding step of a double.
    const double lower = index == 0 ? 0.0 : vertices[index - 1].x + kNeighbourGap;
    const double upper = index + 1 == vertices.size() ? 1000.0 : vertices[index + 1].x - kNeighbourGap;
    ZCDynamicVertexData& vertex = vertices[index];
    if (!vertex.xLocked)
        vertex.x = std::min(std::max(point.h, lower), upper);
    if (!vertex.yLocked)
        vertex.y = std::min(std::max(point.v, 0.0), 1000.0);
    // Only one point moved, so patching its entry is enough; the full rebuild covers an envelope
    // that is shorter than the vertex list.
    if (index < data->envelope.size())
        data->envelope[index] = Point(vertex.x, vertex.y);
    else
        UpdateEnvelope();
    Refresh();
}

void ZCParamExtensionDynamicMarkers::SetDeletable(size_t index, bool deletable)
{
    Data* data = MarkersData();
    if (data != nullptr && index < data->vertices.size())
        data->vertices[index].deletable = deletable;
}

void ZCParamExtensionDynamicMarkers::LockVertex(size_t index, bool lockX, bool lockY)
{
    Data* data = MarkersData();
    if (data != nullptr && index < data->vertices.size())
    {
        // The locks are consulted only by UpdateVertex; a locked vertex can still be disposed of
        // if it is deletable.
        data->vertices[index].xLocked = lockX;
        data->vertices[index].yLocked = lockY;
    }
}

void ZCParamExtensionDynamicMarkers::SetMasterVertex(int64_t index)
{
    // The index is stored unchecked, and -1 stands for no master vertex.
    if (Data* data = MarkersData())
        data->masterVertex = index;
    Refresh();
}

int64_t ZCParamExtensionDynamicMarkers::GetMasterVertex() const
{
    Data* data = MarkersData();
    return data ? data->masterVertex : -1;
}

size_t ZCParamExtensionDynamicMarkers::find(const Point& point) const
{
    Data* data = MarkersData();
    // 0 is also the vertex count when there is no data, so a result equal to the count means "not
    // found" here too.
    if (data == nullptr)
        return 0;
    // The comparison is exact: pass coordinates read back from a vertex, since a value recomputed
    // with rounding may not match.
    for (size_t i = 0; i < data->vertices.size(); ++i)
        if (data->vertices[i].x == point.h && data->vertices[i].y == point.v)
            return i;
    return data->vertices.size();
}

size_t ZCParamExtensionDynamicMarkers::size() const
{
    Data* data = MarkersData();
    return data ? data->envelope.size() : 0;
}

ZCParamExtensionDynamicMarkers::Point ZCParamExtensionDynamicMarkers::GetEnvelopePoint(size_t index) const
{
    Data* data = MarkersData();
    if (data == nullptr || index >= data->envelope.size())
        return Point();
    return data->envelope[index];
}

const std::vector<ZCParamExtensionDynamicMarkers::Point>*
ZCParamExtensionDynamicMarkers::GetEnvelopeVec() const
{
    Data* data = MarkersData();
    // This is the live list, not a copy: later edits change its contents, and after SetDataPtr the
    // pointer still refers to the earlier data.
    return data ? &data->envelope : nullptr;
}

const std::vector<ZCDynamicVertexData>* ZCParamExtensionDynamicMarkers::GetVertices() const
{
    Data* data = MarkersData();
    return data ? &data->vertices : nullptr;
}

void ZCParamExtensionDynamicMarkers::UpdateEnvelope()
{
    Data* data = MarkersData();
    if (data == nullptr)
        return;
    data->envelope.clear();
    for (const ZCDynamicVertexData& vertex : data->vertices)
        data->envelope.push_back(Point(vertex.x, vertex.y));
}

void ZCParamExtensionDynamicMarkers::clear()
{
    // Asked for before the data check, so the target is told even when there is nothing to clear.
    Refresh();
    Data* data = MarkersData();
    if (data == nullptr)
        return;
    data->vertices.clear();
    // The old index would refer to a vertex that is gone.
    data->masterVertex = -1;
    UpdateEnvelope();
}

} // namespace zxZefraV9_7
