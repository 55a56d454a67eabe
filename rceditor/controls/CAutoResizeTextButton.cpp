// The self-sizing label button.
#include "rceditor/controls/CAutoResizeTextButton.h"

#include <wx/image.h>

#include "rceditor/controls/TQRCCustomEvents.h"

// Keeps a button exactly as wide as its text plus its side pictures. SetLabel measures the text in
// the current font and resizes both centre and window, so font and pictures must be set before the
// label that is to fit them.
wxBEGIN_EVENT_TABLE(CAutoResizeTextButton, TQRCCustomButton)
    EVT_RIGHT_DOWN(CAutoResizeTextButton::OnRightDown) wxEND_EVENT_TABLE()

        CAutoResizeTextButton::CAutoResizeTextButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                                     const wxPoint& pos, const wxSize& size, long style,
                                                     bool customBackground)
    : TQRCCustomButton(parent, id, label, pos, size, style, customBackground)
{
    CAutoResizeTextButton::SetLabel(label);
}

void CAutoResizeTextButton::SetLabel(const wxString& label)
{
    const int T = label.empty() ? 0 : GetTextExtent(label).GetWidth();
    const int height = m_CentreNormal.IsOk() ? m_CentreNormal.GetHeight() : 0;
    // An image cannot be scaled to zero width, so an empty label leaves the centre as it was and
    // only the window shrinks to the sides.
    if (m_CentreNormal.IsOk() && T > 0 && height > 0)
    {
        const wxImage scaled = m_CentreNormal.ConvertToImage().Scale(T, height);
        m_CentreNormal = wxBitmap(scaled);
        m_CentreActive = wxBitmap(scaled);
    }
    // Sides of 6 each and a text of 50 give a width of 62.
    const int sides = (m_LeftNormal.IsOk() ? m_LeftNormal.GetWidth() : 0) +
                      (m_RightNormal.IsOk() ? m_RightNormal.GetWidth() : 0);
    SetSize(wxSize(sides + T, height));
    TQRCCustomButton::SetLabel(label);
}

void CAutoResizeTextButton::OnRightDown(wxMouseEvent&)
{
    SendEvents(wxEVT_AUTORESIZEBUTTON_RIGHT_DOWN);
}
