// The save panel with its format pop-up.
#include "app/common/ZCFormatPopupEnabler.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>

// Keeps a reference to the panel, which must outlive the enabler. Extensions "png;jpg" with
// descriptions "PNG image;JPEG image" give the wildcard "PNG image (*.png)|*.png|JPEG image
// (*.jpg)|*.jpg".
ZCFormatPopupEnabler::ZCFormatPopupEnabler(wxFileDialog& panel, const char* extensions,
                                           const char* descriptions)
    : m_Panel(panel), m_Extensions(Split(extensions)), m_Descriptions(Split(descriptions))
{
    if (m_Extensions.size() != m_Descriptions.size() || m_Extensions.empty())
    {
        // Both lists are emptied together, so HasFormats is false and the panel keeps the wildcard
        // it was made with.
        m_Extensions.clear();
        m_Descriptions.clear();
        return;
    }
    wxString wildcard;
    const std::vector<wxString> labels = ItemLabels();
    // Filters are added in list order, which lets SelectedExtension use the panel's filter index
    // directly as an index into m_Extensions.
    for (size_t i = 0; i < labels.size(); ++i)
    {
        if (i > 0)
            wildcard += "|";
        wildcard += labels[i] + "|*." + m_Extensions[i];
    }
    m_Panel.SetWildcard(wildcard);
    m_Panel.SetFilterIndex(0);
}

std::vector<wxString> ZCFormatPopupEnabler::ItemLabels() const
{
    std::vector<wxString> labels;
    for (size_t i = 0; i < m_Descriptions.size(); ++i)
        labels.push_back(m_Descriptions[i] + wxString::Format(" (*.%s)", m_Extensions[i]));
    return labels;
}

int ZCFormatPopupEnabler::SelectedExtension() const
{
    if (!HasFormats())
        return -1;
    const int index = m_Panel.GetFilterIndex();
    // The range check also protects WithSelectedExtension, which indexes m_Extensions with the
    // result.
    return index >= 0 && static_cast<size_t>(index) < m_Extensions.size() ? index : -1;
}

wxString ZCFormatPopupEnabler::WithSelectedExtension(const wxString& path) const
{
    const int index = SelectedExtension();
    if (index < 0 || path.empty())
        return path;
    const wxString& extension = m_Extensions[static_cast<size_t>(index)];
    // With "png" chosen, "photo.PNG" stays as it is, "photo" becomes "photo.png" and "photo.jpg"
    // becomes "photo.jpg.png", since an extension is added and none is replaced.
    if (wxFileName(path).GetExt().IsSameAs(extension, false))
        return path;
    return path + "." + extension;
}

std::vector<wxString> ZCFormatPopupEnabler::Split(const char* list)
{
    std::vector<wxString> entries;
    if (list == nullptr || *list == '\0')
        return entries;
    const wxString text = wxString::FromUTF8(list);
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find(';', start);
        // Empty entries are kept so that the two lists stay paired by position: "a;;b" gives three
        // entries, and "a;" gives "a" and an empty one.
        entries.push_back(text.substr(start, end == wxString::npos ? wxString::npos : end - start));
        if (end == wxString::npos)
            break;
        start = end + 1;
    }
    return entries;
}

wxString ChosenPathOf(const wxFileDialog& dialog)
{
    const wxString path = dialog.GetPath();
    if (!path.empty() || dialog.GetFilename().empty())
        return path;
    return wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
}

int ShowFileSaveDlg(const char* title, const char* startDirectory, const char* fileName,
                    const char* extensions, const char* descriptions, char path[kFileSaveDlgPathSize],
                    int* formatIndex)
{
    // Set before anything can return, so each path that gives 0 leaves -1 here.
    if (formatIndex != nullptr)
        *formatIndex = -1;
    const bool placed = startDirectory != nullptr && fileName != nullptr;
    wxFileDialog panel(nullptr,
                       title != nullptr ? wxString::FromUTF8(title) : wxString(wxFileSelectorPromptStr),
                       placed ? wxString::FromUTF8(startDirectory) : wxString(),
                       placed ? wxString::FromUTF8(fileName) : wxString(), wxFileSelectorDefaultWildcardStr,
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    const bool withFormats = extensions != nullptr && descriptions != nullptr;
    // One missing list counts as no formats at all. The enabler is declared after the panel and so
    // is destroyed before it.
    ZCFormatPopupEnabler enabler(panel, withFormats ? extensions : nullptr,
                                 withFormats ? descriptions : nullptr);
    if (panel.ShowModal() != wxID_OK)
        return 0;
    const std::string chosen = enabler.WithSelectedExtension(ChosenPathOf(panel)).utf8_string();
    // Counted in UTF-8 bytes, not characters: 1023 bytes still fit, as the terminating null takes
    // the last place.
    if (chosen.length() >= kFileSaveDlgPathSize)
    {
        fprintf(stderr, "The chosen path is longer than %d bytes: nothing is saved\n",
                kFileSaveDlgPathSize - 1);
        return 0;
    }
    if (chosen.empty())
        return 0;
    if (path != nullptr)
        memcpy(path, chosen.c_str(), chosen.length() + 1);
    // The panel object still exists after ShowModal, so its filter index can be read here.
    if (formatIndex != nullptr)
        *formatIndex = enabler.SelectedExtension();
    return 1;
}
