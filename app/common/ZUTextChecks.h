// Checks of texts that the dialogs shared by the application and the mapping editor make.
#pragma once

#include <wx/string.h>

// True for an empty text and one of white space only.
bool IsStringHasSpacesOnly(const wxString& text);
