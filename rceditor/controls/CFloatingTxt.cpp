// The floating label.
#include "rceditor/controls/CFloatingTxt.h"

#include <wx/font.h>

#include "rceditor/controls/CAutoResizeTextButton.h"
#include "rceditor/controls/TQRCCustomEvents.h"

// Wraps one self-sizing button in a small frame and keeps the frame at the button's size. Text and
// selection are passed down to the button; its clicks and right presses come up as command events
// and are sent again under the frame's id, so a listener need only know the frame.
wxBEGIN_EVENT_TABLE(CFloatingTxt, wxFrame)
    EVT_COMMAND(wxID_ANY, wxEVT_CUSTOMBUTTON_CLICKED, CFloatingTxt::OnFloatingTextClick)
        EVT_COMMAND(wxID_ANY, wxEVT_AUTORESIZEBUTTON_RIGHT_DOWN, CFloatingTxt::OnFloatingTextRightDown)
            wxEND_EVENT_TABLE()

                CFloatingTxt::CFloatingTxt(wxWindow* parent, wxWindowID id, const wxString& label,
                                           const wxBitmap& b1, const wxBitmap& b2, const wxBitmap& b3,
                                           const wxBitmap& b4, const wxBitmap& b5, const wxBitmap& b6,
                                           const wxString& title, const wxPoint& pos, const wxSize& size,
                                           long, const wxString& name)
    : wxFrame(parent, id, title, pos, size, kFrameStyle, name), m_Button(nullptr)
{
    const wxFont font(TQRCPointSizeForPixels(9), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                      false, "Arial");
    SetFont(font);
    m_Button = new CAutoResizeTextButton(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                                         wxBORDER_NONE, true);
    // SetImages takes both centres first, then the normal sides and the active sides, hence b4 in
    // second place.
    m_Button->SetImages(b1, b4, b2, b3, b5, b6);
    m_Button->SetToggleStyle(true);
    m_Button->SetTextColor(wxColour(255, 246, 1));
    m_Button->SetFont(font);
    // This labels the frame, not the button. The button measured its text before it had pictures
    // and this font, so SetText has to run once before the sizes fit.
    SetLabel(label);
    // A disabled window cannot take the focus, so the label does not draw it away from other
    // controls.
    m_Button->Disable();
    Disable();
}

void CFloatingTxt::SetText(const wxString& text)
{
    m_Button->SetLabel(text);
    // Must follow the button's SetLabel, which sets the size copied here.
    SetFloatingTextSize();
}

void CFloatingTxt::SetFloatingTextSize()
{
    SetSize(m_Button->GetSize());
}

wxString CFloatingTxt::GetText() const
{
    return m_Button->GetLabel();
}

void CFloatingTxt::SetSelected(bool selected)
{
    m_Button->SetToggleState(selected);
}

bool CFloatingTxt::GetSelected() const
{
    return m_Button->GetToggleState();
}

void CFloatingTxt::OnFloatingTextClick(wxCommandEvent&)
{
    SendCustomCommandEvent(this, wxEVT_FLOATINGTEXTCTRL_CLICKED, GetId(), nullptr);
}

void CFloatingTxt::OnFloatingTextRightDown(wxCommandEvent&)
{
    SendCustomCommandEvent(this, wxEVT_FLOATINGTEXTCTRL_RIGHT_DOWN, GetId(), nullptr);
}
