// The command button with its floating label.
#include "rceditor/controls/CActionButton.h"

#include "rceditor/controls/CBitmapButton.h"
#include "rceditor/controls/CFloatingTxt.h"
#include "rceditor/controls/TQRCCustomEvents.h"

// Joins a toggling picture button and a floating label into one control. Events from both windows
// arrive at the handlers here; the focus and click handlers bring the button's toggle state and
// the label's selection into line, then report through Send. Pressing an unfocused button gives it
// the focus, which selects the command at once, and the release follows as a click. Text changes
// pass through SetText, which shows, fills and places the label, so both windows must exist before
// it runs.
CActionButton::CActionButton(wxWindow* parent, wxWindowID id, const wxBitmap& normal, const wxBitmap& active,
                             const wxString& text, const wxBitmap& b1, const wxBitmap& b2, const wxBitmap& b3,
                             const wxBitmap& b4, const wxBitmap& b5, const wxBitmap& b6, const wxPoint& pos,
                             const wxSize& size)
    : m_FloatingText(nullptr), m_Button(nullptr), m_FocusClick(false)
{
    m_Button = new CBitmapButton(parent, id, normal, active, pos, size, wxBORDER_NONE, true);
    const wxWindowID buttonId = m_Button->GetId();
    m_Button->Connect(buttonId, wxEVT_CUSTOMBUTTON_CLICKED,
                      wxCommandEventHandler(CActionButton::OnCustomBitmapButtonClick), nullptr, this);
    m_Button->Connect(buttonId, wxEVT_BITMAPBUTTON_RIGHT_CLICKED,
                      wxCommandEventHandler(CActionButton::OnActionButtonRightDown), nullptr, this);
    m_Button->Connect(buttonId, wxEVT_CUSTOMBUTTON_KILLFOCUS,
                      wxCommandEventHandler(CActionButton::OnActionButtonKillFocus), nullptr, this);
    m_Button->Connect(buttonId, wxEVT_CUSTOMBUTTON_SETFOCUS,
                      wxCommandEventHandler(CActionButton::OnActionButtonSetFocus), nullptr, this);
    m_FloatingText = new CFloatingTxt(parent, wxID_ANY, text, b1, b2, b3, b4, b5, b6, wxEmptyString, pos,
                                      size, CFloatingTxt::kFrameStyle, "frame");
    m_MIDIEventText = text;
    // The key text is still empty here, so an empty MIDI text leaves the label hidden from the
    // start.
    SetText();
    m_FloatingText->Connect(wxID_ANY, wxEVT_FLOATINGTEXTCTRL_CLICKED,
                            wxCommandEventHandler(CActionButton::OnFloatingTextCtrlClick), nullptr, this);
    m_FloatingText->Connect(wxID_ANY, wxEVT_FLOATINGTEXTCTRL_RIGHT_DOWN,
                            wxCommandEventHandler(CActionButton::OnActionButtonRightDown), nullptr, this);
    m_FloatingText->Connect(wxID_ANY, wxEVT_CUSTOMBUTTON_KILLFOCUS,
                            wxCommandEventHandler(CActionButton::OnActionButtonKillFocus), nullptr, this);
}

CActionButton::~CActionButton()
{
    // The connections name this handler: the windows go first, and with them the connections.
    delete m_Button;
    delete m_FloatingText;
}

void CActionButton::SetMIDIEventText(const wxString& text)
{
    m_MIDIEventText = text;
    SetText();
}

void CActionButton::SetKeyEventText(const wxString& text)
{
    m_KeyEventText = text;
    SetText();
}

void CActionButton::SetMidiAndKeyEventText(const wxString& midiText, const wxString& keyText)
{
    m_MIDIEventText = midiText;
    m_KeyEventText = keyText;
    SetText();
}

void CActionButton::SetText()
{
    wxString shown = m_MIDIEventText;
    // "C3" and "F5" give "C3,F5"; when either text is empty the other stands alone, without a
    // comma.
    if (!m_MIDIEventText.empty() && !m_KeyEventText.empty())
        shown += ",";
    shown += m_KeyEventText;
    if (!shown.empty())
    {
        // Shown first because AdjustTextPosition ignores a hidden label, and without activation so
        // that the focus stays where it is: a button that loses it is deselected.
        if (!m_FloatingText->IsShown())
            m_FloatingText->ShowWithoutActivating();
        m_FloatingText->SetText(shown);
        // The new text has changed the label's width, so centring has to come after it.
        AdjustTextPosition();
    }
    else
    {
        m_FloatingText->SetText(shown);
        m_FloatingText->Hide();
    }
}

void CActionButton::AdjustTextPosition()
{
    if (!m_FloatingText->IsShown())
        return;
    const wxPoint at = m_Button->GetScreenPosition();
    const wxSize size = m_Button->GetSize();
    const wxSize label = m_FloatingText->GetSize();
    // Screen coordinates, as the label is a top-level frame. A button 60 wide at (100, 200) with a
    // label of 40 by 16 puts the label at x = 100 + 30 - 20 = 110 and y = 200 - 8 = 192.
    m_FloatingText->Move(at.x + size.x / 2 - label.x / 2, at.y - label.y / 2);
}

wxString CActionButton::GetText() const
{
    return m_FloatingText->GetText();
}

bool CActionButton::GetSelected() const
{
    return m_Button->GetToggleState();
}

void CActionButton::Send(wxEventType type)
{
    SendCustomCommandEvent(m_Button, type, m_Button->GetId(), nullptr);
}

void CActionButton::OnActionButtonSetFocus(wxCommandEvent&)
{
    m_FocusClick = true;
    m_Button->SetToggleState(true);
    m_FloatingText->SetSelected(m_Button->GetToggleState());
    Send(wxEVT_ACTIONBUTTON_CLICKED);
}

void CActionButton::OnCustomBitmapButtonClick(wxCommandEvent&)
{
    // The release has already flipped the state that the focus handler set to true, so the first
    // click after gaining focus would deselect the command; it is set back once. A later click
    // finds the flag clear and keeps the flipped state.
    if (m_FocusClick)
    {
        m_Button->SetToggleState(true);
        m_FocusClick = false;
    }
    m_FloatingText->SetSelected(m_Button->GetToggleState());
    Send(wxEVT_ACTIONBUTTON_CLICKED);
}

void CActionButton::OnActionButtonKillFocus(wxCommandEvent&)
{
    m_FloatingText->SetSelected(false);
    m_Button->SetToggleState(false);
    Send(wxEVT_ACTIONBUTTON_KILLFOCUS);
}

void CActionButton::OnActionButtonRightDown(wxCommandEvent&)
{
    Send(wxEVT_ACTIONBUTTON_RIGHT_DOWN);
}

void CActionButton::OnFloatingTextCtrlClick(wxCommandEvent&)
{
    m_Button->SetToggleState(!m_Button->GetToggleState());
}
