// CInPlaceTextEdit: turns a window into an editable label; begin, commit and may-open are reported
// to the window as workspace actions.
#pragma once

#include <wx/event.h>

class wxWindow;

class CInPlaceTextEdit : public wxEvtHandler
{
public:
    explicit CInPlaceTextEdit(wxWindow* owner);

    void SetEventIDs(int beginCode, int endCode, int queryCode);
    // The answer to the may-open report.
    void CanShowEditBox(bool allowed);
    // The text to edit.
    void SetValue(const wxString& text);
};
