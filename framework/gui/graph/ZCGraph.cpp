// The graph control.
#include "framework/gui/graph/ZCGraph.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/graphs/ZCGraphDataBase.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/markers/CMarker_X.h"
#include "framework/gui/markers/ZUJoinBuffers.h"
#include "framework/gui/ogl/ZUOGLDraw.h"
#include "hosting/views/events/ZCEventData.h"
#include "pluginapi/ZCDrawNode.h"

using namespace zxZefraV9_7;

namespace
{
// Shows the graph data of the control's registered parameters in a draw area, with markers on top.
// FinishCreateSelf settles the areas left empty by the XML and enrols the markers. DrawSelf then
// layers background, base control, clipped graphs and dependents, and finally the gloss. The graph
// data belongs to the algorithm and is looked up through GraphDataOf on each use, so drawing and
// the host's draw instructions both work from the current objects.
bool IsEmptyRect(const ZURect<short>& r)
{
    return !(r.left < r.right) || !(r.top < r.bottom);
}
} // namespace

ZCGraphDataBase* ZCGraph::GraphDataOf(const ZCParamRegistrationData& registration)
{
    // An unbound registration is turned away before its algorithm is used.
    if (!registration.IsBound())
        return nullptr;
    // The cast yields null when there is no data or when it is of another type, so callers test
    // the pointer before using it.
    return dynamic_cast<ZCGraphDataBase*>(
        registration.GetAlgorithm()->GetParamGraphData(registration.GetRegisteredParam()));
}

namespace
{
} // namespace

ZCGraph::ZCGraph(CStandardGUI_X* gui)
    : cControl_X(gui), m_BackgroundColor(0, 0, 0, 0),
      m_Gloss(ResourceContainer(), gui ? gui->GetTexturesMaster() : nullptr), m_CurrentRegistration(0)
{
}

ZCGraph::ZCGraph(const ZCGraph& other)
    : cControl_X(other), ZCMarkerHome(other), m_DrawArea(other.m_DrawArea),
      m_ClippingArea(other.m_ClippingArea), m_BackgroundColor(other.m_BackgroundColor),
      m_Gloss(other.m_Gloss), m_CurrentRegistration(other.m_CurrentRegistration)
{
}

ZCGraph::~ZCGraph() = default;

int ZCGraph::FinishCreateSelf()
{
    // The draw area must be settled first, because the clipping area falls back on it. If both are
    // empty in a control of 200 by 100, both take the control's whole rectangle.
    if (IsEmptyRect(m_DrawArea))
        m_DrawArea = GetDrawableRect();
    if (IsEmptyRect(m_ClippingArea))
        m_ClippingArea = m_DrawArea;
    SetDefaultMarkerRect(m_DrawArea);
    for (cControl_X* dependent : GetDependents())
    {
        if (dependent == nullptr)
            continue;
        // Only markers join the home. Other dependents are skipped here but are still drawn by
        // DrawDependents.
        if (CMarker_X* marker = dynamic_cast<CMarker_X*>(dependent))
        {
            marker->SetOwnerControl(this);
            AddMarker(marker);
        }
    }
    for (const ZCParamRegistrationData& registration : GetRegistrations())
        if (ZCGraphDataBase* graph = GraphDataOf(registration))
            graph->SetDrawableRect(m_DrawArea);
    return 0;
}

void ZCGraph::ReadFromXMLSelf(const XML::CXMLElement* element, cALGORITHM*)
{
    if (element == nullptr)
        return;
    // Areas without an element keep their value; those still empty are filled in by
    // FinishCreateSelf.
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "BKGColor")
            XML::ReadFromXML_ZCRGBAColor(child, m_BackgroundColor);
        else if (name == "ImageList")
        {
            ZCFixedString<127> type;
            if (child->GetAttrib("Type", type) && type == "Gloss")
                m_Gloss.ReadFromXML(child);
        }
        else if (name == "DrawArea")
            XML::ReadFromXML_ZURect(child, m_DrawArea);
        else if (name == "ClippingArea")
            XML::ReadFromXML_ZURect(child, m_ClippingArea);
    }
}

void ZCGraph::WriteToXMLSelf(XML::CXMLElement* element, cALGORITHM*) const
{
    if (element == nullptr)
        return;
    if (m_BackgroundColor.red != 0 || m_BackgroundColor.green != 0 || m_BackgroundColor.blue != 0)
        element->push_back(XML::WriteToXML_ZCRGBAColor(m_BackgroundColor, new XML::CXMLElement("BKGColor")));
    WriteToXML_ImageVector(m_Gloss, "Gloss", element);
    // An area equal to its default is left out, since FinishCreateSelf derives it again from an
    // empty one. The clipping area is therefore compared with the draw area, not with the
    // control's rectangle.
    if (!(m_DrawArea == GetDrawableRect()))
        element->push_back(XML::WriteToXML_ZURect(m_DrawArea, new XML::CXMLElement("DrawArea")));
    if (!(m_ClippingArea == m_DrawArea))
        element->push_back(XML::WriteToXML_ZURect(m_ClippingArea, new XML::CXMLElement("ClippingArea")));
}

