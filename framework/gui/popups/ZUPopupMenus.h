// The steps that the two pop-up controls share: which registration asks for the menu, where the menu
// opens, the consumed mark of the event, the hover cursor and the pressed or idle picture.
#pragma once

#include "framework/gui/controls/cControl_X.h"

struct ZSMenu;

namespace zxZefraV9_7
{
namespace PopupMenus
{

// Whether the registration asks for the menu on this event: "PopUpRightButton" while the right button
// is pressed; "PopUp" for the event's modifiers while the left button is pressed. With rightOnly a
// registration of type "PopUpRightButton" asks with the right button only.
bool AsksForMenu(const ZCParamRegistrationData& registration, const cControl_X::ZTEvent* event,
                 bool rightOnly);

// The mouse location with "PopupAppearOnMousePos", else the control's left and bottom edges; less the
// view offset, so in the host view's coordinates.
ZCPoint2D<short> MenuPoint(const cControl_X& control, const cControl_X::ZTEvent* event);

// The event is consumed: the GUI gives it to no further control.
void MarkConsumed(cControl_X::ZTEvent* event, ::ZSMenu* menu);

// With "DisplayCursor": the GUI's third cursor while the pointer is over the control and its first
// registration opens the menu, else the arrow.
void FollowHover(const cControl_X& control, const cControl_X::ZTEvent* event, bool inside);

// The image at the control's top-left corner when it is valid; otherwise, with "DefaultDraw", the
// default selection drawing over the control.
void DrawState(cControl_X& control, CZXImageDisplayer* image);

} // namespace PopupMenus
} // namespace zxZefraV9_7
