// CButton_X: a control that adds only its background repaint.
#include "framework/gui/buttons/CButton_X.h"

#include "framework/gui/host/CStandardGUI_X.h"

// Draws like the base control but may first restore the GUI's base pictures beneath itself. That
// repaint needs a valid selection image, and a change of selection marks the control for redrawing
// before the base handles it.
CButton_X::CButton_X(CStandardGUI_X* gui) : cControl_X(gui)
{
    SetDirection(1);
}

CButton_X::~CButton_X() = default;

void CButton_X::SetSelectionSelf()
{
    SetRefresh();
    cControl_X::SetSelectionSelf();
}

int CButton_X::DrawSelf()
{
    CStandardGUI_X* gui = GetGUI();
    if (gui && !gui->CDrawable::NeedRefresh() && GetControlFlag(eEraseWithBackground))
    {
        zxZefraV9_7::CZXImageDisplayer* image = GetSelectionBitmap();
        if (image && image->IsValid())
            gui->DrawBasePicts(GetDrawableRect());
    }
    return cControl_X::DrawSelf();
}
