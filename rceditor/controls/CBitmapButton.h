// CBitmapButton: a custom button of two pictures (normal and active), sized to the normal one, whose
// look follows its toggle state; a right press is reported.
#pragma once

#include "rceditor/controls/TQRCCustomButton.h"

class CBitmapButton : public TQRCCustomButton
{
public:
    CBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& normal, const wxBitmap& active,
                  const wxPoint& pos, const wxSize& size, long style, bool customBackground);

protected:
    void OnRightDown(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
