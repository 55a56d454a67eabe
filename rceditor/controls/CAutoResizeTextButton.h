// CAutoResizeTextButton: a custom button that sizes itself to its label: the centre picture is
// stretched to the text's width between the two side pictures; a right press is reported.
#pragma once

#include "rceditor/controls/TQRCCustomButton.h"

class CAutoResizeTextButton : public TQRCCustomButton
{
public:
    CAutoResizeTextButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                          const wxSize& size, long style, bool customBackground);

    void SetLabel(const wxString& label) override;

protected:
    void OnRightDown(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
