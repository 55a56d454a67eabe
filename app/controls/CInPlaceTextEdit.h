// CInPlaceTextEdit: turns a window into an editable label. Pushed as the window's first event
// handler, it takes the window's double clicks, opens a text box over it when the window's handler
// allows, and reports the query, begin and commit to the window as workspace actions.
#pragma once

#include <wx/event.h>
#include <wx/weakref.h>

#include "app/controls/CTxtEditHelper.h"

class wxWindow;

class CInPlaceTextEdit : public wxEvtHandler
{
public:
    // The box is a hidden child of the owner's parent that holds at most maxLength characters
    // (-1: no limit).
    CInPlaceTextEdit(wxWindow* owner, int maxLength);
    // The box stays with the owner's parent and no longer reports here.
    ~CInPlaceTextEdit() override;

    // The action codes reported when the box opens, with a committed text, and on every double click;
    // arms the editor.
    void SetEventIDs(int beginAction, int commitAction, int doubleClickAction);
    // Allows the next double click to open the box (answer to the double-click action).
    void CanShowEditBox(bool allowed);
    // The box's text, without a change notification.
    void SetValue(const wxString& text);

    // Hides the box and reports its trimmed text, unless that is empty.
    void Commit();
    // Reports the text from before the edit and puts it back into the box.
    void Cancel();

    CTxtEditHelper* GetEditBox() const { return m_pEditBox; }
    bool IsArmed() const { return m_bArmed; }

protected:
    void OnDoubleClick(wxMouseEvent& event);
    void Report(int action, const wxString& text);

    wxWindow* m_pOwner;
    // Destroyed with the owner's parent, perhaps before the editor.
    wxWeakRef<CTxtEditHelper> m_pEditBox;
    bool m_bMayOpen;
    int m_nBeginAction;
    int m_nCommitAction;
    int m_nDoubleClickAction;
    bool m_bArmed;

private:
    wxDECLARE_EVENT_TABLE();
};
