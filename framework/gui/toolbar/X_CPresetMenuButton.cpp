// X_CPresetMenuButton: the press that shows a preset menu.
#include "framework/gui/toolbar/X_CPresetMenuButton.h"

#include "hosting/views/events/ZCEventData.h"

using zxZefraV9_7::ZCPoint2D;

// Shows a preset menu during the press itself, with the subclass supplying the command through
// SendMenuCommand. Press sets the selected look, sends the command and restores the idle look
// before it returns, so the release has nothing left to undo.
X_CPresetMenuButton::~X_CPresetMenuButton() = default;

X_CToolbarButton::BUFFER_HEADER* X_CPresetMenuButton::Press(zxZefraV9_7::PVM::ZCEventData* event,
                                                            bool& hideCursor)
{
    hideCursor = false;
    SetBMPMode(eBmpSelected);
    SetRefresh();
    // While busy is set, MouseDragSelf ignores drags and cannot change the selected look behind
    // the menu.
    SetBusy(true);
    ZCPoint2D<short> where;
    // Turns the mouse location into view coordinates: h 120 with a view offset of 20 gives 100.
    // Without an event the point stays as constructed.
    if (event)
        where = ZCPoint2D<short>(static_cast<short>(event->GetMouseLocation().h - event->viewOffset.h),
                                 static_cast<short>(event->GetMouseLocation().v - event->viewOffset.v));
    SendMenuCommand(where);
    SetBusy(false);
    SetBMPMode(eBmpIdle);
    SetRefresh();
    // The pop-up menu swallowed the real release.
    if (event)
        event->sendMouseUpNow = true;
    return nullptr;
}

X_CToolbarButton::BUFFER_HEADER* X_CPresetMenuButton::MouseDownSelf(zxZefraV9_7::PVM::ZCEventData* event,
                                                                    zxZefraV9_7::ZURect<double>*,
                                                                    bool& hideCursor)
{
    return Press(event, hideCursor);
}

X_CToolbarButton::BUFFER_HEADER* X_CPresetMenuButton::MouseUpSelf(zxZefraV9_7::PVM::ZCEventData* event)
{
    if (event && static_cast<int>(event->GetMouseClickCount()) == 4)
    {
        bool hideCursor = false;
        return Press(event, hideCursor);
    }
    return nullptr;
}
