// The alert panel: a modal message dialog of the toolkit.
#include <AppKit/NSApplication.h>
#include <AppKit/NSPanel.h>

#include <wx/msgdlg.h>

#include <cstdio>

namespace
{

// Shows a modal warning box with a single OK button from three CFStrings turned into UTF-8, or
// prints the text to stderr and returns the error code when the toolkit cannot be started.
std::string Utf8(CFStringRef text)
{
    if (text == nullptr)
        return std::string();
    if (const char* direct = CFStringGetCStringPtr(text, kCFStringEncodingUTF8))
        return direct;
    return std::string();
}

} // namespace

int NSRunAlertPanel(CFStringRef title, CFStringRef message, CFStringRef defaultButton)
{
    const std::string heading = Utf8(title), body = Utf8(message), button = Utf8(defaultButton);
    if (!NSApplicationLoad())
    {
        std::fprintf(stderr, "%s: %s\n", heading.c_str(), body.c_str());
        return NSAlertErrorReturn;
    }
    wxMessageDialog alert(nullptr, wxString::FromUTF8(body), wxString::FromUTF8(heading),
                          wxOK | wxICON_WARNING | wxCENTRE);
    // An empty label, which is also what a null defaultButton becomes, leaves the toolkit's own OK
    // text.
    if (!button.empty())
        alert.SetOKLabel(wxString::FromUTF8(button));
    alert.ShowModal();
    return NSAlertDefaultReturn;
}
