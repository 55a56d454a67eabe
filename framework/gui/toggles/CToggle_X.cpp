// CToggle_X: the stepping toggle with its press pictures.
#include "framework/gui/toggles/CToggle_X.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/toggles/ZUMouseDownStep.h"
#include "hosting/views/events/ZCEventData.h"

using zxZefraV9_7::CZXImage;
using zxZefraV9_7::ZCFixedString;
using zxZefraV9_7::ZURect;
using zxZefraV9_7::XML::CXMLElement;

namespace
{

// Draws a press picture beneath the base drawing and steps the control's registrations on mouse
// down. The mouse handlers and the drawing share m_Pushed: the handlers set it and ask for a
// redraw, and the drawing picks the picture by it. The handlers touch it only under the
// eTextTempTouch flag, while the step runs with or without that flag. Drag and release change the
// look alone, so they return no buffers.
const char* const kPressTypes[CToggle_X::eNumPressImages] = {"Released", "Pushed"};

} // namespace

CToggle_X::CToggle_X(CStandardGUI_X* gui)
    : cControl_X(gui),
      m_PressImages(ResourceContainer(), gui ? gui->GetTexturesMaster() : nullptr, eNumPressImages),
      m_Pushed(0)
{
    // Both slots get an image before any XML is read, because ReadPressImages passes over an empty
    // slot.
    for (size_t i = 0; i < eNumPressImages; ++i)
        m_PressImages[i] = new CZXImage(ResourceContainer(), gui ? gui->GetTexturesMaster() : nullptr);
    SetDirection(0);
}

CToggle_X::CToggle_X(const CToggle_X& other) = default;

CToggle_X::~CToggle_X() = default;

int CToggle_X::FinishCreateSelf()
{
    // Clone copies m_Pushed along with the rest, so it is cleared here to start released.
    m_Pushed = 0;
    return 0;
}

void CToggle_X::ReadPressImages(const CXMLElement* element)
{
    if (!element)
        return;
    for (const CXMLElement* child : element->GetSubElements())
    {
        ZCFixedString<31> type;
        if (child->GetName() != "Image" || !child->GetAttrib("Type", type))
            continue;
        // The position in kPressTypes is the slot number, so its order must follow EPressImage. An
        // unknown type matches no slot and is ignored.
        for (size_t i = 0; i < eNumPressImages; ++i)
            if (type == kPressTypes[i] && m_PressImages[i])
                m_PressImages[i]->ReadFromXML(child);
    }
}

void CToggle_X::ReadFromXMLSelf(const CXMLElement* element, cALGORITHM*)
{
    ReadPressImages(element);
}

void CToggle_X::UpdateFromXMLSelf(const CXMLElement* element, cALGORITHM* algorithm)
{
    // A picture whose type is absent from the element stays as it was.
    ReadFromXMLSelf(element, algorithm);
}

void CToggle_X::WriteToXMLSelf(CXMLElement* element, cALGORITHM*) const
{
    if (!element)
        return;
    for (size_t i = 0; i < eNumPressImages; ++i)
        if (m_PressImages[i] && m_PressImages[i]->IsValid())
        {
            CXMLElement* image = new CXMLElement("Image");
            image->AddAttrib("Type", kPressTypes[i]);
            m_PressImages[i]->WriteToXML(image);
            element->push_back(image);
        }
}

void CToggle_X::DrawToggleBackground()
{
    if (GetGUI() && !GetGUI()->NeedRefresh() && GetControlFlag(eEraseWithBackground))
        GetGUI()->DrawBasePicts(GetDrawableRect());
    // The press picture replaces nothing when the control is disabled or lacks the flag; only the
    // base drawing then shows.
    if (!IsDisabled() && GetControlFlag(eTextTempTouch) && m_PressImages[m_Pushed ? 1 : 0])
        m_PressImages[m_Pushed ? 1 : 0]->DrawImage(
            zxZefraV9_7::ZCPoint2D<short>(GetDrawableRect().left, GetDrawableRect().top));
}

int CToggle_X::DrawSelf()
{
    DrawToggleBackground();
    return cControl_X::DrawSelf();
}

cControl_X::BUFFER_HEADER* CToggle_X::StepRegistrations(ZTEvent* event)
{
    return zxZefraV9_7::StepMouseDownRegistrations(
        *this, event, [this](BUFFER_HEADER* a, BUFFER_HEADER* b) { return Chain(a, b); });
}

cControl_X::BUFFER_HEADER* CToggle_X::MouseDownSelf(ZTEvent* event, ZURect<double>*, bool&)
{
    // The flag governs the look only; the step below happens either way.
    if (GetControlFlag(eTextTempTouch))
    {
        m_Pushed = 1;
        SetRefresh();
    }
    return StepRegistrations(event);
}

cControl_X::BUFFER_HEADER* CToggle_X::MouseDragSelf(ZTEvent* event, double, double, ZURect<double>*)
{
    // The null test comes first because the button test reads the event.
    if (!event || !GetControlFlag(eTextTempTouch) ||
        !event->GetMouseButtonPressed()[ZPAPI_1_Enums::eMouseButtonLeft])
        return nullptr;
    const zxZefraV9_7::ZCPoint2D<short>& p = event->GetMouseLocation();
    const ZURect<short>& r = GetDrawableRect();
    // Right and bottom edges are outside: with left 10 and right 30, h counts from 10 to 29.
    const uint8_t inside = p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom ? 1 : 0;
    // A redraw is requested only when the mouse crosses the edge, not on every move.
    if (inside != m_Pushed)
    {
        m_Pushed = inside;
        SetRefresh();
    }
    return nullptr;
}

cControl_X::BUFFER_HEADER* CToggle_X::MouseUpSelf(ZTEvent*)
{
    if (GetControlFlag(eTextTempTouch))
    {
        m_Pushed = 0;
        SetRefresh();
    }
    return nullptr;
}