bool ZCGraph::IsPointInsideSelf(const ZCPoint2D<short>& point, const void* event) const
{
    // The claimant is changed inside a const query, hence the cast. It has to be cleared before
    // the base runs its test.
    const_cast<ZCGraph*>(this)->SetPointInsideMarker(-1);
    return cControl_X::IsPointInsideSelf(point, event);
}

void ZCGraph::RequestGraphicRefresh()
{
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    // An index past the end, as with no registrations at all, refreshes the control itself
    // instead.
    if (m_CurrentRegistration < registrations.size())
        registrations[m_CurrentRegistration].SetRefresh();
    else
        SetRefresh();
}

void ZCGraph::DrawDependents()
{
    for (cControl_X* dependent : GetDependents())
        if (dependent != nullptr && !dependent->IsHidden())
            dependent->DrawSelf();
}

void ZCGraph::EraseBG()
{
    if (m_BackgroundColor.alpha != 0)
    {
        zxOGL::Draw::SetColor(m_BackgroundColor);
        zxOGL::Draw::DrawSolidRect(GetDrawableRect());
    }
    const ZURect<short>& rect = GetDrawableRect();
    const_cast<ZCZXImagesVector&>(GetBackgroundImages())
        .DrawCurrentImage(ZCPoint2D<short>(rect.left, rect.top));
}

void ZCGraph::DrawParamGraphs()
{
    for (const ZCParamRegistrationData& registration : GetRegistrations())
        if (ZCGraphDataBase* graph = GraphDataOf(registration))
        {
            // The area is set again before each draw, so that graph data which FinishCreateSelf
            // did not see is placed correctly too.
            graph->SetDrawableRect(m_DrawArea);
            graph->Draw();
        }
}

int ZCGraph::DrawSelf()
{
    EraseBG();
    const int result = cControl_X::DrawSelf();
    // From here to the lifting of the limits, graphs and dependents are confined to the clipping
    // area. The background and the base control were drawn before and are not cut by it.
    zxOGL::Draw::LimitDrawToRect(m_ClippingArea, m_ClippingArea);
    DrawParamGraphs();
    DrawDependents();
    // Also ends a stencil limit that a primitive left in force.
    zxOGL::Draw::UnLimitDrawToRect();
    zxOGL::Draw::UnLimitDrawToRectWithStencil();
    const ZURect<short>& rect = GetDrawableRect();
    // Drawn after the limits are lifted, so that the gloss can extend beyond the clipping area and
    // covers the markers as well.
    m_Gloss.DrawCurrentImage(ZCPoint2D<short>(rect.left, rect.top));
    return result;
}

ZCGraph::BUFFER_HEADER* ZCGraph::MouseDownSelf(ZTEvent* event, ZURect<double>* limits, bool& hideCursor)
{
    BUFFER_HEADER* chain = cControl_X::MouseDownSelf(event, limits, hideCursor);
    static const bool kNone[4] = {false, false, false, false};
    // A press without an event counts as one with no modifier held, so the calls below get a valid
    // array either way.
    const bool* modifiers = event != nullptr ? event->GetKeyModifiers() : kNone;
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
    {
        if (NeedToResetParam(modifiers, registration))
            continue;
        // Each step's buffers are joined to the chain so far, beginning with the base's, so the
        // caller receives all changes of the press as one chain.
        chain =
            JoinControlBuffers(*this, chain, registration.OffsetParamValue(1.0, eRegMouseDown, modifiers));
    }
    return chain;
}

int ZCGraph::GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node)
{
    cControl_X::GetDrawInstructions(node);
    for (const ZCParamRegistrationData& registration : GetRegistrations())
        if (ZCGraphDataBase* graph = GraphDataOf(registration))
        {
            zxOGL::Utils::ZCDrawNode* child = new zxOGL::Utils::ZCDrawNode;
            // Position and size are filled in before the graph adds its own data. A draw area from
            // 10 to 210 gives x 10 and width 200.
            child->m_X = m_DrawArea.left;
            child->m_Y = m_DrawArea.top;
            child->m_Width = m_DrawArea.right - m_DrawArea.left;
            child->m_Height = m_DrawArea.bottom - m_DrawArea.top;
            child->m_ParamID = registration.GetRegisteredParam();
            graph->GetDrawInstructions(*child);
            node.AddChild(child);
        }
    return 0;
}
