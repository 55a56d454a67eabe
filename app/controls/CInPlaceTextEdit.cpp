/*
 * Opens a text box over its owner window on a double click and reports each stage to that window.
 * The order is query, consent through CanShowEditBox, begin report, then Commit or Cancel.
 * SetEventIDs must come first, since double clicks and commits are ignored until then.
 */
#include "app/controls/CInPlaceTextEdit.h"

#include "app/controls/CTxtEditHelper.h"
#include "app/base/TQGuiUtilities.h"
#include "app/workspace/CTrelliqView.h"
#include "app/workspace/TQWorkspaceEvents.h"

#include <wx/window.h>

wxBEGIN_EVENT_TABLE(CInPlaceTextEdit, wxEvtHandler) EVT_LEFT_DCLICK(CInPlaceTextEdit::OnDoubleClick)
    wxEND_EVENT_TABLE()

        CInPlaceTextEdit::CInPlaceTextEdit(wxWindow* owner, int maxLength)
    : m_pOwner(owner), m_pEditBox(nullptr), m_bMayOpen(false), m_nBeginAction(-1), m_nCommitAction(-1),
      m_nDoubleClickAction(-1), m_bArmed(false)
{
    if (owner == nullptr)
        return;
    const wxSize client = owner->GetClientSize();
    auto* box = new CTxtEditHelper(owner->GetParent(), wxID_ANY, wxEmptyString, owner->GetPosition(),
                                   wxSize(client.GetWidth(), client.GetHeight() + 3), 0);
    m_pEditBox = box;
    m_pEditBox->m_pEditor = this;
    m_pEditBox->m_nMaxLength = maxLength;
    if (owner->GetParent() != nullptr)
        m_pEditBox->SetWindowVariant(owner->GetParent()->GetWindowVariant());
    m_pEditBox->Hide();
}

CInPlaceTextEdit::~CInPlaceTextEdit()
{
    // The box can outlive the editor, so its pointer back is cleared here and cannot dangle.
    if (m_pEditBox)
        m_pEditBox->m_pEditor = nullptr;
}

void CInPlaceTextEdit::SetEventIDs(int beginAction, int commitAction, int doubleClickAction)
{
    m_nBeginAction = beginAction;
    m_nCommitAction = commitAction;
    m_nDoubleClickAction = doubleClickAction;
    m_bArmed = true;
}

void CInPlaceTextEdit::CanShowEditBox(bool allowed)
{
    m_bMayOpen = allowed;
}

void CInPlaceTextEdit::SetValue(const wxString& text)
{
    if (m_pEditBox)
        m_pEditBox->ChangeValue(text);
}

void CInPlaceTextEdit::Report(int action, const wxString& text)
{
    CTrelliqView::CEVT_OBJ payload;
    // The payload is a local lent to the event by address, so a handler that needs it later must
    // copy it.
    payload.m_nActionCode = action;
    payload.m_strText = text;
    TQWxSendCustomEvent(m_pOwner, wxEVT_TRELLIQ_ACTION, m_pOwner->GetId(), &payload);
}

void CInPlaceTextEdit::OnDoubleClick(wxMouseEvent&)
{
    if (!m_bArmed || !m_pEditBox || m_pOwner == nullptr)
        return;
    // The owner's handler may allow the box while the report is processed.
    Report(m_nDoubleClickAction, wxEmptyString);
    if (!m_bMayOpen)
        return;
    // Consent is used up by one opening; the next double click has to obtain it again.
    m_bMayOpen = false;
    Report(m_nBeginAction, wxEmptyString);
    // The owner may have moved or changed size since the box was created.
    m_pEditBox->Move(m_pOwner->GetPosition());
    m_pEditBox->SetSize(m_pOwner->GetClientSize());
    m_pEditBox->Show();
    m_pEditBox->SetFocus();
    // Taken after the begin report, so text a handler sets during that report is what Cancel
    // returns to.
    m_pEditBox->SetValueBeforeEdit(m_pEditBox->GetValue());
    m_pEditBox->SelectAll();
}

void CInPlaceTextEdit::Commit()
{
    if (!m_bArmed || m_pOwner == nullptr || !m_pEditBox)
        return;
    // Hidden first, so the loss of focus that follows commits nothing again.
    m_pEditBox->Hide();
    const wxString text = wxString(m_pEditBox->GetValue()).Trim(true).Trim(false);
    if (!text.empty())
        Report(m_nCommitAction, text);
}

void CInPlaceTextEdit::Cancel()
{
    if (!m_pEditBox || m_pOwner == nullptr)
        return;
    const wxString before = m_pEditBox->GetValueBeforeEdit();
    // Uses the commit code, so the owner receives the old text just as it would a committed one.
    Report(m_nCommitAction, before);
    m_pEditBox->SetValue(before);
    m_pEditBox->Hide();
}
