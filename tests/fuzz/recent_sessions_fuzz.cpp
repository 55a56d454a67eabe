// The recent-session store: any bytes checked as the main window checks its store; what passes is
// read by the configuration class and the file history as the window reads it (an assertion of the
// toolkit aborts), giving at most nine sessions, and written back as a store that passes again.
#include "app/shell/TQRecentSessionStore.h"

#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

void AbortOnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer toolkit;
    static const bool asserts = (wxSetAssertHandler(&AbortOnAssert), true);
    (void)asserts;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!TQIsReadableRecentSessionStore(bytes))
        return 0;
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    wxFileConfig config(in, wxConvAuto());
    wxFileHistory history(9, 5051);
    history.Load(config);
    if (history.GetCount() > 9)
        std::abort();
    // What the history writes reads again as a store.
    history.Save(config);
    wxStringOutputStream out;
    config.Save(out, wxConvUTF8);
    if (!TQIsReadableRecentSessionStore(std::string(out.GetString().utf8_str())))
        std::abort();
    return 0;
}
