/*
 * Filters text edits in a text control and reports its loss of focus to the parent as a custom
 * event. The text handler and DoSetValue both record the last text that met the rules, and the
 * handler puts that record back when an edit breaks them. The two rules do not add up: once a
 * length limit is set, the digits test is no longer reached.
 */
#include "app/controls/CKillFocusInformer.h"

#include "app/base/TQGuiUtilities.h"

const wxEventType wxEVT_CHILD_KILL_FOCUS = wxNewEventType();

wxBEGIN_EVENT_TABLE(CKillFocusInformer, wxTextCtrl) EVT_KILL_FOCUS(CKillFocusInformer::OnKillFocus)
    EVT_TEXT(wxID_ANY, CKillFocusInformer::OnTextChanged) wxEND_EVENT_TABLE()

        CKillFocusInformer::CKillFocusInformer(wxWindow* parent, wxWindowID id, const wxString& value,
                                               const wxPoint& pos, const wxSize& size, long style,
                                               const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name), m_nMaxLength(-1),
      m_bDigitsOnly(false), m_bNewLinesToSpaces(false)
{
}

void CKillFocusInformer::SetMaxLengthEx(int length)
{
    m_nMaxLength = length;
}

void CKillFocusInformer::SetNumericText(bool digitsOnly)
{
    m_bDigitsOnly = digitsOnly;
}

void CKillFocusInformer::IgnoreNewLine()
{
    m_bNewLinesToSpaces = true;
}

// A limit of 0 is a real limit and admits just the empty text. With a limit of 6, "abc" passes
// even when digits only is set.
bool CKillFocusInformer::Accepts(const wxString& text) const
{
    if (m_nMaxLength >= 0)
        return static_cast<int>(text.length()) <= m_nMaxLength;
    if (m_bDigitsOnly)
        for (wxUniChar c : text)
            if (!((c >= '0' && c <= '9') || c == '.'))
                return false;
    return true;
}

void CKillFocusInformer::DoSetValue(const wxString& value, int flags)
{
    if (Accepts(value))
        m_strLastAccepted = value;
    wxTextCtrl::DoSetValue(value, flags);
}

void CKillFocusInformer::OnKillFocus(wxFocusEvent&)
{
    TQWxSendCustomEvent(GetParent(), wxEVT_CHILD_KILL_FOCUS, GetId(), nullptr);
}

void CKillFocusInformer::OnTextChanged(wxCommandEvent& event)
{
    wxString text = GetValue();
    if (m_bNewLinesToSpaces && text.Find('\n') != wxNOT_FOUND)
    {
        text.Replace("\n", " ");
        // One space replaces one new line, so the length tested below is unchanged. ChangeValue
        // raises no text event, so this handler is not entered again.
        ChangeValue(text);
        SetInsertionPointEnd();
    }
    if (m_nMaxLength >= 0)
    {
        if (static_cast<int>(text.length()) > m_nMaxLength)
        {
            // Notifies again, and the shorter text is then accepted.
            SetValue(m_strLastAccepted);
            SetInsertionPointEnd();
        }
        else
            m_strLastAccepted = text;
        return;
    }
    if (m_bDigitsOnly)
    {
        if (Accepts(text))
            m_strLastAccepted = text;
        else
        {
            ChangeValue(m_strLastAccepted);
            SetInsertionPointEnd();
        }
        return;
    }
    // With a limit or digits only set, the event ends here and the parent's text handlers do not
    // see it.
    event.Skip();
}
