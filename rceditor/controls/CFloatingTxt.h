// CFloatingTxt: a floating label over the editor's dialog: a borderless top-level frame without
// focus or taskbar entry that holds one self-sizing text button and takes its size.
#pragma once

#include <wx/frame.h>

class CAutoResizeTextButton;

class CFloatingTxt : public wxFrame
{
public:
    // The style the frame is given whatever the caller asks: borderless, floating on its parent,
    // no taskbar entry.
    static constexpr long kFrameStyle =
        wxBORDER_NONE | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;

    // b1 centre normal, b2 left normal, b3 right normal, b4 centre active, b5 left active, b6 right
    // active.
    CFloatingTxt(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& b1,
                 const wxBitmap& b2, const wxBitmap& b3, const wxBitmap& b4, const wxBitmap& b5,
                 const wxBitmap& b6, const wxString& title, const wxPoint& pos, const wxSize& size,
                 long style, const wxString& name);

    // The inner button takes the text (and resizes); the frame follows.
    void SetText(const wxString& text);
    void SetFloatingTextSize();
    wxString GetText() const;
    void SetSelected(bool selected);
    bool GetSelected() const;
    CAutoResizeTextButton* Button() const { return m_Button; }

protected:
    void OnFloatingTextClick(wxCommandEvent& event);
    void OnFloatingTextRightDown(wxCommandEvent& event);

    CAutoResizeTextButton* m_Button; // a child: deleted with the frame

    wxDECLARE_EVENT_TABLE();
};
