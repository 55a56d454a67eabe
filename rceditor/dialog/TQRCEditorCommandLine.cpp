// The editor's command line, read without the toolkit running (strings only).
#include "rceditor/dialog/TQRCEditorApp.h"

TQRCEditorApp::ZSCommandLine TQRCEditorApp::ParseCommandLine(const std::vector<wxString>& arguments)
{
    ZSCommandLine line;
    for (size_t j = 1; j < arguments.size(); ++j)
    {
        const wxString& argument = arguments[j];
        if (argument.length() < 2 || argument[0] != '-')
            continue;
        const wxString letter = wxString(argument[1]).Lower();
        if (letter == "e")
        {
            line.attach = true;
            ++j; // the next argument goes with it, whatever it is
        }
        else if (letter == "f" && j + 1 < arguments.size())
            line.path = arguments[++j];
    }
    return line;
}
