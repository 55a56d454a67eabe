// The marker control: placement, hit tests, drawing, XML and the on/off parameter.
#include "framework/gui/markers/CMarker_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/markers/ZCMarkerHome.h"
#include "framework/gui/markers/ZUJoinBuffers.h"
#include "framework/gui/text/ZCStaticText.h"
#include "framework/model/interfaces/ZCParamGraphDataInterface.h"
#include "hosting/views/events/ZCEventData.h"
#include "pluginapi/ZCDrawNode.h"

using namespace zxZefraV9_7;

namespace
{
// Draws a small image at a point of a travel area and keeps that point in step with registered
// parameters. FinishCreateSelf sets up the area and its scales first, because UpdatePointerSelf
// maps parameter values to positions with them. SetPosition and UpdatePointerSelf then rebuild,
// through UpdateControlRect, the box that drawing and hit tests share. Drags do not set the
// position here: they go to the home as a target point or as deltas. Parameter changes made by
// clicks, drags and releases come back as buffers joined into one chain for the caller.
const bool kNoModifiers[4] = {false, false, false, false};

// An inverted rectangle counts as empty too, as does one with no width or no height.
bool IsEmptyRect(const ZURect<short>& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// Left and top edges inside, right and bottom outside.
bool Contains(const ZURect<short>& r, const ZCPoint2D<short>& p)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

// Rectangles that only share an edge do not intersect: one ending at 10 and one starting at 10
// stay apart.
bool Intersects(const ZURect<short>& a, const ZURect<short>& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Without an event the four modifiers read as not pressed, so callers can index the result either
// way.
const bool* ModifiersOf(const PVM::ZCEventData* event)
{
    return event != nullptr ? event->GetKeyModifiers() : kNoModifiers;
}
} // namespace

// Of the two image slots, 0 holds the "Off" picture and 1 the "On" one, which lets DrawSelf index
// them by m_OnOff.
CMarker_X::CMarker_X(CStandardGUI_X* gui)
    : cControl_X(gui), m_NoHideMouse(false), m_VScale(0), m_HScale(0), m_Width(0), m_Height(0),
      m_OnOff(false), m_Images(ResourceContainer(), gui ? gui->GetTexturesMaster() : nullptr, 2), m_Index(0),
      m_Home(nullptr), m_Owner(nullptr)
{
    m_Images.FinishCreateImages();
}

// The copy points at the same home and owner and carries the same index as the original until the
// setters change them.
CMarker_X::CMarker_X(const CMarker_X& other)
    : cControl_X(other), m_NoHideMouse(other.m_NoHideMouse), m_VScale(other.m_VScale),
      m_HScale(other.m_HScale), m_MarkerRect(other.m_MarkerRect), m_MovementBorder(other.m_MovementBorder),
      m_TravelArea(other.m_TravelArea), m_Width(other.m_Width), m_Height(other.m_Height),
      m_Position(other.m_Position), m_ClickOffset(other.m_ClickOffset), m_OnOff(other.m_OnOff),
      m_Images(other.m_Images), m_ClippingRect(other.m_ClippingRect), m_Index(other.m_Index),
      m_MouseDown(other.m_MouseDown), m_Home(other.m_Home), m_Owner(other.m_Owner)
{
}

CMarker_X::~CMarker_X() = default;

int CMarker_X::FinishCreateSelf()
{
    // The father's rectangle goes before the owner's; with neither, the marker's own stays empty.
    if (IsEmptyRect(GetDrawableRect()))
    {
        cControl_X* father = GetFather() != nullptr ? GetFather() : m_Owner;
        if (father != nullptr)
            SetDrawableRect(father->GetDrawableRect());
    }
    const ZURect<short>& rect = GetDrawableRect();
    m_TravelArea = rect;
    m_MarkerRect = rect;
    // A clipping rectangle read earlier is kept. An empty one has to be replaced, since no point
    // lies inside it and each hit test would fail.
    if (IsEmptyRect(m_ClippingRect))
        m_ClippingRect = rect;
    // Parameter values run from 0 to 1000 over the area. The vertical scale is negative because
    // screen coordinates grow downwards while values grow upwards from the bottom edge. With left
    // 10, right 210, top 100 and bottom 300 the scales are 0.2 and -0.2, so a value of 250 lands
    // at h = 10 + 50 = 60 and v = 300 - 50 = 250.
    m_HScale = (rect.right - rect.left) * 0.001;
    m_VScale = (rect.top - rect.bottom) * 0.001;
    m_OnOff = true;
    m_Position.h = static_cast<short>((rect.left + rect.right) * 0.5);
    m_Position.v = static_cast<short>((rect.top + rect.bottom) * 0.5);
    // Must follow the scales and the travel area, which UpdatePointerSelf reads. The centre set
    // above remains for any axis that no registration places.
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    for (size_t i = 0; i < registrations.size(); ++i)
        if (registrations[i].GetUpdateGraphics())
            UpdatePointerSelf(static_cast<unsigned long>(i));
    return 0;
}

void CMarker_X::SetMarkerSize(short width, short height)
{
    m_Width = width;
    m_Height = height;
    UpdateControlRect();
}

void CMarker_X::CalcMarkerSize()
{
    const ZCZXImagesVector& images = GetSelectionImages();
    if (images.empty() || images[eSelIdle] == nullptr)
        return;
    CZXImageDisplayer* idle = images[eSelIdle];
    m_Width = static_cast<short>(idle->GetWidth());
    m_Height = static_cast<short>(idle->GetHeight());
    UpdateControlRect();
}

void CMarker_X::UpdateControlRect()
{
    // The right and bottom edges are derived from the left and top ones, so an odd size is not
    // lost to the halving: width 9 at position 100 gives left 96 and right 105.
    const short halfWidth = static_cast<short>(m_Width / 2);
    const short halfHeight = static_cast<short>(m_Height / 2);
    m_MarkerRect.left = static_cast<short>(m_Position.h - halfWidth);
    m_MarkerRect.right = static_cast<short>(m_MarkerRect.left + m_Width);
    m_MarkerRect.top = static_cast<short>(m_Position.v - halfHeight);
    m_MarkerRect.bottom = static_cast<short>(m_MarkerRect.top + m_Height);
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
        if (ZCStaticText* value = registration.GetValueWin())
            value->SetDrawableRect(m_MarkerRect);
}

void CMarker_X::SetPosition(const ZCPoint2D<short>& point)
{
    m_Position = point;
    UpdateControlRect();
}

void CMarker_X::UpdatePointerSelf(unsigned long index)
{
    const std::vector<ZCParamRegistrationData>& registrations = GetRegistrations();
    if (index >= registrations.size())
        return;
    const ZCParamRegistrationData& registration = registrations[index];
    // An on/off registration changes only which image is drawn, never the position; an unbound one
    // leaves the state as it was.
    if (registration.GetRegisterFlag(eRegOnOff))
    {
        if (registration.IsBound())
            m_OnOff = registration.GetAlgorithm()->GetParamRealWorld(registration.GetRegisteredParam()) != 0;
        return;
    }
    if (registration.GetRegisterFlag(eRegGraph))
    {
        if (!registration.IsBound())
            return;
        ZCParamGraphDataInterface* graph =
            registration.GetAlgorithm()->GetParamGraphData(registration.GetRegisteredParam());
        // The graph data is read as a single point whose two coordinates use the same 0 to 1000
        // units as the axis parameters. Without data the marker stays where it is.
        const ZCPoint2D<short>* point =
            graph != nullptr ? static_cast<const ZCPoint2D<short>*>(graph->GetGraphData()) : nullptr;
        if (point == nullptr)
            return;
        m_Position.v = static_cast<short>(m_TravelArea.bottom + point->v * m_VScale);
        m_Position.h = static_cast<short>(m_TravelArea.left + point->h * m_HScale);
        UpdateControlRect();
        return;
    }
    const double state = registration.GetValue();
    // The two axis flags are tested independently, so one registration may drive both; an axis
    // without its flag keeps its coordinate.
    if (registration.GetRegisterFlag(eRegMouseHorizontal))
    {
        m_Position.h = static_cast<short>(m_TravelArea.left + state * m_HScale);
        UpdateControlRect();
    }
    if (registration.GetRegisterFlag(eRegMouseVertical))
    {
        m_Position.v = static_cast<short>(m_TravelArea.bottom + state * m_VScale);
        UpdateControlRect();
    }
}

ZURect<short> CMarker_X::GetMovementRect() const
{
    return GetSelection() == 3 ? m_TravelArea : m_MarkerRect;
}

bool CMarker_X::IsPointInsideSelf(const ZCPoint2D<short>& point, const void*) const
{
    // The home is asked last, and only for points already inside both rectangles. A marker without
    // a home has no rivals to yield to.
    if (!Contains(m_MarkerRect, point) || !Contains(m_ClippingRect, point))
        return false;
    return m_Home == nullptr || !m_Home->UpdatePointInsideOtherMarker(m_Index);
}

bool CMarker_X::DoYouIntersectSelf(const ZURect<short>& rect, const void*) const
{
    return Intersects(rect, m_MarkerRect) && Intersects(rect, m_ClippingRect);
}

void CMarker_X::SetSelectionSelf()
{
    // The marker reports itself focused only at its maximum selection level, so any lower level
    // takes the focus away again in the home.
    if (m_Home != nullptr)
    {
        m_Home->UpdateMarkersFocus(this, GetSelection() == static_cast<int>(GetMaxSelection()));
        m_Home->RequestGraphicRefresh();
    }
    cControl_X::SetSelectionSelf();
}

int CMarker_X::DrawSelf()
{
    // A marker without a size takes it from its idle image here, before the box's corner is read
    // for drawing.
    if (m_Width == 0 || m_Height == 0)
        CalcMarkerSize();
    DrawSelectionBitmap();
    const ZCPoint2D<short> corner(m_MarkerRect.left, m_MarkerRect.top);
    if (IsDisabled())
    {
        // The disabled picture replaces both the "On" and the "Off" image; if the selection images
        // have none, no marker image is drawn at this point.
        const ZCZXImagesVector& selection = GetSelectionImages();
        if (selection.size() > eSelDisabled && selection[eSelDisabled] != nullptr)
            selection[eSelDisabled]->DrawImage(corner);
    }
    else if (CZXImageDisplayer* image = m_Images[m_OnOff ? 1 : 0])
        image->DrawImage(corner);
    DrawParamsData();
    return ClearRefresh();
}

CMarker_X::BUFFER_HEADER* CMarker_X::ToggleOnOffParam(const PVM::ZCEventData* event, ZEOnOff mode)
{
    const bool* modifiers = ModifiersOf(event);
    BUFFER_HEADER* chain = nullptr;
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
    {
        if (!registration.IsRegisteredToType(eRegOnOff, modifiers))
            continue;
        // The state stays 0 for eMarkerOff. A toggle rounds the current value first: 0.4 counts as
        // off and becomes 1, while 0.5 counts as on and becomes 0.
        double state = 0;
        if (mode == eMarkerToggle)
            state = static_cast<long>(registration.GetValue() + 0.5) > 0 ? 0 : 1;
        else if (mode == eMarkerOn)
            state = 1;
        chain = Chain(chain, registration.SetParamValue(state, eRegOnOff, modifiers));
    }
    return chain;
}

void CMarker_X::ReadFromXMLSelf(const XML::CXMLElement* element, cALGORITHM*)
{
    if (element == nullptr)
        return;
    // Settings whose child is absent are left alone, so UpdateFromXMLSelf, which calls this,
    // changes only what the element names. "NoHideMouse" counts by its mere presence.
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        const ZCFixedString<31>& name = child->GetName();
        if (name == "Image")
        {
            ZCFixedString<127> type;
            child->GetAttrib("Type", type);
            // An image of any other type is skipped, as there is no slot for it.
            const int slot = type == "Off" ? 0 : type == "On" ? 1 : -1;
            if (slot < 0)
                continue;
            CZXImage* image = new CZXImage(ResourceContainer(), m_Images.TexturesMaster());
            image->ReadFromXML(child);
            // The slot owns its image, so the previous one is deleted before its pointer is
            // overwritten.
            delete m_Images[static_cast<size_t>(slot)];
            m_Images[static_cast<size_t>(slot)] = image;
        }
        else if (name == "MovementBorder")
            XML::ReadFromXML_ZURect(child, m_MovementBorder);
        else if (name == "ClippingRect")
            XML::ReadFromXML_ZURect(child, m_ClippingRect);
        else if (name == "NoHideMouse")
            m_NoHideMouse = true;
    }
}

void CMarker_X::WriteToXMLSelf(XML::CXMLElement* element, cALGORITHM*) const
{
    if (element == nullptr)
        return;
    const char* const types[2] = {"Off", "On"};
    for (size_t slot = 0; slot < 2; ++slot)
    {
        const CZXImageDisplayer* image = m_Images[slot];
        if (image == nullptr || !image->IsValid())
            continue;
        XML::CXMLElement* child = new XML::CXMLElement("Image");
        image->WriteToXML(child);
        child->SetAttrib("Type", types[slot]);
        element->push_back(child);
    }
    if (!IsEmptyRect(m_MovementBorder))
        element->push_back(XML::WriteToXML_ZURect(m_MovementBorder, new XML::CXMLElement("MovementBorder")));
    // After FinishCreateSelf this may be the drawable rectangle filled in there, so it can be
    // written even when none was read.
    if (!IsEmptyRect(m_ClippingRect))
        element->push_back(XML::WriteToXML_ZURect(m_ClippingRect, new XML::CXMLElement("ClippingRect")));
    if (m_NoHideMouse)
        element->push_back(new XML::CXMLElement("NoHideMouse"));
}

CMarker_X::BUFFER_HEADER* CMarker_X::Chain(BUFFER_HEADER* first, BUFFER_HEADER* second)
{
    return JoinControlBuffers(*this, first, second);
}

CMarker_X::BUFFER_HEADER* CMarker_X::MouseDownSelf(ZTEvent* event, ZURect<double>* limits, bool& hideCursor)
{
    if (event == nullptr)
        return nullptr;
    const ZCPoint2D<short> location = event->GetMouseLocation();
    // MouseUpSelf compares the release point with this one to tell the home whether the mouse
    // moved.
    m_MouseDown = location;
    // The distance from the marker's position to the grab point keeps the marker from jumping
    // under the cursor. Grabbed at (103, 48) with its position at (100, 50), the offset is (3,
    // -2), and a drag to (123, 58) asks for (120, 60).
    m_ClickOffset = ZCPoint2D<short>(static_cast<short>(location.h - m_Position.h),
                                     static_cast<short>(location.v - m_Position.v));
    BUFFER_HEADER* chain = nullptr;
    if (event->GetMouseClickCount() == ZPAPI_1_Enums::eClickSingle)
    {
        // The capture and the base control's press handling belong to single clicks; other click
        // counts can only toggle the on/off parameter, and only inside the marker's box.
        if (GetGUI() != nullptr)
            GetGUI()->SetCaptureMouseEvent();
        chain = cControl_X::MouseDownSelf(event, limits, hideCursor);
        if (m_Home != nullptr)
            m_Home->UpdateMarkersFocus(this, IsPointInsideSelf(location, event));
    }
    else if (Contains(m_MarkerRect, location) &&
             (GetControlFlag(eMarkerSwitchOnDoubleClick) || GetControlFlag(eMarkerSwitchOnClick)))
        chain = ToggleOnOffParam(event, eMarkerToggle);
    // Comes after the base call, which receives the same flag, so that this setting has the last
    // word.
    if (m_NoHideMouse)
        hideCursor = false;
    const bool* modifiers = ModifiersOf(event);
    // Runs for every click count; a registration that this click is due to reset is not stepped as
    // well.
    for (ZCParamRegistrationData& registration : GetRegistrationsRef())
        if (!NeedToResetParam(modifiers, registration))
            chain = Chain(chain, registration.OffsetParamValue(1.0, eRegMouseDown, modifiers));
    return chain;
}

CMarker_X::BUFFER_HEADER* CMarker_X::MouseDragSelf(ZTEvent* event, double dh, double dv, ZURect<double>*)
{
    // Double clicks and drags with Alt held neither move the marker nor switch it on.
    if (event == nullptr || event->GetMouseClickCount() == ZPAPI_1_Enums::eClickDouble ||
        event->GetKeyModifiers()[eModAlt])
        return nullptr;
    BUFFER_HEADER* chain = nullptr;
    // A drag switches on rather than toggles: the call repeats with each drag event, and a toggle
    // would flicker.
    if (GetControlFlag(eMarkerSwitchOnClick))
        chain = ToggleOnOffParam(event, eMarkerOn);
    if (m_Home != nullptr)
    {
        // With the cursor left visible, the marker follows its absolute location less the grab
        // offset; otherwise only the movement since the last event is passed on.
        if (m_NoHideMouse)
        {
            const ZCPoint2D<short> location = event->GetMouseLocation();
            m_Home->UpdateMarkersPosition(this,
                                          ZCPoint2D<short>(static_cast<short>(location.h - m_ClickOffset.h),
                                                           static_cast<short>(location.v - m_ClickOffset.v)));
        }
        else
            m_Home->UpdateMarkersPosition(this, dh, dv);
    }
    return chain;
}

CMarker_X::BUFFER_HEADER* CMarker_X::MouseUpSelf(ZTEvent* event)
{
    if (event == nullptr || event->GetMouseClickCount() == ZPAPI_1_Enums::eClickDouble)
        return nullptr;
    if (m_Home != nullptr)
        m_Home->UpdateMarkersRelease(this, !(event->GetMouseLocation() == m_MouseDown));
    BUFFER_HEADER* chain = nullptr;
    if (GetControlFlag(eMarkerSwitchOnMouseUp))
        chain = ToggleOnOffParam(event, eMarkerOn);
    if (m_Home != nullptr)
        m_Home->RequestGraphicRefresh();
    return chain;
}

CMarker_X::BUFFER_HEADER* CMarker_X::KeySelf(ZTEvent* event, bool& handled)
{
    if (m_Home != nullptr && event != nullptr)
        m_Home->UpdateMarkersKey(this, event->GetKeyCode(), handled);
    return nullptr;
}

ZCPoint2D<short> CMarker_X::GetCursorPosOnRelease() const
{
    // Adds back the offset stored at the press, the reverse of the subtraction made while
    // dragging, so the cursor meets the marker at the same spot even after the home has limited
    // its movement.
    return ZCPoint2D<short>(static_cast<short>(m_Position.h + m_ClickOffset.h),
                            static_cast<short>(m_Position.v + m_ClickOffset.v));
}

int CMarker_X::GetDrawInstructions(zxOGL::Utils::ZCDrawNode& node)
{
    cControl_X::GetDrawInstructions(node);
    for (const ZCParamRegistrationData& registration : GetRegistrations())
    {
        // Unbound registrations are passed over because the graph data is fetched through the
        // algorithm.
        if (!registration.GetRegisterFlag(eRegGraph) || !registration.IsBound())
            continue;
        ZCParamGraphDataInterface* graph =
            registration.GetAlgorithm()->GetParamGraphData(registration.GetRegisteredParam());
        if (graph == nullptr)
            continue;
        zxOGL::Utils::ZCDrawNode* child = new zxOGL::Utils::ZCDrawNode;
        child->m_X = m_TravelArea.left;
        child->m_Y = m_TravelArea.top;
        child->m_Width = m_TravelArea.right - m_TravelArea.left;
        child->m_Height = m_TravelArea.bottom - m_TravelArea.top;
        child->m_ParamID = registration.GetRegisteredParam();
        child->m_VertexCount = graph->GetGraphSize();
        // The node receives the graph's own pointer, not a copy made here, so the data must
        // outlive the node's use.
        child->m_Vertices = graph->GetGraphData();
        child->m_VertexFormat = 0;
        child->m_Reserved1 = 0;
        node.AddChild(child);
    }
    return 0;
}
