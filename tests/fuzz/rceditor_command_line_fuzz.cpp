// The mapping editor's command line: the input is split at NUL bytes into arguments (the first is
// the program's name). Whatever the arguments, the file named is one of them, or none.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rceditor/dialog/TQRCEditorApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<wxString> arguments(1, "TQRCEditor");
    std::string current;
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0)
        {
            arguments.push_back(wxString::FromUTF8(current.c_str()));
            current.clear();
        }
        else
            current.push_back(static_cast<char>(data[i]));
    }
    arguments.push_back(wxString::FromUTF8(current.c_str()));
    const TQRCEditorApp::ZSCommandLine line = TQRCEditorApp::ParseCommandLine(arguments);
    if (!line.path.empty() && std::find(arguments.begin() + 1, arguments.end(), line.path) == arguments.end())
        abort();
    return 0;
}
