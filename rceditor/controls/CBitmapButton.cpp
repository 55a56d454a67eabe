// The two-picture button.
#include "rceditor/controls/CBitmapButton.h"

#include "rceditor/controls/TQRCCustomEvents.h"

// Sets up the custom button with one picture per toggle state and reports right presses under an
// event type of its own.
wxBEGIN_EVENT_TABLE(CBitmapButton, TQRCCustomButton) EVT_RIGHT_DOWN(CBitmapButton::OnRightDown)
    wxEND_EVENT_TABLE()

        CBitmapButton::CBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& normal,
                                     const wxBitmap& active, const wxPoint& pos, const wxSize& size,
                                     long style, bool customBackground)
    : TQRCCustomButton(parent, id, wxEmptyString, pos,
                       normal.IsOk() ? wxSize(normal.GetWidth(), normal.GetHeight()) : size, style,
                       customBackground)
{
    SetToggleStyle(true);
    // The null side pictures are not stored, so Draw places the centre picture at x = 0. If either
    // centre is invalid, the flat colour is drawn instead.
    SetImages(normal, active, wxNullBitmap, wxNullBitmap, wxNullBitmap, wxNullBitmap);
}

void CBitmapButton::OnRightDown(wxMouseEvent&)
{
    SendEvents(wxEVT_BITMAPBUTTON_RIGHT_CLICKED);
}
