// The desktop hands a document to the program on its command line: the first argument that is not an
// option is a session file, opened once start-up is done.
#include "app/shell/TrelliqApp.h"

#include <wx/filename.h>

void TrelliqApp::OpenSessionFromCommandLine()
{
    wxString path;
    for (int i = 1; i < argc; ++i)
    {
        const wxString argument = argv[i];
        if (!argument.empty() && !argument.StartsWith("-"))
        {
            // The title, the recent list and the recovery file keep whole paths.
            wxFileName name(argument);
            name.MakeAbsolute();
            path = name.GetFullPath();
            break;
        }
    }
    if (path.empty())
        return;
    // After the start-up's own work (the last session, the first start's preferences dialog) is done:
    // the frame must be up and no dialog open then, as for a document handed over by the desktop.
    CallAfter([this, path] { MacOpenFile(path); });
}
