// Stand-ins for the shell's operations whose windows are not built yet: each logs that it is not
// built and lets its caller go on (a handler skips its event; a function answers 0, false, null, or
// true where it is asked whether to go on).
#include "app/shell/TQShellLog.h"
#include "app/shell/TrelliqApp.h"
#include "app/shell/TrelliqFrm.h"

#include <wx/event.h>

namespace
{

void NotBuiltYet(const char* operation)
{
    TQ_SHELL_LOG(gpTheApp != nullptr ? gpTheApp->m_pCore : nullptr, 3,
                 wxString(operation) + " not built yet");
}

} // namespace
