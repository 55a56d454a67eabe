// TqxsFileExport: saves a session as an XML session file at a path without ever leaving a partial
// file there: the export goes to a new file beside the target, which replaces the target only once
// the whole export has been written and synced.
#pragma once

#include "session/api/TQSession.h"

#include <string>

namespace tq_session
{

class TqxsFileExport
{
public:
    // The session's own failure result when its export fails; -1 with a message when the new file
    // cannot be made, written or put in place. On any failure the target keeps what it held.
    static ZSDBError export_to_file(TQSession& session, const std::string& path);
};

} // namespace tq_session
