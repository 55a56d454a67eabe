// SessionSchemas: the SQL scripts that create a session database (format 1.2) and upgrade older
// ones to 1.1 and 1.2, built into the library from the .sql files beside this header.
#pragma once

#include "session/api/TQSessionTypes.h"

namespace tq_session
{

class SessionSchemas
{
public:
    // The 'SQLR' resource ids under which the application bundle carries the same scripts.
    enum ResourceId
    {
        eCreateScript = 1000,
        eUpgradeTo_1_1 = 1001,
        eUpgradeTo_1_2 = 1002
    };

    static const char* create_script();
    static const char* upgrade_to_1_1_script();
    static const char* upgrade_to_1_2_script();
    // The script with that resource id, or null.
    static const char* script(int resource_id);
    // Both upgrade scripts, keyed by the version they lead to, as i_open takes them.
    static MapTQDBUpdateSchemas upgrade_scripts();
};

} // namespace tq_session
