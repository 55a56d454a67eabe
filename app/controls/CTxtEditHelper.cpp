/*
 * Turns key releases and loss of focus in a text box into Commit or Cancel calls on its editor,
 * and refuses text over a length limit. Until the back link is set, those events just pass
 * through. Set the limit before calling SetValueBeforeEdit, which tests the opening text against
 * it.
 */
#include "app/controls/CTxtEditHelper.h"

#include "app/controls/CInPlaceTextEdit.h"

wxBEGIN_EVENT_TABLE(CTxtEditHelper, wxTextCtrl) EVT_KEY_UP(CTxtEditHelper::OnKeyUp)
    EVT_KILL_FOCUS(CTxtEditHelper::OnKillFocus) EVT_TEXT(wxID_ANY, CTxtEditHelper::OnTextChanged)
        wxEND_EVENT_TABLE()

            CTxtEditHelper::CTxtEditHelper(wxWindow* parent, wxWindowID id, const wxString& value,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style, wxDefaultValidator, "text"), m_pEditor(nullptr),
      m_nMaxLength(-1)
{
}

void CTxtEditHelper::SetValueBeforeEdit(const wxString& text)
{
    m_strValueBeforeEdit = text;
    // The text the box opened with is what a refused keystroke brings back.
    if (m_nMaxLength < 0 || static_cast<int>(text.length()) <= m_nMaxLength)
        m_strLastAccepted = text;
}

void CTxtEditHelper::OnKeyUp(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // A key that cancels or commits is not skipped, so it goes no further.
    if (m_pEditor != nullptr && key == WXK_ESCAPE)
        m_pEditor->Cancel();
    else if (m_pEditor != nullptr && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && IsShown())
        m_pEditor->Commit();
    else
        event.Skip();
}

void CTxtEditHelper::OnKillFocus(wxFocusEvent& event)
{
    if (m_pEditor != nullptr && IsShown())
        m_pEditor->Commit();
    // The native control needs the focus event too, so it is passed on even after a commit.
    event.Skip();
}

void CTxtEditHelper::OnTextChanged(wxCommandEvent& event)
{
    // Text set while the box is hidden is neither tested nor recorded as accepted.
    if (!IsShown() || m_nMaxLength < 0)
    {
        event.Skip();
        return;
    }
    const wxString text = GetValue();
    if (static_cast<int>(text.length()) > m_nMaxLength)
    {
        // Notifies again, and the shorter text is then accepted.
        SetValue(m_strLastAccepted);
        SetInsertionPointEnd();
    }
    else
        m_strLastAccepted = text;
}
