/*
 * Keeps one process-wide callback that can answer modal windows and message boxes in place of a
 * user. TQSetModalScript sets it together with its context, and a null script switches it off.
 * While it is set, both run functions return its answer; otherwise TQRunModalScript gives -1 and
 * TQRunMessageBox shows a wxWidgets dialog.
 */
#include <Carbon/TQModal.h>

#include <wx/app.h>
#include <wx/msgdlg.h>

namespace
{
TQModalScript gScript = nullptr;
void* gContext = nullptr;
} // namespace

void TQSetModalScript(TQModalScript script, void* context)
{
    gScript = script;
    gContext = context;
}

bool TQHasModalScript()
{
    return gScript != nullptr;
}

int TQRunModalScript(const char* kind, void* window)
{
    return gScript ? gScript(kind, window, gContext) : -1;
}

int TQRunMessageBox(const std::string& header, const std::string& message, const std::string& defaultTitle,
                    const std::string& alternateTitle, const std::string&)
{
    if (gScript)
        return gScript("messagebox", nullptr, gContext);
    if (!wxTheApp)
        return -1;
    const bool two = !alternateTitle.empty();
    wxMessageDialog dialog(nullptr, wxString::FromUTF8(header.c_str()), wxEmptyString,
                           (two ? wxYES_NO : wxOK) | wxICON_INFORMATION);
    if (!message.empty())
        dialog.SetExtendedMessage(wxString::FromUTF8(message.c_str()));
    const wxString first = wxString::FromUTF8(defaultTitle.empty() ? "OK" : defaultTitle.c_str());
    if (two)
        dialog.SetYesNoLabels(first, wxString::FromUTF8(alternateTitle.c_str()));
    else
        dialog.SetOKLabel(first);
    const int answer = dialog.ShowModal();
    // The default button gives 0 under either label style, the alternate one 1, and any other
    // result -1.
    if (answer == wxID_OK || answer == wxID_YES)
        return 0;
    return answer == wxID_NO ? 1 : -1;
}
