// The shared steps of the pop-up controls.
#include "framework/gui/popups/ZUPopupMenus.h"

#include "foundation/system/desktop/ZUCursors.h"
#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/gui/images/CZXImage.h"
#include "hosting/views/events/ZCEventData.h"

namespace zxZefraV9_7
{
namespace PopupMenus
{

namespace E = ZPAPI_1_Enums;

// These functions carry a pop-up control through a click, a hover and a redraw, and keep no state:
// what they need comes from the control's flags, its registrations and the event. On a click
// AsksForMenu picks the registration, MenuPoint gives the place and MarkConsumed closes the event
// once the menu has been shown. A null event is accepted throughout: nothing asks, the point is
// the control's corner, no mark is set and hovering passes null modifiers.
bool AsksForMenu(const ZCParamRegistrationData& registration, const cControl_X::ZTEvent* event,
                 bool rightOnly)
{
    if (event == nullptr)
        return false;
    const bool* buttons = event->GetMouseButtonPressed();
    const bool right = registration.GetRegisterFlag(eRegPopUpRightButton) && buttons[E::eMouseButtonRight];
    // Returning here keeps such a registration from reaching the left-button test. One that has
    // both types answers false to a left press with rightOnly, but can answer true without it.
    if (rightOnly && registration.GetRegisterFlag(eRegPopUpRightButton))
        return right;
    return right || (registration.IsRegisteredToType(eRegPopUp, event->GetKeyModifiers()) &&
                     buttons[E::eMouseButtonLeft]);
}

ZCPoint2D<short> MenuPoint(const cControl_X& control, const cControl_X::ZTEvent* event)
{
    ZCPoint2D<short> point(control.GetDrawableRect().left, control.GetDrawableRect().bottom);
    // Without an event there is no view offset to subtract, so the corner is returned as it is.
    if (event == nullptr)
        return point;
    if (control.GetControlFlag(ePopupAppearOnMousePos))
        point = event->GetMouseLocation();
    // A corner at (40, 90) with a view offset of (10, 25) gives (30, 65).
    return ZCPoint2D<short>(static_cast<short>(point.h - event->viewOffset.h),
                            static_cast<short>(point.v - event->viewOffset.v));
}

void MarkConsumed(cControl_X::ZTEvent* event, ::ZSMenu* menu)
{
    // Any mark will do: the GUI only asks whether there is one.
    if (event != nullptr)
        event->SetMenuRef(menu != nullptr ? static_cast<void*>(menu) : static_cast<void*>(event));
}

void FollowHover(const cControl_X& control, const cControl_X::ZTEvent* event, bool inside)
{
    // Without the flag the cursor is neither set nor reset, so whatever is showing stays.
    if (!control.GetControlFlag(eDisplayCursor))
        return;
    const std::vector<ZCParamRegistrationData>& registrations = control.GetRegistrations();
    const bool* modifiers = event != nullptr ? event->GetKeyModifiers() : nullptr;
    // Only the first registration counts here, while a press may search them all. The empty test
    // must precede front().
    const bool opens =
        !registrations.empty() && (registrations.front().GetRegisterFlag(eRegPopUpRightButton) ||
                                   registrations.front().IsRegisteredToType(eRegPopUp, modifiers));
    Utils::ZCCursorClass* cursor = control.GetGUI() != nullptr ? control.GetGUI()->GetCursor(2) : nullptr;
    if (inside && opens && cursor != nullptr)
        Utils::SetCursor(cursor);
    else
        Utils::ResetCursor();
}

void DrawState(cControl_X& control, CZXImageDisplayer* image)
{
    // The cast gives null for other kinds of displayer, and then IsValid alone decides. A CZXImage
    // must also have a resource ID other than -1, or the default drawing below gets its turn.
    const auto* picture = dynamic_cast<const CZXImage*>(image);
    if (image != nullptr && image->IsValid() && (picture == nullptr || picture->GetResID() != -1))
    {
        image->DrawImage(ZCPoint2D<short>(control.GetDrawableRect().left, control.GetDrawableRect().top));
        return;
    }
    if (control.GetControlFlag(eDefaultDraw))
        control.DrawDefaultSelectionLevel(control.GetDrawableRect());
}

} // namespace PopupMenus
} // namespace zxZefraV9_7
