// Checks of texts.
#include "app/common/ZUTextChecks.h"

bool IsStringHasSpacesOnly(const wxString& text)
{
    // Trim changes its own string, hence the copy; trimming the right end alone empties an
    // all-space text.
    wxString copy(text);
    return copy.Trim(true).IsEmpty();
}
