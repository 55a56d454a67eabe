// ZCFormatPopupEnabler and ShowFileSaveDlg: the save panel (the toolkit's file dialog) with a pop-up
// of file formats, taking and giving only plain strings and integers. The enabler keeps the panel's
// formats: it fills the panel's type pop-up, starts it on the first format and gives the chosen path
// the chosen format's extension.
#pragma once

#include <stddef.h>

#include <vector>

#include <wx/string.h>

class wxFileDialog;

class ZCFormatPopupEnabler
{
public:
    // The extensions (without a dot) and their descriptions, each list separated by ";". When the
    // two lists differ in length the panel gets no formats and no restriction of its file type.
    ZCFormatPopupEnabler(wxFileDialog& panel, const char* extensions, const char* descriptions);

    bool HasFormats() const { return !m_Descriptions.empty(); }
    // The pop-up's items: "description (*.extension)".
    std::vector<wxString> ItemLabels() const;
    // The index of the chosen pop-up item; -1 without formats or when the panel's choice is none of
    // them.
    int SelectedExtension() const;
    // The path with the chosen format's extension: appended after a "." unless the file name
    // already ends in it (letter case aside, as file types are compared).
    wxString WithSelectedExtension(const wxString& path) const;

    // The entries of a ";"-separated list; none for a null or empty list.
    static std::vector<wxString> Split(const char* list);

private:
    wxFileDialog& m_Panel;
    std::vector<wxString> m_Extensions;
    std::vector<wxString> m_Descriptions;
};

enum
{
    kFileSaveDlgPathSize = 1024
};

// Shows the save panel modally: its title, a start folder and file name (used only together), and
// the formats as ZCFormatPopupEnabler takes them (null: none). 1 when the user confirmed: the chosen
// path in UTF-8 in path (a path that does not fit is refused as if cancelled, said on standard
// error) and in formatIndex the chosen format, -1 without formats. 0 when cancelled: path is left
// as it was and formatIndex is -1. Either out argument may be null.
int ShowFileSaveDlg(const char* title, const char* startDirectory, const char* fileName,
                    const char* extensions, const char* descriptions, char path[kFileSaveDlgPathSize],
                    int* formatIndex);

// The path a confirmed file dialog chose; made of its folder and file name when the toolkit hands
// no whole path (a dialog answered without being shown).
wxString ChosenPathOf(const wxFileDialog& dialog);
