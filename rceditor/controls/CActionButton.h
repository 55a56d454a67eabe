// CActionButton: one command of the editor's vocabulary: a two-picture button and, floating over its
// top edge, the label that shows the command's MIDI and key assignments. Clicks, focus changes and
// right presses on either are reported as action-button events with the button's id.
#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/string.h>

class CBitmapButton;
class CFloatingTxt;
class wxWindow;

class CActionButton : public wxEvtHandler
{
public:
    // b1-b6 are the label's pictures in CFloatingTxt's order.
    CActionButton(wxWindow* parent, wxWindowID id, const wxBitmap& normal, const wxBitmap& active,
                  const wxString& text, const wxBitmap& b1, const wxBitmap& b2, const wxBitmap& b3,
                  const wxBitmap& b4, const wxBitmap& b5, const wxBitmap& b6, const wxPoint& pos,
                  const wxSize& size);
    // Destroys the button and the floating label.
    ~CActionButton() override;

    void SetMIDIEventText(const wxString& text);
    void SetKeyEventText(const wxString& text);
    void SetMidiAndKeyEventText(const wxString& midiText, const wxString& keyText);
    // Shows the MIDI and key texts joined by "," (the label is hidden when both are empty).
    void SetText();
    // Centres the shown label on the button, straddling its top edge.
    void AdjustTextPosition();
    wxString GetText() const;
    const wxString& GetMIDIEventText() const { return m_MIDIEventText; }
    const wxString& GetKeyEventText() const { return m_KeyEventText; }
    bool GetSelected() const;

    CBitmapButton* Button() const { return m_Button; }
    CFloatingTxt* FloatingText() const { return m_FloatingText; }

protected:
    void OnActionButtonSetFocus(wxCommandEvent& event);
    void OnCustomBitmapButtonClick(wxCommandEvent& event);
    void OnActionButtonKillFocus(wxCommandEvent& event);
    void OnActionButtonRightDown(wxCommandEvent& event);
    void OnFloatingTextCtrlClick(wxCommandEvent& event);

private:
    void Send(wxEventType type);

    CFloatingTxt* m_FloatingText;
    CBitmapButton* m_Button;
    wxString m_MIDIEventText;
    wxString m_KeyEventText;
    bool m_FocusClick;
};
