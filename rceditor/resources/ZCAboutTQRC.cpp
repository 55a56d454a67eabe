// The about box.
#include "rceditor/resources/ZCAboutTQRC.h"

#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

// Builds the about box as one centred column, a picture above five text lines, and makes nearly
// any input close it. Clicks on the dialog or a child reach OnClick, and Escape reaches
// OnCharHook; both call End, which finishes the dialog with kEndId. The children are bound one by
// one, so a control added later must be created before that loop to react to clicks.
ZCAboutTQRC::ZCAboutTQRC(wxWindow* parent, wxWindowID id, const wxString&)
    : wxDialog(parent, id, "About Trelliq Remote Control Editor", wxPoint(6, 8), wxSize(321, 403))
{
    SetEscapeId(kEndId);
    const wxFont font(wxFontInfo().FaceName("Tahoma"));
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    wxStaticBitmap* picture =
        new wxStaticBitmap(this, 1001, wxXmlResource::Get()->LoadBitmap("aboutTQRCEditor"));
    picture->SetFont(font);
    picture->Disable();
    column->Add(picture, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const struct
    {
        int id;
        const char* name;
        const char* text;
    } lines[] = {
        {1002, "pTrelliq", "Trelliq Remote Control Editor"},
        {1003, "pVersion", "Version: 1.0.0.0"},
        {1004, "pURL", "www.zefra.example"},
        {1005, "pUSPhone", "US: +1 555 0100"},
        {1006, "pWorldWidePhone", "Worldwide: +44 20 7946 0000"},
    };
    for (const auto& line : lines)
    {
        wxStaticText* text =
            new wxStaticText(this, line.id, line.text, wxDefaultPosition, wxDefaultSize, 0, line.name);
        text->SetFont(font);
        column->Add(text, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 4);
    }
    SetSizer(column);
    // A click on any part ends the box: the children do not pass their mouse events on.
    Bind(wxEVT_LEFT_DOWN, &ZCAboutTQRC::OnClick, this);
    Bind(wxEVT_RIGHT_DOWN, &ZCAboutTQRC::OnClick, this);
    for (wxWindow* child : GetChildren())
    {
        child->Bind(wxEVT_LEFT_DOWN, &ZCAboutTQRC::OnClick, this);
        child->Bind(wxEVT_RIGHT_DOWN, &ZCAboutTQRC::OnClick, this);
    }
    // The char hook sees a key before the focused control does, so Escape works wherever the focus
    // is.
    Bind(wxEVT_CHAR_HOOK, &ZCAboutTQRC::OnCharHook, this);
    Centre();
}

// EndModal may be called only while the dialog runs modally, hence the test; otherwise only the
// return code is stored.
void ZCAboutTQRC::End()
{
    if (IsModal())
        EndModal(kEndId);
    else
        SetReturnCode(kEndId);
}

void ZCAboutTQRC::OnClick(wxMouseEvent&)
{
    End();
}

void ZCAboutTQRC::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        End();
    else
        event.Skip();
}
