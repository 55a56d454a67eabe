// ZCAboutTQRC: the editor's about box: its picture, name, version and the maker's contact lines.
// A click anywhere in it, or Escape, ends it with 5100.
#pragma once

#include <wx/dialog.h>

class ZCAboutTQRC : public wxDialog
{
public:
    static constexpr int kEndId = 5100;

    ZCAboutTQRC(wxWindow* parent, wxWindowID id, const wxString& title);

private:
    void OnClick(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void End();
};
